#pragma once
// One sounding event after the score has been laid out in time.

namespace synth {

struct Note {
    double start = 0.0;     // seconds from the start of the piece
    double length = 0.0;    // seconds the key is held; ringing instruments sound on after it
    double pitch = 60.0;    // MIDI note number, fractions allowed
    double pitchEnd = 60.0; // pitch reached at the end of the note (a glide when it differs)
    double velocity = 0.8;  // 0..1
    char vowel = 0;         // for the singer: 'a', 'e', 'i', 'o', 'u', 'm'; 0 = its own cycle
    int index = 0;          // position among the notes of its voice
};

} // namespace synth
