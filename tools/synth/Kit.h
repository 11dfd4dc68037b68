#pragma once
// Soft percussion for gentle grooves: a felt kick, a brushed snare, a closed hat, a shaker, a
// clave and a wooden tick. The note's pitch names the drum (see Arranger::drumOf).
#include "tools/synth/Instrument.h"
#include "tools/synth/Params.h"

namespace synth {

class Kit : public Instrument {
public:
    explicit Kit(const Params& p);
    std::vector<float> render(const Note& note, common::Random& rng) const override;

private:
    double mTone; // overall brightness, 0..1
};

} // namespace synth
