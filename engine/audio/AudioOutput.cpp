/*
 * Plays a clip by one of three routes: on the mixer, on the clock when the device is silent, or
 * waiting while the device opens. play() picks the route from the device's state, and
 * startWaiting() later moves a waiting sound to one of the other two or drops it. A token from
 * AudioDevice ties the output to its sound on the mixer: stop() and setVolume() go through
 * isPlaying(), which compares it with the current owner, before they touch a shared channel or the
 * music track.
 */
#include "engine/audio/AudioOutput.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioDevice.h"

namespace engine::audio {
namespace {
// Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 + 0.5 and so 90,
// where plain truncation would give 89.
int mixVolume(float v) { return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
} // namespace

// Stopping also takes a waiting output off the device's list, which holds raw pointers.
AudioOutput::~AudioOutput() { stop(); }

void AudioOutput::startWaiting() {
    if (!mWaiting) return;
    mWaiting = false;
    const bool music = mClip && mClip->mode() == SoundClip::Mode::Streamed;
    // A later music asked for while the device opened took the track over.
    if (!mClip || (music && AudioDevice::musicOwner() != mToken)) {
        mToken = 0;
        return;
    }
    if (AudioDevice::silent()) {
        // It keeps the time it was asked at, as if it had played from then.
        if (!music) mToken = AudioDevice::claimToken();
        return;
    }
    // Cleared first, so that if the mixer cannot start the sound, isPlaying() answers false.
    mToken = 0;
    if (AudioDevice::mixerOpen()) startOnMixer();
}

void AudioOutput::setClip(std::shared_ptr<SoundClip> clip) {
    if (clip == mClip) return;
    // Must come before the clip is replaced: stop() reads the old clip's mode to know whether to
    // halt the music or a channel.
    stop();
    mClip = std::move(clip);
}

void AudioOutput::setVolume(float volume) {
    mVolume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice::silent() || mWaiting || !isPlaying()) return; // a waiting sound takes it when it starts
    if (mClip->mode() == SoundClip::Mode::Streamed)
        Mix_VolumeMusic(mixVolume(mVolume));
    else
        Mix_Volume(mChannel, mixVolume(mVolume));
}

void AudioOutput::play() {
    stop();
    if (!mClip || !AudioDevice::isOpen()) return;
    if (AudioDevice::state() == AudioDevice::State::Opening) {
        mWaiting = true;
        mStartedAt = AudioDevice::clock();
        mLooping = mLoop;
        // The newest music asked for takes the track, as it will once the device is open.
        if (mClip->mode() == SoundClip::Mode::Streamed) mToken = AudioDevice::claimMusic();
        AudioDevice::addWaiting(this);
        return;
    }
    if (AudioDevice::silent()) {
        const bool music = mClip->mode() == SoundClip::Mode::Streamed;
        mToken = music ? AudioDevice::claimMusic() : AudioDevice::claimToken();
        mStartedAt = AudioDevice::clock();
        // A copy of the setting, so a later setLoop() does not change how long the current sound
        // lasts on the clock.
        mLooping = mLoop;
        return;
    }
    startOnMixer();
}

void AudioOutput::startOnMixer() {
    if (mClip->mode() == SoundClip::Mode::Streamed) {
        Mix_Music* music = mClip->music();
        Mix_VolumeMusic(mixVolume(mVolume));
        // The two loop counts differ: for music 1 means play once, for a channel below 0 means no
        // repeats. The token is claimed only after a successful start.
        if (music && Mix_PlayMusic(music, mLoop ? -1 : 1) == 0) mToken = AudioDevice::claimMusic();
        return;
    }
    Mix_Chunk* chunk = mClip->chunk();
    if (!chunk) return;
    const int ch = Mix_PlayChannel(-1, chunk, mLoop ? -1 : 0);
    if (ch < 0) return; // every channel busy: this effect is dropped
    // A mixer channel keeps the volume of its previous sound, so it is set at each start, once the
    // channel is known.
    Mix_Volume(ch, mixVolume(mVolume));
    mChannel = ch;
    mToken = AudioDevice::claimChannel(ch);
}

void AudioOutput::stop() {
    if (mWaiting) {
        mWaiting = false;
        AudioDevice::removeWaiting(this);
        mToken = 0;
        return;
    }
    // The isPlaying() test keeps this output from halting a later sound that has taken over its
    // channel or the music track.
    if (!AudioDevice::silent() && isPlaying()) {
        if (mClip->mode() == SoundClip::Mode::Streamed)
            Mix_HaltMusic();
        else
            Mix_HaltChannel(mChannel);
    }
    mChannel = -1;
    mToken = 0;
}

bool AudioOutput::isPlaying() const {
    if (!mClip || !AudioDevice::isOpen()) return false;
    if (mWaiting) {
        if (mClip->mode() == SoundClip::Mode::Streamed && AudioDevice::musicOwner() != mToken) return false;
        return mLooping || AudioDevice::clock() - mStartedAt < mClip->lengthSeconds();
    }
    // Tokens count from 1 and 0 marks a channel or track without an owner, so without this test an
    // idle output could match an unowned one.
    if (mToken == 0) return false;
    if (AudioDevice::silent()) {
        if (mClip->mode() == SoundClip::Mode::Streamed && AudioDevice::musicOwner() != mToken) return false;
        // A 2 second clip started at clock 10 still plays at 11.5 and has ended at 12.
        return mLooping || AudioDevice::clock() - mStartedAt < mClip->lengthSeconds();
    }
    if (mClip->mode() == SoundClip::Mode::Streamed)
        return AudioDevice::musicOwner() == mToken && Mix_PlayingMusic() != 0;
    return AudioDevice::channelOwner(mChannel) == mToken && Mix_Playing(mChannel) != 0 &&
           Mix_GetChunk(mChannel) == mClip->chunk();
}

} // namespace engine::audio
