#pragma once
// Encodes stereo samples at 44.1 kHz as Ogg Vorbis (variable bit rate) into memory.
#include <string>
#include <vector>

namespace synth {

class OggWriter {
public:
    // quality -0.1..1 as libvorbis takes it; false with a reason when the encoder refuses.
    static bool encode(const std::vector<float>& left, const std::vector<float>& right, double quality,
                       const std::string& title, std::string& out, std::string& error);
};

} // namespace synth
