/*
 * Reads an audio source's fields from scene text and turns a clip path into a cached sound. Clip,
 * volume and loop live in the audio output and not in this component, so both reading and cloning
 * go through the setters; only playOnAwake is a plain field. Playback begins in start() if asked
 * for and is stopped when the component is disabled.
 */
#include "engine/present/AudioSource.h"

#include <filesystem>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioSource::describe(ComponentFields<AudioSource>& f) {
    f.field("playOnAwake", &AudioSource::playOnAwake);
    f.custom(
        "clip",
        [](AudioSource& s, std::string_view text, const FieldContext&) {
            // Empty text clears the clip.
            s.setClip(text.empty() ? nullptr : loadClip(text));
            // A missing clip is already logged; the output stays silent.
            return true;
        },
        [](AudioSource& to, const AudioSource& from, const CloneMap&) { to.setClip(from.clip()); });
    f.custom(
        "volume",
        [](AudioSource& s, std::string_view text, const FieldContext&) {
            float v = 1;
            // Unreadable text returns before the setter, so the previous volume stays.
            if (!readFloat(text, v)) return false;
            s.setVolume(v);
            return true;
        },
        [](AudioSource& to, const AudioSource& from, const CloneMap&) { to.setVolume(from.volume()); });
    f.custom(
        "loop",
        [](AudioSource& s, std::string_view text, const FieldContext&) {
            bool v = false;
            if (!readBool(text, v)) return false;
            s.setLoop(v);
            return true;
        },
        [](AudioSource& to, const AudioSource& from, const CloneMap&) { to.setLoop(from.loop()); });
}

std::shared_ptr<audio::SoundClip> AudioSource::loadClip(std::string_view path) {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    // A run that did not open the device (a headless one) gets it here; an opening under way
    // goes on by itself.
    if (audio::AudioDevice::state() == audio::AudioDevice::State::Closed) audio::AudioDevice::open();
    return e->resources().load<audio::SoundClip>(
        ResourceKind::Sound, path, [](const std::string& file) -> std::shared_ptr<audio::SoundClip> {
            std::error_code ec;
            const auto bytes = std::filesystem::file_size(file, ec);
            // A file whose size cannot be read counts as small and is decoded whole, as is one
            // exactly at the limit; only larger ones are streamed.
            const bool stream = !ec && bytes > uintmax_t(audio::SoundLibrary::STREAM_ABOVE_BYTES);
            return audio::SoundClip::load(file,
                                          stream ? audio::SoundClip::Mode::Streamed : audio::SoundClip::Mode::Decoded);
        });
}

void AudioSource::start() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

} // namespace engine
