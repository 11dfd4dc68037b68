/*
 * Reads a score line by line into the public fields of Score, stopping at the first error with the
 * fields read so far left filled. Outside a section a line is a setting, voice, pattern or form; a
 * 'section' line sends the lines after it to that section until 'end'. Order matters where a line
 * uses earlier ones: a pattern must precede the section that plays it, and the meter must precede
 * the sections whose lengths it sets. Voices and form names are checked after the last line, so
 * they may come anywhere. Nothing is reset on entry, so parse expects a fresh Score.
 */
#include "tools/synth/Score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace synth {

namespace {

// Splits on white space, so the words it returns are never empty and callers may look at a word's
// first character unchecked. "f#5 # melody" gives just "f#5".
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> out;
    // A comment starts with '#' at the start of the line or after a space; a '#' inside a
    // word is a sharp (f#5, F#m).
    size_t cut = line.size();
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
            cut = i;
            break;
        }
    }
    std::istringstream in(line.substr(0, cut));
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Reads a decimal number or a fraction: "1/3" gives 0.333. The split is at the first slash and the
// rest is read the same way, so "1/2/4" is 1 / (2/4) = 2. The whole word must be used up: "3x"
// fails, though v has by then been set to 3. The empty check is needed because strtod would accept
// an empty word as 0.
bool toNumber(const std::string& s, double& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    if (auto slash = s.find('/'); slash != std::string::npos) {
        double a = 0, b = 0;
        if (!toNumber(s.substr(0, slash), a) || !toNumber(s.substr(slash + 1), b) || b == 0) return false;
        v = a / b;
        return true;
    }
    v = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

std::string where(int line, const std::string& msg) { return "line " + std::to_string(line) + ": " + msg; }

} // namespace

// Appends the steps in words, starting at index from, to out. Duration and velocity stick until
// changed: in "c4:0.5 d4" both notes last half a beat. They also carry on from the last step
// already in out, so a second line for the same voice continues where the first stopped; an empty
// list starts at 1 beat and velocity 0.8.
bool Score::parseSteps(const std::vector<std::string>& words, size_t from, std::vector<Step>& out, double& beatsSoFar,
                       bool checkBars, int line, std::string& error) const {
    double beats = out.empty() ? 1.0 : out.back().beats;
    double velocity = out.empty() ? 0.8 : out.back().velocity;
    for (size_t i = from; i < words.size(); ++i) {
        std::string w = words[i];
        if (w == "|") {
            if (checkBars) {
                // With a meter of 4, a bar line after 8 beats passes (2 bars) and one after 7.5
                // fails (1.875). The tolerance absorbs the rounding of summed fractions such as
                // thirds. Patterns turn the check off, and their bar lines are then skipped.
                const double bars = beatsSoFar / meter;
                if (std::fabs(bars - std::round(bars)) > 1e-6) {
                    error = where(line, "bar line after " + std::to_string(beatsSoFar) + " beats, not on a bar of " +
                                            std::to_string(meter));
                    return false;
                }
            }
            continue;
        }
        if (w[0] == '@') {
            if (!toNumber(w.substr(1), velocity) || velocity < 0 || velocity > 1.5) {
                error = where(line, "bad velocity " + w);
                return false;
            }
            continue;
        }
        Step s;
        s.line = line;
        // The vowel is cut off before the duration is read, so it must come last: "c4:2~a" is c4
        // for 2 beats on 'a', while "c4~a:2" is refused because more than one character follows
        // the '~'.
        if (auto t = w.find('~'); t != std::string::npos) {
            if (t + 2 != w.size()) {
                error = where(line, "bad vowel in " + w);
                return false;
            }
            s.vowel = w[t + 1];
            w = w.substr(0, t);
        }
        if (auto c = w.find(':'); c != std::string::npos) {
            if (!toNumber(w.substr(c + 1), beats) || beats <= 0) {
                error = where(line, "bad duration in " + w);
                return false;
            }
            w = w.substr(0, c);
        }
        s.beats = beats;
        s.velocity = velocity;
        if (w == "r") {
            s.rest = true;
        } else if (w == "-") {
            // A tie may follow another tie, or open a line when the same voice's earlier line
            // ended on a note. It stays a step of its own here, with its own beats, and is not
            // merged into the note.
            if (out.empty() || out.back().rest) {
                error = where(line, "a tie needs a note before it");
                return false;
            }
            s.tie = true;
        } else {
            std::string tone;
            // '+' joins tones that sound together: "c4+e4+g4" becomes one step with three tones.
            // The names themselves are not checked here.
            std::istringstream parts(w);
            while (std::getline(parts, tone, '+')) {
                if (tone.empty()) {
                    error = where(line, "empty tone in " + w);
                    return false;
                }
                s.tones.push_back(tone);
            }
        }
        beatsSoFar += s.beats;
        out.push_back(s);
    }
    return true;
}

bool Score::parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    // Null while reading top-level lines. It points into the sections map, whose elements stay in
    // place when others are added.
    Section* section = nullptr;
    std::map<std::string, double> partBeats; // running length of each note line in the section
    while (std::getline(in, raw)) {
        ++line;
        const auto w = splitWords(raw);
        if (w.empty()) continue;
        const std::string& key = w[0];
        // The count includes the key word, so need(3) asks for two values. Call it before number,
        // which indexes the words without checking.
        auto need = [&](size_t n) {
            if (w.size() < n) {
                error = where(line, "'" + key + "' needs " + std::to_string(n - 1) + " values");
                return false;
            }
            return true;
        };
        auto number = [&](size_t i, double& v) {
            if (!toNumber(w[i], v)) {
                error = where(line, "not a number: " + w[i]);
                return false;
            }
            return true;
        };
        if (section) {
            if (key == "end") {
                // Without a length from 'chords' or 'bars', the longest note line sets it, rounded
                // up to whole bars: 9 beats in a meter of 4 give ceil(2.25) * 4 = 12. Pattern
                // lines do not count, so a section made of them alone needs a stated length.
                if (section->beats <= 0) {
                    for (const auto& [v, b] : partBeats) {
                        section->beats = std::max(section->beats, std::ceil(b / meter) * meter);
                    }
                }
                if (section->beats <= 0) {
                    error = where(line, "section " + section->name + " has no length");
                    return false;
                }
                section = nullptr;
            } else if (key == "chords") {
                double beat = 0;
                std::vector<std::string> bar;
                // Closes one bar and spreads its chords evenly over it. In a meter of 4, "C G |
                // Am" puts C at beat 0, G at 2 and Am at 4, for a length of 8. An empty bar adds
                // no time, so a leading or doubled '|' does no harm.
                auto flush = [&]() {
                    for (size_t k = 0; k < bar.size(); ++k) {
                        auto c = Chord::parse(bar[k]);
                        if (!c) {
                            error = where(line, "unknown chord " + bar[k]);
                            return false;
                        }
                        section->chords.push_back({beat + meter * double(k) / bar.size(), *c});
                    }
                    if (!bar.empty()) beat += meter;
                    bar.clear();
                    return true;
                };
                for (size_t i = 1; i < w.size(); ++i) {
                    if (w[i] == "|") {
                        if (!flush()) return false;
                    } else {
                        bar.push_back(w[i]);
                    }
                }
                if (!flush()) return false;
                // Both 'chords' and 'bars' write the section's length, so whichever comes last
                // decides it.
                section->beats = beat;
            } else if (key == "bars") {
                double b = 0;
                if (!need(2) || !number(1, b)) return false;
                section->beats = b * meter;
            } else if (key == "level") {
                if (!need(2) || !number(1, section->level)) return false;
            } else if (w.size() >= 2 && w[1] == "=") {
                // voice = pattern [@velocity] [+/-semitones]
                if (!need(3)) return false;
                Part p;
                p.voice = key;
                p.pattern = w[2];
                // Checked on the spot, which is why a pattern has to be defined above the section
                // that names it.
                if (!patterns.count(p.pattern)) {
                    error = where(line, "unknown pattern " + p.pattern);
                    return false;
                }
                // Options may come in either order. The sign is read as part of the number, so
                // "-12" transposes an octave down, and a fraction of a semitone is dropped.
                for (size_t i = 3; i < w.size(); ++i) {
                    double v = 0;
                    if (w[i][0] == '@' && toNumber(w[i].substr(1), v)) {
                        p.velocity = v;
                    } else if ((w[i][0] == '+' || w[i][0] == '-') && toNumber(w[i], v)) {
                        p.transpose = static_cast<int>(v);
                    } else {
                        error = where(line, "bad pattern option " + w[i]);
                        return false;
                    }
                }
                section->parts.push_back(p);
            } else if (key.size() > 1 && key.back() == ':') {
                const std::string voice = key.substr(0, key.size() - 1);
                Part* part = nullptr;
                for (auto& p : section->parts) {
                    // Further note lines of a voice extend its one list of steps. Pattern parts
                    // are passed over, so a voice can have both a pattern and written notes in the
                    // same section.
                    if (p.voice == voice && p.pattern.empty()) part = &p;
                }
                if (!part) {
                    section->parts.push_back(Part{voice, "", 1.0, 0, {}});
                    part = &section->parts.back();
                }
                // The running beat count is kept per voice, so bar lines on a second line are
                // measured from the voice's start in the section, not from the start of that line.
                if (!parseSteps(w, 1, part->steps, partBeats[voice], true, line, error)) return false;
            } else {
                error = where(line, "unknown line in section: " + key);
                return false;
            }
            continue;
        }
        if (key == "tempo") {
            if (!need(2) || !number(1, tempo)) return false;
            if (tempo <= 0) {
                error = where(line, "tempo must be above 0");
                return false;
            }
        } else if (key == "meter") {
            double m = 0;
            if (!need(2) || !number(1, m)) return false;
            // Bar positions and section lengths divide by the meter, so it must not reach 0. A
            // fraction is cut off below: 3.5 becomes 3.
            if (m < 1) {
                error = where(line, "meter must be at least 1");
                return false;
            }
            meter = static_cast<int>(m);
        } else if (key == "swing") {
            if (!need(2) || !number(1, swing)) return false;
        } else if (key == "loop") {
            loop = true;
        } else if (key == "tail") {
            if (!need(2) || !number(1, tail)) return false;
        } else if (key == "reverb") {
            if (!need(3) || !number(1, reverbWet) || !number(2, reverbDecay)) return false;
        } else if (key == "level") {
            if (!need(3) || !number(1, level)) return false;
            if (w[2] != "integrated" && w[2] != "peak") {
                error = where(line, "level is 'integrated' or 'peak'");
                return false;
            }
            integrated = w[2] == "integrated";
        } else if (key == "seed") {
            double s = 0;
            if (!need(2) || !number(1, s)) return false;
            seed = static_cast<unsigned>(s);
        } else if (key == "fade") {
            if (!need(3) || !number(1, fadeIn) || !number(2, fadeOut)) return false;
        } else if (key == "lead") {
            if (!need(2) || !number(1, lead)) return false;
            if (lead < 0) {
                error = where(line, "lead cannot be negative");
                return false;
            }
        } else if (key == "quality") {
            if (!need(2) || !number(1, quality)) return false;
        } else if (key == "voice") {
            if (!need(3)) return false;
            Voice v;
            v.name = w[1];
            v.instrument = w[2];
            for (size_t i = 3; i < w.size(); ++i) {
                // Splits at the first '=', so the value may itself contain one. A known key with a
                // numeric value fills its field; everything else, including a known key whose
                // value is not a number, is passed to the instrument's params as text.
                const auto eq = w[i].find('=');
                if (eq == std::string::npos) {
                    error = where(line, "voice setting without '=': " + w[i]);
                    return false;
                }
                const std::string k = w[i].substr(0, eq), val = w[i].substr(eq + 1);
                double d = 0;
                const bool isNum = toNumber(val, d);
                if (k == "gain" && isNum)
                    v.gainDb = d;
                else if (k == "pan" && isNum)
                    v.pan = d;
                else if (k == "send" && isNum)
                    v.send = d;
                else if (k == "human" && isNum)
                    v.humanMs = d;
                else if (k == "vary" && isNum)
                    v.vary = d;
                else
                    v.params.set(k, val);
            }
            voices.push_back(v);
        } else if (key == "pattern") {
            if (!need(3)) return false;
            Pattern p;
            double beats = 0;
            // Here beats adds up the whole pattern, rests and ties included. Defining a name again
            // replaces the earlier pattern, but sections that use it keep the name, not a copy, so
            // they get the later one too.
            if (!parseSteps(w, 2, p.steps, beats, false, line, error)) return false;
            p.beats = beats;
            patterns[w[1]] = p;
        } else if (key == "section") {
            if (!need(2)) return false;
            // Without this check the lookup below would return the existing section and mix the
            // new lines into it.
            if (sections.count(w[1])) {
                error = where(line, "section " + w[1] + " defined twice");
                return false;
            }
            section = &sections[w[1]];
            section->name = w[1];
            section->line = line;
            partBeats.clear();
        } else if (key == "form") {
            // Several form lines join into one, and a name may appear repeatedly.
            for (size_t i = 1; i < w.size(); ++i) form.push_back(w[i]);
        } else {
            error = where(line, "unknown setting " + key);
            return false;
        }
    }
    if (section) {
        error = where(line, "section " + section->name + " has no 'end'");
        return false;
    }
    if (form.empty()) {
        // Without a form the sections play once each, in the order they were written.
        std::vector<std::pair<int, std::string>> order;
        for (const auto& [name, s] : sections) order.push_back({s.line, name});
        // The map walks its sections by name, so the pairs put the line number first to sort them
        // back into written order.
        std::sort(order.begin(), order.end());
        for (const auto& o : order) form.push_back(o.second);
    }
    for (const auto& name : form) {
        if (!sections.count(name)) {
            error = "form names unknown section " + name;
            return false;
        }
    }
    if (form.empty()) {
        error = "the score has no sections";
        return false;
    }
    // Covers sections the form never plays as well. This and the form check run after reading, so
    // their messages name the section or voice but no line.
    for (const auto& [name, s] : sections) {
        for (const auto& p : s.parts) {
            bool known = false;
            for (const auto& v : voices) known = known || v.name == p.voice;
            if (!known) {
                error = "section " + name + " uses unknown voice " + p.voice;
                return false;
            }
        }
    }
    return true;
}

} // namespace synth
