#pragma once
// Struck bars and bells: a few decaying modes at the ratios of the struck body. One class
// serves the marimba, the celesta, the glockenspiel-like bell, the kalimba and the wooden
// tap; the preset picks the ratios.
#include <string>
#include <vector>

#include "tools/synth/Instrument.h"
#include "tools/synth/Params.h"

namespace synth {

class Modal : public Instrument {
public:
    Modal(const std::string& preset, const Params& p);
    std::vector<float> render(const Note& note, common::Random& rng) const override;

private:
    struct Mode {
        double ratio;
        double amp;
        double decayShare; // this mode's decay time as a share of the fundamental's
    };
    std::vector<Mode> mModes;
    double mDecay;    // fundamental's 60 dB fall at middle C, seconds
    double mHardness; // 0..1: how much the upper modes speak
    double mMalletMs; // length of the mallet's contact
    double mNoise;    // level of the contact noise
    double mDetune;   // cents of a faint second body, for shimmer (0 = none)
    double mDamp;     // seconds to 60 dB after the note's end (0 = rings freely)
};

} // namespace synth
