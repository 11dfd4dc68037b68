#pragma once

#include <string>
#include <vector>

#include "tools/illusgen/Curve.h"
#include "tools/illusgen/Mood.h"
#include "tools/illusgen/Svg.h"

namespace illus {

// The pieces every landscape of the town is built from. Each one reads the mood, so one
// composition gives both the muted picture and the restored one.
class Scenery {
public:
    Scenery(Svg& svg, const Mood& mood) : s(svg), m(mood) {}

    // Deterministic scatter in 0..1 (same picture on every run).
    static double hash(double i, double seed);

    void sky(double horizonY);
    void sun(double x, double y, double r);
    void cloud(double x, double y, double scale);
    void hills(double baseY, const std::string& colour, double amp, double seed, double lighten = 0);
    void ground(double y, double bottom, const std::string& colour);
    void tree(double x, double baseY, double h, int kind);
    void bush(double x, double y, double r);
    void flowers(double x, double y, double w, int count, double seed);
    void weeds(double x, double y, double w, int count, double seed);
    void house(double x, double baseY, double w, double h, const std::string& wall, const std::string& roof,
               int windows, bool lit);
    void window(double x, double y, double w, double h, bool lit);
    void boards(double x, double y, double w, double h);
    void birds(double x, double y, int count, double scale = 1);
    void fog(double y, double h, double opacity);
    // A soft veil of the horizon's light over the part of a picture the tiles will cover: it
    // lowers the contrast there without moving the landmarks.
    void calm(double cx, double cy, double rx, double ry, double opacity);
    void bunting(double x1, double y1, double x2, double y2, double sag);
    void water(double y0, double y1, double x0 = 0, double x1 = -1);
    void ripples(double x0, double x1, double y0, double y1, int count, double seed);
    void fence(double x0, double x1, double y, double h);
    void lamp(double x, double baseY, double h);
    void bench(double x, double baseY, double w);
    void shadow(double cx, double cy, double rx, double ry);
    void butterfly(double x, double y, double scale, const std::string& colour);
    void reeds(double x, double baseY, int count, double h, double seed);

    Svg& s;
    const Mood& m;
};

} // namespace illus
