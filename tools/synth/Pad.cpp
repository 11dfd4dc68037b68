/*
 * render builds one period of a saw-like wave from sines, then reads it with three oscillators at
 * slightly different speeds. Their sum passes a low-pass whose cutoff drifts, gains optional
 * filtered noise, and is scaled by the swell and the release. The random draws come from the
 * caller's rng in a fixed order, so adding or moving one changes what later notes draw.
 */
#include "tools/synth/Pad.h"

#include "tools/synth/Dsp.h"
#include "tools/synth/Svf.h"

namespace synth {

Pad::Pad(const Params& p)
    : mAttack(p.num("attack", 0.6)), mRelease(p.num("release", 1.2)), mCutoff(p.num("cutoff", 1400.0)),
      mDetune(p.num("detune", 7.0)), mMotion(p.num("motion", 0.25)), mAiry(p.num("airy", 0.0)) {}

std::vector<float> Pad::render(const Note& note, common::Random& rng) const {
    const double f = hz(note.pitch);
    std::vector<float> out(samples(note.length + mRelease * 1.3));
    // One period of a soft saw, band-limited so that no partial reaches the top of the range.
    constexpr size_t kTable = 2048;
    std::vector<float> table(kTable, 0.0f);
    // At 220 Hz this gives 40 partials up to 8800 Hz; low notes stop at 48, and very high ones
    // keep the fundamental.
    const int partials = std::clamp(static_cast<int>(9000.0 / f), 1, 48);
    for (int k = 1; k <= partials; ++k) {
        const double a = 1.0 / std::pow(double(k), 1.15);
        for (size_t i = 0; i < kTable; ++i) {
            table[i] += static_cast<float>(a * std::sin(2.0 * kPi * k * double(i) / kTable));
        }
    }
    const double detune[3] = {-mDetune, 0.0, mDetune};
    double phase[3];
    double inc[3];
    for (int o = 0; o < 3; ++o) {
        phase[o] = rng.value();
        // At 440 Hz, 7 cents puts the outer two about 1.8 Hz either side of the middle one, which
        // makes the slow beating.
        inc[o] = f * std::pow(2.0, detune[o] / 1200.0) / kRate;
    }
    Svf lp;
    Svf air;
    air.set(std::min(6000.0, f * 8.0), 0.8);
    const double lfoRate = 0.13 + 0.1 * rng.value();
    const double lfoPhase = rng.value() * 2.0 * kPi;
    const size_t held = samples(note.length);
    const double amp = 0.22 * note.velocity;
    const double relCoef = decayFactor(mRelease);
    double env = 0.0, relGain = 1.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) / kRate;
        if (n % 32 == 0) {
            const double lfo = std::sin(2.0 * kPi * lfoRate * t + lfoPhase);
            // With the default settings and velocity 0.8 the cutoff wanders between 1176 and 1960
            // Hz, slowly enough that setting it every 32 samples will do.
            lp.set(mCutoff * (1.0 + mMotion * lfo) * (0.8 + 0.4 * note.velocity), 0.6);
        }
        // Attack: a quarter sine to full; after the key, an exponential fall.
        env = t < mAttack ? std::sin(0.5 * kPi * t / mAttack) : 1.0;
        // Release has its own gain beside env, so a key let go during the attack fades without a
        // jump while the swell goes on rising.
        if (n >= held) relGain *= relCoef;
        double s = 0.0;
        for (int o = 0; o < 3; ++o) {
            const double pos = phase[o] * kTable;
            const size_t i0 = static_cast<size_t>(pos);
            const double fr = pos - double(i0);
            s += table[i0 % kTable] * (1.0 - fr) + table[(i0 + 1) % kTable] * fr;
            phase[o] += inc[o];
            if (phase[o] >= 1.0) phase[o] -= 1.0;
        }
        lp.tick(s);
        double y = lp.low;
        if (mAiry > 0) {
            air.tick(rng.range(-1.0f, 1.0f));
            y += mAiry * 0.5 * air.band;
        }
        out[n] = static_cast<float>(amp * y * env * relGain);
    }
    softEnd(out, 30.0);
    return out;
}

} // namespace synth
