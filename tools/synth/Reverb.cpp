/*
 * Sends a mono signal through a low cut and a 14 ms pre-delay into eight delay lines that feed
 * each other, then adds their damped outputs to left and right. Filters, delay lines and positions
 * are local to the call, so a Reverb keeps just its decay time and one call leaves nothing behind
 * for the next. Both outputs must already hold at least as many samples as the send.
 */
#include "tools/synth/Reverb.h"

#include <array>

#include "tools/synth/Dsp.h"

namespace synth {

Reverb::Reverb(double decaySeconds) : mDecay(decaySeconds) {}

void Reverb::process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right, double wet,
                     bool periodic) {
    constexpr int kLines = 8;
    static const double delaysMs[kLines] = {29.7, 37.1, 41.1, 43.7, 53.3, 59.9, 67.7, 73.1};
    std::array<std::vector<double>, kLines> lines;
    std::array<size_t, kLines> pos{};
    std::array<double, kLines> gain{}, lp{};
    for (int i = 0; i < kLines; ++i) {
        const size_t d = samples(delaysMs[i] * 0.001);
        lines[i].assign(d, 0.0);
        // Longer lines lose more per trip, so all fade at one rate: 60 dB in mDecay seconds. With
        // a decay of 1.8 s the 29.7 ms line loses 60 * 0.0297 / 1.8, about 1 dB, per trip.
        gain[i] = std::pow(10.0, -3.0 * double(d) / (mDecay * kRate));
    }
    const size_t preLen = samples(0.014);
    std::vector<double> pre(preLen, 0.0);
    size_t prePos = 0;
    double hp = 0.0, hpPrev = 0.0;
    const double hpA = std::exp(-2.0 * kPi * 180.0 / kRate);
    const double damp = 1.0 - std::exp(-2.0 * kPi * 5200.0 / kRate);
    const size_t n = send.size();
    const int passes = periodic ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        // The first of two passes just charges the lines and filters, which are not reset between
        // passes; writing in both would add the reverb twice.
        const bool write = pass == passes - 1;
        for (size_t t = 0; t < n; ++t) {
            // Low cut on the way in keeps the bass out of the room.
            const double x = send[t];
            hp = hpA * (hp + x - hpPrev);
            hpPrev = x;
            const double in = pre[prePos];
            pre[prePos] = hp;
            prePos = (prePos + 1) % preLen;
            std::array<double, kLines> o{};
            for (int i = 0; i < kLines; ++i) {
                const double y = lines[i][pos[i]];
                lp[i] += damp * (y - lp[i]);
                o[i] = lp[i] * gain[i];
            }
            // Hadamard mixing (fast, lossless), scaled to stay energy-neutral.
            for (int h = 1; h < kLines; h <<= 1) {
                for (int i = 0; i < kLines; i += h << 1) {
                    for (int j = i; j < i + h; ++j) {
                        const double a = o[j], b = o[j + h];
                        o[j] = a + b;
                        o[j + h] = a - b;
                    }
                }
            }
            for (int i = 0; i < kLines; ++i) {
                const double fb = o[i] * 0.35355339059327373; // 1 / sqrt(8)
                lines[i][pos[i]] = fb + in * ((i & 1) ? -0.5 : 0.5);
                pos[i] = (pos[i] + 1) % lines[i].size();
            }
            if (write) {
                // Different lines and signs on the two sides make left and right differ although
                // the send is mono.
                const double l = lp[0] - lp[2] + lp[4] - lp[6] + 0.5 * (lp[1] + lp[5]);
                const double r = lp[1] - lp[3] + lp[5] - lp[7] + 0.5 * (lp[2] + lp[6]);
                left[t] += static_cast<float>(wet * 0.5 * l);
                right[t] += static_cast<float>(wet * 0.5 * r);
            }
        }
    }
}

} // namespace synth
