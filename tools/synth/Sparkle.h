#pragma once
// A cloud of tiny bright pings over the length of a note, falling away as it goes: the
// glitter after a firework, the twinkle of a hint. Pings are drawn from a pentatonic set
// around the note's pitch, so the glitter stays in tune.
#include "tools/synth/Instrument.h"
#include "tools/synth/Params.h"

namespace synth {

class Sparkle : public Instrument {
public:
    explicit Sparkle(const Params& p);
    std::vector<float> render(const Note& note, common::Random& rng) const override;

private:
    double mDensity, mSpread, mPing, mRise;
};

} // namespace synth
