#pragma once
// One-shot sound effects by name ("click" plays "sfx/click"), each on a short-lived object made
// from "prefabs/simple_sound_pref", so effects overlap freely. Class-wide: there are no
// instances. Also the one place sounds are loaded from, for the music player as well.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/SoundClip.h"

namespace audio {

class SoundManager {
public:
    static constexpr const char* SIMPLESOUNDPREF = "prefabs/simple_sound_pref";

    // The effects volume, 0..1; the game root sets it from the profile value "sound".
    static inline float Volume = 1.0f;

    static bool playSound(const std::string& sound);
    // False when there is no clip "sfx/" + sound; true when an effect object was made.
    static bool playSoundCustomVolume(const std::string& sound, float volume);

    // A sound resource by path, searched in the running engine's resource folders; null when
    // it is missing or there is no sound device. Loaded once.
    static std::shared_ptr<engine::audio::SoundClip> loadClip(std::string_view path);
    // Effects loaded so far, by name.
    static const std::map<std::string, std::shared_ptr<engine::audio::SoundClip>, std::less<>>& Clips();
    // Drops every loaded sound (before the sound device closes, and between test runs).
    static void releaseClips();
};

} // namespace audio
