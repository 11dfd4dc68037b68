#include "tools/tilegen/TileArt.h"

#include <cmath>

#include "tools/tilegen/ContrastStyle.h"
#include "tools/tilegen/FaceArt.h"
#include "tools/tilegen/Svg.h"

namespace tilegen {
namespace {

constexpr double kRadius = 16;
constexpr double kDepth = 16; // the top face lies this far up and to the right of the base
constexpr double kBaseX = 9, kBaseY = 25, kFaceW = 136, kFaceH = 186;
constexpr double kTopX = 25, kTopY = 9;
constexpr double kContrastIndexSize = 36;

// Outline of a rounded rectangle at (x, y) swept up and to the right by k: the silhouette of a
// block whose base is that rectangle.
std::string hull(double x, double y, double w, double h, double r, double k) {
    using S = Svg;
    const double q = r * (1 - std::sqrt(0.5)); // inset of a 45-degree point on a corner arc
    const double tx = x + k, ty = y - k;       // the upper rectangle
    std::string d;
    auto M = [&](double a, double b) { d += "M" + S::num(a) + " " + S::num(b); };
    auto L = [&](double a, double b) { d += "L" + S::num(a) + " " + S::num(b); };
    auto A = [&](double a, double b) {
        d += "A" + S::num(r) + " " + S::num(r) + " 0 0 1 " + S::num(a) + " " + S::num(b);
    };
    M(tx + r, ty);
    L(tx + w - r, ty);
    A(tx + w, ty + r);
    L(tx + w, ty + h - r);
    A(tx + w - q, ty + h - q);
    L(x + w - q, y + h - q);
    A(x + w - r, y + h);
    L(x + r, y + h);
    A(x, y + h - r);
    L(x, y + r);
    A(x + q, y + q);
    L(tx + q, ty + q);
    A(tx + r, ty);
    d += "Z";
    return d;
}

std::string defs() {
    return "<defs>\n"
           "<linearGradient id=\"side\" x1=\"1\" y1=\"0\" x2=\"0\" y2=\"1\">"
           "<stop offset=\"0\" stop-color=\"@cream\"/><stop offset=\"1\" "
           "stop-color=\"@mix(cream_dark,rim,0.35)\"/></linearGradient>\n"
           "<linearGradient id=\"top\" x1=\"1\" y1=\"0\" x2=\"0\" y2=\"1\">"
           "<stop offset=\"0\" stop-color=\"@light\"/><stop offset=\"0.55\" stop-color=\"@ivory\"/>"
           "<stop offset=\"1\" stop-color=\"@mix(ivory,cream,0.7)\"/></linearGradient>\n"
           "</defs>\n";
}

} // namespace

std::string TileArt::block(const std::string& topFaceContent, Set set) {
    const bool contrast = set == Set::Contrast;
    const double backDepth = 5;
    std::string b = defs();
    // Teal back layer along the base, then the ivory body above it.
    b += Svg::path(hull(kBaseX, kBaseY, kFaceW, kFaceH, kRadius, backDepth), "@teal");
    // The high-contrast block is flat: a plain light top face is the most even ground for the
    // inks, and flat colours keep the set's pictures small.
    b += Svg::path(hull(kBaseX + backDepth, kBaseY - backDepth, kFaceW, kFaceH, kRadius, kDepth - backDepth),
                   contrast ? "@cream_dark" : "url(#side)");
    // Where back layer and body meet, a fine darker seam.
    b += Svg::path(hull(kBaseX + backDepth, kBaseY - backDepth, kFaceW, kFaceH, kRadius, 0), "none",
                   "stroke=\"@mix(teal,ink,0.3)\" stroke-width=\"1.2\" opacity=\"0.55\"");
    // Top face with its light: bright along the upper-right edge, a touch darker lower left.
    b += Svg::rect(kTopX, kTopY, kFaceW, kFaceH, kRadius, contrast ? "@light" : "url(#top)");
    b += Svg::rect(kTopX + 2.5, kTopY + 2.5, kFaceW - 5, kFaceH - 5, kRadius - 2.5, "none",
                   "stroke=\"@mix(cream,rim,0.25)\" stroke-width=\"1.5\" opacity=\"0.8\"");
    b += Svg::path("M" + Svg::num(kTopX + kRadius) + " " + Svg::num(kTopY + 1.6) + "H" +
                       Svg::num(kTopX + kFaceW - kRadius) + "A" + Svg::num(kRadius - 1.6) + " " +
                       Svg::num(kRadius - 1.6) + " 0 0 1 " + Svg::num(kTopX + kFaceW - 1.6) + " " +
                       Svg::num(kTopY + kRadius) + "V" + Svg::num(kTopY + kFaceH - kRadius),
                   "none", "stroke=\"@light\" stroke-width=\"2.4\" stroke-linecap=\"round\"");
    b += topFaceContent;
    // The thin darker rim round the whole block, last so nothing covers it. The high-contrast
    // tiles draw it in ink and heavier, so that where tiles overlap on the board each block's
    // outline still reads.
    b += Svg::path(hull(kBaseX, kBaseY, kFaceW, kFaceH, kRadius, kDepth), "none",
                   contrast ? "stroke=\"@ink_soft\" stroke-width=\"3.2\" stroke-linejoin=\"round\""
                            : "stroke=\"@rim\" stroke-width=\"2\" stroke-linejoin=\"round\"");
    b += Svg::rect(kTopX, kTopY, kFaceW, kFaceH, kRadius, "none",
                   contrast ? "stroke=\"@ink_soft\" stroke-width=\"2.2\""
                            : "stroke=\"@mix(rim,cream,0.3)\" stroke-width=\"1.4\"");
    return Svg::document(kWidth, kHeight, b);
}

std::string TileArt::blank() { return block("", Set::Standard); }

std::string TileArt::face(int face, Set set) {
    // The high-contrast faces carry a larger corner index: at the smallest sizes it is what
    // tells the counts of a suit apart first.
    const std::string art = FaceArt::draw(face, set == Set::Contrast ? kContrastIndexSize : 30);
    return block(set == Set::Contrast ? ContrastStyle::face(art) : art, set);
}

std::string TileArt::unknown(Set set) {
    // A lattice back in the colours of the back layer: clearly no face, even in grey.
    const double x = kTopX + 11, y = kTopY + 11, w = kFaceW - 22, h = kFaceH - 22;
    std::string c = "<clipPath id=\"lattice\">" + Svg::rect(x, y, w, h, 9, "#000") + "</clipPath>\n";
    c += Svg::rect(x, y, w, h, 9, "@teal");
    std::string lines;
    for (double s = -h; s < w + h; s += 19) {
        lines += "M" + Svg::num(x + s) + " " + Svg::num(y) + "l" + Svg::num(h) + " " + Svg::num(h);
        lines += "M" + Svg::num(x + s) + " " + Svg::num(y) + "l" + Svg::num(-h) + " " + Svg::num(h);
    }
    c += "<g clip-path=\"url(#lattice)\">" + Svg::path(lines, "none", "stroke=\"@jade_light\" stroke-width=\"3.2\"") +
         "</g>\n";
    c += Svg::rect(x, y, w, h, 9, "none", "stroke=\"@teal_deep\" stroke-width=\"4\"");
    c += Svg::rect(x + 6, y + 6, w - 12, h - 12, 5, "none", "stroke=\"@ivory\" stroke-width=\"2.5\" opacity=\"0.9\"");
    // A diamond medallion in the middle marks it as the back, not a pattern of some suit.
    const double cx = x + w / 2, cy = y + h / 2;
    std::string diamond = "M" + Svg::num(cx) + " " + Svg::num(cy - 30) + "L" + Svg::num(cx + 24) + " " + Svg::num(cy) +
                          "L" + Svg::num(cx) + " " + Svg::num(cy + 30) + "L" + Svg::num(cx - 24) + " " + Svg::num(cy) +
                          "Z";
    c += Svg::path(diamond, "@ivory", "stroke=\"@teal_deep\" stroke-width=\"4\" stroke-linejoin=\"round\"");
    c += Svg::circle(cx, cy, 8, "@gold", "stroke=\"@gold_dark\" stroke-width=\"2.5\"");
    return block(set == Set::Contrast ? ContrastStyle::face(c) : c, set);
}

std::string TileArt::selection() {
    // A warm gold glow hugging the block's outline and a bright line round the top face. The
    // block leaves only 9 pixels free round it, so the glow stays within them (a glow cut off at
    // the picture's border would show as a hard edge on the board).
    const std::string outline = hull(kBaseX, kBaseY, kFaceW, kFaceH, kRadius, kDepth);
    std::string b = "<defs><filter id=\"glow\" x=\"-10%\" y=\"-10%\" width=\"120%\" height=\"120%\">"
                    "<feGaussianBlur stdDeviation=\"2\"/></filter></defs>\n";
    b += Svg::path(outline, "none",
                   "stroke=\"@gold\" stroke-width=\"7\" stroke-linejoin=\"round\" opacity=\"0.9\" "
                   "filter=\"url(#glow)\"");
    b += Svg::path(outline, "none", "stroke=\"@gold\" stroke-width=\"5\" stroke-linejoin=\"round\"");
    b += Svg::path(outline, "none", "stroke=\"@light\" stroke-width=\"1.5\" stroke-linejoin=\"round\" opacity=\"0.8\"");
    b += Svg::rect(kTopX + 3, kTopY + 3, kFaceW - 6, kFaceH - 6, kRadius - 3, "none",
                   "stroke=\"@gold\" stroke-width=\"3\" opacity=\"0.85\"");
    return Svg::document(kWidth, kHeight, b);
}

std::string TileArt::highlight() {
    // A cool inner light over the top face with two sparkles: unlike the gold selection, it fills
    // the face instead of ringing the block, so a hinted tile and a selected one never look alike.
    std::string b = "<defs><radialGradient id=\"light\" cx=\"0.5\" cy=\"0.5\" r=\"0.62\">"
                    "<stop offset=\"0.35\" stop-color=\"@jade_light\" stop-opacity=\"0\"/>"
                    "<stop offset=\"1\" stop-color=\"@jade_light\" stop-opacity=\"0.85\"/></radialGradient>"
                    "<filter id=\"soft\" x=\"-20%\" y=\"-20%\" width=\"140%\" height=\"140%\">"
                    "<feGaussianBlur stdDeviation=\"2.5\"/></filter></defs>\n";
    b += Svg::rect(kTopX, kTopY, kFaceW, kFaceH, kRadius, "url(#light)");
    b += Svg::rect(kTopX + 4, kTopY + 4, kFaceW - 8, kFaceH - 8, kRadius - 4, "none",
                   "stroke=\"@sky\" stroke-width=\"7\" opacity=\"0.8\" filter=\"url(#soft)\"");
    auto sparkle = [](double cx, double cy, double r) {
        const double t = r * 0.22;
        std::string d = "M" + Svg::num(cx) + " " + Svg::num(cy - r) + "Q" + Svg::num(cx + t) + " " + Svg::num(cy - t) +
                        " " + Svg::num(cx + r) + " " + Svg::num(cy) + "Q" + Svg::num(cx + t) + " " + Svg::num(cy + t) +
                        " " + Svg::num(cx) + " " + Svg::num(cy + r) + "Q" + Svg::num(cx - t) + " " + Svg::num(cy + t) +
                        " " + Svg::num(cx - r) + " " + Svg::num(cy) + "Q" + Svg::num(cx - t) + " " + Svg::num(cy - t) +
                        " " + Svg::num(cx) + " " + Svg::num(cy - r) + "Z";
        return Svg::path(d, "@light", "stroke=\"@sky\" stroke-width=\"1.5\"");
    };
    b += sparkle(kTopX + kFaceW - 14, kTopY + 16, 15);
    b += sparkle(kTopX + 16, kTopY + kFaceH - 18, 10);
    return Svg::document(kWidth, kHeight, b);
}

} // namespace tilegen
