#pragma once
// Measurements the sound checks make on decoded audio: decoding, levels, silences, the
// seam of a loop, and the pitch and rhythm features that tell two pieces of music apart.
#include <array>
#include <string>
#include <vector>

namespace soundcheck {

struct Audio {
    int rate = 0;
    int channels = 0;
    std::vector<float> left, right;
    double seconds() const { return rate ? double(left.size()) / rate : 0.0; }
};

struct MusicFeatures {
    std::array<double, 12> pitchProfile{}; // share of each pitch class over the piece
    double tempo = 0.0;                    // beats per minute, folded into 60..120
    double onsetsPerSecond = 0.0;
    double harmonicMotion = 0.0; // how much the pitch content changes second to second
    int dominantClasses = 0;     // pitch classes that lead for at least a second
};

class SoundAnalysis {
public:
    // False when the file does not open or decode as Ogg Vorbis.
    static bool decode(const std::string& path, Audio& out);
    static double peak(const Audio& a);
    // Longest stretch in seconds whose level stays under `floorDb` (50 ms windows).
    static double longestSilence(const Audio& a, double floorDb);
    // Largest sample step where the end joins the start, relative to the largest step
    // anywhere else within 50 ms of the join.
    static double seamJump(const Audio& a);
    // Level of the last 50 ms against the first 50 ms, in dB.
    static double seamLevelChange(const Audio& a);
    static MusicFeatures music(const Audio& a);
    static double cosine(const std::array<double, 12>& a, const std::array<double, 12>& b);
    // Two pieces count as near-copies when their pitch content and tempo both match.
    static bool nearCopies(const MusicFeatures& a, const MusicFeatures& b);
    static bool isDrone(const MusicFeatures& f);
    // Median pitch in Hz of the voiced stretches (70 Hz .. 1 kHz), 0 when nothing is voiced.
    static double voicePitch(const Audio& a);
    // Spectral centroid in Hz, weighted by level: how bright a sound is.
    static double brightness(const Audio& a);
};

} // namespace soundcheck
