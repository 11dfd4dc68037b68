#pragma once

#include <map>
#include <optional>
#include <string>

namespace artbake {

// The game's named colours, read from the palette file. SVG sources name them instead of
// writing hex values, so one edit of the palette recolours every picture:
//   fill="@teal"                 a palette colour
//   fill="@mix(teal,ink,0.25)"   a blend, 25 % of the way from teal to ink
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

class Palette {
public:
    // Lines "name #RRGGBB comment"; '#' at the start of a line is a comment.
    bool loadFile(const std::string& path, std::string& error);
    bool loadText(const std::string& text, std::string& error);

    std::optional<Rgb> find(const std::string& name) const;

    // Replaces every colour reference in svg by its hex value. Answers false with a message
    // naming the line when a reference is unknown or malformed; CSS at-rules are left alone.
    bool substitute(std::string& svg, std::string& error) const;

    static std::string hex(Rgb c);

private:
    std::map<std::string, Rgb> mColours;
};

} // namespace artbake
