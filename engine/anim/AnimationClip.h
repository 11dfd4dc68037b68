#pragma once
// What one state of an animator plays: tweens of an object's position (an offset from where
// it stands), scale (a multiple of its own scale), rotation (degrees added) and alpha (the
// opacity of its pictures and texts), each with a start, a duration and an easing curve, on
// the animator's object or on a child named by path. A clip plays once and holds its end,
// loops, or plays forth and back (pingpong).
#include <string>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/Vec2.h"

namespace engine::anim {

enum class Property { Position, Scale, Rotation, Alpha };
enum class LoopMode { Once, Loop, PingPong };

struct Tween {
    Property property = Property::Scale;
    std::string target; // child path below the animator's object; empty: the object itself
    Vec2 from, to;      // rotation and alpha use x
    float start = 0;
    float duration = 0;
    Ease curve = Ease::Linear;

    // The value at a time of the clip (before the start: from; after the end: to).
    Vec2 valueAt(float clipTime) const;
};

class AnimationClip {
public:
    std::vector<Tween> tweens;
    LoopMode loop = LoopMode::Once;

    // The end of the last tween.
    float length() const;
    // The clip's time once playing for this long (wrapped or mirrored when it repeats).
    float clipTime(float playTime) const;
    // A clip that plays once has come to its end.
    bool finished(float playTime) const { return loop == LoopMode::Once && playTime >= length(); }
    bool animates(Property p, const std::string& target) const;
};

} // namespace engine::anim
