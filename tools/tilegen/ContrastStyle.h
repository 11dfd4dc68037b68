#pragma once

#include <string>

namespace tilegen {

// The high-contrast tile set is the same drawings in deep inks with heavier lines: a face keeps
// its shape and place in both sets, so a player who switches finds every face where they knew
// it. Pastel inks (sky, gold, the light leaf green) become deep ones, the soft shades of outlines
// become near-black and every stroke of a shape is drawn heavier (a text keeps its own weight).
// Works on a face's SVG text, before the palette is resolved.
class ContrastStyle {
public:
    // How much heavier every stroke of a face's shapes is drawn.
    static constexpr double STROKE_FACTOR = 1.6;

    static std::string face(const std::string& svg);
    // The colour a palette name of the standard faces becomes ("@..." reference).
    static std::string ink(const std::string& name);

private:
    // The plain palette name a colour becomes inside a blend (blends take names only).
    static std::string base(const std::string& name);
};

} // namespace tilegen
