#pragma once
// The state machine an animator runs, read from a content file "anim/<name>" and shared by
// every animator that names it: its triggers and bools, its states (the first is where it
// starts), each with the clip it plays, and the transitions between them. A transition from
// "*" leaves any state. It is taken when its trigger is set (the trigger is used up), its bool
// has the value asked for, and (atEnd) the state's clip has played to its end; the first
// transition that holds is taken, those from "*" first.
//
//   <animator>
//     <trigger name="show"/>
//     <bool name="over" value="false"/>
//     <state name="idle"/>
//     <state name="appear">
//       <tween property="scale" from="0.6 0.6" to="1 1" duration="0.3" ease="outBack"/>
//       <tween property="alpha" target="label" from="0" to="1" start="0.1" duration="0.2"/>
//     </state>
//     <state name="hover" loop="pingpong">
//       <tween property="scale" from="1 1" to="1.08 1.08" duration="0.5" ease="inOutSine"/>
//     </state>
//     <transition from="*" to="appear" trigger="show"/>
//     <transition from="appear" to="idle" atEnd="true"/>
//     <transition from="idle" to="hover" bool="over" value="true"/>
//     <transition from="hover" to="idle" bool="over" value="false"/>
//   </animator>
//
// Properties: "position" (offset "x y"), "scale" ("x y", times the object's scale), "rotation"
// (degrees), "alpha" (0..1). Loops: "once" (default), "loop", "pingpong".
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine::anim {

class AnimatorController {
public:
    static constexpr int ANY_STATE = -1;

    struct State {
        std::string name;
        AnimationClip clip;
    };
    struct Transition {
        int from = ANY_STATE;
        int to = 0;
        std::string trigger;  // empty: none needed
        std::string boolName; // empty: none needed
        bool boolValue = true;
        bool atEnd = false;
    };

    std::vector<std::string> triggers;
    std::vector<std::pair<std::string, bool>> bools; // name, starting value
    std::vector<State> states;
    std::vector<Transition> transitions;

    // The controller of a content file, read once; null (and log lines) when it is missing
    // or wrong.
    static std::shared_ptr<const AnimatorController> load(std::string_view path);
    // Reads a controller; null with a line "<source>: ..." for each fault.
    static std::shared_ptr<AnimatorController> parse(std::string_view xml, std::string_view source);

    int stateIndex(std::string_view name) const;
    bool hasTrigger(std::string_view name) const;
    bool hasBool(std::string_view name) const;
};

} // namespace engine::anim
