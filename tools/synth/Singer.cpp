/*
 * Builds a syllable from up to 60 sine harmonics, weighted by their distance from three formant
 * peaks, plus filtered noise for breath. Pitch, formants and harmonic levels are worked out once
 * per block of 64 samples, and the levels are then blended sample by sample to avoid steps. The
 * working state is local to render; the random draws come from the caller's generator, so the
 * result also depends on what was drawn from it before.
 */
#include "tools/synth/Singer.h"

#include "tools/synth/Dsp.h"
#include "tools/synth/Svf.h"

namespace synth {

namespace {

struct Formants {
    double f[3];
    double gainDb[3];
};

Formants vowel(char v) {
    switch (v) {
    case 'a': return {{730, 1090, 2440}, {0, -5, -14}};
    case 'e': return {{530, 1840, 2480}, {0, -8, -13}};
    case 'i': return {{310, 2200, 2950}, {0, -12, -14}};
    case 'o': return {{520, 860, 2400}, {0, -4, -20}};
    case 'u': return {{330, 800, 2250}, {0, -10, -24}};
    default: return {{260, 1050, 2300}, {0, -22, -30}}; // 'm': a closed-mouth hum
    }
}

// Height of a resonance peak at f: 1 at the centre and 0.707 (3 dB down) half a bandwidth away,
// for example 45 Hz off a peak 90 Hz wide.
double lorentz(double f, double centre, double bandwidth) {
    const double x = (f - centre) / (0.5 * bandwidth);
    return 1.0 / std::sqrt(1.0 + x * x);
}

} // namespace

Singer::Singer(const Params& p)
    : mFormant(p.num("formant", 1.0)), mVibrato(p.num("vibrato", 0.2)), mVibratoRate(p.num("vibrato_rate", 5.5)),
      mBreath(p.num("breath", 0.1)), mRough(p.num("rough", 0.0)), mScoop(p.num("scoop", 0.6)),
      mVowels(p.text("vowels", "mao")), mOnsets(p.text("onsets", "m")) {}

std::vector<float> Singer::render(const Note& note, common::Random& rng) const {
    // The extra 90 ms hold the 80 ms fall after the note.
    const size_t total = samples(note.length + 0.09);
    std::vector<float> out(total, 0.0f);
    const size_t idx = static_cast<size_t>(note.index);
    // A note without a vowel takes one by its index: with "mao", index 4 gives 4 % 3 = 1, an 'a'.
    const char v = note.vowel ? note.vowel : mVowels[idx % mVowels.size()];
    const char onset = mOnsets[idx % mOnsets.size()];
    const Formants target = vowel(v);
    const Formants hum = vowel('m');
    constexpr size_t kBlock = 64;
    constexpr int kMaxHarm = 60;
    double prevAmp[kMaxHarm + 1] = {};
    double theta = 0.0;
    const double vibPhase = rng.value() * 2.0 * kPi;
    double wander = 0.0;
    Svf breath;
    const double bw[3] = {90.0 * mFormant, 110.0 * mFormant, 160.0 * mFormant};
    const double amp = 0.25 * note.velocity;
    const double attack = onset == 'd' ? 0.015 : 0.035;
    for (size_t b0 = 0; b0 < total; b0 += kBlock) {
        const double t = double(b0) / kRate;
        // Syllable shape: consonant colour blends into the vowel over the first 70 ms.
        const double blend = std::clamp(t / (onset == 'm' ? 0.07 : 0.03), 0.0, 1.0);
        Formants fm{};
        for (int j = 0; j < 3; ++j) {
            // Only 'm' starts from the hum's formants. The others start on the vowel itself and
            // settle in 30 ms: 'd' lifts the first formant from 60 %, for 'a' from 438 to 730 Hz
            // before scaling, and 'l' the second from 75 %.
            const Formants& from = onset == 'm' ? hum : target;
            double f = from.f[j] + (target.f[j] - from.f[j]) * blend;
            if (onset == 'd' && j == 0) f *= 0.6 + 0.4 * blend;
            if (onset == 'l' && j == 1) f *= 0.75 + 0.25 * blend;
            fm.f[j] = f * mFormant;
            fm.gainDb[j] = from.gainDb[j] + (target.gainDb[j] - from.gainDb[j]) * blend;
        }
        // A random drift pulled back by 5 % per block, which keeps it within 0.08 / 0.05 = 1.6
        // semitones of the pitch.
        wander += (rng.range(-1.0f, 1.0f) * 0.08 - wander * 0.05);
        const double u = note.length > 0 ? std::min(1.0, t / note.length) : 1.0;
        // Starts mScoop semitones low and closes in quickly: 0.6 is down to about 0.22 after 40
        // ms.
        const double scoop = -mScoop * std::exp(-t / 0.04);
        // Vibrato is absent for the first 120 ms and reaches full depth at 370 ms, so short notes
        // stay plain.
        const double vib =
            mVibrato * std::clamp((t - 0.12) / 0.25, 0.0, 1.0) * std::sin(2.0 * kPi * mVibratoRate * t + vibPhase);
        const double pitch = note.pitch + (note.pitchEnd - note.pitch) * u + scoop + vib + wander;
        const double f0 = hz(pitch);
        double amps[kMaxHarm + 1] = {};
        // Harmonics stop near 5 kHz times the formant scale: 22 of them at 220 Hz and scale 1. The
        // cap keeps low pitches inside the arrays.
        const int harm = std::min(kMaxHarm, static_cast<int>(5000.0 * mFormant / f0));
        for (int k = 1; k <= harm; ++k) {
            const double fk = f0 * k;
            double a = 0.0;
            for (int j = 0; j < 3; ++j) a += dbToGain(fm.gainDb[j]) * lorentz(fk, fm.f[j], bw[j]);
            amps[k] = a / std::pow(double(k), 0.7);
        }
        breath.set(fm.f[1], 2.0);
        // Envelope: a soft start, steady, a short fall after the note.
        const size_t b1 = std::min(total, b0 + kBlock);
        for (size_t n = b0; n < b1; ++n) {
            const double frac = double(n - b0) / double(kBlock);
            const double tn = double(n) / kRate;
            double envA = std::min(1.0, tn / attack);
            if (tn > note.length) envA = std::max(0.0, 1.0 - (tn - note.length) / 0.08);
            // The phase is summed rather than computed from time, so a pitch change between blocks
            // causes no jump. Taking off a full turn is harmless because the harmonic numbers are
            // whole.
            theta += 2.0 * kPi * f0 / kRate;
            if (theta > 2.0 * kPi) theta -= 2.0 * kPi;
            double s = 0.0;
            for (int k = 1; k <= harm; ++k) {
                const double a = prevAmp[k] + (amps[k] - prevAmp[k]) * frac;
                s += a * std::sin(k * theta);
            }
            if (mRough > 0) s *= 1.0 - mRough * 0.35 * (0.5 + 0.5 * std::sin(2.0 * kPi * 31.0 * double(n) / kRate));
            breath.tick(rng.range(-1.0f, 1.0f));
            const double h = onset == 'h' ? std::max(0.0, 1.0 - t / 0.06) : 0.0;
            s += (mBreath + 2.0 * h) * breath.band * 1.5;
            out[n] = static_cast<float>(amp * envA * s);
        }
        // Harmonics not in use are stored as 0, so they fade in over a block if a falling pitch
        // brings them back.
        for (int k = 0; k <= kMaxHarm; ++k) prevAmp[k] = k <= harm ? amps[k] : 0.0;
    }
    softOnset(out, 4.0);
    softEnd(out, 10.0);
    return out;
}

} // namespace synth
