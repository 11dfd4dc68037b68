#pragma once

#include <string>

#include "tools/artbake/Palette.h"

namespace artbake {

// Turns one SVG source into one PNG. The SVG's width and height are game pixels; the picture
// is rendered at scale pixels per game pixel, times the source's own multiplier when its root
// element carries data-bake-scale (interface pieces ask for more pixels to stay sharp at 4K).
class SvgBaker {
public:
    explicit SvgBaker(const Palette& palette) : mPalette(palette) {}

    struct Result {
        int width = 0; // pixels written
        int height = 0;
        double scale = 0.0; // pixels per game pixel actually used
    };

    // Writes the picture (and its folders) through a temporary file, so a failed bake leaves
    // no half-written picture behind: a PNG, or a JPEG at jpegQuality when outPath ends in
    // ".jpg" (opaque pictures only). The other of the two beside it, from an earlier bake, is
    // removed, so the game cannot find a stale one. colours 1..256 writes the PNG indexed (see
    // PngFile). Answers false with a message.
    bool bake(const std::string& svgPath, const std::string& outPath, double scale, int jpegQuality, Result& result,
              std::string& error, int colours = 0) const;

    // The root's data-bake-scale attribute, 1 when absent.
    static double scaleMultiplier(const std::string& svg);

private:
    const Palette& mPalette;
};

} // namespace artbake
