/*
 * Turns a score into timed notes, one list per voice. arrange walks the form section by section
 * and plays each part either from its own steps or by repeating a pattern until the section is
 * full. Both ways go through addStep, which resolves the tones to MIDI pitches, asking the
 * section's chord where a pattern needs it, and turns beats into seconds. The random generator is
 * drawn from twice per note in score order, so adding or removing one note changes the timing and
 * touch of those after it.
 */
#include "tools/synth/Arranger.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace synth {

// Chord::pitchClass reads the letter and accidentals and reports where they end; the rest must be
// a whole number from 0 to 8. "f#3" gives 12 * (3 + 1) + 5 + 1 = 54, while "c" without an octave
// is refused.
int Arranger::midiOf(const std::string& name) {
    size_t used = 0;
    const int pc = Chord::pitchClass(name, &used);
    if (pc < 0 || used >= name.size()) return -1;
    char* end = nullptr;
    const long octave = std::strtol(name.c_str() + used, &end, 10);
    if (!end || *end != '\0' || octave < 0 || octave > 8) return -1;
    // Accidentals may cross the octave (cb4 is b3): count from the letter's own octave.
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};
    // pitchClass has already accepted the letter, so the index stays within the seven entries. Its
    // wrapped result would not do here: it is 11 for cb, which would make cb4 71 instead of 59.
    const int letter = base[std::tolower(static_cast<unsigned char>(name[0])) - 'a'];
    int shift = 0;
    for (size_t i = 1; i < used; ++i) shift += name[i] == '#' ? 1 : -1;
    return 12 * (static_cast<int>(octave) + 1) + letter + shift;
}

int Arranger::drumOf(const std::string& letter) {
    if (letter.size() != 1) return -1;
    switch (letter[0]) {
    case 'k': return 36; // soft kick
    case 'n': return 38; // brushed snare
    case 'h': return 42; // closed hat
    case 's': return 70; // shaker
    case 'c': return 75; // clave
    case 't': return 76; // wood tick
    default: return -1;
    }
}

namespace {

// The last span starting at or before the beat wins, so the spans must be in rising order. The
// result is null before the first chord, and the small tolerance absorbs rounding in summed beats.
const Chord* chordAt(const Score::Section& s, double beat) {
    const Chord* c = nullptr;
    for (const auto& span : s.chords) {
        if (span.beat <= beat + 1e-9) c = &span.chord;
    }
    return c;
}

// A pattern tone: a chord-ladder index or a letter for root, third, fifth, octave, bass.
bool patternTone(const std::string& t, const Chord* chord, int low, double& pitch) {
    // Drum letters need no chord, so they are tried before the chord check.
    if (const int d = Arranger::drumOf(t); d >= 0) {
        pitch = d;
        return true;
    }
    if (!chord) return false;
    // R, O and F are fixed distances from the root at or above low, so F is seven semitones up
    // whatever the chord's quality. T asks the chord for its next tone above that root.
    const int root = chord->rootAbove(low);
    if (t == "R")
        pitch = root;
    else if (t == "O")
        pitch = root + 12;
    else if (t == "F")
        pitch = root + 7;
    else if (t == "T")
        pitch = chord->ladder(root, 1);
    else if (t == "B")
        pitch = chord->bassAbove(low);
    else {
        char* end = nullptr;
        const long k = std::strtol(t.c_str(), &end, 10);
        if (!end || *end != '\0' || end == t.c_str()) return false;
        // Numbers count from low, not from the root. With low 60 and an F chord, "0" gives 60, the
        // c within the chord, while "R" gives 65.
        pitch = chord->ladder(low, static_cast<int>(k));
    }
    return true;
}

bool explicitTone(const std::string& t, double& pitch, double& pitchEnd) {
    if (const int d = Arranger::drumOf(t); d >= 0) {
        pitch = pitchEnd = d;
        return true;
    }
    // A glide such as "c4>e4" yields pitch 60 and pitchEnd 64; both halves must be valid note
    // names.
    if (auto g = t.find('>'); g != std::string::npos) {
        const int a = Arranger::midiOf(t.substr(0, g)), b = Arranger::midiOf(t.substr(g + 1));
        if (a < 0 || b < 0) return false;
        pitch = a;
        pitchEnd = b;
        return true;
    }
    const int m = Arranger::midiOf(t);
    if (m < 0) return false;
    pitch = pitchEnd = m;
    return true;
}

} // namespace

// The score must already be consistent: sections and patterns are fetched with at(), and the voice
// search runs until the name matches. When this returns false, out may already hold some of the
// notes.
bool Arranger::arrange(const Score& score, common::Random& rng, std::vector<std::vector<Note>>& out, double& length,
                       std::string& error) {
    out.assign(score.voices.size(), {});
    const double spb = 60.0 / score.tempo;
    // Only onsets on the half beat move. A swing of 0.5 is straight; with 0.6, beat 2.5 is played
    // at 2.6.
    auto swingBeat = [&](double b) {
        const double frac = b - std::floor(b);
        return std::fabs(frac - 0.5) < 1e-6 ? b + (score.swing - 0.5) : b;
    };
    double sectionStart = 0.0;
    for (const auto& name : score.form) {
        const Score::Section& s = score.sections.at(name);
        for (const auto& part : s.parts) {
            size_t vi = 0;
            while (score.voices[vi].name != part.voice) ++vi;
            const Score::Voice& voice = score.voices[vi];
            const int low = midiOf(voice.params.text("low", "c4"));
            if (low < 0) {
                error = "voice " + voice.name + ": bad low note";
                return false;
            }
            std::vector<Note>& notes = out[vi];
            // Holds indexes rather than pointers, because notes may reallocate as it grows. It
            // starts empty for each part, so a tie cannot reach back into another part or section.
            std::vector<size_t> previous; // notes of the last step, for ties
            auto addStep = [&](const Score::Step& st, double beat, double beats, bool pattern, double velScale,
                               int transpose) {
                if (st.rest) {
                    previous.clear();
                    return true;
                }
                if (st.tie) {
                    // The list is kept after a tie, so several ties in a row keep lengthening the
                    // same notes. After a rest it is empty and a tie does nothing.
                    for (size_t i : previous) notes[i].length += beats * spb;
                    return true;
                }
                previous.clear();
                const Chord* chord = chordAt(s, beat);
                for (const auto& t : st.tones) {
                    Note n;
                    bool ok = false;
                    // A pattern may also hold written notes (a melody phrase used by
                    // several sections); those keep their pitch whatever the chord.
                    if (pattern && midiOf(t.substr(0, t.find('>'))) < 0) {
                        ok = patternTone(t, chord, low, n.pitch);
                        n.pitchEnd = n.pitch;
                    } else {
                        ok = explicitTone(t, n.pitch, n.pitchEnd);
                    }
                    if (!ok) {
                        error = "line " + std::to_string(st.line) + ": cannot play '" + t + "' in section " + s.name +
                                (chord ? "" : " (no chord here)");
                        return false;
                    }
                    // A drum's pitch selects the drum, so transposing it would select a different
                    // one.
                    if (drumOf(t) < 0) {
                        n.pitch += transpose;
                        n.pitchEnd += transpose;
                    }
                    const double at = (sectionStart + swingBeat(beat)) * spb;
                    const double jitter = voice.humanMs * 0.001 * rng.range(-1.0f, 1.0f);
                    n.start = at + jitter;
                    // Jitter can push the first notes before time zero; a looping score keeps
                    // those negative starts.
                    if (!score.loop && n.start < 0) n.start = 0;
                    n.length = beats * spb;
                    const double vary = 1.0 + voice.vary * rng.range(-1.0f, 1.0f);
                    n.velocity = std::clamp(st.velocity * velScale * s.level * vary, 0.0, 1.5);
                    n.vowel = st.vowel;
                    n.index = static_cast<int>(notes.size());
                    previous.push_back(notes.size());
                    notes.push_back(n);
                }
                return true;
            };
            // A part's own steps play at their written velocity scale and pitch, and are not cut
            // at the section's end.
            if (part.pattern.empty()) {
                double beat = 0;
                for (const auto& st : part.steps) {
                    if (!addStep(st, beat, st.beats, false, 1.0, 0)) return false;
                    beat += st.beats;
                }
            } else {
                const Score::Pattern& p = score.patterns.at(part.pattern);
                // The pattern's length must be above zero or this loop would not advance. An 8
                // beat section with a 3 beat pattern starts it at 0, 3 and 6, and the last pass is
                // cut after two beats.
                for (double pos = 0; pos < s.beats - 1e-9; pos += p.beats) {
                    double beat = pos;
                    for (const auto& st : p.steps) {
                        if (beat >= s.beats - 1e-9) break;
                        // The step that crosses the section's end is shortened, so its written
                        // length does not run into the next section's chords.
                        const double beats = std::min(st.beats, s.beats - beat);
                        if (!addStep(st, beat, beats, true, part.velocity, part.transpose)) return false;
                        beat += st.beats;
                    }
                }
            }
        }
        // Advances by the section's declared beats, not by what the parts played, so all voices
        // enter the next section together.
        sectionStart += s.beats;
    }
    length = sectionStart * spb;
    return true;
}

} // namespace synth
