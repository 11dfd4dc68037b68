/*
 * Builds the interface buttons as SVG text. Each drawing method picks its colours with look(),
 * appends shapes to a string and wraps them in one complete document, adding the gradient and blur
 * definitions where its shapes refer to them. The button state acts only through the chosen
 * colours, the lit and ring flags and how far the face slides towards its base. Later SVG elements
 * paint over earlier ones, so the order of the appends is the order of the layers, from shadow to
 * ring and sign.
 */
#include "tools/uigen/ButtonArt.h"

#include <cmath>

#include "tools/tilegen/Svg.h"
#include "tools/uigen/IconArt.h"

namespace uigen {
namespace {

using tilegen::Svg;

std::string num(double v) { return Svg::num(v); }

// The body is always drawn in box units, and size only sets how large the result is. The close
// button has size 64 and box 96, so everything shrinks to 2/3 and the face centre (51, 43) lands
// near (34, 28.7).
std::string document(double size, double box, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(size) + "\" height=\"" + num(size) +
           "\" viewBox=\"0 0 " + num(box) + " " + num(box) + "\" data-bake-scale=\"1.5\">\n" + body + "</svg>\n";
}

std::string wideDocument(double w, double h, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(w) + "\" height=\"" + num(h) +
           "\" viewBox=\"0 0 " + num(w) + " " + num(h) + "\" data-bake-scale=\"1.5\">\n" + body + "</svg>\n";
}

// A soft, short shadow, a cool shade rather than black, as everywhere in the game.
const char* kShadowFilter = "<filter id=\"soft\" x=\"-20%\" y=\"-20%\" width=\"140%\" height=\"140%\">"
                            "<feGaussianBlur stdDeviation=\"2\"/></filter>\n";

// Arc of a circle from angle a0 to a1 (degrees, 0 = right, -90 = up), clockwise.
std::string arc(double cx, double cy, double r, double a0, double a1) {
    const double p = 3.14159265358979 / 180;
    const double x0 = cx + r * std::cos(a0 * p), y0 = cy + r * std::sin(a0 * p);
    const double x1 = cx + r * std::cos(a1 * p), y1 = cy + r * std::sin(a1 * p);
    // The large-arc flag is fixed at 0, so the span from a0 to a1 must stay below 180 degrees, or
    // a different, shorter curve is drawn. The callers here use 120 and 150 degrees.
    return "M" + num(x0) + " " + num(y0) + "A" + num(r) + " " + num(r) + " 0 0 1 " + num(x1) + " " + num(y1);
}

} // namespace

// These words end up in the output file names, so changing one renames pictures. The return after
// the switch covers a value outside the enum.
const char* ButtonArt::stateName(State state) {
    switch (state) {
    case State::Normal: return "normal";
    case State::Hover: return "hover";
    case State::Pressed: return "pressed";
    case State::Disabled: return "disabled";
    }
    return "normal";
}

// Sets the family's colour names first, then the parts the states share, and lets the state fill
// in or override the rest. The names are kept without "@" so that they can be nested inside a mix;
// the mark goes once, at the front. Gold in Normal gives faceA "@mix(gold,light,0.3)" and faceB
// "@gold".
ButtonArt::Look ButtonArt::look(Family family, State state) {
    Look l;
    // Teal stays dark enough for light label text at 4.5 : 1 in every look but disabled.
    std::string base = "teal", deep = "teal_deep", bright = "teal", face = "mix(teal,teal_deep,0.6)",
                glow = "jade_light";
    if (family == Family::Gold) {
        base = "gold";
        deep = "gold_dark";
        bright = "mix(gold,light,0.3)";
        face = base;
        glow = "light";
    } else if (family == Family::Coral) {
        base = "coral";
        deep = "coral_dark";
        bright = "mix(coral,light,0.2)";
        face = base;
        glow = "mix(coral,light,0.6)";
    }
    auto at = [](const std::string& c) { return "@" + c; };
    // Gold is light: its sign is ink; teal and coral carry ivory signs.
    const bool darkSign = family == Family::Gold;
    l.rim = "@mix(" + deep + ",ink,0.35)";
    l.side = "@mix(" + deep + ",ink,0.08)";
    l.sign = darkSign ? "@ink" : "@ivory";
    l.signShadow = darkSign ? "@mix(gold,light,0.5)" : "@mix(" + deep + ",ink,0.35)";
    switch (state) {
    case State::Normal:
        l.faceA = at(bright);
        l.faceB = at(face);
        l.highlight = at(glow);
        break;
    case State::Hover:
        // Brighter all over, with the light edge going to full white-warm.
        l.faceA = family == Family::Teal ? "@mix(teal,jade,0.15)" : "@mix(" + base + ",light,0.45)";
        l.faceB = family == Family::Teal ? "@mix(teal,teal_deep,0.15)" : "@mix(" + base + ",light,0.15)";
        l.highlight = "@light";
        l.ring = true;
        if (!darkSign) l.sign = "@light";
        break;
    case State::Pressed:
        // The face is pushed half way down onto its base and darker; no light edge.
        l.faceA = "@mix(" + base + "," + deep + (family == Family::Teal ? ",0.55)" : ",0.35)");
        // Teal needs larger amounts because its normal face already ends at 0.6 towards teal_deep;
        // gold and coral end at their plain base colour, so 0.75 is a clear step down.
        l.faceB = "@mix(" + base + "," + deep + (family == Family::Teal ? ",0.9)" : ",0.75)");
        l.highlight = "@mix(" + deep + ",ink,0.3)";
        l.lit = false;
        if (!darkSign) l.sign = "@cream";
        break;
    // Replaces every colour set above, so a disabled button looks the same in all families. lit
    // stays true, so the edge highlight is still drawn.
    case State::Disabled:
        l.rim = "@mix(dusk_grey,ink_soft,0.7)";
        l.side = "@mix(dusk_grey,ink_soft,0.45)";
        l.faceA = "@mix(dusk_grey,light,0.3)";
        l.faceB = "@dusk_grey";
        l.highlight = "@mix(dusk_grey,light,0.55)";
        l.sign = "@mix(ivory,dusk_grey,0.4)";
        l.signShadow = "@mix(dusk_grey,ink_soft,0.5)";
        break;
    }
    return l;
}

// Shapes refer to the ids "face" and "soft" through url(), so a body that uses either must include
// this block. The gradient runs from faceA at the upper right to faceB at the lower left of the
// shape it fills, and so follows a face that has moved.
std::string ButtonArt::defs(const Look& l) {
    return std::string("<defs>\n") + kShadowFilter +
           "<linearGradient id=\"face\" x1=\"1\" y1=\"0\" x2=\"0\" y2=\"1\">"
           "<stop offset=\"0\" stop-color=\"" +
           l.faceA + "\"/><stop offset=\"1\" stop-color=\"" + l.faceB + "\"/></linearGradient>\n</defs>\n";
}

// faceShift is how far the face has slid down and left: 0 is fully raised, kDepth would lay it on
// the base. The base stays at (46, 48); a shift of 3 moves the face centre from (51, 43) to (48,
// 46), which narrows the visible side.
std::string ButtonArt::disc(const Look& l, double faceShift) {
    const double bx = kFaceX - kDepth, by = kFaceY + kDepth;
    const double fx = kFaceX - faceShift, fy = kFaceY + faceShift;
    std::string b;
    b += Svg::circle(bx - 2, by + 2, kFaceR, "@shadow", "opacity=\"0.35\" filter=\"url(#soft)\"");
    // The block: rim first, a little wider, then the side band from base to face.
    const std::string band = "M" + num(bx) + " " + num(by) + "L" + num(fx) + " " + num(fy);
    // A thick line with round ends covers the whole sweep of the disc from base to face. The
    // widths are diameters: 75 here and 72 for the side leave 1.5 of rim showing all round.
    b += Svg::path(band, "none",
                   "stroke=\"" + l.rim + "\" stroke-width=\"" + num(2 * kFaceR + 3) + "\" stroke-linecap=\"round\"");
    b += Svg::path(band, "none",
                   "stroke=\"" + l.side + "\" stroke-width=\"" + num(2 * kFaceR) + "\" stroke-linecap=\"round\"");
    b += Svg::circle(fx, fy, kFaceR, "url(#face)");
    if (l.lit) {
        // The arc is centred on -45 degrees, the upper right. Its outer edge is at 32.5 + 1.75 =
        // 34.25, inside the face radius of 36.
        b += Svg::path(arc(fx, fy, kFaceR - 3.5, -105, 15), "none",
                       "stroke=\"" + l.highlight + "\" stroke-width=\"3.5\" stroke-linecap=\"round\" opacity=\"0.9\"");
    } else {
        // Pressed: the raised rim now throws a little shade inside the face.
        b += Svg::path(arc(fx, fy, kFaceR - 3, -120, 30), "none",
                       "stroke=\"" + l.highlight + "\" stroke-width=\"4\" stroke-linecap=\"round\" opacity=\"0.45\"");
    }
    b += Svg::circle(fx, fy, kFaceR - 0.6, "none", "stroke=\"" + l.rim + "\" stroke-width=\"1.2\" opacity=\"0.5\"");
    if (l.ring) b += Svg::circle(fx, fy, kFaceR + 1.8, "none", "stroke=\"@gold\" stroke-width=\"3\"");
    return b;
}

// The colour is part of the shape text, so the sign is built twice, and the shadow copy goes first
// to lie underneath. An unknown name yields no sign and no error: the button simply comes out
// bare.
std::string ButtonArt::signAt(const std::string& sign, const Look& l, double x, double y) {
    const std::string shape = IconArt::sign(sign, l.sign);
    if (shape.empty()) return "";
    const std::string shadow = IconArt::sign(sign, l.signShadow);
    return "<g transform=\"translate(" + num(x - 1.8) + " " + num(y + 1.8) + ")\" opacity=\"0.7\">" + shadow +
           "</g>\n<g transform=\"translate(" + num(x) + " " + num(y) + ")\">" + shape + "</g>\n";
}

std::string ButtonArt::round(const std::string& sign, Family family, State state, double size) {
    const Look l = look(family, state);
    // Disc and sign must get the same shift, or the sign would slip off centre when pressed.
    // Pressed gives 5 * 0.6 = 3.
    const double shift = state == State::Pressed ? kDepth * 0.6 : 0;
    std::string b = defs(l) + disc(l, shift);
    b += signAt(sign, l, kFaceX - shift, kFaceY + shift);
    return document(size, kRoundSize, b);
}

std::string ButtonArt::icon(const std::string& sign) {
    const Look l = look(Family::Teal, State::Normal);
    return document(kRoundSize, kRoundSize, signAt(sign, l, kFaceX, kFaceY));
}

std::string ButtonArt::wide(Family family, State state) {
    const Look l = look(family, state);
    constexpr double fx = 14, fy = 7, w = 256, h = 56, r = 22;
    const double shift = state == State::Pressed ? kDepth * 0.6 : 0;
    std::string b = defs(l);
    b += Svg::rect(fx - kDepth - 2, fy + kDepth + 2, w, h, r, "@shadow", "opacity=\"0.35\" filter=\"url(#soft)\"");
    // The side band as a stack of the face outline stepped from the base up to the face.
    const int steps = 6;
    // All rim copies must be down before the first side copy; in a single pass each later rim
    // would cover the side drawn before it.
    for (int pass = 0; pass < 2; ++pass) {
        const double grow = pass == 0 ? 1.5 : 0;
        for (int i = 0; i <= steps; ++i) {
            // k is the offset from the raised position, going from the base at 5 to the face at
            // shift. Raised, it falls to 0 in steps of 5/6; pressed, it falls to 3 in steps of
            // 1/3.
            const double k = kDepth - (kDepth - shift) * i / steps;
            b += Svg::rect(fx - k - grow, fy + k - grow, w + 2 * grow, h + 2 * grow, r + grow,
                           pass == 0 ? l.rim : l.side);
        }
    }
    const double x = fx - shift, y = fy + shift;
    b += Svg::rect(x, y, w, h, r, "url(#face)");
    if (l.lit) {
        // Runs along the top and round the upper-right corner. The radius is cut by the same 3.5
        // as the inset, so the curve keeps an even distance from the face's corner.
        b += Svg::path("M" + num(x + r) + " " + num(y + 3.5) + "H" + num(x + w - r) + "A" + num(r - 3.5) + " " +
                           num(r - 3.5) + " 0 0 1 " + num(x + w - 3.5) + " " + num(y + r),
                       "none",
                       "stroke=\"" + l.highlight + "\" stroke-width=\"3.5\" stroke-linecap=\"round\" opacity=\"0.9\"");
    } else {
        b += Svg::path("M" + num(x + r) + " " + num(y + 3.5) + "H" + num(x + w - r), "none",
                       "stroke=\"" + l.highlight + "\" stroke-width=\"4\" stroke-linecap=\"round\" opacity=\"0.45\"");
    }
    b += Svg::rect(x + 0.6, y + 0.6, w - 1.2, h - 1.2, r - 0.6, "none",
                   "stroke=\"" + l.rim + "\" stroke-width=\"1.2\" opacity=\"0.5\"");
    // A gold ring would hardly show against the gold face, so that family gets a light one.
    if (l.ring) {
        b +=
            Svg::rect(x - 1.8, y - 1.8, w + 3.6, h + 3.6, r + 1.8, "none",
                      "stroke=\"" + std::string(family == Family::Gold ? "@light" : "@gold") + "\" stroke-width=\"3\"");
    }
    return wideDocument(280, 80, b);
}

std::string ButtonArt::cooldownBack() {
    // The empty button: a recessed, dimmed face the fill rises over.
    Look l = look(Family::Teal, State::Normal);
    // Slate rather than teal, so the teal fill stands out from it by hue and by value alike.
    l.faceA = "@mix(shadow,dusk_grey,0.3)";
    // These overrides must come before defs(), which writes both face colours into the gradient.
    l.faceB = "@mix(shadow,ink,0.25)";
    l.highlight = "@mix(shadow,ink,0.5)";
    l.lit = false;
    return document(kRoundSize, kRoundSize, defs(l) + disc(l, 0));
}

// Only the face, without shadow or side, at the place where cooldownBack() has its own, so the two
// line up when stacked.
std::string ButtonArt::cooldownFill() {
    const Look l = look(Family::Teal, State::Normal);
    std::string b = defs(l) + Svg::circle(kFaceX, kFaceY, kFaceR, "url(#face)");
    b += Svg::path(arc(kFaceX, kFaceY, kFaceR - 3.5, -105, 15), "none",
                   "stroke=\"" + l.highlight + "\" stroke-width=\"3.5\" stroke-linecap=\"round\" opacity=\"0.9\"");
    return document(kRoundSize, kRoundSize, b);
}

std::string ButtonArt::cooldownFrame() {
    const Look l = look(Family::Teal, State::Normal);
    // The two rings meet without a gap: this one covers radii 34 to 36.4, the gold one 36.4 to 38.
    // Neither uses the gradient or the blur, so no definitions are added.
    std::string b = Svg::circle(kFaceX, kFaceY, kFaceR - 0.8, "none", "stroke=\"" + l.rim + "\" stroke-width=\"2.4\"");
    b += Svg::circle(kFaceX, kFaceY, kFaceR + 1.2, "none", "stroke=\"@gold\" stroke-width=\"1.6\" opacity=\"0.8\"");
    return document(kRoundSize, kRoundSize, b);
}

} // namespace uigen
