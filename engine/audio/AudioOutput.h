#pragma once
// Plays one clip at a time, like a speaker on a scene object: volume, looping, play, stop,
// is-playing. Effects from different outputs overlap freely on their own mixer channels;
// a streamed clip plays as the one music track. On a silent device an output only keeps time:
// its sound plays for the clip's length (for ever when looping) and nothing reaches the mixer.
// While the device is still opening, a sound asked for waits (and counts as playing) and starts
// once the device is open.
#include <cstdint>
#include <memory>

#include "engine/audio/SoundClip.h"

namespace engine::audio {

class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    void setClip(std::shared_ptr<SoundClip> clip);
    const std::shared_ptr<SoundClip>& clip() const { return mClip; }
    // 0..1; applies at once to a sound already playing.
    void setVolume(float volume);
    float volume() const { return mVolume; }
    void setLoop(bool loop) { mLoop = loop; }
    bool loop() const { return mLoop; }

    // Starts the clip from its beginning (stopping this output's previous sound).
    void play();
    void stop();
    bool isPlaying() const;
    // The device has opened: a sound that waited for it starts now (AudioDevice calls this).
    void startWaiting();
    // Length of the clip in seconds; 0 without one.
    double clipLength() const { return mClip ? mClip->lengthSeconds() : 0.0; }

private:
    std::shared_ptr<SoundClip> mClip;
    float mVolume = 1.0f;
    bool mLoop = false;
    int mChannel = -1;
    uint64_t mToken = 0;
    // Kept for the silent device, where the mixer is not asked.
    double mStartedAt = 0;
    bool mLooping = false;
    bool mWaiting = false; // asked to play while the device opened

    void startOnMixer();
};

} // namespace engine::audio
