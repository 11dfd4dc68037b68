/*
 * Renders a bass note as five decaying harmonics plus a brief filtered noise, then damps the sum
 * from the note's end and smooths both edges. The pitch stays at note.pitch throughout.
 */
#include "tools/synth/Bass.h"

#include "tools/synth/Dsp.h"
#include "tools/synth/Svf.h"

namespace synth {

Bass::Bass(const Params& p)
    : mDecay(p.num("decay", 2.5)), mRelease(p.num("release", 0.12)), mWarmth(p.num("warmth", 0.5)) {}

std::vector<float> Bass::render(const Note& note, common::Random& rng) const {
    const double f = hz(note.pitch);
    // The sound ends with the string's own decay or the damper, whichever is sooner.
    const double ring = std::min(mDecay, note.length + mRelease);
    std::vector<float> out(samples(ring + 0.02));
    const double amp = 0.5 * note.velocity;
    // More warmth means weaker second and third harmonics: the second's share falls from 0.54 at
    // warmth 0 to 0.09 at 1.
    const double shares[5] = {1.0, 0.45 * (1.2 - mWarmth), 0.22 * (1.2 - mWarmth), 0.08, 0.04};
    for (int k = 0; k < 5; ++k) {
        addPartial(out, f * (k + 1), amp * shares[k], mDecay / (1.0 + 0.8 * k));
    }
    // The finger on the string: a short thump of low noise.
    Svf lp;
    lp.set(f * 4.0, 0.7);
    const size_t n = std::min(out.size(), samples(0.015));
    for (size_t i = 0; i < n; ++i) {
        lp.tick(rng.range(-1.0f, 1.0f));
        out[i] += static_cast<float>(amp * 0.15 * lp.low * std::exp(-double(i) / (0.003 * kRate)));
    }
    damp(out, samples(note.length), mRelease);
    softOnset(out, 7.0);
    softEnd(out, 15.0);
    return out;
}

} // namespace synth
