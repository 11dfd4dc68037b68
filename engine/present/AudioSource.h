#pragma once
// An audio output on a scene object: one clip at a time with volume and looping. Clips are
// sound resources by path ("sfx/click"); the device opens on first use and, without a sound
// device, the game stays silent (one log line says so).
//
//   <component type="AudioSource" clip="sfx/click" volume="0.8" loop="false" playOnAwake="true"/>
#include <memory>
#include <string_view>

#include "engine/audio/AudioOutput.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {

class AudioSource : public Component {
public:
    bool playOnAwake = false;

    static void describe(ComponentFields<AudioSource>& f);

    // The cached clip of a sound resource; null (logged once) when missing or unplayable.
    static std::shared_ptr<audio::SoundClip> loadClip(std::string_view path);

    void setClip(std::shared_ptr<audio::SoundClip> clip) { mOutput.setClip(std::move(clip)); }
    const std::shared_ptr<audio::SoundClip>& clip() const { return mOutput.clip(); }
    void setVolume(float v) { mOutput.setVolume(v); }
    float volume() const { return mOutput.volume(); }
    void setLoop(bool loop) { mOutput.setLoop(loop); }
    bool loop() const { return mOutput.loop(); }

    void play() { mOutput.play(); }
    void stop() { mOutput.stop(); }
    bool isPlaying() const { return mOutput.isPlaying(); }
    double clipLength() const { return mOutput.clipLength(); }

protected:
    void start() override;
    void onDisable() override;

private:
    audio::AudioOutput mOutput;
};

} // namespace engine
