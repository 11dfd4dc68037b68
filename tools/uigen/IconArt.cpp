#include "tools/uigen/IconArt.h"

#include "tools/tilegen/Svg.h"

namespace uigen {
namespace {

using tilegen::Svg;

std::string stroke(const std::string& d, const std::string& ink, double w) {
    return Svg::path(d, "none",
                     "stroke=\"" + ink + "\" stroke-width=\"" + Svg::num(w) +
                         "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"");
}

std::string rounded(const std::string& d, const std::string& ink) {
    // A filled shape with softened corners: the same path stroked thinly in its own colour.
    return Svg::path(d, ink, "stroke=\"" + ink + "\" stroke-width=\"3\" stroke-linejoin=\"round\"");
}

} // namespace

std::string IconArt::sign(const std::string& name, const std::string& ink) {
    if (name == "menu") {
        return stroke("M-17 -12H17M-17 0H17M-17 12H17", ink, 7);
    }
    if (name == "shuffle") {
        // Two paths that cross, each ending in an arrow head on the right.
        return stroke("M-19 -11C-6 -11 4 11 13 11M-19 11C-6 11 4 -11 13 -11", ink, 6) +
               rounded("M12 -19L22 -11L12 -3Z", ink) + rounded("M12 3L22 11L12 19Z", ink);
    }
    if (name == "hint") {
        // A light bulb: round glass, a narrow neck and two threads of the cap.
        return Svg::circle(0, -7, 14, ink) + rounded("M-7 2L7 2L6 10L-6 10Z", ink) +
               stroke("M-6 15H6M-3 20H3", ink, 4.5);
    }
    if (name == "skip") {
        return rounded("M-20 -14L-3 0L-20 14Z", ink) + rounded("M-3 -14L14 0L-3 14Z", ink) +
               stroke("M20 -13V13", ink, 6);
    }
    if (name == "play") {
        return rounded("M-11 -18L19 0L-11 18Z", ink);
    }
    if (name == "instructions") {
        // A question mark drawn as strokes, so it keeps the icons' weight without a font.
        return stroke("M-10 -9C-10 -19 10 -21 10 -9C10 -1 0 0 0 7", ink, 7) + Svg::circle(0, 18, 4.6, ink);
    }
    if (name == "difficulty") {
        return Svg::rect(-19, 4, 10, 14, 3, ink) + Svg::rect(-5, -5, 10, 23, 3, ink) +
               Svg::rect(9, -16, 10, 34, 3, ink);
    }
    if (name == "quit") {
        // The power sign: an open ring with a bar through its gap.
        return stroke("M-10 -14A18 18 0 1 0 10 -14", ink, 6.5) + stroke("M0 -21V-2", ink, 6.5);
    }
    if (name == "walkthrough") {
        // A magic wand with a glint: the game plays the board by itself.
        return stroke("M-17 17L6 -6", ink, 7) +
               rounded("M12 -22L14.5 -14.5L22 -12L14.5 -9.5L12 -2L9.5 -9.5L2 -12L9.5 -14.5Z", ink) +
               Svg::circle(-4, -17, 3, ink) + Svg::circle(19, 7, 2.6, ink);
    }
    if (name == "moregames") {
        return Svg::rect(-19, -19, 16, 16, 4, ink) + Svg::rect(3, -19, 16, 16, 4, ink) +
               Svg::rect(-19, 3, 16, 16, 4, ink) + Svg::circle(11, 11, 8.5, ink);
    }
    if (name == "undo") {
        // An arrow that turns back on itself: the last match goes back onto the board.
        return stroke("M-8 -9H5C14 -9 19 -2 19 5C19 12 13 18 5 18H-6", ink, 6.5) + rounded("M-20 -9L-7 -19L-7 1Z", ink);
    }
    if (name == "close") {
        return stroke("M-12 -12L12 12M12 -12L-12 12", ink, 7.5);
    }
    return "";
}

} // namespace uigen
