#include "common/Random.h"

namespace common {

Random::Random(uint64_t seed) : mEngine(seed) {}

void Random::seed(uint64_t s) { mEngine.seed(s); }

int32_t Random::range(int32_t a, int32_t b) {
    if (b <= a) return a;
    // Own arithmetic instead of std::uniform_int_distribution, whose output differs between
    // standard libraries: a seed must replay the same deal everywhere.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t r;
    do {
        r = mEngine();
    } while (r >= limit);
    return static_cast<int32_t>(static_cast<int64_t>(a) + static_cast<int64_t>(r % span));
}

float Random::value() {
    // 24 random bits give every float in [0, 1) with a step of 2^-24.
    return static_cast<float>(mEngine() >> 40) * (1.0f / 16777216.0f);
}

float Random::range(float a, float b) { return a + (b - a) * value(); }

Random& Random::global() {
    static Random r;
    return r;
}

} // namespace common
