#pragma once
// A score as written in content/audio/*.score: settings, the voices with their instruments,
// accompaniment patterns over chord tones, sections (chords plus what each voice plays) and
// the form that strings the sections together. See content/audio/README.md for the format.
#include <map>
#include <string>
#include <vector>

#include "tools/synth/Chord.h"
#include "tools/synth/Params.h"

namespace synth {

class Score {
public:
    // One step of a note line or a pattern: tones sounding together for `beats`.
    struct Step {
        std::vector<std::string> tones; // note names, glides "e5>g5", chord-tone codes, drum letters
        double beats = 1.0;
        double velocity = 0.8;
        bool rest = false;
        bool tie = false; // lengthens the step before it
        char vowel = 0;
        int line = 0;
    };
    struct Voice {
        std::string name;
        std::string instrument;
        Params params;
        double gainDb = 0.0;
        double pan = 0.0;
        double send = 0.25;
        double humanMs = 0.0;
        double vary = 0.0;
    };
    struct Pattern {
        std::vector<Step> steps;
        double beats = 0.0;
    };
    struct Part {
        std::string voice;
        std::string pattern;   // empty: `steps` are the notes themselves
        double velocity = 1.0; // scales a pattern's velocities
        int transpose = 0;     // semitones added to a pattern's notes
        std::vector<Step> steps;
    };
    struct ChordSpan {
        double beat = 0.0; // from the start of the section
        Chord chord;
    };
    struct Section {
        std::string name;
        std::vector<ChordSpan> chords;
        double beats = 0.0;
        double level = 1.0;
        std::vector<Part> parts;
        int line = 0;
    };

    // Answers false with "line N: reason" in error when the text is not a valid score.
    bool parse(const std::string& text, std::string& error);

    double tempo = 80.0;
    int meter = 4;
    double swing = 0.5;
    bool loop = false;
    double tail = 1.0;
    double reverbWet = 0.2;
    double reverbDecay = 1.8;
    double level = -18.0;
    bool integrated = false; // loudness over the whole piece instead of its loudest moment
    unsigned seed = 1;
    double fadeIn = 0.003;
    // Silence before a one-shot's first sound: the encoder smears a sharp attack a few
    // milliseconds backwards, and that smear must not reach the file's first sample.
    double lead = 0.008;
    double fadeOut = 0.05;
    double quality = 0.4;
    std::vector<Voice> voices;
    std::map<std::string, Pattern> patterns;
    std::map<std::string, Section> sections;
    std::vector<std::string> form;

private:
    bool parseSteps(const std::vector<std::string>& words, size_t from, std::vector<Step>& out, double& beatsSoFar,
                    bool checkBars, int line, std::string& error) const;
};

} // namespace synth
