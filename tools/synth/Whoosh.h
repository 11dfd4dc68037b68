#pragma once
// Air moving: noise through a resonant band that sweeps from the note's pitch to its glide
// target, swelling and fading over the note.
#include "tools/synth/Instrument.h"
#include "tools/synth/Params.h"

namespace synth {

class Whoosh : public Instrument {
public:
    explicit Whoosh(const Params& p);
    std::vector<float> render(const Note& note, common::Random& rng) const override;

private:
    double mQ, mPeak, mTone;
};

} // namespace synth
