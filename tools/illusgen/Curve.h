#pragma once

#include <string>
#include <vector>

namespace illus {

struct Pt {
    double x, y;
};

// Path data helpers shared by every picture.
std::string smoothThrough(const std::vector<Pt>& pts, bool close);
// A wavy horizon from x0 to x1 around baseY, closed down to bottomY.
std::string ridge(double x0, double x1, double baseY, double bottomY, double amp, double seed, double step = 40);
// A soft blob (cloud, canopy) of n lobes around a centre.
std::string blob(double cx, double cy, double rx, double ry, int lobes, double seed);
// Regular star with n points.
std::string star(double cx, double cy, double rOuter, double rInner, int points, double rotDeg = -90);
std::string roundRect(double x, double y, double w, double h, double r);

} // namespace illus
