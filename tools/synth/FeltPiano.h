#pragma once
// A piano with felt laid between hammers and strings: muted, warm, little attack. Partials
// are slightly stretched, each string pair beats gently, and the damper ends the note.
#include "tools/synth/Instrument.h"
#include "tools/synth/Params.h"

namespace synth {

class FeltPiano : public Instrument {
public:
    explicit FeltPiano(const Params& p);
    std::vector<float> render(const Note& note, common::Random& rng) const override;

private:
    double mFelt;    // cutoff of the felt at full velocity, Hz
    double mDecay;   // fundamental's 60 dB fall at middle C, seconds
    double mRelease; // damper, seconds to 60 dB
    double mPedal;   // 0..1: the damper lets notes ring on
};

} // namespace synth
