#pragma once
// A gentle firework pop: a puff of low-passed noise over a soft thump. The note's pitch sets
// how high the puff sounds.
#include "tools/synth/Instrument.h"
#include "tools/synth/Params.h"

namespace synth {

class Pop : public Instrument {
public:
    explicit Pop(const Params& p);
    std::vector<float> render(const Note& note, common::Random& rng) const override;

private:
    double mLength, mThump;
};

} // namespace synth
