/*
 * Both measures start from weightedPower, which filters each channel through a shelf and a
 * high-pass and sums the squares sample by sample. integrated averages that power over overlapping
 * blocks and leaves out quiet ones; loudestMoment slides a window and keeps the highest mean.
 * Samples must be at 44.1 kHz, since the filter coefficients and window lengths are worked out for
 * that rate.
 */
#include "tools/synth/Loudness.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

constexpr double kFs = 44100.0;
constexpr double kTwoPi = 6.283185307179586;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double tick(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K filter: a shelf for the head's effect, a high-pass for the bass.
void kFilter(Biquad& shelf, Biquad& hp) {
    {
        const double g = 3.99984385397, q = 0.7071752369554193, fc = 1681.9744509555319;
        const double A = std::pow(10.0, g / 40.0), w = kTwoPi * fc / kFs;
        const double c = std::cos(w), al = std::sin(w) / (2.0 * q), sa = 2.0 * std::sqrt(A) * al;
        // The coefficients are all divided by a0, because Biquad::tick has no a0 term and takes it
        // as 1.
        const double a0 = (A + 1) - (A - 1) * c + sa;
        shelf = {A * ((A + 1) + (A - 1) * c + sa) / a0, -2 * A * ((A - 1) + (A + 1) * c) / a0,
                 A * ((A + 1) + (A - 1) * c - sa) / a0, 2 * ((A - 1) - (A + 1) * c) / a0,
                 ((A + 1) - (A - 1) * c - sa) / a0};
    }
    {
        const double q = 0.5003270373253953, fc = 38.13547087613982;
        const double w = kTwoPi * fc / kFs, c = std::cos(w), al = std::sin(w) / (2.0 * q);
        const double a0 = 1 + al;
        hp = {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - al) / a0};
    }
}

// The floor keeps silence finite: zero power reads as about -200.7 instead of minus infinity.
double toLufs(double power) { return -0.691 + 10.0 * std::log10(std::max(power, 1e-20)); }

} // namespace

std::vector<double> Loudness::weightedPower(const std::vector<float>& left, const std::vector<float>& right) {
    std::vector<double> p(left.size());
    Biquad s1{}, h1{}, s2{}, h2{};
    kFilter(s1, h1);
    kFilter(s2, h2);
    for (size_t i = 0; i < left.size(); ++i) {
        const double l = h1.tick(s1.tick(left[i]));
        const double r = h2.tick(s2.tick(right[i]));
        p[i] = l * l + r * r;
    }
    return p;
}

double Loudness::integrated(const std::vector<float>& left, const std::vector<float>& right) {
    const auto p = weightedPower(left, right);
    const size_t block = static_cast<size_t>(0.4 * kFs), hop = static_cast<size_t>(0.1 * kFs);
    std::vector<double> blocks;
    // Only whole blocks count: one second of sound gives seven, starting at 0 to 0.6 s. A sound
    // too short for one block falls through to loudestMoment.
    for (size_t s = 0; s + block <= p.size(); s += hop) {
        double sum = 0;
        for (size_t i = s; i < s + block; ++i) sum += p[i];
        blocks.push_back(sum / double(block));
    }
    if (blocks.empty()) return loudestMoment(left, right, 0.4);
    auto gatedMean = [&](double gate) {
        double sum = 0;
        size_t n = 0;
        for (double b : blocks) {
            if (toLufs(b) > gate) {
                sum += b;
                ++n;
            }
        }
        return n ? sum / double(n) : 0.0;
    };
    // Two gates keep pauses from pulling the figure down: a first mean of -20 over the blocks
    // above -70 sets the second gate at -30. If no block passes, the gate stays at -70 and the
    // result is the silence floor.
    const double relative = toLufs(gatedMean(-70.0)) - 10.0;
    return toLufs(gatedMean(std::max(-70.0, relative)));
}

double Loudness::loudestMoment(const std::vector<float>& left, const std::vector<float>& right, double window) {
    const auto p = weightedPower(left, right);
    const size_t w = static_cast<size_t>(window * kFs);
    std::vector<double> prefix(p.size() + 1, 0.0);
    for (size_t i = 0; i < p.size(); ++i) prefix[i + 1] = prefix[i] + p[i];
    double best = 0.0;
    const size_t hop = 220;
    for (size_t s = 0; s < std::max<size_t>(1, p.size()); s += hop) {
        const size_t e = std::min(p.size(), s + w);
        // Dividing by w and not by e - s is what pads with silence: 441 samples in a 0.2 s window
        // of 8820 read 13 dB lower than their own mean.
        best = std::max(best, (prefix[e] - prefix[s]) / double(w));
        // Later windows would only be shorter tails of this one, so none could beat it.
        if (e == p.size()) break;
    }
    return toLufs(best);
}

} // namespace synth
