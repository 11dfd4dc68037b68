/*
 * Turns decoded audio into plain numbers that tests can compare with limits. decode fills an Audio
 * with two channels of equal length, and the measurements index the right channel by the left
 * one's size, so that equality must hold. The level and seam functions work on raw samples in 50
 * ms windows, while music and brightness go through windowed FFT frames and voicePitch through
 * autocorrelation. music builds the MusicFeatures that nearCopies and isDrone then judge. No state
 * is kept between calls, and clips too short to measure return values chosen per function.
 */
#include "tests/tools/synth/SoundAnalysis.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numeric>

namespace soundcheck {

namespace {

constexpr double kPi = 3.14159265358979323846;

// In-place radix-2 transform, so the size must be a power of two; the callers pass 512, 2048 and
// 4096.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        // Counts j upwards with its bits reversed, carrying from the top bit down. For n = 8, j
        // runs 0, 4, 2, 6, 1, 5, 3, 7; swapping only when i < j moves each pair once instead of
        // swapping it back.
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins pairs of half-length transforms into ones of length len, doubling until one covers the
    // whole array. The input must already be in bit-reversed order.
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w(std::cos(-2 * kPi / double(len)), std::sin(-2 * kPi / double(len)));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn(1.0, 0.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wn *= w;
            }
        }
    }
}

// Mono at a quarter of the rate: plenty for pitch up to 2 kHz and for rhythm.
std::vector<double> monoQuarter(const Audio& a) {
    // Averaging four samples of both channels softens what lies above the new rate's range before
    // it is dropped. 44100 Hz becomes 11025 Hz, and up to three samples left over at the end are
    // ignored.
    std::vector<double> m(a.left.size() / 4);
    for (size_t i = 0; i < m.size(); ++i) {
        double s = 0;
        for (size_t k = 0; k < 4; ++k) s += a.left[4 * i + k] + a.right[4 * i + k];
        m[i] = s / 8.0;
    }
    return m;
}

// One row of size / 2 magnitudes per frame, frames starting hop samples apart. Only whole frames
// are taken, so input shorter than size gives no rows.
std::vector<std::vector<double>> spectra(const std::vector<double>& x, size_t size, size_t hop) {
    std::vector<std::vector<double>> out;
    std::vector<double> window(size);
    // A Hann window fades each frame to zero at its edges, which keeps a strong tone from smearing
    // over distant bins.
    for (size_t i = 0; i < size; ++i) window[i] = 0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(size));
    std::vector<std::complex<double>> buf(size);
    for (size_t s = 0; s + size <= x.size(); s += hop) {
        for (size_t i = 0; i < size; ++i) buf[i] = x[s + i] * window[i];
        fft(buf);
        std::vector<double> mag(size / 2);
        // The input is real, so the upper half of the transform mirrors the lower and is left out.
        for (size_t i = 0; i < size / 2; ++i) mag[i] = std::abs(buf[i]);
        out.push_back(std::move(mag));
    }
    return out;
}

// Scales to unit length so that only the balance between classes counts, not loudness. An all-zero
// vector is returned as it is, avoiding a division by zero.
std::array<double, 12> normalised(std::array<double, 12> c) {
    double n = 0;
    for (double v : c) n += v * v;
    n = std::sqrt(n);
    if (n > 0)
        for (double& v : c) v /= n;
    return c;
}

} // namespace

bool SoundAnalysis::decode(const std::string& path, Audio& out) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    const vorbis_info* vi = ov_info(&vf, -1);
    out.rate = static_cast<int>(vi->rate);
    out.channels = vi->channels;
    out.left.clear();
    out.right.clear();
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // A negative count is an error or a gap in the stream, and either fails the whole decode.
        // Samples read before it stay in out, so callers must heed the result.
        if (n < 0) {
            ov_clear(&vf);
            return false;
        }
        if (n == 0) break;
        // The count is per channel and may be below the 4096 asked for. Mono is copied to both
        // sides so later code can assume stereo; channels past the second are ignored.
        for (long i = 0; i < n; ++i) {
            out.left.push_back(pcm[0][i]);
            out.right.push_back(pcm[out.channels > 1 ? 1 : 0][i]);
        }
    }
    ov_clear(&vf);
    return !out.left.empty();
}

double SoundAnalysis::peak(const Audio& a) {
    float p = 0;
    for (size_t i = 0; i < a.left.size(); ++i) p = std::max({p, std::fabs(a.left[i]), std::fabs(a.right[i])});
    return p;
}

double SoundAnalysis::longestSilence(const Audio& a, double floorDb) {
    // 2205 samples at 44100 Hz. A clip shorter than one window counts as silent for its full
    // length, and an empty one returns 1e9 so it exceeds any sensible limit.
    const size_t w = static_cast<size_t>(0.05 * a.rate);
    // Nothing decoded is all silence, not none.
    if (w == 0 || a.left.size() < w) return a.seconds() > 0 ? a.seconds() : 1e9;
    // Decibels to linear amplitude: -60 dB gives 0.001, compared with the RMS over both channels.
    const double floor = std::pow(10.0, floorDb / 20.0);
    double longest = 0, run = 0;
    for (size_t s = 0; s + w <= a.left.size(); s += w) {
        double e = 0;
        for (size_t i = s; i < s + w; ++i) e += a.left[i] * a.left[i] + a.right[i] * a.right[i];
        const bool quiet = std::sqrt(e / (2.0 * double(w))) < floor;
        // Windows do not overlap, so the result grows in steps of 0.05 s and one loud window
        // starts the count again. A partial window at the end is not measured.
        run = quiet ? run + 0.05 : 0.0;
        longest = std::max(longest, run);
    }
    return longest;
}

double SoundAnalysis::seamJump(const Audio& a) {
    const size_t n = a.left.size(), w = static_cast<size_t>(0.05 * a.rate);
    if (w < 2 || n < 2 * w) return 1e9;
    // The tiny starting value keeps the division defined when both ends are constant. A join step
    // of 0.02 beside a largest neighbouring step of 0.05 gives 0.4; values well above 1 mean an
    // audible click is likely.
    double joinStep = 0, otherStep = 1e-9;
    for (const auto* ch : {&a.left, &a.right}) {
        const auto& x = *ch;
        joinStep = std::max(joinStep, double(std::fabs(x[0] - x[n - 1])));
        for (size_t i = 0; i + 1 < w; ++i) {
            otherStep = std::max(otherStep, double(std::fabs(x[i + 1] - x[i])));
            otherStep = std::max(otherStep, double(std::fabs(x[n - 1 - i] - x[n - 2 - i])));
        }
    }
    return joinStep / otherStep;
}

double SoundAnalysis::seamLevelChange(const Audio& a) {
    const size_t n = a.left.size(), w = static_cast<size_t>(0.05 * a.rate);
    if (w == 0 || n < 2 * w) return 1e9;
    // The small floors keep the logarithm finite, and two silent ends give 0 dB. A positive result
    // means the end is louder: ten times the energy is +10 dB.
    double head = 1e-12, tail = 1e-12;
    for (size_t i = 0; i < w; ++i) {
        head += a.left[i] * a.left[i] + a.right[i] * a.right[i];
        tail += a.left[n - 1 - i] * a.left[n - 1 - i] + a.right[n - 1 - i] * a.right[n - 1 - i];
    }
    return 10.0 * std::log10(tail / head);
}

MusicFeatures SoundAnalysis::music(const Audio& a) {
    MusicFeatures f;
    if (a.rate <= 0 || a.seconds() < 2.0) return f; // too short to be music: reads as a drone
    const auto x = monoQuarter(a);
    const double rate = a.rate / 4.0;
    // Pitch: 0.37 s frames, each frame's pitch classes from the bins between 100 Hz and 2 kHz.
    const size_t size = 4096, hop = 2048;
    const auto frames = spectra(x, size, hop);
    std::vector<std::array<double, 12>> chroma;
    // Maps each bin to its pitch class, with -1 for bins outside the pitch range, so the frame
    // loop needs no logarithms.
    std::vector<int> binClass(size / 2, -1);
    for (size_t b = 1; b < size / 2; ++b) {
        const double hz = double(b) * rate / double(size);
        if (hz < 100.0 || hz > 2000.0) continue;
        // Nearest semitone, numbered so that 440 Hz is 69. Modulo 12 that is class 9, and C is
        // class 0.
        const long m = std::lround(69.0 + 12.0 * std::log2(hz / 440.0));
        binClass[b] = static_cast<int>(((m % 12) + 12) % 12);
    }
    for (const auto& mag : frames) {
        std::array<double, 12> c{};
        for (size_t b = 0; b < mag.size(); ++b) {
            if (binClass[b] >= 0) c[size_t(binClass[b])] += mag[b];
        }
        // Normalising per frame lets a quiet passage weigh as much as a loud one in the totals
        // below.
        chroma.push_back(normalised(c));
    }
    std::array<double, 12> total{};
    for (const auto& c : chroma)
        for (size_t k = 0; k < 12; ++k) total[k] += c[k];
    f.pitchProfile = normalised(total);
    // Second-long chroma: how far it moves from one second to the next, and which class leads.
    const size_t perSecond = static_cast<size_t>(rate / double(hop) + 0.5);
    // At 44100 Hz the rounding above gives 5 frames of 2048 samples, about 0.93 s. Frames that do
    // not fill a last group are dropped.
    std::vector<std::array<double, 12>> seconds;
    for (size_t s = 0; s + perSecond <= chroma.size(); s += perSecond) {
        std::array<double, 12> c{};
        for (size_t i = s; i < s + perSecond; ++i)
            for (size_t k = 0; k < 12; ++k) c[k] += chroma[i][k];
        seconds.push_back(normalised(c));
    }
    std::array<int, 12> leads{};
    double motion = 0;
    for (size_t i = 0; i < seconds.size(); ++i) {
        leads[size_t(std::max_element(seconds[i].begin(), seconds[i].end()) - seconds[i].begin())]++;
        // Adds 0 when neighbouring seconds have the same balance of classes and 1 when they share
        // none. The average is over the pairs, one fewer than the seconds.
        if (i + 1 < seconds.size()) motion += 1.0 - cosine(seconds[i], seconds[i + 1]);
    }
    f.harmonicMotion = seconds.size() > 1 ? motion / double(seconds.size() - 1) : 0.0;
    f.dominantClasses = static_cast<int>(std::count_if(leads.begin(), leads.end(), [](int n) { return n > 0; }));
    // Rhythm: spectral flux on 512-sample frames (86 a second), then its autocorrelation.
    const size_t osize = 512, ohop = 128;
    const auto oframes = spectra(x, osize, ohop);
    // The first frame has no predecessor, so its flux stays 0.
    std::vector<double> flux(oframes.size(), 0.0);
    for (size_t t = 1; t < oframes.size(); ++t) {
        for (size_t b = 2; b < osize / 2; ++b) {
            // The logarithm makes a rise count by proportion more than by size, so soft attacks
            // show beside loud ones. Falling bins are ignored because a decaying note is not an
            // onset.
            const double d = std::log1p(100.0 * oframes[t][b]) - std::log1p(100.0 * oframes[t - 1][b]);
            if (d > 0) flux[t] += d;
        }
    }
    const double fps = rate / double(ohop);
    // Take away the slowly moving mean so only the attacks are left.
    const size_t half = static_cast<size_t>(fps * 0.25);
    std::vector<double> onset(flux.size(), 0.0);
    for (size_t t = 0; t < flux.size(); ++t) {
        // The window is about a quarter second to either side and is cut off at the ends of the
        // piece, so the mean divides by the frames really summed.
        const size_t a0 = t > half ? t - half : 0, a1 = std::min(flux.size(), t + half + 1);
        const double mean = std::accumulate(flux.begin() + long(a0), flux.begin() + long(a1), 0.0) / double(a1 - a0);
        onset[t] = std::max(0.0, flux[t] - mean);
    }
    const double mean = std::accumulate(onset.begin(), onset.end(), 0.0) / double(std::max<size_t>(1, onset.size()));
    double var = 0;
    for (double v : onset) var += (v - mean) * (v - mean);
    const double sd = std::sqrt(var / double(std::max<size_t>(1, onset.size())));
    int peaks = 0;
    for (size_t t = 1; t + 1 < onset.size(); ++t) {
        // A peak must stand 1.5 deviations above the mean. Using >= on the left and > on the right
        // counts a flat top once, at its last frame.
        if (onset[t] > mean + 1.5 * sd && onset[t] >= onset[t - 1] && onset[t] > onset[t + 1]) ++peaks;
    }
    f.onsetsPerSecond = peaks / std::max(1e-9, double(onset.size()) / fps);
    double best = -1, bestLag = 0;
    std::vector<double> ac;
    const size_t minLag = static_cast<size_t>(fps * 60.0 / 200.0), maxLag = static_cast<size_t>(fps * 60.0 / 50.0);
    // Lags span 200 down to 50 beats a minute, 25 to 103 frames at 44100 Hz. One further lag is
    // computed so the longest candidate has a right-hand neighbour to compare with.
    for (size_t lag = minLag; lag <= maxLag + 1 && lag < onset.size(); ++lag) {
        double s = 0;
        for (size_t t = lag; t < onset.size(); ++t) s += onset[t] * onset[t - lag];
        // Dividing by the number of products keeps long lags, which overlap less, from scoring
        // lower for that reason alone.
        ac.push_back(s / double(onset.size() - lag));
    }
    for (size_t i = 1; i + 1 < ac.size(); ++i) {
        const double bpm = 60.0 * fps / double(minLag + i);
        // Favours tempi near 90 on an octave scale, since multiples of the beat also correlate: 90
        // weighs 1, while 45 and 180 weigh about 0.54.
        const double weight = std::exp(-0.5 * std::pow(std::log2(bpm / 90.0) / 0.9, 2.0));
        if (ac[i] * weight > best && ac[i] >= ac[i - 1] && ac[i] >= ac[i + 1]) {
            best = ac[i] * weight;
            // Fits a parabola through three points to place the peak between whole lags.
            // Neighbours 8 and 9 around 10 give den = -3 and a shift of +0.17, towards the higher
            // side.
            const double den = ac[i - 1] - 2 * ac[i] + ac[i + 1];
            const double shift = den != 0 ? 0.5 * (ac[i - 1] - ac[i + 1]) / den : 0.0;
            bestLag = double(minLag + i) + shift;
        }
    }
    // Then folded by octaves, so 150 becomes 75 and 50 becomes 100. The doubling loop tests for a
    // positive tempo because 0 would never reach 60.
    f.tempo = bestLag > 0 ? 60.0 * fps / bestLag : 0.0;
    while (f.tempo >= 120.0) f.tempo /= 2.0;
    while (f.tempo > 0 && f.tempo < 60.0) f.tempo *= 2.0;
    return f;
}

double SoundAnalysis::cosine(const std::array<double, 12>& a, const std::array<double, 12>& b) {
    double ab = 0, aa = 0, bb = 0;
    for (size_t k = 0; k < 12; ++k) {
        ab += a[k] * b[k];
        aa += a[k] * a[k];
        bb += b[k] * b[k];
    }
    // A vector of zeros matches nothing, not even another one.
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

bool SoundAnalysis::nearCopies(const MusicFeatures& a, const MusicFeatures& b) {
    // With either tempo missing the ratio is 0, its logarithm is infinite and the pair cannot
    // match. Otherwise 119 against 61 gives 1.95, which halves to 0.975 and falls within the 3
    // percent allowed.
    const double ratio = a.tempo > 0 && b.tempo > 0 ? a.tempo / b.tempo : 0.0;
    // Tempo folded into one octave, so compare the ratio around the octave's edges too.
    const double r =
        std::min({std::fabs(std::log2(ratio)), std::fabs(std::log2(ratio * 2)), std::fabs(std::log2(ratio / 2))});
    return cosine(a.pitchProfile, b.pitchProfile) > 0.97 && r < std::log2(1.03);
}

bool SoundAnalysis::isDrone(const MusicFeatures& f) {
    // One failing measure is enough. Default features, as music returns for clips under two
    // seconds, therefore count as a drone.
    return f.onsetsPerSecond < 0.5 || f.harmonicMotion < 0.03 || f.dominantClasses < 4;
}

double SoundAnalysis::voicePitch(const Audio& a) {
    if (a.rate <= 0) return 0.0;
    const size_t w = 2048, hop = 512;
    // 44 to 630 samples at 44100 Hz, the periods of about 1 kHz and 70 Hz.
    const size_t minLag = size_t(a.rate / 1000), maxLag = size_t(a.rate / 70);
    std::vector<double> m(a.left.size());
    for (size_t i = 0; i < m.size(); ++i) m[i] = 0.5 * (a.left[i] + a.right[i]);
    std::vector<double> pitches, r(maxLag + 1);
    // The shifted copy reads up to maxLag samples past the window, so a frame needs both lengths
    // to fit. A clip too short for one frame yields 0.
    for (size_t s = 0; s + w + maxLag <= m.size(); s += hop) {
        double e = 0;
        for (size_t i = 0; i < w; ++i) e += m[s + i] * m[s + i];
        if (e / double(w) < 1e-5) continue; // quieter than -50 dB: not voiced
        double best = 0;
        for (size_t lag = minLag; lag <= maxLag; ++lag) {
            double acc = 0;
            for (size_t i = 0; i < w; ++i) acc += m[s + i] * m[s + i + lag];
            r[lag] = acc;
            best = std::max(best, acc);
        }
        if (best < 0.5 * e) continue; // no clear period: breath or noise
        // The shortest lag nearly as strong as the best one, so a period's double is not taken
        // for the period.
        for (size_t lag = minLag + 1; lag < maxLag; ++lag) {
            // A 200 Hz voice at 44100 Hz repeats near lag 220 and again near 441. Both score about
            // equally, and stopping at the first peak within 85 percent of the best keeps the true
            // pitch.
            if (r[lag] >= 0.85 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
                pitches.push_back(a.rate / double(lag));
                break;
            }
        }
    }
    if (pitches.empty()) return 0.0;
    // Only the middle element needs its sorted place. A median keeps a few frames read an octave
    // off from moving the result; with an even count it takes the upper of the two.
    std::nth_element(pitches.begin(), pitches.begin() + long(pitches.size() / 2), pitches.end());
    return pitches[pitches.size() / 2];
}

double SoundAnalysis::brightness(const Audio& a) {
    if (a.rate <= 0) return 0.0;
    std::vector<double> m(a.left.size());
    for (size_t i = 0; i < m.size(); ++i) m[i] = 0.5 * (a.left[i] + a.right[i]);
    const size_t size = 2048;
    double weighted = 0, total = 0;
    for (const auto& mag : spectra(m, size, size / 2)) {
        // Bin 0 is skipped because a constant offset has no pitch. Each other bin adds its
        // frequency, 21.5 Hz a step at 44100 Hz, weighted by power. Silence or a clip under 2048
        // samples gives 0.
        for (size_t b = 1; b < mag.size(); ++b) {
            const double p = mag[b] * mag[b];
            weighted += p * double(b) * a.rate / double(size);
            total += p;
        }
    }
    return total > 0 ? weighted / total : 0.0;
}

} // namespace soundcheck
