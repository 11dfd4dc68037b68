#pragma once
// A warm pad: three slightly detuned soft saw waves through a gently moving low-pass, with
// slow swells in and out.
#include "tools/synth/Instrument.h"
#include "tools/synth/Params.h"

namespace synth {

class Pad : public Instrument {
public:
    explicit Pad(const Params& p);
    std::vector<float> render(const Note& note, common::Random& rng) const override;

private:
    double mAttack, mRelease, mCutoff, mDetune, mMotion, mAiry;
};

} // namespace synth
