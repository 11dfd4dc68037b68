/*
 * Marks each sample where either channel passes the ceiling, carves a dip around it into one
 * shared gain curve, then multiplies both channels by that curve, so the stereo image holds still.
 */
#include "tools/synth/Limiter.h"

#include <algorithm>
#include <cmath>

namespace synth {

size_t Limiter::apply(std::vector<float>& left, std::vector<float>& right, double ceiling, bool periodic) {
    const size_t n = left.size();
    if (n == 0) return 0;
    constexpr long kAttack = 130;   // 3 ms
    constexpr long kRelease = 2600; // 60 ms
    std::vector<float> gain(n, 1.0f);
    size_t over = 0;
    auto at = [&](long i) -> long {
        if (periodic) return ((i % long(n)) + long(n)) % long(n);
        return (i < 0 || i >= long(n)) ? -1 : i;
    };
    for (size_t i = 0; i < n; ++i) {
        const double peak = std::max(std::fabs(left[i]), std::fabs(right[i]));
        if (peak <= ceiling) continue;
        ++over;
        const double need = ceiling / peak;
        for (long k = -kAttack; k <= kRelease; ++k) {
            const long j = at(long(i) + k);
            if (j < 0) continue;
            // With a ceiling of 0.5 and a peak of 1.0, need is 0.5: the gain is 0.75 at 65 samples
            // before the peak and 0.5 on it.
            const double ramp = k < 0 ? double(-k) / kAttack : double(k) / kRelease;
            const double g = need + (1.0 - need) * ramp;
            // Where dips overlap the lowest gain wins, so each peak still gets the reduction it
            // needs.
            if (g < gain[size_t(j)]) gain[size_t(j)] = static_cast<float>(g);
        }
    }
    if (over) {
        for (size_t i = 0; i < n; ++i) {
            left[i] *= gain[i];
            right[i] *= gain[i];
        }
    }
    return over;
}

} // namespace synth
