/*
 * Draws one pictogram into an SVG as a group of flat shapes in the mood's colours. The group
 * carries the move and the scale, so the shapes inside use small fixed coordinates around the
 * origin. Within a sign, later shapes cover earlier ones, so the order of the add() calls is part
 * of the drawing. Each case must leave its tags balanced, because the group is closed once after
 * the switch.
 */
#include "tools/illusgen/Emblems.h"

#include <cmath>

#include "tools/illusgen/Curve.h"

namespace illus {

void drawEmblem(Svg& s, const Mood& m, Emblem e, double cx, double cy, double r) {
    // Every sign is drawn in a 40 x 40 box round the origin and scaled into place, so all of
    // them share one stroke weight.
    s.add("<g transform='translate(%.1f %.1f) scale(%.3f)' stroke-linejoin='round' stroke-linecap='round'>", cx, cy,
          r / 20);
    const char* ink = m("ink");
    // There is no default branch: a new Emblem needs a case here, or it yields an empty group.
    switch (e) {
    case Emblem::Clock:
        s.add("<circle r='15' fill='%s' stroke='%s' stroke-width='3'/>", m("ivory"), ink);
        // The hands start at the origin, which is also the circle's centre because cx and cy
        // default to 0; they show three o'clock.
        s.add("<path d='M0,0 V-10 M0,0 H8' stroke='%s' stroke-width='3.5' fill='none'/>", ink);
        break;
    case Emblem::Fountain:
        s.add("<path d='M-16,8 H16 L12,16 H-12 Z' fill='%s' stroke='%s' stroke-width='2.5'/>", m("cream_dark"), ink);
        // SVG fills open curves as if they were closed, so the water jets need fill='none' to
        // remain lines.
        s.add("<path d='M0,8 V-6 M0,-6 C-4,-14 -12,-12 -13,2 M0,-6 C4,-14 12,-12 13,2' stroke='%s' stroke-width='3.5' "
              "fill='none'/>",
              m("sky_deep"));
        break;
    case Emblem::Stall:
        s.add("<path d='M-16,-4 L-12,-14 H12 L16,-4 Z' fill='%s' stroke='%s' stroke-width='2.5'/>", m("coral"), ink);
        s.add("<path d='M-4,-14 L-5,-4 M4,-14 L5,-4' stroke='%s' stroke-width='3'/>", m("ivory"));
        s.add("<rect x='-13' y='2' width='26' height='12' rx='2' fill='%s' stroke='%s' stroke-width='2.5'/>",
              m("cream_dark"), ink);
        // The goods come last: centred near y 0 with radius 4, they overlap the counter's top edge
        // at y 2 and appear to stand on it.
        s.add("<circle cx='-6' cy='0' r='4' fill='%s'/><circle cx='3' cy='-1' r='4' fill='%s'/>", m("gold"), m("leaf"));
        break;
    case Emblem::Bread:
        s.add("<path d='M-16,8 C-18,-10 18,-10 16,8 Z' fill='%s' stroke='%s' stroke-width='2.5'/>", m("gold_dark"),
              ink);
        // The scores are separate straight strokes that enclose no area, so they need no fill
        // attribute.
        s.add("<path d='M-8,-2 l4,5 M0,-4 l4,5 M8,-2 l3,4' stroke='%s' stroke-width='2.5'/>", m("cream"));
        break;
    case Emblem::Fish:
        s.add("<path d='M-14,0 C-6,-12 8,-10 12,0 C8,10 -6,12 -14,0 Z M12,0 L18,-8 V8 Z' fill='%s' stroke='%s' "
              "stroke-width='2.5'/>",
              m("sky_deep"), ink);
        s.add("<circle cx='-7' cy='-2' r='2' fill='%s'/>", ink);
        break;
    case Emblem::Wheel:
        s.add("<circle r='15' fill='none' stroke='%s' stroke-width='4'/>", m("coral_dark"));
        for (int i = 0; i < 4; ++i) {
            // Each line is a full diameter, so four of them at 45 degree steps make eight spokes.
            // For i = 1 the line runs from (-10.6, -10.6) to (10.6, 10.6).
            double a = i * M_PI / 4;
            s.add("<path d='M%.1f,%.1f L%.1f,%.1f' stroke='%s' stroke-width='3'/>", -15 * std::cos(a),
                  -15 * std::sin(a), 15 * std::cos(a), 15 * std::sin(a), m("coral_dark"));
        }
        // The hub follows the spokes to hide their crossing.
        s.add("<circle r='4' fill='%s' stroke='%s' stroke-width='2'/>", m("gold"), ink);
        break;
    case Emblem::Apple:
        s.add("<path d='M0,-8 C-10,-16 -18,-6 -14,4 C-11,14 -4,16 0,13 C4,16 11,14 14,4 C18,-6 10,-16 0,-8 Z' "
              "fill='%s' stroke='%s' stroke-width='2.5'/>",
              m("coral"), ink);
        s.add("<path d='M0,-8 C0,-12 1,-15 3,-17' stroke='%s' stroke-width='2.5' fill='none'/>", ink);
        // The leaf overlaps the stem and is drawn after it.
        s.add("<path d='M2,-12 C6,-18 12,-17 13,-14 C9,-11 5,-11 2,-12 Z' fill='%s' stroke='%s' stroke-width='1.5'/>",
              m("leaf"), ink);
        break;
    case Emblem::Blossom:
        for (int i = 0; i < 5; ++i) {
            // Petals sit 72 degrees apart, starting at the top with (0, -8). Their centres are
            // about 9.4 apart with radius 7, so neighbours overlap.
            double a = i * 2 * M_PI / 5 - M_PI / 2;
            s.add("<circle cx='%.1f' cy='%.1f' r='7' fill='%s' stroke='%s' stroke-width='2'/>", 8 * std::cos(a),
                  8 * std::sin(a), m("plum"), ink);
        }
        // Covers the petal outlines that run together in the middle.
        s.add("<circle r='5' fill='%s' stroke='%s' stroke-width='2'/>", m("gold"), ink);
        break;
    case Emblem::Bell:
        s.add("<path d='M-13,8 C-12,-4 -10,-13 0,-13 C10,-13 12,-4 13,8 Z' fill='%s' stroke='%s' stroke-width='2.5'/>",
              m("gold"), ink);
        // The clapper's top at y 9.5 just meets the lower edge of the rim stroke at 9.75, so the
        // two look joined.
        s.add("<path d='M-16,8 H16' stroke='%s' stroke-width='3.5'/><circle cy='13' r='3.5' fill='%s'/>", ink, ink);
        break;
    case Emblem::Book:
        s.add("<path d='M0,-10 C-6,-14 -12,-14 -17,-11 V12 C-12,9 -6,9 0,13 C6,9 12,9 17,12 V-11 C12,-14 6,-14 0,-10 "
              "Z' fill='%s' stroke='%s' stroke-width='2.5'/>",
              m("ivory"), ink);
        s.add("<path d='M0,-10 V13' stroke='%s' stroke-width='2.5'/>", ink);
        // The text lines mirror each other across the spine at x 0; moving one side means moving
        // the other.
        s.add("<path d='M-12,-4 H-5 M-12,2 H-5 M5,-4 H12 M5,2 H12' stroke='%s' stroke-width='2'/>", m("sky_deep"));
        break;
    case Emblem::Heron:
        s.add("<path d='M-10,8 C-14,0 -4,-6 4,-2 C6,-10 4,-16 8,-17 L16,-15 L9,-13 C8,-8 10,-2 8,4 C4,10 -6,12 -10,8 "
              "Z' fill='%s' stroke='%s' stroke-width='2.5'/>",
              m("dusk_grey"), ink);
        // The legs begin inside the body's lower edge, so no gap shows where they join.
        s.add("<path d='M-2,10 V18 M3,9 V18' stroke='%s' stroke-width='2.5'/>", ink);
        break;
    case Emblem::Sail:
        // The left sail has no closing Z: it is still filled, but its edge beside the mast gets no
        // outline.
        s.add("<path d='M0,-17 V6 M0,-15 L13,4 H0 Z M-2,-12 L-12,4 H-2' fill='%s' stroke='%s' stroke-width='2.5'/>",
              m("ivory"), ink);
        s.add("<path d='M-16,8 H16 L11,15 H-11 Z' fill='%s' stroke='%s' stroke-width='2.5'/>", m("coral"), ink);
        break;
    case Emblem::Path:
        s.add("<path d='M-18,14 L-6,-10 L0,-2 L6,-14 L18,14 Z' fill='%s' stroke='%s' stroke-width='2.5'/>", m("leaf"),
              ink);
        s.add("<path d='M-4,14 C0,8 -2,4 3,-2' stroke='%s' stroke-width='3' fill='none'/>", m("cream"));
        break;
    case Emblem::Telescope:
        s.add("<path d='M-14,4 L10,-12 L14,-6 L-10,10 Z' fill='%s' stroke='%s' stroke-width='2.5'/>", m("teal"), ink);
        s.add("<path d='M-1,3 L-8,16 M-1,3 L6,16' stroke='%s' stroke-width='2.5'/>", ink);
        // star() supplies path data in the same box units, since it lands inside the scaled group.
        // Centred at y -15 with radius 5, its upper tip just touches the box edge at -20.
        s.add("<path d='%s' fill='%s'/>", star(12, -15, 5, 2, 4, 0).c_str(), m("gold"));
        break;
    case Emblem::Drop:
        s.add("<path d='M0,-16 C6,-6 13,0 13,6 C13,13 7,17 0,17 C-7,17 -13,13 -13,6 C-13,0 -6,-6 0,-16 Z' fill='%s' "
              "stroke='%s' stroke-width='2.5'/>",
              m("sky"), ink);
        s.add("<path d='M-6,6 C-6,10 -3,12 0,12' stroke='%s' stroke-width='2.5' fill='none'/>", m("ivory"));
        break;
    case Emblem::Leaf:
        s.add("<path d='M-14,14 C-16,-6 0,-16 16,-16 C16,2 6,16 -14,14 Z' fill='%s' stroke='%s' stroke-width='2.5'/>",
              m("leaf"), ink);
        s.add("<path d='M-14,14 C-4,4 4,-4 10,-10' stroke='%s' stroke-width='2.5' fill='none'/>", m("leaf_dark"));
        break;
    case Emblem::Magnifier:
        // fill-opacity thins the lens alone and lets the background through; the rim keeps full
        // strength.
        s.add("<circle cx='-4' cy='-4' r='10' fill='%s' fill-opacity='0.6' stroke='%s' stroke-width='3.5'/>", m("sky"),
              ink);
        s.add("<path d='M4,4 L15,15' stroke='%s' stroke-width='6'/>", m("ink_soft"));
        break;
    case Emblem::Bulb:
        s.add(
            "<path d='M-6,8 C-6,2 -12,-1 -12,-7 C-12,-14 -6,-17 0,-17 C6,-17 12,-14 12,-7 C12,-1 6,2 6,8 Z' fill='%s' "
            "stroke='%s' stroke-width='2.5'/>",
            m("gold"), ink);
        s.add("<path d='M-5,12 H5 M-4,16 H4' stroke='%s' stroke-width='3'/>", ink);
        break;
    case Emblem::Key:
        s.add("<circle cx='-8' cy='-6' r='8' fill='none' stroke='%s' stroke-width='4'/>", m("gold_dark"));
        // The shaft starts about 8.5 from the ring's centre, inside the ring's stroke, which spans
        // 6 to 10.
        s.add("<path d='M-2,0 L14,14 M8,9 L12,5 M11,12 L15,8' stroke='%s' stroke-width='4'/>", m("gold_dark"));
        break;
    case Emblem::Stopwatch:
        s.add("<circle cy='3' r='14' fill='%s' stroke='%s' stroke-width='2.5'/>", m("ivory"), ink);
        // The dial is centred at y 3, so the hand starts there, and the stem ends at y -11 where
        // the dial's top lies.
        s.add("<path d='M-4,-15 H4 M0,-15 V-11 M0,3 L6,-4' stroke='%s' stroke-width='3'/>", ink);
        break;
    case Emblem::Bolt:
        s.add("<path d='M4,-17 L-10,3 H-1 L-5,17 L10,-4 H1 Z' fill='%s' stroke='%s' stroke-width='2.5'/>", m("gold"),
              ink);
        break;
    case Emblem::Eye:
        s.add("<path d='M-17,0 C-8,-12 8,-12 17,0 C8,12 -8,12 -17,0 Z' fill='%s' stroke='%s' stroke-width='2.5'/>",
              m("ivory"), ink);
        // The glint must follow the iris, which would otherwise cover it.
        s.add("<circle r='6' fill='%s'/><circle cx='2' cy='-2' r='2' fill='%s'/>", m("teal"), m("ivory"));
        break;
    case Emblem::Trophy:
        s.add(
            "<path d='M-11,-15 H11 V-5 C11,4 5,7 0,7 C-5,7 -11,4 -11,-5 Z' fill='%s' stroke='%s' stroke-width='2.5'/>",
            m("gold"), ink);
        s.add("<path d='M-11,-11 C-18,-11 -18,-1 -10,0 M11,-11 C18,-11 18,-1 10,0' stroke='%s' stroke-width='2.5' "
              "fill='none'/>",
              ink);
        // Stem and foot share one path. The stem is a bare line and gets its look from the stroke
        // alone.
        s.add("<path d='M0,7 V12 M-8,16 H8 V12 H-8 Z' fill='%s' stroke='%s' stroke-width='2.5'/>", m("gold_dark"), ink);
        break;
    }
    s.add("</g>");
}

} // namespace illus
