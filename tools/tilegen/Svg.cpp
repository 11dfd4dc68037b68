/*
 * Builds SVG elements as lines of text, which callers join in painting order and pass to document
 * to be wrapped. Numbers given as doubles go through num; strings are inserted as they are, so
 * they must already be valid in XML.
 */
#include "tools/tilegen/Svg.h"

#include <cmath>
#include <cstdio>

namespace tilegen {

std::string Svg::num(double v) {
    char buf[32];
    // Values that would round to zero are set to 0 first, so -0.001 gives "0" and not "-0".
    std::snprintf(buf, sizeof buf, "%.2f", std::abs(v) < 0.005 ? 0.0 : v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    // Two decimals are printed, so stripping zeros stops at the point at the latest: 100 goes from
    // "100.00" to "100." to "100".
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string Svg::circle(double cx, double cy, double r, const std::string& fill, const std::string& extra) {
    return "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\" fill=\"" + fill + "\"" +
           (extra.empty() ? "" : " " + extra) + "/>\n";
}

std::string Svg::rect(double x, double y, double w, double h, double r, const std::string& fill,
                      const std::string& extra) {
    // Only rx is written; SVG then uses it for ry too.
    return "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" + num(h) + "\" rx=\"" +
           num(r) + "\" fill=\"" + fill + "\"" + (extra.empty() ? "" : " " + extra) + "/>\n";
}

std::string Svg::path(const std::string& d, const std::string& fill, const std::string& extra) {
    return "<path d=\"" + d + "\" fill=\"" + fill + "\"" + (extra.empty() ? "" : " " + extra) + "/>\n";
}

std::string Svg::text(double x, double y, double size, const std::string& family, const std::string& fill,
                      double embolden, const std::string& content, const std::string& anchor) {
    std::string stroke;
    // Zero writes no stroke at all. The stroke is centred on the glyph's edge, so 5 adds 2.5 on
    // each side.
    if (embolden > 0) {
        stroke = " stroke=\"" + fill + "\" stroke-width=\"" + num(embolden) +
                 "\" stroke-linejoin=\"round\" paint-order=\"stroke\"";
    }
    // Baseline placed so the glyph's visual middle (about 0.36 em above it) sits on y.
    return "<text x=\"" + num(x) + "\" y=\"" + num(y + size * 0.36) + "\" font-family=\"" + family + "\" font-size=\"" +
           num(size) + "\" font-weight=\"bold\" text-anchor=\"" + anchor + "\" fill=\"" + fill + "\"" + stroke + ">" +
           content + "</text>\n";
}

std::string Svg::document(double w, double h, const std::string& body) {
    // The viewBox equals the size, so one drawing unit is one pixel.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(w) + "\" height=\"" + num(h) +
           "\" viewBox=\"0 0 " + num(w) + " " + num(h) + "\">\n" + body + "</svg>\n";
}

} // namespace tilegen
