#pragma once
// Lays a score out in time: sections in form order, patterns repeated over each section's
// chords, swing, and a little human looseness in timing and touch.
#include <string>
#include <vector>

#include "common/Random.h"
#include "tools/synth/Note.h"
#include "tools/synth/Score.h"

namespace synth {

class Arranger {
public:
    // out[v] holds the notes of score.voices[v]; length is the length of the form in seconds.
    static bool arrange(const Score& score, common::Random& rng, std::vector<std::vector<Note>>& out, double& length,
                        std::string& error);
    // MIDI number of a note name such as "c4" (60), "f#3", "bb5"; -1 when it is not one.
    static int midiOf(const std::string& name);
    // The drum a kit letter stands for, as a MIDI percussion number; -1 when it is none.
    static int drumOf(const std::string& letter);
};

} // namespace synth
