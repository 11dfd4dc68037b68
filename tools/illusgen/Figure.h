#pragma once

#include <string>

#include "tools/illusgen/Colour.h"
#include "tools/illusgen/Mood.h"
#include "tools/illusgen/Svg.h"

namespace illus {

// Every portrait is drawn facing right and mirrored for those who stand on the right. The
// shading runs top to bottom only, so a mirrored figure keeps the game's light.
struct Figure {
    Svg& s;
    const Mood& m;
    Colour skin;
    double cx = 205, cy = 230, rx = 92, ry = 100;

    std::string ink(double w = 3) const { return m.line(w); }
    std::string fill(const Colour& c) { return s.vgrad(c.lighter(0.12), c.darker(0.14)); }

    void torso(const Colour& c, double shoulderY, double halfW);
    void neck(double topY, double botY, double w);
    void head();
    // kind 0 open, 1 smiling shut (cheerful squint), 2 tired half-lids
    void eyes(int kind, const Colour& iris);
    void brows(const Colour& c, double lift);
    void nose();
    void smile(double w, bool open);
    void cheeks(double op);
    void arm(const Colour& sleeve, double x, double y, double handX, double handY);
};

} // namespace illus
