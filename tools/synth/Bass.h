#pragma once
// A round, soft bass: a few low partials, plucked and damped, like a fingered upright played
// quietly.
#include "tools/synth/Instrument.h"
#include "tools/synth/Params.h"

namespace synth {

class Bass : public Instrument {
public:
    explicit Bass(const Params& p);
    std::vector<float> render(const Note& note, common::Random& rng) const override;

private:
    double mDecay, mRelease, mWarmth;
};

} // namespace synth
