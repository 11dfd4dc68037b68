/*
 * Reads a list of named colours and replaces the @ references in SVG text by hex values. A load
 * fills the name table, which substitute then looks up through find while it copies the text from
 * left to right into a new string. Each reference ends as a plain colour, a blend of two colours,
 * an at-rule passed through, or an error with its line number. The palette has to be loaded before
 * substitute is called, as an empty table makes colour references fail as unknown.
 */
#include "tools/artbake/Palette.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "common/TextResources.h"

namespace artbake {
namespace {

bool isNameChar(char c) {
    return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
}

// Gives 0 to 15 for a digit in either case and -1 for other characters, which parseHex takes as a
// failure.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Accepts exactly '#' and six digits, no short form. "#1A2B3C" gives 1 * 16 + 10 = 26, then 43 and
// 60.
std::optional<Rgb> parseHex(const std::string& s) {
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    int v[6];
    for (int i = 0; i < 6; ++i) {
        v[i] = hexDigit(s[static_cast<size_t>(i) + 1]);
        if (v[i] < 0) return std::nullopt;
    }
    return Rgb{v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]};
}

int lineOf(const std::string& text, size_t pos) {
    int line = 1;
    for (size_t i = 0; i < pos && i < text.size(); ++i) {
        if (text[i] == '\n') ++line;
    }
    return line;
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

} // namespace

bool Palette::loadFile(const std::string& path, std::string& error) {
    const auto text = common::readWholeFile(path);
    if (!text) {
        error = "cannot read palette " + path;
        return false;
    }
    return loadText(*text, error);
}

// Starts from an empty table, so a second load replaces the first and does not add to it. Loading
// stops at the first bad line, with the colours of the lines before it already in the table.
bool Palette::loadText(const std::string& text, std::string& error) {
    mColours.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string name;
        std::string value;
        // Extraction skips leading blanks, so empty lines and indented comments are passed over
        // too. Words after the value are never read.
        if (!(words >> name) || name[0] == '#') continue;
        words >> value;
        auto rgb = parseHex(value);
        bool nameOk = !name.empty();
        for (char c : name) nameOk = nameOk && isNameChar(c);
        if (!rgb || !nameOk) {
            error = "palette line " + std::to_string(number) + ": expected 'name #RRGGBB'";
            return false;
        }
        if (!mColours.emplace(name, *rgb).second) {
            error = "palette line " + std::to_string(number) + ": '" + name + "' named twice";
            return false;
        }
    }
    return true;
}

std::optional<Rgb> Palette::find(const std::string& name) const {
    auto it = mColours.find(name);
    if (it == mColours.end()) return std::nullopt;
    return it->second;
}

std::string Palette::hex(Rgb c) {
    char buf[8];
    // Masking to 0..255 keeps each channel at two digits, so '#', six digits and the terminator
    // fill the 8 bytes exactly.
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r & 255, c.g & 255, c.b & 255);
    return buf;
}

// Builds the result apart and assigns it at the end, so svg is unchanged when a reference fails.
bool Palette::substitute(std::string& svg, std::string& error) const {
    static const std::set<std::string> atRules = {"media",     "import",   "font",    "keyframes",
                                                  "namespace", "supports", "charset", "page"};
    std::string out;
    out.reserve(svg.size());
    size_t i = 0;
    while (i < svg.size()) {
        if (svg[i] != '@') {
            out += svg[i++];
            continue;
        }
        size_t start = i++;
        size_t nameEnd = i;
        while (nameEnd < svg.size() && isNameChar(svg[nameEnd])) ++nameEnd;
        // The longest run of name characters counts: "@teal2" looks for teal2, never for teal
        // followed by a 2.
        std::string name = svg.substr(i, nameEnd - i);
        if (name == "mix" && nameEnd < svg.size() && svg[nameEnd] == '(') {
            size_t close = svg.find(')', nameEnd);
            if (close == std::string::npos) {
                error = "line " + std::to_string(lineOf(svg, start)) + ": unclosed @mix(";
                return false;
            }
            std::istringstream args(svg.substr(nameEnd + 1, close - nameEnd - 1));
            std::string a, b, t;
            std::getline(args, a, ',');
            std::getline(args, b, ',');
            // The third part takes what is left, so a surplus comma ends up in the number and
            // makes it fail below.
            std::getline(args, t);
            auto ca = find(trim(a));
            auto cb = find(trim(b));
            char* endp = nullptr;
            std::string ts = trim(t);
            double f = std::strtod(ts.c_str(), &endp);
            // The empty test is needed because strtod stops at the terminator of an empty string,
            // which would look like a complete number.
            if (!ca || !cb || ts.empty() || *endp != '\0' || f < 0.0 || f > 1.0) {
                error = "line " + std::to_string(lineOf(svg, start)) + ": bad colour " +
                        svg.substr(start, close - start + 1);
                return false;
            }
            // Moves f of the way from x to y and rounds: 40 to 200 at 0.25 gives 40 + 160 * 0.25 =
            // 80.
            auto mixc = [f](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * f)); };
            out += hex({mixc(ca->r, cb->r), mixc(ca->g, cb->g), mixc(ca->b, cb->b)});
            i = close + 1;
            continue;
        }
        // At-rules are tested before the palette, so a colour named "font" or "page" would never
        // be substituted. For "@font-face" the name ends at the hyphen and the rest is copied by
        // the main loop. A lone '@' also passes through.
        if (atRules.count(name) != 0 || name.empty()) {
            out += svg.substr(start, nameEnd - start);
            i = nameEnd;
            continue;
        }
        auto c = find(name);
        if (!c) {
            error = "line " + std::to_string(lineOf(svg, start)) + ": unknown colour @" + name;
            return false;
        }
        out += hex(*c);
        i = nameEnd;
    }
    svg = std::move(out);
    return true;
}

} // namespace artbake
