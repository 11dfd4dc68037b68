/*
 * render feeds a burst of noise into a delay line and lets it circulate: each sample read back is
 * low-passed, scaled by a loss and written again. The delay sets the pitch, the loop filter
 * darkens the tone over time, and the loss sets the decay, switching to the release value once the
 * held length is over.
 */
#include "tools/synth/Pluck.h"

#include "tools/synth/Dsp.h"

namespace synth {

Pluck::Pluck(const Params& p)
    : mDecay(p.num("decay", 3.0)), mBright(p.num("bright", 0.5)), mPosition(p.num("position", 0.18)),
      mRelease(p.num("release", 0.25)) {}

std::vector<float> Pluck::render(const Note& note, common::Random& rng) const {
    const double f = hz(note.pitch);
    const double t60 = mDecay * std::pow(220.0 / f, 0.5);
    const double ring = std::min(t60, note.length + mRelease);
    std::vector<float> out(samples(ring + 0.02));
    // Loop filter (1 - S) + S z^-1 delays by S samples; the delay line makes up the rest.
    const double S = 0.5 - 0.35 * mBright * std::min(1.0, note.velocity);
    const double period = kRate / f;
    const double delay = period - S;
    // The spare slots keep the older read tap from wrapping onto the slot about to be written.
    const size_t len = static_cast<size_t>(delay) + 4;
    std::vector<double> line(len, 0.0);
    // Excitation: one period of noise, softened by a one-pole low-pass whose cutoff follows
    // the pick, and combed at the pluck position.
    const size_t exciteLen = static_cast<size_t>(period);
    std::vector<double> excite(exciteLen, 0.0);
    const double a = 0.25 + 0.7 * mBright * std::min(1.0, note.velocity);
    double lp = 0.0, mean = 0.0;
    for (size_t i = 0; i < exciteLen; ++i) {
        lp += a * (rng.range(-1.0f, 1.0f) - lp);
        excite[i] = lp;
        mean += lp;
    }
    mean /= double(exciteLen);
    const size_t comb = std::max<size_t>(1, static_cast<size_t>(mPosition * period));
    // Loss for one trip round the loop: 3 s at 220 Hz is 660 trips, so rho is about 0.9896, and
    // 660 of them multiply to 0.001, or -60 dB.
    const double rho = std::pow(10.0, -3.0 / (t60 * f));
    const double rhoOff = std::pow(10.0, -3.0 / (mRelease * f));
    const size_t off = samples(note.length);
    size_t w = 0;
    double prev = 0.0, dc = 0.0, body = 0.0;
    const double amp = 0.9 * note.velocity;
    const double bodyA = 1.0 - std::exp(-2.0 * kPi * (2500.0 + 4000.0 * mBright) / kRate);
    for (size_t n = 0; n < out.size(); ++n) {
        double e = 0.0;
        if (n < exciteLen) {
            // The loop filter passes a constant offset unchanged, so it would circulate with the
            // note; the burst's mean comes off first.
            e = excite[n] - mean;
            // Subtracting a delayed copy weakens the harmonics that have a node at the pluck
            // point: at position 0.5, the even ones.
            if (n >= comb) e -= excite[n - comb] - mean;
        }
        // Read the line `delay` samples back, between two taps.
        double rp = double(w) - delay;
        while (rp < 0) rp += double(len);
        const size_t i0 = static_cast<size_t>(rp);
        const double frac = rp - double(i0);
        const double d = line[i0 % len] * (1.0 - frac) + line[(i0 + 1) % len] * frac;
        const double filtered = (1.0 - S) * d + S * prev;
        // prev holds the raw read, because the filter's z^-1 term is its previous input, not its
        // previous output.
        prev = d;
        const double y = e + (n < off ? rho : rhoOff) * filtered;
        line[w] = y;
        w = (w + 1) % len;
        // A slow follower tracks what offset remains. It and the smoothing below touch only the
        // output, so the loop's tuning and decay stay as set.
        dc += 0.0015 * (y - dc);
        body += bodyA * ((y - dc) - body);
        out[n] = static_cast<float>(amp * body);
    }
    softOnset(out, 1.5);
    softEnd(out, 15.0);
    return out;
}

} // namespace synth
