#pragma once
// The root of the game on the scene object "game": the first one to start runs the start-up and
// lives for the whole run; a later one (every scene file carries its own, so that any scene can
// be started alone) removes itself while its scene wakes. Scene controllers find it by name.
#include <functional>

#include "engine/scene/Component.h"
#include "game/core/GameFlow.h"

namespace core {

class GameScript : public engine::Component, public GameFlow {
public:
    // A root has completed start-up and is alive.
    static inline bool sInitialized = false;

    // The running root ("game"), or null.
    static GameScript* find();

    // The effects volume from the profile value "sound", handed to the setter.
    void updateSoundVolume();
    // Where the effects volume goes: the sound manager lives above the game root, so the
    // game's assembly points this at it.
    static void setEffectsVolumeSetter(std::function<void(float volume)> setter);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    static inline std::function<void(float volume)> sEffectsVolumeSetter;
    bool mPrimary = false;
};

} // namespace core
