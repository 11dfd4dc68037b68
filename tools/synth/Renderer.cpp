/*
 * Turns a score into finished stereo samples. The score is arranged into notes, an instrument is
 * made for each voice, and each rendered note is panned into the mix and copied to a mono reverb
 * send. After the reverb come the fades, then repeated gain and limiting towards the target
 * loudness, and last the loop's starting point and the reported figures. Voices, note lists and
 * instruments share one index. One rng serves the arranger and the instruments, so the order of
 * voices and notes affects the sound.
 */
#include "tools/synth/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "common/Random.h"
#include "tools/synth/Arranger.h"
#include "tools/synth/Dsp.h"
#include "tools/synth/InstrumentFactory.h"
#include "tools/synth/Limiter.h"
#include "tools/synth/Loudness.h"
#include "tools/synth/Reverb.h"

namespace synth {

namespace {

// render uses this both to steer the gain and to report the result, so the two figures are on the
// same scale.
double measure(const Score& score, const Renderer::Result& r) {
    return score.integrated ? Loudness::integrated(r.left, r.right) : Loudness::loudestMoment(r.left, r.right, 0.2);
}

double peakOf(const Renderer::Result& r) {
    float p = 0.0f;
    for (size_t i = 0; i < r.left.size(); ++i) p = std::max({p, std::fabs(r.left[i]), std::fabs(r.right[i])});
    return p;
}

void scale(Renderer::Result& r, double g) {
    for (size_t i = 0; i < r.left.size(); ++i) {
        r.left[i] = static_cast<float>(r.left[i] * g);
        r.right[i] = static_cast<float>(r.right[i] * g);
    }
}

} // namespace

// out should be a fresh Result: left and right are overwritten, but voiceDb and limited are added
// to. On false, error holds the reason.
bool Renderer::render(const Score& score, Result& out, std::string& error) {
    common::Random rng(score.seed);
    std::vector<std::vector<Note>> notes;
    double formLength = 0.0;
    if (!Arranger::arrange(score, rng, notes, formLength, error)) return false;
    std::vector<std::unique_ptr<Instrument>> instruments;
    for (const auto& v : score.voices) {
        auto inst = InstrumentFactory::make(v.instrument, v.params);
        if (!inst) {
            error = "voice " + v.name + ": unknown instrument " + v.instrument;
            return false;
        }
        // This has to follow make, since instruments read their settings while being built; a key
        // first read in render would be rejected here.
        for (const auto& key : v.params.unread()) {
            error = "voice " + v.name + ": " + v.instrument + " has no setting '" + key + "'";
            return false;
        }
        instruments.push_back(std::move(inst));
    }
    // A loop keeps the form's length so that its ends meet; other scores run for the tail after
    // the last note's held length.
    double length = formLength;
    if (!score.loop) {
        double last = 0.0;
        for (const auto& vn : notes) {
            for (const auto& n : vn) last = std::max(last, n.start + n.length);
        }
        length = last + score.tail;
    }
    const size_t total = samples(length);
    if (total == 0) {
        error = "the score makes no sound";
        return false;
    }
    out.left.assign(total, 0.0f);
    out.right.assign(total, 0.0f);
    std::vector<float> send(total, 0.0f);
    for (size_t vi = 0; vi < score.voices.size(); ++vi) {
        const Score::Voice& v = score.voices[vi];
        const double g = dbToGain(v.gainDb);
        const double angle = (std::clamp(v.pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
        // Equal-power pan, scaled so the centre leaves g unchanged: at pan 0 both sides get g, and
        // at -1 the left gets 1.41 g and the right nothing.
        const double gl = g * std::cos(angle) * std::sqrt(2.0);
        const double gr = g * std::sin(angle) * std::sqrt(2.0);
        const double gs = g * v.send;
        double energy = 0.0;
        for (const auto& n : notes[vi]) {
            const auto x = instruments[vi]->render(n, rng);
            const long start = std::lround(n.start * kRate);
            for (size_t i = 0; i < x.size(); ++i) {
                // Signed, because an early start can be negative: in a loop of 1000 samples -3
                // becomes 997, as % keeps the sign and total is added back.
                long at = start + long(i);
                if (score.loop) {
                    // Whatever rings past the end (or starts a hair early) sounds at the start.
                    at = ((at % long(total)) + long(total)) % long(total);
                } else if (at < 0 || at >= long(total)) {
                    continue;
                }
                energy += (gl * gl + gr * gr) * double(x[i]) * double(x[i]);
                out.left[size_t(at)] += static_cast<float>(gl * x[i]);
                out.right[size_t(at)] += static_cast<float>(gr * x[i]);
                send[size_t(at)] += static_cast<float>(gs * x[i]);
            }
        }
        // Holds mean power per channel until the end of render, where it becomes decibels. Energy
        // is summed note by note, so overlapping notes add as powers.
        out.voiceDb.push_back(energy / (2.0 * double(total)));
    }
    Reverb reverb(score.reverbDecay);
    reverb.process(send, out.left, out.right, score.reverbWet, score.loop);
    if (!score.loop) {
        std::vector<float>* ch[2] = {&out.left, &out.right};
        for (auto* c : ch) {
            // The fades come before the lead is inserted; the other way round, the fade-in would
            // be spent on silence.
            softOnset(*c, score.fadeIn * 1000.0);
            softEnd(*c, score.fadeOut * 1000.0);
            c->insert(c->begin(), samples(score.lead), 0.0f);
        }
    }
    // Loudness: gain to the target, then the limiter for any peak over the ceiling; the
    // limiter costs a little loudness, so measure again and make it up.
    const double ceiling = dbToGain(kCeilingDb);
    double overall = 1.0;
    for (int pass = 0; pass < 4; ++pass) {
        const double now = measure(score, out);
        const double g = dbToGain(score.level - now);
        // A reading of -19 against a level of -16 asks for 3 dB more, a gain of 1.41. Both
        // conditions must hold to stop early, so a score already at its level is still limited
        // when a peak is too high.
        if (std::fabs(score.level - now) < 0.1 && peakOf(out) <= ceiling) break;
        scale(out, g);
        overall *= g;
        // The count adds up over the passes, so one sample can be counted more than once.
        out.limited += Limiter::apply(out.left, out.right, ceiling, score.loop);
    }
    if (score.loop) {
        // The first time a loop plays it starts from silence, so its first sample is a step.
        // Begin it up to 20 ms early, where both channels cross zero together: the join stays
        // seamless (the loop only turns), and the start no longer clicks.
        const size_t n = out.left.size(), search = std::min(n, samples(0.02));
        size_t from = 0;
        float quietest = std::numeric_limits<float>::max();
        for (size_t k = 0; k < search; ++k) {
            // Steps backwards from the join: k = 0 is sample 0 and k = 1 is n - 1. The strict
            // comparison below keeps the candidate nearest the join when several are equal.
            const size_t at = (n - k) % n;
            const float v = std::max(std::fabs(out.left[at]), std::fabs(out.right[at]));
            if (v < quietest) {
                quietest = v;
                from = at;
            }
        }
        // Both channels turn by the same amount, or left and right would slip apart in time.
        std::rotate(out.left.begin(), out.left.begin() + long(from), out.left.end());
        std::rotate(out.right.begin(), out.right.begin() + long(from), out.right.end());
    }
    // The square root takes power to amplitude; overall brings in the gains of the loudness passes
    // but not the limiter's local dips.
    for (double& e : out.voiceDb) e = gainToDb(std::sqrt(e) * overall);
    // Measured afresh because the last pass may have changed the level, and turning a loop moves
    // the measuring windows.
    out.loudness = measure(score, out);
    out.peakDb = gainToDb(peakOf(out));
    return true;
}

} // namespace synth
