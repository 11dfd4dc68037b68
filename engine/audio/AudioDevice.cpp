#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "common/Log.h"
#include "engine/audio/AudioOutput.h"

namespace engine::audio {
namespace {

struct DeviceState {
    std::atomic<AudioDevice::State> state = AudioDevice::State::Closed;
    // Written by the opening (on its thread, if any), read once it has ended.
    AudioDevice::State opened = AudioDevice::State::Closed;
    std::string driver;
    std::string failure;
    SDL_AudioDeviceID sdlDevice = 0;
    std::thread opener;
    std::atomic<bool> openerDone = false;
    bool paused = false;
    uint64_t nextToken = 1;
    std::vector<uint64_t> channelOwners;
    uint64_t musicOwner = 0;
    std::vector<AudioOutput*> waiting;
    std::function<double()> clock;
};

DeviceState& device() {
    static DeviceState d;
    return d;
}

// This mixer version keeps its device id to itself. The game opens no other audio device, so
// the one open after Mix_OpenAudio is the mixer's.
SDL_AudioDeviceID findMixerDevice() {
    for (SDL_AudioDeviceID id = 2; id <= 16; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

// The opening itself: on the main thread or the opener's. It touches only SDL's audio, the
// mixer and the fields above that nobody reads before it has ended.
void openNow(DeviceState& d) {
    Mix_Init(MIX_INIT_OGG);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        d.failure = SDL_GetError();
        d.opened = AudioDevice::State::Silent;
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
        d.failure = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        d.opened = AudioDevice::State::Silent;
        return;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    d.driver = name ? name : "";
    Mix_AllocateChannels(AudioDevice::CHANNELS);
    d.sdlDevice = findMixerDevice();
    d.opened = d.driver == "dummy" ? AudioDevice::State::Dummy : AudioDevice::State::Playing;
}

// On the main thread, once the opening has ended.
void finishOpening(DeviceState& d) {
    if (d.opener.joinable()) d.opener.join();
    d.channelOwners.assign(AudioDevice::CHANNELS, 0);
    if (d.opened == AudioDevice::State::Silent) {
        // Mixing for nobody would cost a player without a sound card a share of a core, so
        // nothing of SDL's audio stays open.
        common::logf("Audio: no sound device (%s); the game stays silent", d.failure.c_str());
    }
    d.state = d.opened;
    std::vector<AudioOutput*> waiting;
    waiting.swap(d.waiting);
    for (AudioOutput* o : waiting) o->startWaiting();
}

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

AudioDevice::State AudioDevice::open() {
    DeviceState& d = device();
    if (d.state == State::Opening) {
        d.opener.join();
        finishOpening(d);
    }
    if (d.state != State::Closed) return d.state;
    openNow(d);
    finishOpening(d);
    return d.state;
}

void AudioDevice::openInBackground() {
    DeviceState& d = device();
    if (d.state != State::Closed) return;
    d.state = State::Opening;
    d.openerDone = false;
    d.opener = std::thread([&d] {
        openNow(d);
        SDL_TLSCleanup(); // SDL keeps the error text per thread; this one ends here
        d.openerDone = true;
    });
}

void AudioDevice::poll() {
    DeviceState& d = device();
    if (d.state == State::Opening) {
        if (!d.openerDone) return;
        finishOpening(d);
    }
    if (!mixerOpen() || d.sdlDevice == 0) return;
    const bool audible = Mix_Playing(-1) > 0 || (Mix_PlayingMusic() != 0 && Mix_VolumeMusic(-1) > 0);
    if (audible == !d.paused) return;
    d.paused = !audible;
    SDL_PauseAudioDevice(d.sdlDevice, d.paused ? 1 : 0);
}

void AudioDevice::close() {
    DeviceState& d = device();
    if (d.state == State::Opening) {
        d.opener.join();
        finishOpening(d);
    }
    if (d.state == State::Playing || d.state == State::Dummy) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (d.state != State::Closed) Mix_Quit();
    d.state = State::Closed;
    d.opened = State::Closed;
    d.driver.clear();
    d.failure.clear();
    d.sdlDevice = 0;
    d.paused = false;
    d.nextToken = 1;
    d.channelOwners.clear();
    d.musicOwner = 0;
    d.waiting.clear();
    d.clock = nullptr;
}

AudioDevice::State AudioDevice::state() { return device().state; }
const std::string& AudioDevice::driver() { return device().driver; }

bool AudioDevice::mixing() {
    const DeviceState& d = device();
    return mixerOpen() && d.sdlDevice != 0 && SDL_GetAudioDeviceStatus(d.sdlDevice) == SDL_AUDIO_PLAYING;
}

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

void AudioDevice::addWaiting(AudioOutput* output) {
    auto& w = device().waiting;
    if (std::find(w.begin(), w.end(), output) == w.end()) w.push_back(output);
}

void AudioDevice::removeWaiting(AudioOutput* output) {
    auto& w = device().waiting;
    w.erase(std::remove(w.begin(), w.end(), output), w.end());
}

} // namespace engine::audio
