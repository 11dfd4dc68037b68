#pragma once
// The sound device behind every clip and output. With no sound device the game stays silent:
// SDL's dummy driver is opened paused, so clips still load and tell their lengths while nothing
// is decoded or mixed, and outputs keep time for their sounds on a clock instead. Only when
// even that fails do clips stop loading. A run that asks for the dummy driver itself (the
// tests) gets it mixing as a real device would. Each fallback says so in one log line: the
// game never stops for want of sound.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::audio {

class AudioDevice {
public:
    enum class State {
        Closed,
        Playing, // a sound device
        Dummy,   // the dummy driver, asked for by the run: mixes for nobody
        Silent,  // no sound device: clips load, nothing is mixed, outputs keep time
        Off,     // not even the dummy driver: no clip loads
    };

    static constexpr int CHANNELS = 32; // effects that may sound at once

    // Opens the device once; later calls answer the state of the first.
    static State open();
    // Closes the device; every clip must be gone first.
    static void close();
    static State state();
    // Clips load (and outputs play) in these states.
    static bool isOpen() { return state() == State::Playing || state() == State::Dummy || silent(); }
    // Outputs keep time on clock() rather than asking the mixer.
    static bool silent() { return state() == State::Silent; }
    // True while the mixer's callback runs on the device's thread.
    static bool mixing();
    static const std::string& driver();

    // Output format, for clip lengths.
    static int frequency();
    static int bytesPerSecond();

    // Seconds on a steady clock, for silent outputs; tests drive their own (reset on close).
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
};

} // namespace engine::audio
