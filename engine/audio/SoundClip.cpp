/*
 * Creates a clip from its file's length alone and puts off the mixer's work until chunk() or
 * music() first asks for it. Both go through prepare(), which fills the one pointer that fits the
 * clip's mode; the other stays null.
 */
#include "engine/audio/SoundClip.h"

#include <SDL_mixer.h>

#include "common/Log.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundFileInfo.h"

namespace engine::audio {

std::shared_ptr<SoundClip> SoundClip::load(const std::string& file, Mode mode) {
    const auto length = SoundFileInfo::lengthSeconds(file);
    if (!length) {
        common::logf("SoundClip: cannot load %s: not an Ogg Vorbis or WAV sound", file.c_str());
        return nullptr;
    }
    // The constructor is private, which rules out make_shared here.
    std::shared_ptr<SoundClip> clip(new SoundClip());
    clip->mMode = mode;
    clip->mFile = file;
    clip->mLength = *length;
    return clip;
}

void SoundClip::prepare() {
    // A failed decode is remembered and not tried again, but a mixer that is not open yet leaves
    // no mark, so a later call can still succeed.
    if (ready() || mFailed || !AudioDevice::mixerOpen()) return;
    if (mMode == Mode::Decoded)
        mChunk = Mix_LoadWAV(mFile.c_str());
    else
        mMusic = Mix_LoadMUS(mFile.c_str());
    if (!ready()) {
        mFailed = true;
        common::logf("SoundClip: cannot decode %s: %s", mFile.c_str(), Mix_GetError());
    }
}

Mix_Chunk* SoundClip::chunk() {
    if (mMode == Mode::Decoded) prepare();
    return mChunk;
}

Mix_Music* SoundClip::music() {
    if (mMode == Mode::Streamed) prepare();
    return mMusic;
}

SoundClip::~SoundClip() {
    if (mChunk) {
        // Channels are halted before the chunk is freed, so none is left reading its samples.
        for (int ch = 0; ch < AudioDevice::CHANNELS; ++ch)
            if (Mix_GetChunk(ch) == mChunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(mChunk);
    }
    if (mMusic) Mix_FreeMusic(mMusic); // halts it first when it is the one playing
}

} // namespace engine::audio
