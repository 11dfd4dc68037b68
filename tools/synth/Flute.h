#pragma once
// A soft, breathy wind voice (flute, ocarina) for sung melodies: nearly pure tone, a breath of
// noise, vibrato that grows in after the note settles.
#include "tools/synth/Instrument.h"
#include "tools/synth/Params.h"

namespace synth {

class Flute : public Instrument {
public:
    explicit Flute(const Params& p);
    std::vector<float> render(const Note& note, common::Random& rng) const override;

private:
    double mBreath, mVibrato, mAttack, mRelease, mHollow;
};

} // namespace synth
