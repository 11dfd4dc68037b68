/*
 * Generates a wind note sample by sample, because its pitch can glide and waver while it sounds.
 * The oscillator phase, the breath filter and the release gain carry over from one sample to the
 * next.
 */
#include "tools/synth/Flute.h"

#include "tools/synth/Dsp.h"
#include "tools/synth/Svf.h"

namespace synth {

Flute::Flute(const Params& p)
    : mBreath(p.num("breath", 0.06)), mVibrato(p.num("vibrato", 0.12)), mAttack(p.num("attack", 0.06)),
      mRelease(p.num("release", 0.15)), mHollow(p.num("hollow", 0.0)) {}

std::vector<float> Flute::render(const Note& note, common::Random& rng) const {
    // One and a half release times let the tail fall by about 90 dB before the buffer ends.
    std::vector<float> out(samples(note.length + mRelease * 1.5));
    const double amp = 0.3 * note.velocity;
    const size_t held = samples(note.length);
    Svf breath;
    breath.set(hz(note.pitch) * 2.0, 1.5);
    double phase = 0.0, relGain = 1.0;
    const double relCoef = decayFactor(mRelease);
    const double vibRate = 4.8 + 0.6 * rng.value();
    const double h2 = mHollow > 0 ? 0.03 : 0.16, h3 = mHollow > 0 ? 0.12 * mHollow : 0.05;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) / kRate;
        // The glide spreads over the whole note; a zero length jumps to the end pitch and avoids
        // dividing by zero.
        const double glide = note.length > 0 ? std::min(1.0, t / note.length) : 1.0;
        // Vibrato starts at 0.2 seconds and is full at 0.6, so short notes stay straight.
        const double vibDepth = mVibrato * std::clamp((t - 0.2) / 0.4, 0.0, 1.0);
        const double pitch =
            note.pitch + (note.pitchEnd - note.pitch) * glide + vibDepth * std::sin(2.0 * kPi * vibRate * t);
        // Phase is accumulated rather than computed from t, so a changing pitch bends the wave
        // without a jump.
        phase += hz(pitch) / kRate;
        if (phase >= 1.0) phase -= 1.0;
        const double w = 2.0 * kPi * phase;
        double s = std::sin(w) + h2 * std::sin(2.0 * w) + h3 * std::sin(3.0 * w);
        breath.tick(rng.range(-1.0f, 1.0f));
        s += mBreath * 3.0 * breath.band;
        const double env = t < mAttack ? std::sin(0.5 * kPi * t / mAttack) : 1.0;
        if (n >= held) relGain *= relCoef;
        out[n] = static_cast<float>(amp * s * env * relGain);
    }
    softEnd(out, 20.0);
    return out;
}

} // namespace synth
