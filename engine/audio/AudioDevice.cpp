#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "common/Log.h"

namespace engine::audio {
namespace {

struct DeviceState {
    AudioDevice::State state = AudioDevice::State::Closed;
    std::string driver;
    int frequency = 0;
    int bytesPerSecond = 0;
    uint64_t nextToken = 1;
    std::vector<uint64_t> channelOwners;
    uint64_t musicOwner = 0;
};

DeviceState& device() {
    static DeviceState d;
    return d;
}

bool tryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

} // namespace

AudioDevice::State AudioDevice::open() {
    DeviceState& d = device();
    if (d.state != State::Closed) return d.state;
    Mix_Init(MIX_INIT_OGG);
    if (tryOpen()) {
        d.state = State::Playing;
    } else {
        const std::string reason = SDL_GetError();
        const char* asked = std::getenv("SDL_AUDIODRIVER");
        const bool wasDummy = asked && std::string(asked) == "dummy";
        if (!wasDummy) {
            SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (tryOpen()) d.state = State::Dummy;
        }
        if (d.state == State::Dummy)
            common::logf("Audio: no sound device (%s); playing to the dummy driver", reason.c_str());
        else {
            d.state = State::Silent;
            common::logf("Audio: no sound device (%s); the game stays silent", reason.c_str());
            return d.state;
        }
    }
    const char* name = SDL_GetCurrentAudioDriver();
    d.driver = name ? name : "";
    if (d.driver == "dummy" && d.state == State::Playing) d.state = State::Dummy; // asked for by the run
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&d.frequency, &format, &channels);
    d.bytesPerSecond = d.frequency * channels * int(SDL_AUDIO_BITSIZE(format) / 8);
    Mix_AllocateChannels(CHANNELS);
    d.channelOwners.assign(CHANNELS, 0);
    return d.state;
}

void AudioDevice::close() {
    DeviceState& d = device();
    if (d.state == State::Playing || d.state == State::Dummy) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    d = DeviceState{};
}

AudioDevice::State AudioDevice::state() { return device().state; }
const std::string& AudioDevice::driver() { return device().driver; }
int AudioDevice::frequency() { return device().frequency; }
int AudioDevice::bytesPerSecond() { return device().bytesPerSecond; }

uint64_t AudioDevice::claimChannel(int channel) {
    DeviceState& d = device();
    if (channel < 0 || channel >= int(d.channelOwners.size())) return 0;
    return d.channelOwners[size_t(channel)] = d.nextToken++;
}

uint64_t AudioDevice::channelOwner(int channel) {
    const DeviceState& d = device();
    if (channel < 0 || channel >= int(d.channelOwners.size())) return 0;
    return d.channelOwners[size_t(channel)];
}

uint64_t AudioDevice::claimMusic() { return device().musicOwner = device().nextToken++; }
uint64_t AudioDevice::musicOwner() { return device().musicOwner; }

} // namespace engine::audio
