#pragma once
// A state-variable filter (trapezoidal form): stable while its cutoff moves every sample,
// which the pads, the whooshes and the fireworks rely on.
#include <cmath>

#include "tools/synth/Dsp.h"

namespace synth {

class Svf {
public:
    void set(double cutoff, double q) {
        const double f = std::clamp(cutoff, 10.0, kRate * 0.45);
        mG = std::tan(kPi * f / kRate);
        mK = 1.0 / std::max(q, 0.05);
        mA1 = 1.0 / (1.0 + mG * (mG + mK));
    }
    // Processes one sample; low, band and high outputs are kept for the caller.
    void tick(double x) {
        const double v3 = x - mIc2;
        const double v1 = mA1 * mIc1 + mG * mA1 * v3;
        const double v2 = mIc2 + mG * v1;
        mIc1 = 2.0 * v1 - mIc1;
        mIc2 = 2.0 * v2 - mIc2;
        low = v2;
        band = v1;
        high = x - mK * v1 - v2;
    }
    double low = 0.0, band = 0.0, high = 0.0;

private:
    double mG = 0.0, mK = 1.0, mA1 = 1.0, mIc1 = 0.0, mIc2 = 0.0;
};

} // namespace synth
