#pragma once
// A hummed or sung syllable: a voice-like source whose harmonics are shaped by the vowel's
// formants. Characters differ by pitch, formant scale (a child's small throat, a large low
// voice), vibrato, breath and roughness. Not speech: babble with a tune.
#include <string>

#include "tools/synth/Instrument.h"
#include "tools/synth/Params.h"

namespace synth {

class Singer : public Instrument {
public:
    explicit Singer(const Params& p);
    std::vector<float> render(const Note& note, common::Random& rng) const override;

private:
    double mFormant;     // formant scale: 1 a grown man, about 1.15 a woman, 1.3 a child
    double mVibrato;     // depth in semitones
    double mVibratoRate; // Hz
    double mBreath;      // 0..1
    double mRough;       // 0..1, a gruff flutter
    double mScoop;       // semitones each syllable slides up into its pitch
    std::string mVowels; // cycled when a note names none
    std::string mOnsets; // consonant colour of each syllable's start: m, d, h, l
};

} // namespace synth
