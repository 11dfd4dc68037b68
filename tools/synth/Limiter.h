#pragma once
// Keeps every sample under a ceiling by turning the gain down smoothly around peaks: a quick
// ramp into each peak and a slow recovery after it, so nothing clips and nothing clicks. For
// loops the ramps wrap around the ends.
#include <cstddef>
#include <vector>

namespace synth {

class Limiter {
public:
    // Answers how many samples needed lowering.
    static size_t apply(std::vector<float>& left, std::vector<float>& right, double ceiling, bool periodic);
};

} // namespace synth
