#pragma once
// A plucked string (harp, nylon guitar, pizzicato): a burst of soft noise circulating in a
// tuned delay line that loses its highs on every pass.
#include "tools/synth/Instrument.h"
#include "tools/synth/Params.h"

namespace synth {

class Pluck : public Instrument {
public:
    explicit Pluck(const Params& p);
    std::vector<float> render(const Note& note, common::Random& rng) const override;

private:
    double mDecay;    // seconds to fall 60 dB at 220 Hz
    double mBright;   // 0..1, the pick's hardness
    double mPosition; // where along the string it is plucked, 0..0.5
    double mRelease;  // seconds to fall 60 dB once let go
};

} // namespace synth
