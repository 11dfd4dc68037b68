#include "engine/audio/SoundClip.h"

#include <SDL_mixer.h>

#include "common/Log.h"
#include "engine/audio/AudioDevice.h"

namespace engine::audio {

std::shared_ptr<SoundClip> SoundClip::load(const std::string& file, Mode mode) {
    if (!AudioDevice::isOpen()) return nullptr;
    std::shared_ptr<SoundClip> clip(new SoundClip());
    clip->mMode = mode;
    clip->mFile = file;
    if (mode == Mode::Decoded) {
        clip->mChunk = Mix_LoadWAV(file.c_str());
        if (clip->mChunk && AudioDevice::bytesPerSecond() > 0)
            clip->mLength = double(clip->mChunk->alen) / AudioDevice::bytesPerSecond();
    } else {
        clip->mMusic = Mix_LoadMUS(file.c_str());
        if (clip->mMusic) clip->mLength = std::max(0.0, Mix_MusicDuration(clip->mMusic));
    }
    if (!clip->mChunk && !clip->mMusic) {
        common::logf("SoundClip: cannot load %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    return clip;
}

SoundClip::~SoundClip() {
    if (mChunk) {
        for (int ch = 0; ch < AudioDevice::CHANNELS; ++ch)
            if (Mix_GetChunk(ch) == mChunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(mChunk);
    }
    if (mMusic) Mix_FreeMusic(mMusic); // halts it first when it is the one playing
}

} // namespace engine::audio
