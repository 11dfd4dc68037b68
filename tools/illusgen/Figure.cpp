/*
 * Draws the parts of a half-figure portrait, each method adding its shapes to the shared SVG. Face
 * parts are placed as fractions of the head's centre and radii, so changing cx, cy, rx or ry moves
 * them together, though many stroke lengths stay fixed. Nothing here sorts the parts: what is
 * called later lies on top, so the caller's order decides what hides what.
 */
#include "tools/illusgen/Figure.h"

namespace illus {

// The sides run down to y 600, past the 560 pixel portrait, so the bottom outline falls outside
// the picture. Shoulders are flat across 0.45 of halfW on each side and then curve down.
void Figure::torso(const Colour& c, double shoulderY, double halfW) {
    s.add("<path d='M%.0f,600 C%.0f,%.0f %.0f,%.0f %.0f,%.0f H%.0f C%.0f,%.0f %.0f,%.0f %.0f,600 Z' fill='%s'%s/>",
          cx - halfW, cx - halfW, shoulderY + 40, cx - halfW * 0.8, shoulderY, cx - halfW * 0.45, shoulderY,
          cx + halfW * 0.45, cx + halfW * 0.8, shoulderY, cx + halfW, shoulderY + 40, cx + halfW, fill(c).c_str(),
          ink().c_str());
}

// Shifted 6 to the right of the head's centre. The path closes with a straight outlined top edge,
// which head() can cover if it is drawn afterwards and topY lies within the face.
void Figure::neck(double topY, double botY, double w) {
    s.add("<path d='M%.0f,%.0f V%.0f Q%.0f,%.0f %.0f,%.0f V%.0f Z' fill='%s'%s/>", cx - w / 2 + 6, topY, botY, cx + 6,
          botY + 16, cx + w / 2 + 6, botY, topY, skin.darker(0.15).hex().c_str(), ink().c_str());
}

void Figure::head() {
    // ear on the far side of the face
    s.add("<ellipse cx='%.0f' cy='%.0f' rx='16' ry='22' fill='%s'%s/>", cx - rx * 0.86, cy + 12,
          skin.darker(0.06).hex().c_str(), ink().c_str());
    // The face covers most of the ear: with the default sizes the ear reaches x 110 and the face x
    // 113. Four curves start and end at the left cheek; the 1.02 factors push the right side out
    // slightly.
    s.add("<path d='M%.0f,%.0f C%.0f,%.0f %.0f,%.0f %.0f,%.0f C%.0f,%.0f %.0f,%.0f %.0f,%.0f C%.0f,%.0f %.0f,%.0f "
          "%.0f,%.0f "
          "C%.0f,%.0f %.0f,%.0f %.0f,%.0f Z' fill='%s'%s/>",
          cx - rx, cy, cx - rx, cy - ry * 0.6, cx - rx * 0.5, cy - ry, cx, cy - ry, cx + rx * 0.6, cy - ry,
          cx + rx * 1.02, cy - ry * 0.55, cx + rx * 1.02, cy + ry * 0.05, cx + rx * 1.0, cy + ry * 0.6, cx + rx * 0.55,
          cy + ry, cx + rx * 0.05, cy + ry, cx - rx * 0.55, cy + ry, cx - rx, cy + ry * 0.55, cx - rx, cy,
          fill(skin).c_str(), ink().c_str());
}

void Figure::eyes(int kind, const Colour& iris) {
    for (int i = 0; i < 2; ++i) {
        // The same two x fractions are used in brows(), so they must change together. By default
        // the eyes sit near x 198 and 257, the left one drawn at 0.9 size.
        double ex = cx + rx * (i == 0 ? -0.08 : 0.56), ey = cy - ry * 0.02, sc = i == 0 ? 0.9 : 1.0;
        if (kind == 1) {
            s.add("<path d='M%.0f,%.0f q%.0f,%.0f %.0f,0' stroke='%s' stroke-width='4.5' fill='none' "
                  "stroke-linecap='round'/>",
                  ex - 13 * sc, ey + 3, 13 * sc, -14 * sc, 26 * sc, m("ink"));
            // A shut eye is just the arc, so iris is not used for kind 1.
            continue;
        }
        s.add("<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='%s'%s/>", ex, ey, 13 * sc, 16 * sc, m("ivory"),
              ink(2.5).c_str());
        s.add("<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s'/>", ex + 3, ey + 2, 9 * sc, iris.hex().c_str());
        s.add("<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s'/>", ex + 4, ey + 3, 5 * sc, m("ink"));
        s.add("<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s'/>", ex + 6, ey - 1, 2.6 * sc, m("ivory"));
        // The lid goes over the finished eye, in a darker skin tone.
        if (kind == 2)
            s.add("<path d='M%.1f,%.1f q%.1f,%.1f %.1f,0 v-9 h%.1f Z' fill='%s'%s/>", ex - 14 * sc, ey - 1, 14 * sc,
                  -6 * sc, 28 * sc, -28 * sc, skin.darker(0.12).hex().c_str(), ink(2.5).c_str());
    }
}

void Figure::brows(const Colour& c, double lift) {
    for (int i = 0; i < 2; ++i) {
        // lift is subtracted because y runs down, so a larger value raises the brows.
        double ex = cx + rx * (i == 0 ? -0.08 : 0.56), ey = cy - ry * 0.28 - lift;
        s.add("<path d='M%.0f,%.0f q14,-10 28,-2' stroke='%s' stroke-width='6' fill='none' stroke-linecap='round'/>",
              ex - 14, ey + 2, c.hex().c_str());
    }
}

void Figure::nose() {
    double nx = cx + rx * 0.32, ny = cy + ry * 0.28;
    s.add("<path d='M%.0f,%.0f q14,16 -2,20' stroke='%s' stroke-width='3.5' fill='none' stroke-linecap='round'/>",
          nx + 4, ny - 18, skin.darker(0.45).hex().c_str());
}

void Figure::smile(double w, bool open) {
    // The mouth is centred at 0.26 of rx, close to the midpoint of the eyes at 0.24.
    double mx = cx + rx * 0.26, my = cy + ry * 0.58;
    // A quadratic curve reaches half its control depth: an open mouth with w = 40 has control
    // depth 28 and drops 14. The closed smile ends 4 higher on the right, which tilts it.
    if (open)
        s.add(
            "<path d='M%.0f,%.0f q%.0f,%.0f %.0f,0 Z' fill='%s'%s/><path d='M%.0f,%.0f q%.0f,%.0f %.0f,0' fill='%s'/>",
            mx - w / 2, my - 4, w / 2, w * 0.7, w, m("coral_dark"), ink(3).c_str(), mx - w / 4, my + w * 0.22, w / 4,
            w * 0.12, w / 2, m("coral"));
    else
        s.add(
            "<path d='M%.0f,%.0f q%.0f,%.0f %.0f,-4' stroke='%s' stroke-width='4' fill='none' stroke-linecap='round'/>",
            mx - w / 2, my, w / 2, w * 0.4, w, m("ink"));
}

void Figure::cheeks(double op) {
    for (double dx : {-0.12, 0.72})
        s.add("<ellipse cx='%.0f' cy='%.0f' rx='16' ry='10' fill='%s' opacity='%.2f'/>", cx + rx * dx, cy + ry * 0.36,
              m("coral"), op);
}

void Figure::arm(const Colour& sleeve, double x, double y, double handX, double handY) {
    // The same path is stroked twice, 46 wide in ink and then 40 in the sleeve colour, leaving a 3
    // pixel outline on both sides. Both calls need identical points.
    s.add(
        "<path d='M%.0f,%.0f Q%.0f,%.0f %.0f,%.0f' stroke='%s' stroke-width='46' fill='none' stroke-linecap='round'/>",
        x, y, x - 10, handY + 30, handX, handY + 16, m("ink"));
    s.add(
        "<path d='M%.0f,%.0f Q%.0f,%.0f %.0f,%.0f' stroke='%s' stroke-width='40' fill='none' stroke-linecap='round'/>",
        x, y, x - 10, handY + 30, handX, handY + 16, sleeve.hex().c_str());
    // The hand is drawn last and overlaps the sleeve's round end, which lies 16 below its centre.
    s.add("<circle cx='%.0f' cy='%.0f' r='20' fill='%s'%s/>", handX, handY, skin.hex().c_str(), ink().c_str());
}
} // namespace illus
