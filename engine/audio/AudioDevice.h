#pragma once
// The sound device behind every clip and output. The game opens it off the frame path
// (openInBackground): opening waits on the system (ALSA's device watch alone takes about
// 100 ms where there is no sound card), and until it is open, outputs that are asked to play
// wait and start when it is. With no sound device the game stays silent: nothing of SDL's
// audio is kept open, clips still know their lengths from their headers and outputs keep time
// for their sounds on a clock. A run that asks for the dummy driver itself (the tests) gets it
// mixing as a real device would. While nothing can be heard (no effect plays, the music is
// stopped or at volume 0) the device is paused, so its thread sleeps. Each fallback says so in
// one log line: the game never stops for want of sound.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::audio {

class AudioOutput;

class AudioDevice {
public:
    enum class State {
        Closed,
        Opening, // on its worker thread; outputs asked to play wait for it
        Playing, // a sound device
        Dummy,   // the dummy driver, asked for by the run: mixes for nobody
        Silent,  // no sound device: clips load, nothing is mixed, outputs keep time
    };

    static constexpr int CHANNELS = 32; // effects that may sound at once

    // Opens the device once, now; later calls answer the state of the first (and wait for an
    // opening under way).
    static State open();
    // Starts opening on a worker thread and returns at once; poll() takes the result.
    static void openInBackground();
    // Once a frame, on the main thread: finishes an opening that has ended (starting the
    // outputs that waited) and pauses or resumes the device by whether anything is audible.
    static void poll();
    // Closes the device; every clip must be gone first.
    static void close();
    static State state();
    // Clips load (and outputs play or wait) in these states.
    static bool isOpen() { return state() != State::Closed; }
    // The mixer is open: clips can be decoded and played.
    static bool mixerOpen() { return state() == State::Playing || state() == State::Dummy; }
    // Outputs keep time on clock() rather than asking the mixer.
    static bool silent() { return state() == State::Silent; }
    // True while the mixer's callback runs on the device's thread.
    static bool mixing();
    static const std::string& driver();

    // Seconds on a steady clock, for silent and waiting outputs; tests drive their own (reset
    // on close).
    static double clock();
    static void setClock(std::function<double()> clock);

    // Who plays on a channel: each start takes a new token, so an output can tell its own
    // sound from a later one that took over the same channel.
    static uint64_t claimChannel(int channel);
    static uint64_t channelOwner(int channel);
    static uint64_t claimMusic();
    static uint64_t musicOwner();
    // A token for a silent effect, which has no channel.
    static uint64_t claimToken();

    // Outputs asked to play while the device opens (AudioOutput keeps itself listed).
    static void addWaiting(AudioOutput* output);
    static void removeWaiting(AudioOutput* output);
};

} // namespace engine::audio
