#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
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
    SDL_AudioDeviceID sdlDevice = 0;
    std::function<double()> clock;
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

// This mixer version keeps its device id to itself. The game opens no other audio device, so
// the one open after Mix_OpenAudio is the mixer's.
SDL_AudioDeviceID findMixerDevice() {
    for (SDL_AudioDeviceID id = 2; id <= 16; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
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
        // Mixing for nobody would cost a player without a sound card a share of a core for
        // decoding music, so the stand-in device stays paused.
        if (!wasDummy) {
            SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (tryOpen()) d.state = State::Silent;
        }
        if (d.state == State::Silent) {
            common::logf("Audio: no sound device (%s); the game stays silent", reason.c_str());
        } else {
            d.state = State::Off;
            common::logf("Audio: no sound device (%s) and no dummy driver; the game stays silent and loads no sounds",
                         reason.c_str());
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
    d.sdlDevice = findMixerDevice();
    if (d.state == State::Silent && d.sdlDevice != 0) SDL_PauseAudioDevice(d.sdlDevice, 1);
    return d.state;
}

void AudioDevice::close() {
    DeviceState& d = device();
    if (d.state == State::Playing || d.state == State::Dummy || d.state == State::Silent) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    d = DeviceState{};
}

AudioDevice::State AudioDevice::state() { return device().state; }
const std::string& AudioDevice::driver() { return device().driver; }

bool AudioDevice::mixing() {
    const DeviceState& d = device();
    return d.sdlDevice != 0 && SDL_GetAudioDeviceStatus(d.sdlDevice) == SDL_AUDIO_PLAYING;
}

int AudioDevice::frequency() { return device().frequency; }
int AudioDevice::bytesPerSecond() { return device().bytesPerSecond; }

double AudioDevice::clock() {
    const DeviceState& d = device();
    return d.clock ? d.clock() : steadySeconds();
}

void AudioDevice::setClock(std::function<double()> clock) { device().clock = std::move(clock); }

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
uint64_t AudioDevice::claimToken() { return device().nextToken++; }

} // namespace engine::audio
