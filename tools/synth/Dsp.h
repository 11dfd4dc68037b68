#pragma once
// Small sound-making helpers shared by the instruments.
#include <algorithm>
#include <cmath>
#include <vector>

namespace synth {

constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;

inline double hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double gainToDb(double g) { return 20.0 * std::log10(std::max(g, 1e-12)); }
// Per-sample factor that lets a level fall by 60 dB in t60 seconds.
inline double decayFactor(double t60) { return std::exp(-6.907755 / (std::max(t60, 1e-4) * kRate)); }
inline size_t samples(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }

// A soft onset: a raised-cosine ramp over the first `ms` milliseconds, so no note starts
// with a step.
inline void softOnset(std::vector<float>& x, double ms) {
    const size_t n = std::min(x.size(), samples(ms * 0.001));
    for (size_t i = 0; i < n; ++i) {
        x[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * double(i) / double(n)));
    }
}

// A soft end over the last `ms` milliseconds.
inline void softEnd(std::vector<float>& x, double ms) {
    const size_t n = std::min(x.size(), samples(ms * 0.001));
    for (size_t i = 0; i < n; ++i) {
        x[x.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * double(i) / double(n)));
    }
}

// Adds a decaying sine partial (a mode of a bar, a string or a bell) into x.
inline void addPartial(std::vector<float>& x, double freq, double amp, double t60, size_t from = 0) {
    if (freq >= kRate * 0.45 || amp == 0.0) return;
    const double w = 2.0 * kPi * freq / kRate;
    const double r = decayFactor(t60);
    const double c = r * std::cos(w), s = r * std::sin(w);
    double re = amp, im = 0.0;
    for (size_t i = from; i < x.size(); ++i) {
        x[i] += static_cast<float>(im);
        const double nre = re * c - im * s;
        im = re * s + im * c;
        re = nre;
        if (re * re + im * im < 1e-14 * amp * amp) break;
    }
}

// Multiplies x from `from` on by a fall of 60 dB per t60 seconds (the damper after a key
// is let go).
inline void damp(std::vector<float>& x, size_t from, double t60) {
    const double r = decayFactor(t60);
    double g = 1.0;
    for (size_t i = from; i < x.size(); ++i) {
        x[i] *= static_cast<float>(g);
        g *= r;
    }
}

} // namespace synth
