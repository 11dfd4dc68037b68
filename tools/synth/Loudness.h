#pragma once
// Loudness as the ear weighs it (K-weighted, in LUFS): the gated mean over a whole piece of
// music, and the loudest short moment of an effect.
#include <vector>

namespace synth {

class Loudness {
public:
    static double integrated(const std::vector<float>& left, const std::vector<float>& right);
    // The loudest `window`-second stretch; a sound shorter than the window counts as padded
    // with silence, so a short tick is judged over the time the ear takes it in.
    static double loudestMoment(const std::vector<float>& left, const std::vector<float>& right, double window);

private:
    static std::vector<double> weightedPower(const std::vector<float>& left, const std::vector<float>& right);
};

} // namespace synth
