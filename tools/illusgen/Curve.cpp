/*
 * Builds SVG path data as text from a few numbers. The wavy shapes sample points and hand them to
 * smoothThrough(), while the star and the rounded rectangle write their segments directly.
 * Coordinates go through num(), which keeps the strings short.
 */
#include "tools/illusgen/Curve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace illus {

namespace {
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    std::string s = buf;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    // A tiny negative such as -0.04 prints as "-0.0" and is trimmed to "-0", so the sign is
    // dropped here.
    if (s == "-0") s = "0";
    return s;
}
std::string xy(double x, double y) { return num(x) + "," + num(y); }
} // namespace

// Catmull-Rom through the points, written as cubic Beziers.
std::string smoothThrough(const std::vector<Pt>& p, bool close) {
    if (p.size() < 2) return "";
    std::string d = "M" + xy(p[0].x, p[0].y);
    size_t n = p.size();
    size_t segs = close ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        // Adding n - 1 instead of subtracting 1 keeps the unsigned index from wrapping at i = 0.
        // An open curve repeats its end point as the missing neighbour.
        const Pt& p0 = p[close ? (i + n - 1) % n : (i == 0 ? 0 : i - 1)];
        const Pt& p1 = p[i];
        const Pt& p2 = p[(i + 1) % n];
        const Pt& p3 = p[close ? (i + 2) % n : std::min(i + 2, n - 1)];
        d += "C" + xy(p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6) + " " +
             xy(p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6) + " " + xy(p2.x, p2.y);
    }
    if (close) d += "Z";
    return d;
}

std::string ridge(double x0, double x1, double baseY, double bottomY, double amp, double seed, double step) {
    std::vector<Pt> pts;
    // The 0.1 slack keeps the last sample at x1 when repeated adding has rounded slightly above
    // it; step must be positive or the loop never ends. The sine weights sum to 1, so y stays
    // within amp of baseY.
    for (double x = x0; x <= x1 + 0.1; x += step) {
        double y = baseY + amp * (0.6 * std::sin(x * 0.006 + seed) + 0.3 * std::sin(x * 0.017 + seed * 2.3) +
                                  0.1 * std::sin(x * 0.041 + seed * 5.1));
        pts.push_back({x, y});
    }
    std::string d = smoothThrough(pts, false);
    d += "L" + xy(x1, bottomY) + "L" + xy(x0, bottomY) + "Z";
    return d;
}

std::string blob(double cx, double cy, double rx, double ry, int lobes, double seed) {
    std::vector<Pt> pts;
    for (int i = 0; i < lobes * 2; ++i) {
        double a = M_PI * 2 * i / (lobes * 2);
        // Even points bulge to 0.92..1.08 of the radius and odd ones dip to 0.76..0.88, which
        // makes the lobes.
        double k = (i % 2 == 0) ? 1.0 + 0.08 * std::sin(seed + i * 1.7) : 0.82 + 0.06 * std::cos(seed * 1.3 + i);
        pts.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
    }
    return smoothThrough(pts, true);
}

std::string star(double cx, double cy, double ro, double ri, int points, double rotDeg) {
    std::string d;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, so five points advance 36 degrees a step; y runs down, so
        // -90 puts the first tip on top.
        double a = (rotDeg + 180.0 * i / points) * M_PI / 180.0;
        double r = i % 2 == 0 ? ro : ri;
        d += (i == 0 ? "M" : "L") + xy(cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    return d + "Z";
}

std::string roundRect(double x, double y, double w, double h, double r) {
    return "M" + xy(x + r, y) + "H" + num(x + w - r) + "Q" + xy(x + w, y) + " " + xy(x + w, y + r) + "V" +
           num(y + h - r) + "Q" + xy(x + w, y + h) + " " + xy(x + w - r, y + h) + "H" + num(x + r) + "Q" +
           xy(x, y + h) + " " + xy(x, y + h - r) + "V" + num(y + r) + "Q" + xy(x, y) + " " + xy(x + r, y) + "Z";
}

} // namespace illus
