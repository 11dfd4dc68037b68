/*
 * Parses chord symbols into a root, a bass and a list of intervals, then finds the MIDI notes that
 * belong to the chord. Root and bass are pitch classes without an octave, and membership is tested
 * modulo 12, so a ninth stored as 14 also matches two semitones above the root.
 */
#include "tools/synth/Chord.h"

#include <cctype>
#include <utility>

namespace synth {

namespace {

// The remainder of a negative number is negative in C++, so 12 is added and the remainder taken
// again: -1 becomes 11.
int wrap12(int v) { return ((v % 12) + 12) % 12; }

const std::vector<std::pair<std::string, std::vector<int>>>& qualities() {
    // Longest names first, so "maj7" is not read as "m" + "aj7".
    static const std::vector<std::pair<std::string, std::vector<int>>> table = {
        {"maj9", {0, 4, 7, 11, 14}}, {"maj7", {0, 4, 7, 11}}, {"add9", {0, 4, 7, 14}},  {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},         {"dim", {0, 3, 6}},      {"aug", {0, 4, 8}},       {"m9", {0, 3, 7, 10, 14}},
        {"m7", {0, 3, 7, 10}},       {"m6", {0, 3, 7, 9}},    {"9", {0, 4, 7, 10, 14}}, {"7", {0, 4, 7, 10}},
        {"6", {0, 4, 7, 9}},         {"m", {0, 3, 7}},        {"", {0, 4, 7}},
    };
    return table;
}

} // namespace

// The first character is the letter in either case; each following '#' or 'b' shifts it, so "bb"
// is 11 - 1 = 10. The used count is written only on success and tells callers where their own
// suffix starts.
int Chord::pitchClass(const std::string& name, size_t* used) {
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (name.empty()) return -1;
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if (l < 'a' || l > 'g') return -1;
    int pc = base[l - 'a'];
    size_t i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        pc += name[i] == '#' ? 1 : -1;
        ++i;
    }
    if (used) *used = i;
    return wrap12(pc);
}

std::optional<Chord> Chord::parse(const std::string& symbol) {
    std::string main = symbol;
    std::string slash;
    if (auto s = symbol.find('/'); s != std::string::npos) {
        main = symbol.substr(0, s);
        slash = symbol.substr(s + 1);
    }
    size_t used = 0;
    const int root = pitchClass(main, &used);
    if (root < 0) return std::nullopt;
    const std::string quality = main.substr(used);
    Chord c;
    c.mRoot = root;
    c.mBass = root;
    bool found = false;
    for (const auto& [name, iv] : qualities()) {
        // The whole remainder after the root must equal a table name; an empty remainder matches
        // the last entry, the major triad.
        if (quality == name) {
            c.mIntervals = iv;
            found = true;
            break;
        }
    }
    if (!found) return std::nullopt;
    if (!slash.empty()) {
        size_t u = 0;
        const int b = pitchClass(slash, &u);
        if (b < 0 || u != slash.size()) return std::nullopt;
        c.mBass = b;
    }
    return c;
}

bool Chord::contains(int midi) const {
    const int rel = wrap12(midi - mRoot);
    for (int iv : mIntervals) {
        if (wrap12(iv) == rel) return true;
    }
    return false;
}

// Needs a chord filled by parse, since with no intervals the search would never stop. For C major
// and low 62, index 0 is 64, index 1 is 67 and index -1 is 60.
int Chord::ladder(int low, int index) const {
    int p = low;
    while (!contains(p)) ++p;
    if (index >= 0) {
        for (int k = 0; k < index; ++k) {
            ++p;
            while (!contains(p)) ++p;
        }
    } else {
        for (int k = 0; k < -index; ++k) {
            --p;
            while (!contains(p)) --p;
        }
    }
    return p;
}

// The wrapped difference is 0 to 11, so root 5 with low 60 gives 65, and a low already on the root
// is returned unchanged.
int Chord::rootAbove(int low) const { return low + wrap12(mRoot - low); }

int Chord::bassAbove(int low) const { return low + wrap12(mBass - low); }

} // namespace synth
