#pragma once
// Turns a score into finished stereo samples: every note through its instrument, panned and
// sent to the shared reverb; loops folded so their end flows into their start; one-shots
// faded in and out; then brought to the score's loudness under a peak ceiling.
#include <string>
#include <vector>

#include "tools/synth/Score.h"

namespace synth {

class Renderer {
public:
    struct Result {
        std::vector<float> left, right;
        double peakDb = 0.0;
        double loudness = 0.0;
        size_t limited = 0; // samples the limiter had to lower
        // Each voice's dry level in the finished mix (dBFS RMS over the piece), so a score's
        // balance can be read without listening.
        std::vector<double> voiceDb;
    };
    static constexpr double kCeilingDb = -1.5;

    static bool render(const Score& score, Result& out, std::string& error);
};

} // namespace synth
