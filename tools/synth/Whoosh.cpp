/*
 * Sweeps a band-pass filter over white noise along the note's glide, with an optional sine at the
 * same pitch, and shapes both with one swell.
 */
#include "tools/synth/Whoosh.h"

#include "tools/synth/Dsp.h"
#include "tools/synth/Svf.h"

namespace synth {

Whoosh::Whoosh(const Params& p) : mQ(p.num("q", 2.5)), mPeak(p.num("peak", 0.5)), mTone(p.num("tone", 0.0)) {}

std::vector<float> Whoosh::render(const Note& note, common::Random& rng) const {
    std::vector<float> out(samples(note.length));
    Svf bp;
    const double amp = 0.8 * note.velocity;
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        // Stays below 1, so a peak of 0 or 1 never leads to a division by zero in the envelope.
        const double u = double(i) / double(out.size());
        const double pitch = note.pitch + (note.pitchEnd - note.pitch) * u;
        // Retuning needs a tangent, so it is done every 16 samples, starting before the first
        // tick.
        if (i % 16 == 0) bp.set(hz(pitch), mQ);
        bp.tick(rng.range(-1.0f, 1.0f));
        // Rises to its loudest at `peak` of the way through, then dies away.
        const double env = u < mPeak ? std::sin(0.5 * kPi * u / mPeak)
                                     : std::pow(std::cos(0.5 * kPi * (u - mPeak) / (1.0 - mPeak)), 1.5);
        phase += hz(pitch) / kRate;
        const double tone = mTone * std::sin(2.0 * kPi * phase);
        out[i] = static_cast<float>(amp * env * (bp.band + tone * 0.3));
    }
    softEnd(out, 10.0);
    return out;
}

} // namespace synth
