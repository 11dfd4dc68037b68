#pragma once
// The one random source of the game. All game code draws from Random::global(), so a test
// (or the --seed option) fixes a seed and a deal or a whole run can be replayed.
#include <cstdint>
#include <random>

namespace common {

class Random {
public:
    explicit Random(uint64_t seed = 0x6d6f7373u);

    void seed(uint64_t s);
    // Uniform integer in [a, b); a when b <= a.
    int32_t range(int32_t a, int32_t b);
    // Uniform float in [0, 1).
    float value();
    // Uniform float in [a, b).
    float range(float a, float b);

    static Random& global();

private:
    std::mt19937_64 mEngine;
};

} // namespace common
