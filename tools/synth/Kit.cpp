#include "tools/synth/Kit.h"

#include "tools/synth/Dsp.h"
#include "tools/synth/Svf.h"

namespace synth {

Kit::Kit(const Params& p) : mTone(p.num("tone", 0.5)) {}

namespace {

// Noise through a band-pass, with a fast rise and an exponential fall.
void noiseHit(std::vector<float>& out, common::Random& rng, double centre, double q, double rise, double fall,
              double amp, bool highPass) {
    Svf f;
    f.set(centre, q);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        f.tick(rng.range(-1.0f, 1.0f));
        const double env = (t < rise ? t / rise : 1.0) * std::exp(-t / fall);
        out[i] += static_cast<float>(amp * env * (highPass ? f.high : f.band));
    }
}

} // namespace

std::vector<float> Kit::render(const Note& note, common::Random& rng) const {
    const int drum = static_cast<int>(std::lround(note.pitch));
    const double v = note.velocity;
    std::vector<float> out;
    switch (drum) {
    case 36: { // felt kick: a sine falling in pitch
        out.assign(samples(0.35), 0.0f);
        double phase = 0.0;
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / kRate;
            const double f = 48.0 + 62.0 * std::exp(-t / 0.03);
            phase += f / kRate;
            out[i] = static_cast<float>(0.6 * v * std::sin(2.0 * kPi * phase) * std::exp(-t / 0.09));
        }
        softOnset(out, 2.0);
        break;
    }
    case 38: // brushed snare: a swish of mid noise and a faint drum body
        out.assign(samples(0.3), 0.0f);
        noiseHit(out, rng, 2500.0 + 1500.0 * mTone, 0.7, 0.008, 0.07, 0.35 * v, false);
        addPartial(out, 190.0, 0.08 * v, 0.12);
        softOnset(out, 4.0);
        break;
    case 42: // closed hat, kept dark
        out.assign(samples(0.12), 0.0f);
        noiseHit(out, rng, 6000.0 + 2500.0 * mTone, 0.9, 0.001, 0.025, 0.18 * v, true);
        softOnset(out, 1.0);
        break;
    case 70: // shaker: a short grainy swell of high noise
        out.assign(samples(0.14), 0.0f);
        noiseHit(out, rng, 5500.0 + 2000.0 * mTone, 1.2, 0.012, 0.035, 0.22 * v, false);
        break;
    case 75: // clave
        out.assign(samples(0.12), 0.0f);
        addPartial(out, 2300.0, 0.25 * v, 0.06);
        addPartial(out, 2300.0 * 2.8, 0.06 * v, 0.03);
        softOnset(out, 0.8);
        break;
    default: // 76, wooden tick
        out.assign(samples(0.1), 0.0f);
        addPartial(out, 1250.0, 0.25 * v, 0.05);
        addPartial(out, 1250.0 * 2.57, 0.1 * v, 0.03);
        noiseHit(out, rng, 3000.0, 1.0, 0.0005, 0.003, 0.1 * v, false);
        softOnset(out, 0.8);
        break;
    }
    softEnd(out, 10.0);
    return out;
}

} // namespace synth
