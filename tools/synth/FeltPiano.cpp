/*
 * Builds a piano note from up to sixteen partials, each a pair of slightly detuned sines, adds a
 * short noise knock, then applies the damper and soft edges. Velocity sets brightness and onset as
 * well as loudness.
 */
#include "tools/synth/FeltPiano.h"

#include "tools/synth/Dsp.h"
#include "tools/synth/Svf.h"

namespace synth {

FeltPiano::FeltPiano(const Params& p)
    : mFelt(p.num("felt", 1800.0)), mDecay(p.num("decay", 7.0)), mRelease(p.num("release", 0.35)),
      mPedal(p.num("pedal", 0.0)) {}

std::vector<float> FeltPiano::render(const Note& note, common::Random& rng) const {
    const double f = hz(note.pitch);
    const double v = std::min(1.0, note.velocity);
    // Higher notes die sooner: with the default decay, an octave above middle C rings about 4.6
    // seconds instead of 7.
    const double t60 = std::clamp(mDecay * std::pow(261.6 / f, 0.6), 1.0, 14.0);
    // Full pedal adds 2.5 seconds to the damper's fall, and the buffer length below follows it.
    const double release = mRelease + mPedal * 2.5;
    const double ring = std::min(t60, note.length + release);
    std::vector<float> out(samples(ring + 0.02));
    // With the default felt this cutoff runs from 1130 Hz at velocity 0 to 2300 Hz at 1.
    const double felt = 500.0 + mFelt * (0.35 + 0.65 * v);
    const double B = 0.00015 * std::pow(f / 261.6, 1.5);
    const double amp = 0.35 * note.velocity;
    for (int n = 1; n <= 16; ++n) {
        const double fn = f * n * std::sqrt(1.0 + B * n * n);
        // The partials rise with n, so once one is too high the rest are too.
        if (fn > 12000.0) break;
        const double ratio = fn / felt;
        // A partial right at the felt cutoff is halved.
        const double a = amp / std::pow(double(n), 0.9) / (1.0 + ratio * ratio);
        const double tn = t60 / (1.0 + 0.35 * (n - 1));
        // Two strings a hair apart: the slow beating is what makes it sound like a piano.
        const double beat = 1.0 + (0.4 + 0.2 * n) / 1200.0 * 0.6931;
        addPartial(out, fn, a * 0.55, tn);
        addPartial(out, fn * beat, a * 0.45, tn * 0.9);
    }
    // The hammer's soft knock: low-passed noise for a few milliseconds.
    Svf lp;
    lp.set(std::min(felt * 0.8, 4000.0), 0.7);
    const size_t knock = std::min(out.size(), samples(0.02));
    for (size_t i = 0; i < knock; ++i) {
        lp.tick(rng.range(-1.0f, 1.0f));
        out[i] += static_cast<float>(amp * 0.08 * lp.low * std::exp(-double(i) / (0.004 * kRate)));
    }
    damp(out, samples(note.length), release);
    softOnset(out, 3.0 + 4.0 * (1.0 - v));
    softEnd(out, 20.0);
    return out;
}

} // namespace synth
