#pragma once
// The light room every sound shares: a feedback delay network of eight lines, darker as it
// fades. For loops it runs over the piece twice, so the start hears the reverb of the end.
#include <vector>

namespace synth {

class Reverb {
public:
    explicit Reverb(double decaySeconds);
    // Adds wet x the reverb of the mono send into left and right.
    void process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right, double wet,
                 bool periodic);

private:
    double mDecay;
};

} // namespace synth
