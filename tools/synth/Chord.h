#pragma once
// A chord symbol ("F", "Dm7", "Bb/D", "Csus4") and the ladder of its tones through the
// registers, from which accompaniment patterns pick their notes.
#include <optional>
#include <string>
#include <vector>

namespace synth {

class Chord {
public:
    static std::optional<Chord> parse(const std::string& symbol);
    // Pitch class 0..11 of a note name such as "c", "F#", "bb"; -1 when it is not one.
    static int pitchClass(const std::string& name, size_t* used = nullptr);

    int root() const { return mRoot; }
    int bass() const { return mBass; }
    // The index-th chord tone counting upward from the lowest one at or above `low`
    // (negative indexes count downward below it).
    int ladder(int low, int index) const;
    // The root (or the slash bass for `bassNote`) at the lowest MIDI note >= low.
    int rootAbove(int low) const;
    int bassAbove(int low) const;
    const std::vector<int>& intervals() const { return mIntervals; }

private:
    bool contains(int midi) const;

    int mRoot = 0;
    int mBass = 0;
    std::vector<int> mIntervals; // semitones above the root, first is 0
};

} // namespace synth
