#pragma once

#include <string>

#include "tools/illusgen/Colour.h"
#include "tools/illusgen/Mood.h"
#include "tools/illusgen/Svg.h"

namespace illus {

// Drawing verbs for small objects: every filled shape gets the shared light from the upper
// right and the warm ink outline, so a hundred and forty objects drawn one by one still look
// like one hand made them.
class Pen {
public:
    Pen(Svg& svg, const Mood& mood) : s(svg), m(mood) {}

    Colour c(const std::string& name) const { return m.c(name); }
    // Colours the palette only gives as blends, named once here.
    Colour wood() const { return c("coral_dark").mix(c("gold_dark"), 0.3).mix(c("ink"), 0.35); }
    Colour pink() const { return c("coral").mix(c("ivory"), 0.45); }
    Colour silver() const { return c("dusk_grey").mix(c("ivory"), 0.4); }
    Colour orange() const { return c("coral").mix(c("gold"), 0.5); }
    Colour chocolate() const { return c("coral_dark").mix(c("ink"), 0.5); }

    void shape(const std::string& d, const Colour& fill, double line = 2.5);
    void flat(const std::string& d, const Colour& fill, double opacity = 1);
    void stroke(const std::string& d, const Colour& colour, double width);
    void circle(double cx, double cy, double r, const Colour& fill, double line = 2.5);
    void ellipse(double cx, double cy, double rx, double ry, const Colour& fill, double line = 2.5);
    void rect(double x, double y, double w, double h, double r, const Colour& fill, double line = 2.5);
    // A soft light spot on the upper right of a round or glossy surface.
    void shine(double cx, double cy, double rx, double ry, double opacity = 0.55);
    // Raw SVG for the odd case (groups, transforms).
    void raw(const std::string& text);

    Svg& s;
    const Mood& m;
};

} // namespace illus
