/*
 * Mixes two decaying layers, filtered noise and a sine of falling pitch; the length parameter, not
 * the note's own length, sets how long they last.
 */
#include "tools/synth/Pop.h"

#include "tools/synth/Dsp.h"
#include "tools/synth/Svf.h"

namespace synth {

Pop::Pop(const Params& p) : mLength(p.num("length", 0.05)), mThump(p.num("thump", 0.5)) {}

std::vector<float> Pop::render(const Note& note, common::Random& rng) const {
    const double f = hz(note.pitch);
    std::vector<float> out(samples(mLength * 6.0 + 0.05));
    Svf lp;
    const double amp = 0.6 * note.velocity;
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        // For a 400 Hz note the cutoff falls from 800 towards 200 Hz.
        if (i % 16 == 0) lp.set(f * (0.5 + 1.5 * std::exp(-t / 0.02)), 0.8);
        lp.tick(rng.range(-1.0f, 1.0f));
        const double puff = lp.low * std::exp(-t / mLength);
        // Summing the phase keeps the sine continuous while its frequency falls, from 96 towards
        // 48 Hz for the same note.
        phase += (f * 0.12 * (1.0 + std::exp(-t / 0.015))) / kRate;
        const double thump = mThump * std::sin(2.0 * kPi * phase) * std::exp(-t / (mLength * 1.2));
        out[i] = static_cast<float>(amp * (puff + thump));
    }
    softOnset(out, 2.0);
    softEnd(out, 15.0);
    return out;
}

} // namespace synth
