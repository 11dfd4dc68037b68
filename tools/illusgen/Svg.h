#pragma once

#include <map>
#include <string>

#include "tools/illusgen/Colour.h"

namespace illus {

// One SVG document under construction. Sizes are game pixels at bake scale 1; elements are
// appended as formatted text, shared gradients are defined once and named by what they show.
class Svg {
public:
    Svg(double width, double height);

    // Shows only part of the drawing (the region sprites of the map are crops of one map).
    void crop(double x, double y, double width, double height);

    void add(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void def(const std::string& raw) { mDefs += raw; }
    std::string newId(const std::string& prefix);

    // Fill for a rounded solid lit from the upper right: lighter there, shaded lower left.
    std::string shade(const Colour& c, double amount = 0.22);
    // Vertical gradient from top to bottom (sky, water).
    std::string vgrad(const Colour& top, const Colour& bottom);
    // Radial light that fades to nothing at its edge.
    std::string glow(const Colour& c, double opacity);

    std::string text() const;
    bool save(const std::string& path) const;
    double width() const { return mW; }
    double height() const { return mH; }

private:
    double mW, mH;
    double mViewX = 0, mViewY = 0, mViewW, mViewH;
    std::string mDefs, mBody;
    std::map<std::string, std::string> mGradients;
    int mNextId = 0;
};

} // namespace illus
