/*
 * The constructor turns a preset into a table of modes and default settings, which the voice's own
 * parameters can override. render adds a decaying partial for each mode, then optional contact
 * noise and damping. The onset and end are shaped last, so they cover everything mixed in before
 * them.
 */
#include "tools/synth/Modal.h"

#include "tools/synth/Dsp.h"
#include "tools/synth/Svf.h"

namespace synth {

Modal::Modal(const std::string& preset, const Params& p) {
    double decay = 1.5, hard = 0.5, mallet = 3.0, noise = 0.0, detune = 0.0;
    if (preset == "marimba") {
        // The fundamental has to come first in each table: render treats mode 0 as the one whose
        // level ignores hardness and which gets the detuned twin.
        mModes = {{1.0, 1.0, 1.0}, {3.93, 0.32, 0.3}, {9.2, 0.12, 0.12}, {2.0, 0.05, 0.6}};
        decay = 1.4;
        mallet = 3.5;
        noise = 0.02;
    } else if (preset == "bell") {
        mModes = {{1.0, 1.0, 1.0}, {2.76, 0.3, 0.45}, {5.40, 0.12, 0.25}, {8.93, 0.05, 0.15}};
        decay = 2.6;
        mallet = 1.5;
        detune = 3.0;
    } else if (preset == "celesta") {
        mModes = {{1.0, 1.0, 1.0}, {2.0, 0.25, 0.5}, {3.0, 0.1, 0.3}, {4.02, 0.05, 0.2}};
        decay = 2.2;
        mallet = 2.0;
        detune = 2.0;
    } else if (preset == "kalimba") {
        mModes = {{1.0, 1.0, 1.0}, {5.95, 0.22, 0.12}, {2.0, 0.04, 0.5}};
        decay = 1.8;
        mallet = 2.5;
        noise = 0.015;
    } else { // wood: a small block of hard wood tapped with a soft stick
        mModes = {{1.0, 1.0, 1.0}, {2.57, 0.45, 0.6}, {4.9, 0.18, 0.4}};
        decay = 0.09;
        mallet = 1.2;
        noise = 0.08;
    }
    mDecay = p.num("decay", decay);
    mHardness = p.num("hard", hard);
    mMalletMs = p.num("mallet", mallet);
    mNoise = p.num("noise", noise);
    mDetune = p.num("detune", detune);
    mDamp = p.num("damp", 0.0);
}

std::vector<float> Modal::render(const Note& note, common::Random& rng) const {
    const double f = hz(note.pitch);
    // Higher notes ring shorter: mDecay holds at 261.6 Hz, and an octave up keeps about 78% of it.
    const double t60 = mDecay * std::pow(261.6 / f, 0.35);
    double ring = t60 * 1.1;
    if (mDamp > 0) ring = std::min(ring, note.length + mDamp);
    std::vector<float> out(samples(ring + 0.01));
    const double v = std::min(1.0, note.velocity);
    const double amp = 0.5 * note.velocity;
    for (size_t k = 0; k < mModes.size(); ++k) {
        const Mode& m = mModes[k];
        // Harder or faster strikes brighten the tone: hardness 0.5 at velocity 0.8 scales the
        // upper modes by 0.88, while velocity 0 leaves 0.4.
        const double a = k == 0 ? m.amp : m.amp * (0.4 + 1.2 * mHardness * v);
        addPartial(out, f * m.ratio, amp * a, t60 * m.decayShare);
        if (mDetune > 0 && k == 0) {
            // At 440 Hz, 3 cents puts the twin about 0.76 Hz higher, heard as a slow beat.
            addPartial(out, f * std::pow(2.0, mDetune / 1200.0), amp * a * 0.25, t60 * 0.8);
        }
    }
    if (mNoise > 0) {
        // The contact: a few milliseconds of noise, band-limited around the body's pitch.
        Svf bp;
        bp.set(std::min(f * 3.0, 9000.0), 1.2);
        const size_t n = std::min(out.size(), samples(0.012));
        for (size_t i = 0; i < n; ++i) {
            bp.tick(rng.range(-1.0f, 1.0f));
            const double env = std::exp(-double(i) / (0.0025 * kRate));
            out[i] += static_cast<float>(amp * mNoise * 4.0 * bp.band * env);
        }
    }
    if (mDamp > 0) damp(out, samples(note.length), mDamp);
    // A full-velocity strike uses 0.8 of the mallet time and the faintest nearly 1.3, so hard
    // notes start sharper.
    softOnset(out, mMalletMs * (1.3 - 0.5 * v));
    softEnd(out, 10.0);
    return out;
}

} // namespace synth
