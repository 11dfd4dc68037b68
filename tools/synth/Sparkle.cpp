/*
 * Scatters short decaying pings at random times over the note and sums them into one buffer. Their
 * number is density times length, but at least one. Pitch, level and decay are drawn per ping from
 * the caller's generator, so changing the order of the draws changes the sound.
 */
#include "tools/synth/Sparkle.h"

#include "tools/synth/Dsp.h"

namespace synth {

Sparkle::Sparkle(const Params& p)
    : mDensity(p.num("density", 30.0)), mSpread(p.num("spread", 12.0)), mPing(p.num("ping", 0.12)),
      mRise(p.num("rise", 0.0)) {}

std::vector<float> Sparkle::render(const Note& note, common::Random& rng) const {
    // Room beyond the note lets a ping that starts at its very end ring out.
    std::vector<float> out(samples(note.length + mPing * 4.0 + 0.05));
    static const int penta[5] = {0, 2, 4, 7, 9};
    const int count = std::max(1, static_cast<int>(mDensity * note.length));
    for (int k = 0; k < count; ++k) {
        const double u = rng.value();
        const double t = u * note.length;
        // Glides upward through the cloud when rise is set (a rising shimmer).
        const double centre = note.pitch + mRise * (u - 0.5) + (note.pitchEnd - note.pitch) * u;
        const double off = rng.range(-float(mSpread), float(mSpread));
        const int step = static_cast<int>(std::floor(off));
        const int octave = static_cast<int>(std::floor(step / 12.0));
        // Folds the step into an octave, negatives included, and picks one of five tones. Step -3
        // becomes 9, then 9 * 5 / 12 = 3, so 7; with octave -1 the offset is -5.
        const int pc = penta[((step % 12) + 12) % 12 * 5 / 12];
        const double pitch = std::round(centre) + octave * 12 + pc;
        const double level = 0.12 * note.velocity * (1.0 - 0.7 * u) * (0.5 + 0.5 * rng.value());
        std::vector<float> ping(samples(mPing * 4.0));
        addPartial(ping, hz(pitch), level, mPing * (0.6 + 0.8 * rng.value()));
        addPartial(ping, hz(pitch) * 2.76, level * 0.2, mPing * 0.4);
        softOnset(ping, 1.0);
        const size_t at = samples(t);
        for (size_t i = 0; i < ping.size() && at + i < out.size(); ++i) out[at + i] += ping[i];
    }
    softEnd(out, 20.0);
    return out;
}

} // namespace synth
