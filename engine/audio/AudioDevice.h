#pragma once
// The sound device behind every clip and output. Opening falls back to SDL's dummy driver when
// there is no device (one log line says so), and to silence when even that fails: the game
// never stops for want of sound.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

class AudioDevice {
public:
    enum class State { Closed, Playing, Dummy, Silent };

    static constexpr int CHANNELS = 32; // effects that may sound at once

    // Opens the device once; later calls answer the state of the first.
    static State open();
    // Closes the device; every clip must be gone first.
    static void close();
    static State state();
    static bool isOpen() { return state() == State::Playing || state() == State::Dummy; }
    static const std::string& driver();

    // Output format, for clip lengths.
    static int frequency();
    static int bytesPerSecond();

    // Who plays on a channel: each start takes a new token, so an output can tell its own
    // sound from a later one that took over the same channel.
    static uint64_t claimChannel(int channel);
    static uint64_t channelOwner(int channel);
    static uint64_t claimMusic();
    static uint64_t musicOwner();
};

} // namespace engine::audio
