/*
 * Draws small icons as SVG pictures, two looks of each, plus the background and the frame of a
 * play field, and saves them below an art directory. Each icon function works with fixed
 * coordinates for a box whose size stands beside it in one table. The writer at the end walks that
 * table, gives each look a new Svg and Pen and calls the function through its pointer. Calls paint
 * in order, so later shapes cover earlier ones, and many joints and line ends rely on that.
 */
#include "tools/illusgen/Objects.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "tools/illusgen/Curve.h"
#include "tools/illusgen/Pen.h"

namespace illus {

namespace {

// The format attribute lets the compiler check the arguments against the format string. It sits on
// a separate declaration because GCC rejects attributes written after the parameter list of a
// definition.
std::string F(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string F(const char* fmt, ...) {
    // vsnprintf cuts anything past 1023 characters without raising an error, so keep each call
    // short. Outlines that grow in a loop append one small result per step and never come near the
    // limit.
    char buf[1024];
    va_list a;
    va_start(a, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, a);
    va_end(a);
    return buf;
}

// Each object is drawn twice: `two` picks the second look (another colour and a changed
// detail, so the pair is told apart at icon size and not by hue alone).

void accordion(Pen& p, bool two) {
    Colour body = two ? p.c("teal") : p.c("coral");
    p.rect(6, 16, 22, 60, 4, body);
    p.rect(82, 16, 22, 60, 4, body);
    std::string d = "M28,20";
    // Top edge of the bellows, left to right. Even steps go up and then down, odd steps the other
    // way round: step 0 adds 31,12 and 34,20, step 1 adds 37,20 and 40,12. Step 8 ends at 82,20,
    // where the right-hand end block begins.
    for (int i = 0; i < 9; ++i) d += F(" L%d,%d L%d,%d", 31 + i * 6, i % 2 ? 20 : 12, 34 + i * 6, i % 2 ? 12 : 20);
    d += " L82,20 V72";
    // The bottom edge runs back from right to left so that the whole bellows is one closed
    // outline. It uses the same x values, mirrored about y 46: where the top is at 12 the bottom
    // is at 80, and 20 pairs with 72.
    for (int i = 8; i >= 0; --i) d += F(" L%d,%d L%d,%d", 34 + i * 6, i % 2 ? 80 : 72, 31 + i * 6, i % 2 ? 72 : 80);
    d += " L28,72 Z";
    p.shape(d, two ? p.c("ivory") : p.c("cream"));
    for (int i = 0; i < 4; ++i) p.circle(17, 26 + i * 13, 3.5, p.c("ivory"), 1.5);
    if (two)
        for (int i = 0; i < 5; ++i) p.rect(86, 22 + i * 10, 14, 6, 2, p.c("ivory"), 1.2);
    else
        for (int i = 0; i < 3; ++i) p.circle(93, 30 + i * 16, 4, p.c("gold"), 1.5);
}

void apple(Pen& p, bool two) {
    Colour skin = two ? p.c("leaf") : p.c("coral");
    std::string d = "M45,24 C30,10 8,18 10,44 C12,70 30,86 45,80 C60,86 78,70 80,44 C82,18 60,10 45,24 Z";
    // The same outline with a bite: between 78,58 and 72,36 the right side curves inward to about
    // x 67 instead of bulging out to 80.
    if (two)
        d = "M45,24 C30,10 8,18 10,44 C12,70 30,86 45,80 C60,86 74,74 78,58 C66,60 62,44 72,36 C66,18 56,16 45,24 Z";
    p.shape(d, skin);
    p.stroke("M45,24 C45,16 47,10 52,6", p.c("ink_soft"), 3.5);
    if (!two) p.shape("M50,14 C58,4 72,6 74,12 C66,18 56,18 50,14 Z", p.c("leaf"), 1.8);
    p.shine(62, 34, 7, 10);
}

void archive(Pen& p, bool two) {
    if (two) {
        p.rect(16, 8, 68, 84, 5, p.c("teal"));
        // Three drawers at y 14, 40 and 66. Each is 22 high in a step of 26, which leaves gaps of
        // 4, and the last ends at 88, inside the cabinet's lower edge at 92.
        for (int i = 0; i < 3; ++i) {
            p.rect(22, 14 + i * 26, 56, 22, 3, p.c("teal").lighter(0.15), 1.8);
            p.rect(42, 22 + i * 26, 16, 5, 2, p.silver(), 1.2);
        }
    } else {
        p.shape("M10,34 L20,20 H80 L90,34 Z", p.c("cream_dark"));
        p.rect(10, 34, 80, 54, 3, p.c("cream_dark").mix(p.c("gold_dark"), 0.25));
        p.rect(36, 46, 28, 16, 2, p.c("ivory"), 1.8);
        p.stroke("M40,54 H60", p.c("ink_soft"), 2);
    }
}

void bag(Pen& p, bool two) {
    if (two) {
        // The handle goes first in both looks. Its ends at y 40 here, and 38 in the other look,
        // lie below the top of the bag, so the body painted next hides them.
        p.stroke("M32,40 C32,10 68,10 68,40", p.c("plum").darker(0.2), 5);
        p.shape("M16,36 H84 L78,90 H22 Z", p.c("plum"));
        p.flat("M30,52 H70", p.c("ivory"), 0);
        p.rect(38, 54, 24, 14, 3, p.c("gold"), 1.5);
    } else {
        p.stroke("M28,38 C28,14 72,14 72,38", p.c("ink_soft"), 4);
        p.rect(12, 34, 76, 56, 10, p.c("coral"));
        p.shape("M12,44 C12,36 18,34 24,34 H76 C82,34 88,36 88,44 L50,64 Z", p.c("coral_dark"));
        p.circle(50, 62, 5, p.c("gold"), 1.5);
    }
}

void ball(Pen& p, bool two) {
    if (two) {
        p.circle(45, 45, 38, p.c("ivory"));
        p.shape(F("%s", star(45, 45, 12, 12, 5).c_str()), p.c("ink"), 1);
        for (int i = 0; i < 5; ++i) {
            // Starts at minus a quarter turn because y grows downward, which puts the first
            // direction straight up; the others follow every 72 degrees. For i 0 the seam runs
            // from 45,33 to 45,15 and the spot is centred at 45,12, so with its radius of 5 it
            // just touches the ball's edge at y 7.
            double a = -M_PI / 2 + i * 2 * M_PI / 5;
            p.stroke(F("M%.1f,%.1f L%.1f,%.1f", 45 + 12 * std::cos(a), 45 + 12 * std::sin(a), 45 + 30 * std::cos(a),
                       45 + 30 * std::sin(a)),
                     p.c("ink"), 2);
            p.circle(45 + 33 * std::cos(a), 45 + 33 * std::sin(a), 5, p.c("ink"), 0);
        }
    } else {
        const char* cols[] = {"coral", "gold", "sky", "ivory", "leaf", "ivory"};
        for (int i = 0; i < 6; ++i) {
            // Each wedge spans 60 degrees and starts at the angle where the one before ended, so
            // the six close the circle without gaps. The first goes from 83,45 to about 64,77.9.
            // The arc flags 0 and 1 choose the short way round, in the direction of growing
            // angles.
            double a0 = i * M_PI / 3, a1 = (i + 1) * M_PI / 3;
            p.shape(F("M45,45 L%.1f,%.1f A38,38 0 0 1 %.1f,%.1f Z", 45 + 38 * std::cos(a0), 45 + 38 * std::sin(a0),
                      45 + 38 * std::cos(a1), 45 + 38 * std::sin(a1)),
                    p.c(cols[i]), 1.5);
        }
        p.circle(45, 45, 7, p.c("ivory"), 1.5);
        // The ring has no fill, so the wedges stay visible, and it comes after them to lay one
        // even edge over their thinner outlines.
        p.raw("<circle cx='45' cy='45' r='38' fill='none' stroke='" + p.c("ink").hex() + "' stroke-width='2.5'/>");
    }
    p.shine(58, 30, 8, 6);
}

void banjo(Pen& p, bool two) {
    Colour rim = two ? p.c("teal") : p.wood();
    if (two) p.stroke("M14,76 C2,50 10,20 34,12", p.c("coral"), 5); // the strap
    p.rect(34, 6, 12, 62, 3, rim.darker(0.1));
    // The remainder picks the side and the integer quotient the row, which gives pegs at 30,12 and
    // 50,12, then 30,22 and 50,22.
    for (int i = 0; i < 4; ++i) p.circle(i % 2 ? 50 : 30, 12 + (i / 2) * 10, 3, p.silver(), 1.2);
    p.circle(40, 86, 28, rim);
    p.circle(40, 86, 22, two ? p.c("cream_dark") : p.c("ivory"), 1.8);
    // The strings come after both neck and head so that they cross the two without a break. They
    // end at y 104, inside the lower edge of the inner head at 108.
    p.stroke("M37,20 V104 M40,20 V104 M43,20 V104", p.c("ink_soft"), 1);
    p.rect(33, 92, 14, 5, 1, p.c("ink_soft"), 0);
}

void baseball(Pen& p, bool two) {
    if (two) p.shape("M14,40 C8,20 28,6 48,10 C70,14 82,30 80,52 C78,72 60,84 40,82 C26,80 16,70 14,40 Z", p.wood());
    // Centre and radius are chosen once and the seams and the shine are derived from them, so the
    // small ball in the glove and the large one alone share the code below.
    double r = two ? 24 : 36;
    double cx = two ? 50 : 45, cy = two ? 50 : 45;
    p.circle(cx, cy, r, p.c("ivory"));
    // The seam ends lie 0.7 of the radius from the centre both ways, which is 0.99 of the radius
    // along the diagonal, just inside the edge. For radius 36 they are at 19.8,19.8 and 19.8,70.2,
    // and the control points at x 37.8 bend the seam toward the middle. The second stroke mirrors
    // this one.
    p.stroke(F("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f", cx - r * 0.7, cy - r * 0.7, cx - r * 0.2, cy - r * 0.2,
               cx - r * 0.2, cy + r * 0.2, cx - r * 0.7, cy + r * 0.7),
             p.c("coral"), 2.5);
    p.stroke(F("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f", cx + r * 0.7, cy - r * 0.7, cx + r * 0.2, cy - r * 0.2,
               cx + r * 0.2, cy + r * 0.2, cx + r * 0.7, cy + r * 0.7),
             p.c("coral"), 2.5);
    p.shine(cx + r * 0.35, cy - r * 0.4, r * 0.2, r * 0.15);
}

void bear(Pen& p, bool two) {
    Colour fur = two ? p.c("cream_dark") : p.wood().lighter(0.15);
    p.circle(24, 20, 11, fur);
    p.circle(66, 20, 11, fur);
    p.ellipse(45, 72, 28, 24, fur);
    // Painted after the ears and the body, the head covers the inner parts of the ears and the top
    // of the body, which overlaps it between y 48 and 62.
    p.circle(45, 38, 24, fur);
    p.ellipse(45, 46, 10, 8, fur.lighter(0.35), 1.5);
    p.circle(45, 42, 3.5, p.c("ink"), 0);
    p.circle(37, 33, 3, p.c("ink"), 0);
    p.circle(53, 33, 3, p.c("ink"), 0);
    p.ellipse(45, 76, 14, 12, fur.lighter(0.3), 1.5);
    if (two) {
        p.shape("M45,62 L32,54 V70 Z M45,62 L58,54 V70 Z", p.c("sky_deep"), 1.8);
        p.circle(45, 62, 4, p.c("sky_deep"), 1.5);
    }
}

void birthday(Pen& p, bool two) {
    Colour cake = two ? p.chocolate() : p.pink();
    p.ellipse(45, 90, 40, 6, p.silver(), 1.8);
    p.rect(10, 50, 70, 38, 6, cake);
    p.stroke("M12,62 C20,70 26,56 34,64 C42,72 48,56 56,64 C64,72 70,56 78,62", two ? p.c("cream") : p.c("ivory"), 4);
    if (two) {
        p.rect(40, 18, 10, 32, 3, p.c("sky"), 1.8);
        p.shape("M45,4 C51,10 50,16 45,16 C40,16 39,10 45,4 Z", p.c("gold"), 1.5);
    } else {
        for (int i = 0; i < 3; ++i) {
            // The candles stand at x 24, 45 and 66, evenly around the cake's middle at 45. They
            // end at y 50, exactly where the cake begins, so both heights have to change together.
            double x = 24 + i * 21;
            p.rect(x - 3.5, 28, 7, 22, 2, i == 1 ? p.c("sky") : p.c("jade"), 1.5);
            // The flame is built outward from the candle's x, so it stays centred when the spacing
            // changes. It reaches from y 14 to 24, leaving a gap of 4 above the candle's top.
            p.shape(
                F("M%.1f,14 C%.1f,19 %.1f,24 %.1f,24 C%.1f,24 %.1f,19 %.1f,14 Z", x, x + 5, x + 4, x, x - 4, x - 5, x),
                p.c("gold"), 1.2);
        }
    }
}

void biscuit(Pen& p, bool two) {
    if (two) {
        p.rect(10, 10, 70, 70, 6, p.c("gold").mix(p.c("cream_dark"), 0.5));
        // A three by three grid of holes: the remainder gives the column and the quotient the row.
        // For i 5 that is column 2, row 1, at 66,45. The middle hole falls on the biscuit's centre
        // at 45,45.
        for (int i = 0; i < 9; ++i)
            p.circle(24 + (i % 3) * 21, 24 + (i / 3) * 21, 2.5, p.c("gold_dark").darker(0.2), 0);
        p.raw("<rect x='16' y='16' width='58' height='58' rx='4' fill='none' stroke='" + p.c("gold_dark").hex() +
              "' stroke-width='1.5' stroke-dasharray='4 4'/>");
    } else {
        p.shape(blob(45, 45, 37, 36, 9, 3), p.c("gold").mix(p.c("cream_dark"), 0.35));
        // Hand-placed positions look uneven, yet each run gives the same picture.
        const double chips[][2] = {{30, 32}, {52, 26}, {60, 48}, {38, 56}, {54, 66}, {26, 50}};
        for (auto& c : chips) p.ellipse(c[0], c[1], 5, 4, p.chocolate(), 0);
    }
}

void bow(Pen& p, bool two) {
    Colour c = two ? p.c("sky") : p.c("coral");
    p.shape("M50,38 C34,14 10,16 8,30 C6,46 30,50 50,42 Z", c);
    p.shape("M50,38 C66,14 90,16 92,30 C94,46 70,50 50,42 Z", c);
    p.shape("M46,42 L30,72 L38,70 L42,78 L50,46 Z M54,42 L70,72 L62,70 L58,78 L50,46 Z", c.darker(0.12));
    // The knot comes after loops and tails because all of them meet near 50,42, and its square
    // from 43,33 to 57,47 hides the joint.
    p.rect(43, 33, 14, 14, 4, c.darker(0.05));
    // The first three dots lie on the left loop at x 18, 27 and 36, the other three on the right
    // at 64, 73 and 82, which mirrors them about 50. Heights alternate over the whole run, giving
    // 30, 36, 30 on the left and 36, 30, 36 on the right.
    if (two)
        for (int i = 0; i < 6; ++i)
            p.circle(i < 3 ? 18 + i * 9 : 64 + (i - 3) * 9, 30 + (i % 2) * 6, 2.5, p.c("ivory"), 0);
}

void bowling(Pen& p, bool two) {
    if (two) {
        p.circle(45, 60, 36, p.c("teal_deep"));
        p.circle(34, 46, 5, p.c("ink"), 0);
        p.circle(48, 40, 5, p.c("ink"), 0);
        p.circle(44, 56, 5, p.c("ink"), 0);
        p.shine(62, 44, 9, 7, 0.4);
    } else {
        p.shape(
            "M45,6 C56,6 58,20 54,32 C52,40 66,60 64,80 C62,96 54,102 45,102 C36,102 28,96 26,80 C24,60 38,40 36,32 "
            "C32,20 34,6 45,6 Z",
            p.c("ivory"));
        p.flat("M37,34 H53 L54,39 H36 Z M35,42 H55 L56,47 H34 Z", p.c("coral"));
        p.shine(51, 18, 3, 6);
    }
}

void camera(Pen& p, bool two) {
    Colour body = two ? p.c("coral") : p.c("ink_soft");
    p.rect(20, 12, 24, 12, 3, two ? p.c("cream") : p.silver());
    p.rect(6, 20, 98, 56, 8, body);
    // The band has to come before the lens, whose rings then cover its middle.
    if (two) p.rect(6, 34, 98, 26, 0, p.c("cream"), 1.5);
    p.circle(55, 48, 21, p.silver());
    p.circle(55, 48, 14, p.c("ink"));
    p.circle(55, 48, 7, p.c("sky_deep"), 0);
    p.shine(60, 43, 4, 3, 0.8);
    p.rect(82, 26, 14, 8, 2, p.c("gold"), 1.5);
}

void car(Pen& p, bool two) {
    Colour paint = two ? p.c("teal") : p.c("coral");
    if (two) p.rect(36, 6, 40, 6, 2, p.c("ink_soft"), 1.5);
    p.shape("M8,50 C8,40 14,36 24,34 L36,16 H78 L92,34 C104,36 112,40 112,50 V56 H8 Z", paint);
    // Both windows are subpaths of one shape. The strip from x 56 to 60 is left out of them, and
    // there the body paint shows through as the door post.
    p.shape("M40,20 H56 V34 H32 Z M60,20 H76 L86,34 H60 Z", p.c("sky").lighter(0.3), 1.8);
    // The wheels are painted after the body so that they cut into its lower edge at y 56. They
    // reach down to 69 in a picture 76 high.
    p.circle(30, 58, 11, p.c("ink"));
    p.circle(30, 58, 5, p.silver(), 0);
    p.circle(90, 58, 11, p.c("ink"));
    p.circle(90, 58, 5, p.silver(), 0);
    p.rect(104, 40, 6, 6, 2, p.c("gold"), 1);
}

// The table lists this one as "case", a C++ keyword that cannot serve as a function name.
void suitcase(Pen& p, bool two) {
    Colour c = two ? p.c("sky") : p.wood().lighter(0.1);
    p.stroke("M40,20 V10 H70 V20", p.c("ink_soft"), 5);
    p.rect(8, 20, 94, 62, 8, c);
    if (two) {
        p.circle(30, 42, 9, p.c("gold"), 1.5);
        p.rect(60, 52, 22, 14, 3, p.c("coral"), 1.5);
        p.shape(star(76, 34, 7, 3, 5), p.c("ivory"), 1.2);
    } else {
        p.rect(26, 20, 8, 62, 1, p.wood().darker(0.25), 1.5);
        p.rect(76, 20, 8, 62, 1, p.wood().darker(0.25), 1.5);
        p.rect(26, 46, 8, 8, 1, p.c("gold"), 1.2);
        p.rect(76, 46, 8, 8, 1, p.c("gold"), 1.2);
    }
}

void chess(Pen& p, bool two) {
    Colour c = two ? p.c("ink_soft") : p.c("ivory");
    p.rect(10, 94, 50, 10, 3, c);
    // Foot and skirt are shared by both pieces and end at y 70, where either upper part has to
    // join.
    p.shape("M16,94 C18,80 24,74 28,70 H42 C46,74 52,80 54,94 Z", c);
    if (two) { // the king
        p.shape("M24,70 C20,52 22,40 35,34 C48,40 50,52 46,70 Z", c);
        // Upright and bar are both centred on x 35, the axis of the whole piece: 31 plus half of
        // 8, and 25 plus half of 20.
        p.rect(31, 10, 8, 24, 1, c, 2);
        p.rect(25, 16, 20, 7, 1, c, 2);
    } else { // the pawn
        p.rect(24, 62, 22, 8, 3, c);
        p.shape("M28,62 C30,54 30,50 28,46 H42 C40,50 40,54 42,62 Z", c);
        // The head reaches down to y 48 and so covers the top edge of the neck at 46.
        p.circle(35, 34, 14, c);
    }
}

void clarinet(Pen& p, bool two) {
    Colour c = two ? p.wood() : p.c("ink");
    p.shape("M22,6 H38 L36,20 H24 Z", p.c("ink_soft"));
    p.rect(23, 20, 14, 74, 3, c);
    p.shape("M23,92 H37 L50,112 H10 Z", c);
    for (int i = 0; i < 5; ++i) p.circle(30, 30 + i * 12, 3, two ? p.c("gold") : p.silver(), 1.2);
    p.stroke("M26,28 V84", (two ? p.c("gold") : p.silver()), 1.5);
}

void cocktail(Pen& p, bool two) {
    if (two) {
        p.shape("M22,30 H58 L54,102 H26 Z", p.c("ivory").mix(p.c("sky"), 0.2));
        p.shape("M24,46 H56 L54,100 H26 Z", p.orange(), 1.5);
        p.stroke("M46,8 L50,46", p.c("coral"), 3);
        p.shape("M30,20 C34,4 62,4 66,20 Z", p.c("jade"), 2);
        p.circle(34, 40, 7, p.c("coral_dark"), 1.5);
    } else {
        p.shape("M8,18 H72 L40,56 Z", p.c("ivory").mix(p.c("sky"), 0.25));
        // The drink follows the slope of the glass a little further in. At its surface, y 26, the
        // glass wall is at about x 14.7 and the drink begins at 16.
        p.shape("M16,26 H64 L40,54 Z", p.c("jade_light"), 1.5);
        p.stroke("M40,56 V96 M24,100 H56", p.c("ink"), 3);
        p.stroke("M44,6 L30,40", p.c("ink_soft"), 2);
        p.circle(34, 30, 6, p.c("leaf"), 1.5);
    }
}

void coffee(Pen& p, bool two) {
    if (two) {
        p.shape("M22,26 H68 L62,86 H28 Z", p.c("teal"));
        p.rect(18, 16, 54, 12, 4, p.c("ivory"));
        p.rect(25, 44, 40, 18, 2, p.c("cream"), 1.5);
        p.stroke("M40,8 C36,4 48,2 44,8", p.silver(), 2);
    } else {
        p.ellipse(45, 76, 40, 9, p.c("ivory"));
        p.shape("M14,30 H70 C70,56 62,72 42,72 C22,72 14,56 14,30 Z", p.c("cream"));
        p.stroke("M70,38 C86,38 86,58 66,58", p.c("ink"), 4);
        // The ellipse spans x 14 to 70, exactly the mouth of the cup, so the coffee fills it from
        // rim to rim. A change to the cup's width needs the same change here.
        p.ellipse(42, 30, 28, 6, p.chocolate(), 2);
        p.stroke("M32,20 C28,14 36,10 32,4 M46,20 C42,14 50,10 46,4", p.c("dusk_grey"), 2.5);
    }
}

void coffeepot(Pen& p, bool two) {
    if (two) {
        p.shape("M24,30 C18,50 16,80 26,90 H74 C84,80 82,50 76,30 Z", p.c("coral"));
        p.rect(30, 20, 40, 12, 4, p.c("coral_dark"));
        p.circle(50, 14, 5, p.c("ink_soft"), 1.8);
        p.stroke("M76,40 C96,40 96,74 78,74", p.c("ink"), 5);
        p.stroke("M24,50 L8,34", p.c("coral"), 7);
        p.circle(50, 60, 10, p.c("ivory"), 1.5);
    } else {
        // The two halves of the pot meet at y 54. The dark band from 50 to 56, painted last,
        // covers that seam.
        p.shape("M30,54 L24,92 H76 L70,54 Z", p.silver());
        p.shape("M32,54 L26,14 H74 L68,54 Z", p.silver().lighter(0.1));
        p.shape("M26,14 L14,24 L30,30 Z", p.silver(), 2);
        p.stroke("M74,20 C94,24 90,50 70,50", p.c("ink"), 6);
        p.rect(44, 4, 12, 10, 3, p.c("ink"), 1.5);
        p.rect(28, 50, 44, 6, 2, p.c("ink_soft"), 1.5);
    }
}

void cord(Pen& p, bool two) {
    Colour c = two ? p.c("gold") : p.c("ink_soft");
    // The cable pieces are painted before the plug at their end, so the plug hides the cable
    // running under it to 90,70. The prongs then start at the plug's right edge, x 90.
    p.stroke("M20,60 C10,40 30,22 50,30 C70,38 76,60 60,70 C44,80 28,66 38,52 C46,40 64,48 60,58", c, 6);
    p.stroke("M60,70 C72,80 84,80 90,70", c, 6);
    p.rect(70, 62, 20, 16, 3, two ? p.c("ivory") : p.c("ink"));
    p.stroke("M90,66 H98 M90,74 H98", p.silver(), 3);
    p.stroke("M20,60 L14,80", c, 6);
    p.rect(6, 80, 16, 12, 3, two ? p.c("coral") : p.c("ink"));
}

void cpu(Pen& p, bool two) {
    Colour pins = two ? p.c("gold") : p.silver();
    for (int i = 0; i < 6; ++i) {
        double t = 24 + i * 10.5;
        // One position serves all four sides: t is used as x for the top and bottom pins and as y
        // for the left and right ones. It runs from 24 to 76.5. The inner ends at 20 and 80 lie 2
        // units under the body, which is painted next, so no gap can open.
        p.stroke(F("M%.1f,8 V20 M%.1f,80 V92 M8,%.1f H20 M80,%.1f H92", t, t, t, t), pins, 3.5);
    }
    p.rect(18, 18, 64, 64, 5, two ? p.c("ink") : p.c("leaf_dark"));
    p.rect(32, 32, 36, 36, 3, two ? p.silver() : p.c("ink_soft"), 1.8);
    p.circle(26, 26, 2.5, p.c("ivory"), 0);
}

void crown(Pen& p, bool two) {
    Colour metal = two ? p.silver() : p.c("gold");
    // Counts the notches between the tips, so there is one tip more: four for the second look and
    // six for the first.
    int n = two ? 3 : 5;
    std::string d = "M8,70 L8,22";
    for (int i = 0; i < n; ++i) {
        // Each step drops to a notch halfway and climbs to the next tip. With three notches the
        // first step goes from x 8 through 22 to 36. The factor is written 84.0 to force floating
        // point; in whole numbers a fifth of 84 would become 16 instead of 16.8, and the tips
        // would drift from their places.
        double x0 = 8 + 84.0 * i / n, x1 = 8 + 84.0 * (i + 1) / n;
        d += F(" L%.1f,%d L%.1f,22", (x0 + x1) / 2, 46, x1);
    }
    d += " L92,70 Z";
    p.shape(d, metal);
    p.rect(6, 62, 88, 12, 3, metal.darker(0.1));
    // Runs up to and including n, since both outer tips need a ball as well.
    for (int i = 0; i <= n; ++i) p.circle(8 + 84.0 * i / n, 20, 5, metal.lighter(0.2), 1.8);
    Colour gem = two ? p.c("sky_deep") : p.c("coral");
    for (int i = 0; i < 3; ++i) p.circle(28 + i * 22, 68, 4, gem, 1.5);
}

void darts(Pen& p, bool two) {
    Colour a = two ? p.c("teal") : p.c("coral"), b = two ? p.c("ivory") : p.c("ink");
    p.circle(46, 54, 40, p.c("ink"));
    // Radii 34, 26, 18 and 10, painted from large to small. Each disc covers the middle of the one
    // before and leaves a ring 8 wide; in the opposite order only the largest would be seen.
    for (int i = 0; i < 4; ++i) p.circle(46, 54, 34 - i * 8, i % 2 ? b : a, 1.2);
    p.circle(46, 54, 4, p.c("gold"), 1);
    if (two) {
        p.stroke("M46,54 L80,20", p.c("ink_soft"), 3);
        p.shape("M80,20 L92,14 L86,26 Z M76,16 L84,8 L84,24 Z", p.c("coral"), 1.5);
    }
}

void dino(Pen& p, bool two) {
    Colour c = two ? p.c("plum") : p.c("leaf");
    // The back plates come first so that the body covers their lower edges. Each is 12 wide in a
    // step of 9, so neighbours overlap by 3, and the middle one sits 3 higher. The lowercase path
    // commands are relative, so only the starting point changes.
    if (two)
        for (int i = 0; i < 5; ++i)
            p.shape(F("M%d,%d l6,-12 l6,12 Z", 34 + i * 9, 34 - (i == 2 ? 3 : 0)), p.c("gold"), 1.5);
    p.shape("M8,70 C20,70 26,50 36,40 C50,28 70,34 76,48 C80,40 80,24 86,16 C94,12 104,16 102,24 C100,30 94,30 92,34 "
            "C90,50 88,64 78,72 L80,86 H70 L68,76 H44 L42,86 H32 L32,74 C24,76 14,76 8,70 Z",
            c);
    p.circle(95, 22, 2.5, p.c("ink"), 0);
    p.shine(60, 42, 10, 4, 0.4);
}

void disk(Pen& p, bool two) {
    if (two) {
        p.circle(45, 45, 38, p.silver().lighter(0.2));
        // Half-transparent rings tint the disc without hiding it. Strokes are centred on their
        // radius, so the rings cover 27 to 33 and 19.5 to 24.5 and leave plain silver between
        // them.
        p.raw("<circle cx='45' cy='45' r='30' fill='none' stroke='" + p.c("sky").hex() +
              "' stroke-width='6' opacity='0.5'/><circle cx='45' cy='45' r='22' fill='none' stroke='" +
              p.c("plum").hex() + "' stroke-width='5' opacity='0.35'/>");
        p.circle(45, 45, 10, p.c("ivory"), 2);
        p.circle(45, 45, 4, p.c("cream_dark"), 1.5);
    } else {
        p.shape("M8,8 H72 L82,18 V82 H8 Z", p.c("sky_deep"));
        p.rect(24, 8, 38, 24, 1, p.silver(), 1.8);
        p.rect(48, 12, 8, 16, 1, p.c("ink_soft"), 0);
        p.rect(18, 46, 54, 36, 2, p.c("ivory"), 1.8);
        p.stroke("M24,56 H64 M24,66 H56", p.c("coral"), 2);
    }
}

void drum(Pen& p, bool two) {
    Colour shell = two ? p.c("teal") : p.c("coral");
    p.stroke(two ? "M30,6 L46,34 M76,8 L58,34" : "M20,10 L44,34 M82,14 L60,34", p.wood(), 5);
    p.shape("M12,40 V78 C12,92 88,92 88,78 V40 Z", shell);
    std::string zig = "M12,44";
    // The added half puts each turn in the middle of its sixth of the shell's width: x 18.3, 31,
    // 43.7 and so on, alternately at y 50 and 84. The line begins at 12,44 and ends at 88,44, on
    // the shell's two sides.
    for (int i = 0; i < 6; ++i) zig += F(" L%.1f,%d", 12 + 76.0 * (i + 0.5) / 6, i % 2 ? 84 : 50);
    p.stroke(zig + " L88,44", p.c("gold"), 2.5);
    // The skin is painted last because it has to cover the lower tips of the sticks at y 34 and
    // the straight top edge of the shell.
    p.ellipse(50, 40, 38, 10, p.c("ivory"));
}

void emoji(Pen& p, bool two) {
    p.circle(45, 45, 38, p.c("gold"));
    if (two) {
        // A closed eye: the relative curve returns to its starting height after 12 units, with its
        // control point 6 above, so it arches upward.
        p.stroke("M26,36 q6,-6 12,0", p.c("ink"), 4);
        p.ellipse(60, 35, 4.5, 6, p.c("ink"), 0);
        p.shape("M24,52 C34,70 56,70 66,52 Z", p.c("ink"), 1.5);
        p.shape("M42,62 C42,76 58,76 58,62 Z", p.c("coral"), 1.5);
    } else {
        p.ellipse(32, 35, 4.5, 6, p.c("ink"), 0);
        p.ellipse(58, 35, 4.5, 6, p.c("ink"), 0);
        // The same curve as the open mouth of the other look, here only stroked and not closed or
        // filled.
        p.stroke("M24,52 C34,70 56,70 66,52", p.c("ink"), 4);
        p.circle(22, 52, 5, p.c("coral"), 0);
        p.circle(68, 52, 5, p.c("coral"), 0);
    }
    p.shine(60, 20, 8, 5);
}

void flower(Pen& p, bool two) {
    p.stroke("M40,50 C42,70 38,86 40,104", p.c("leaf_dark"), 4);
    p.shape("M40,80 C50,66 64,68 68,72 C60,82 50,84 40,80 Z", p.c("leaf"), 1.8);
    if (two) {
        for (int i = 0; i < 10; ++i) {
            // Ten petals, 36 degrees apart, with centres 18 from the middle. Neighbouring centres
            // are about 11 apart while a petal is 18 across, so they overlap into a full ring.
            // Their inner ends come within 9 of the middle, and the disc of radius 11 covers them.
            double a = i * M_PI / 5;
            p.ellipse(40 + 18 * std::cos(a), 34 + 18 * std::sin(a), 9, 9, p.c("ivory"), 1.5);
        }
        p.circle(40, 34, 11, p.c("gold"), 1.8);
    } else {
        p.shape("M22,20 C20,44 28,56 40,56 C52,56 60,44 58,20 L50,30 L40,14 L30,30 Z", p.c("coral"));
        p.shine(50, 34, 3, 8, 0.4);
    }
}

void gift(Pen& p, bool two) {
    Colour box = two ? p.c("teal") : p.c("coral"), rib = two ? p.c("ivory") : p.c("gold");
    p.rect(10, 38, 70, 56, 3, box);
    p.rect(6, 28, 78, 14, 3, box.lighter(0.1));
    // The ribbon starts with the lid at y 28 and is 66 long, ending at 94 like the box itself. It
    // follows the lid so that it crosses both parts.
    p.rect(38, 28, 14, 66, 0, rib, 1.8);
    if (two)
        p.shape("M45,28 C30,10 18,18 26,26 Z M45,28 C60,10 72,18 64,26 Z M45,28 C40,14 50,14 45,28 Z", rib, 1.8);
    else
        p.shape("M45,28 C28,4 12,20 32,28 Z M45,28 C62,4 78,20 58,28 Z", rib, 1.8);
}

void glasses(Pen& p, bool two) {
    if (two) {
        p.shape("M6,18 H50 V32 C50,46 38,50 28,50 C14,50 6,42 6,30 Z", p.c("ink"), 2);
        p.shape("M60,18 H104 V30 C104,42 96,50 82,50 C72,50 60,46 60,32 Z", p.c("ink"), 2);
        p.stroke("M50,24 C54,20 56,20 60,24", p.c("coral"), 4);
        p.rect(4, 14, 102, 7, 3, p.c("coral"), 1.5);
        p.shine(40, 30, 5, 4, 0.35);
    } else {
        // Only the fill is made transparent, so whatever lies behind shows through the lenses
        // while the rims stay solid. Both circles take these attributes from the group.
        p.raw("<g fill='" + p.c("sky").lighter(0.4).hex() + "' fill-opacity='0.45' stroke='" + p.c("ink").hex() +
              "' stroke-width='4.5'><circle cx='30' cy='32' r='20'/><circle cx='80' cy='32' r='20'/></g>");
        p.stroke("M50,30 C54,24 56,24 60,30", p.c("ink"), 4);
        p.stroke("M10,28 L4,20 M100,28 L106,20", p.c("ink"), 4);
    }
}

void haircurler(Pen& p, bool two) {
    Colour c = two ? p.c("sky") : p.pink();
    // Draws one curler at any place and length, in the colour chosen above, so the second look can
    // add a shorter one below the first.
    auto curler = [&](double x, double y, double len) {
        p.rect(x, y, len, 26, 12, c);
        // Ridges every 8 units, stopping short of the rounded end. A length of 74 from x 14 gives
        // eight, at 22 to 78; a length of 66 from x 20 gives seven, at 28 to 76.
        for (double t = x + 8; t < x + len - 4; t += 8)
            p.stroke(F("M%.1f,%.1f V%.1f", t, y + 3, y + 23), c.darker(0.25), 2);
        p.rect(x - 4, y + 6, 6, 14, 2, p.c("ivory"), 1.5);
    };
    curler(14, 10, 74);
    if (two) {
        curler(20, 46, 66);
    } else { // a hairpin beside the curler
        p.stroke("M16,56 H84 C92,56 92,68 84,68 H24", p.c("gold_dark"), 4);
        p.circle(16, 56, 4, p.c("coral"), 1.5);
    }
}

void hamburger(Pen& p, bool two) {
    Colour bun = p.c("gold").mix(p.c("coral_dark"), 0.35);
    p.rect(10, 68, 80, 14, 7, bun);
    p.rect(12, 56, 76, 12, 6, p.chocolate());
    // The second look is one patty taller. The extra patty is 12 high, so the leaf and the upper
    // bun below have to sit 12 higher as well: 42 instead of 54, and 38 instead of 50.
    if (two) {
        p.shape("M10,54 H90 L80,62 L70,54 L58,64 L46,54 L34,62 L22,54 Z", p.c("gold"), 1.8);
        p.rect(12, 42, 76, 12, 6, p.chocolate());
    }
    p.shape(two ? "M8,42 C20,34 30,46 40,38 C50,46 60,34 70,40 C80,34 88,40 92,42 V46 H8 Z"
                : "M8,54 C20,46 30,58 40,50 C50,58 60,46 70,52 C80,46 88,52 92,54 V58 H8 Z",
            p.c("leaf"), 1.8);
    double top = two ? 38 : 50;
    // A cubic curve does not reach its control points: with these 44 above the ends, the bun peaks
    // at three quarters of that, 33 above. That is y 17 for the single burger and y 5 for the
    // double, still within the picture.
    p.shape(F("M10,%.1f C10,%.1f 90,%.1f 90,%.1f Z", top, top - 44, top - 44, top), bun);
    // The seeds are measured from the bun's lower edge, so they move with it. They alternate
    // between 20 and 14 above that edge.
    for (int i = 0; i < 5; ++i) p.ellipse(30 + i * 10, top - 20 + (i % 2) * 6, 2.5, 1.5, p.c("ivory"), 0);
}

void hammer(Pen& p, bool two) {
    // The tool is drawn upright and then turned as a whole; in SVG a negative angle turns it
    // counter-clockwise, here around 55,50. The group stays open across both branches.
    p.raw("<g transform='rotate(-35 55 50)'>");
    if (two) { // a wooden mallet with a red grip
        p.rect(50, 40, 12, 56, 4, p.c("coral"));
        p.rect(28, 16, 54, 26, 6, p.wood().lighter(0.25));
        p.rect(28, 16, 9, 26, 3, p.wood(), 1.5);
        p.rect(73, 16, 9, 26, 3, p.wood(), 1.5);
    } else {
        p.rect(50, 30, 12, 70, 4, p.wood().lighter(0.2));
        p.shape("M26,14 H80 C90,14 96,20 98,26 H80 V34 H26 Z", p.silver());
    }
    // Closes the group for either look; without it the SVG would not be well-formed.
    p.raw("</g>");
}

void hat(Pen& p, bool two) {
    if (two) {
        p.ellipse(55, 58, 50, 14, p.c("gold").mix(p.c("cream_dark"), 0.4));
        p.shape("M28,56 C28,24 82,24 82,56 Z", p.c("gold").mix(p.c("cream_dark"), 0.3));
        p.shape("M29,48 C40,52 70,52 81,48 V55 C70,58 40,58 29,55 Z", p.c("sky_deep"), 1.5);
        p.circle(74, 50, 6, p.c("coral"), 1.5);
    } else {
        p.ellipse(55, 66, 48, 10, p.c("ink"));
        // The crown ends at y 66, the middle height of the brim. Painted after the brim, it hides
        // the back of it and leaves the front visible.
        p.rect(30, 10, 50, 56, 3, p.c("ink"));
        p.rect(30, 50, 50, 10, 0, p.c("coral"), 1.5);
        p.shine(70, 26, 4, 12, 0.2);
    }
}

void headphone(Pen& p, bool two) {
    Colour c = two ? p.c("coral") : p.c("teal");
    // The same arc is stroked twice. The 9 wide dark one shows 2 units on each side of the 5 wide
    // coloured one and so becomes its outline. The ear cups come later and cover the ends at y 60.
    p.stroke("M20,60 C14,20 86,20 80,60", p.c("ink_soft"), 9);
    p.stroke("M20,60 C14,20 86,20 80,60", c, 5);
    p.rect(8, 52, 22, 36, 9, c);
    p.rect(70, 52, 22, 36, 9, c);
    p.rect(24, 56, 8, 28, 3, p.c("ink"), 1.5);
    p.rect(68, 56, 8, 28, 3, p.c("ink"), 1.5);
    if (two) { // a headset: the microphone on its arm
        p.stroke("M20,84 C24,92 40,94 50,90", p.c("ink_soft"), 4);
        p.ellipse(54, 89, 6, 5, p.c("ink"), 1.5);
    }
}

void horn(Pen& p, bool two) {
    if (two) {
        p.circle(28, 40, 20, p.c("coral"));
        p.rect(44, 34, 26, 12, 3, p.c("ink_soft"));
        p.shape("M70,30 L102,12 V68 L70,50 Z", p.silver());
        p.shine(34, 30, 6, 4);
    } else {
        p.shape("M8,34 H60 L104,10 V70 L60,46 H8 Z", p.c("gold"));
        p.stroke("M24,46 V60 H56 V46", p.c("gold_dark"), 4);
        // The valves stand at x 24, 36 and 48 and end at y 34, on the upper edge of the tube.
        for (int i = 0; i < 3; ++i) p.rect(24 + i * 12, 22, 6, 12, 2, p.c("gold_dark"), 1.5);
        // The rim spans y 10 to 70, exactly the two corners of the flared end, and closes the
        // bell.
        p.ellipse(104, 40, 5, 30, p.c("gold_dark"), 2);
    }
}

void hotdog(Pen& p, bool two) {
    Colour bun = p.c("gold").mix(p.c("coral_dark"), 0.3);
    p.rect(8, 30, 94, 32, 16, bun);
    // The sausage is painted over the bun, overlaps its upper part and sticks out 4 units at each
    // end.
    p.rect(4, 24, 102, 18, 9, p.c("coral_dark"));
    std::string zig = "M14,32";
    // Ten turns, 8 units apart from x 22 to 94, alternately at y 36 and 30, so the sauce stays on
    // the sausage between 24 and 42.
    for (int i = 0; i < 10; ++i) zig += F(" L%d,%d", 22 + i * 8, i % 2 ? 30 : 36);
    p.stroke(zig, two ? p.c("coral") : p.c("gold"), 4);
    if (two) p.stroke("M20,40 H90", p.c("leaf"), 3);
}

void icecream(Pen& p, bool two) {
    p.shape("M14,54 L35,106 L56,54 Z", p.c("gold").mix(p.c("cream_dark"), 0.4));
    p.stroke("M22,60 L44,84 M32,56 L50,74 M48,58 L28,82 M38,56 L24,70", p.c("gold_dark"), 1.5);
    if (two) {
        // The scoops are stacked from below. Each covers the top of what carries it: the lower one
        // reaches to y 64 over the cone's edge at 54, and the upper one to 38 over the lower one's
        // top at 24.
        p.circle(35, 44, 20, p.c("jade_light"));
        p.circle(35, 22, 16, p.chocolate());
        p.circle(38, 6 + 2, 5, p.c("coral"), 1.5);
    } else {
        p.shape("M12,54 C8,34 20,22 35,22 C50,22 62,34 58,54 C52,60 46,52 40,58 C34,52 26,60 12,54 Z", p.pink());
        p.circle(35, 16, 6, p.c("coral"), 1.5);
    }
}

void iceskate(Pen& p, bool two) {
    Colour boot = two ? p.c("teal") : p.c("ivory");
    p.shape("M24,10 H56 L58,56 C80,58 94,62 96,74 H20 C18,52 24,34 24,10 Z", boot);
    for (int i = 0; i < 4; ++i) p.stroke(F("M34,%d H52", 20 + i * 10), two ? p.c("ivory") : p.c("ink_soft"), 2.5);
    p.stroke("M28,74 V86 M84,74 V86", p.silver().darker(0.2), 4);
    p.stroke("M14,88 H96 C104,88 104,80 98,78", p.silver(), 4);
}

void inbox(Pen& p, bool two) {
    if (two) {
        p.rect(10, 22, 80, 54, 4, p.c("ivory"));
        p.shape("M10,24 L50,54 L90,24", p.c("ivory"), 2.5);
        p.rect(64, 30, 18, 14, 2, p.c("coral"), 1.5);
        p.circle(50, 54, 7, p.c("coral_dark"), 1.5);
    } else {
        p.rect(18, 18, 56, 40, 2, p.c("ivory"), 1.8);
        p.rect(26, 10, 56, 40, 2, p.c("ivory"), 1.8);
        p.stroke("M34,22 H72 M34,30 H66", p.c("dusk_grey"), 2);
        // The tray comes last, and its front from y 46 down hides the lower ends of both sheets,
        // which then seem to lie inside it.
        p.shape("M6,46 H94 L88,82 H12 Z", p.c("cream_dark").mix(p.c("gold_dark"), 0.3));
    }
}

void keyboard(Pen& p, bool two) {
    Colour base = two ? p.c("ink_soft") : p.c("cream_dark");
    Colour key = two ? p.c("ink") : p.c("ivory");
    p.rect(4, 8, 112, 46, 6, base);
    // The middle row is shifted by 3, like the staggered rows of a real keyboard. Its last key
    // ends at x 112.8, still within the case that ends at 116, so there is little room for a wider
    // step.
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 10; ++i) p.rect(10 + i * 10.2 + (r == 1 ? 3 : 0), 14 + r * 10, 8, 8, 1.5, key, 1);
    p.rect(30, 44, 60, 7, 2, key, 1);
    if (two) p.rect(96, 44, 14, 7, 2, p.c("coral"), 1);
}

void lamp(Pen& p, bool two) {
    if (two) {
        p.shape("M18,50 L28,10 H52 L62,50 Z", p.c("coral").mix(p.c("ivory"), 0.2));
        p.rect(36, 50, 8, 34, 2, p.c("gold_dark"));
        p.shape("M22,96 C22,84 58,84 58,96 Z", p.c("gold_dark"));
        p.stroke("M28,20 H52 M24,36 H56", p.c("coral_dark"), 2);
    } else {
        p.ellipse(40, 100, 28, 7, p.c("teal"));
        // One bent line forms the whole arm: from the foot to the joint at 22,58 and on to 52,28.
        // That last point lies inside the shade, which is painted next and covers it.
        p.stroke("M40,98 L22,58 L52,28", p.c("teal_deep"), 6);
        p.shape("M44,16 L76,40 L62,52 C54,46 44,40 38,28 Z", p.c("teal"));
        p.circle(22, 58, 5, p.c("gold"), 1.5);
    }
}

void laptop(Pen& p, bool two) {
    Colour shell = two ? p.c("coral") : p.silver();
    p.rect(18, 6, 84, 56, 5, shell);
    p.rect(24, 12, 72, 44, 2, two ? p.c("sky").lighter(0.2) : p.c("ink"), 1.5);
    if (two)
        p.shape("M28,52 L44,32 L56,46 L66,36 L92,52 Z", p.c("leaf"), 1.2);
    else
        p.shine(80, 22, 10, 6, 0.25);
    p.shape("M6,66 H114 L108,78 H12 Z", shell.darker(0.08));
    p.rect(50, 66, 20, 4, 1, p.c("ink_soft"), 0);
}

void legendscar(Pen& p, bool two) {
    Colour paint = two ? p.c("leaf_dark") : p.c("gold_dark");
    if (two) {
        p.shape("M6,50 C6,40 22,36 40,34 L52,22 H70 L76,34 C96,36 114,40 114,50 V54 H6 Z", paint);
        p.circle(60, 44, 9, p.c("ivory"), 1.5);
        p.stroke("M57,41 h4 v8", p.c("ink"), 2);
    } else {
        p.shape("M6,50 V36 C6,30 14,28 22,28 L34,12 H66 L78,28 H104 C112,28 114,34 114,40 V54 H6 Z", paint);
        p.shape("M38,16 H62 L70,28 H32 Z", p.c("sky").lighter(0.3), 1.8);
        p.rect(98, 34, 10, 6, 2, p.c("ivory"), 1.2);
    }
    p.circle(28, 56, 11, p.c("ink"));
    p.circle(28, 56, 6, two ? p.c("gold") : p.silver(), 1.2);
    p.circle(92, 56, 11, p.c("ink"));
    p.circle(92, 56, 6, two ? p.c("gold") : p.silver(), 1.2);
}

void lipstick(Pen& p, bool two) {
    Colour c = two ? p.c("plum") : p.c("coral");
    p.shape("M16,40 V20 L34,8 V40 Z", c);
    p.rect(12, 40, 26, 14, 2, p.c("gold"));
    p.rect(10, 54, 30, 50, 4, two ? p.c("ink") : p.c("gold_dark"));
    p.shine(32, 76, 3, 18, 0.3);
}

void mask(Pen& p, bool two) {
    Colour c = two ? p.c("teal") : p.c("gold");
    // The feathers are painted before the mask so that its edge hides their roots.
    if (two) {
        p.shape("M80,16 C86,4 96,2 100,6 C94,10 90,18 84,24 Z", p.c("coral"), 1.8);
        p.shape("M86,20 C96,14 104,16 106,20 C98,22 92,26 88,28 Z", p.c("plum"), 1.8);
    }
    p.shape("M6,24 C30,14 42,26 55,30 C68,26 80,14 104,24 C104,48 90,62 72,60 C62,58 58,50 55,48 C52,50 48,58 38,60 "
            "C20,62 6,48 6,24 Z",
            c);
    // Both eye holes are subpaths of one shape, mirrored about x 55: 22 pairs with 88 and 44 with
    // 66.
    p.shape("M22,34 C28,28 40,30 44,38 C38,44 26,44 22,34 Z M88,34 C82,28 70,30 66,38 C72,44 84,44 88,34 Z", p.c("ink"),
            1.5);
    if (!two) p.stroke("M104,24 C110,40 104,60 98,66", p.c("coral"), 3);
}

void monitor(Pen& p, bool two) {
    if (two) {
        p.rect(10, 6, 90, 74, 10, p.c("cream"));
        p.rect(20, 14, 62, 50, 8, p.c("teal_deep"), 2);
        p.stroke("M28,26 H50 M28,36 H60 M28,46 H44", p.c("jade_light"), 3);
        p.circle(90, 60, 4, p.c("coral"), 1.2);
        p.rect(30, 80, 50, 12, 3, p.c("cream_dark"));
    } else {
        p.rect(6, 6, 98, 64, 5, p.c("ink_soft"));
        p.rect(12, 12, 86, 52, 2, p.c("sky_deep"), 1.5);
        p.shine(78, 24, 12, 6, 0.3);
        p.rect(48, 70, 14, 16, 0, p.c("ink_soft"));
        p.rect(30, 86, 50, 8, 3, p.c("ink_soft"));
    }
}

void mouse(Pen& p, bool two) {
    Colour c = two ? p.c("ivory") : p.c("ink_soft");
    // The cable ends at y 30, just below the top of the body at 28, so the body painted next
    // covers its end.
    if (two) p.stroke("M35,30 C35,14 50,12 50,4", p.c("dusk_grey"), 3);
    p.shape("M35,28 C56,28 62,44 62,64 C62,84 52,96 35,96 C18,96 8,84 8,64 C8,44 14,28 35,28 Z", c);
    p.stroke("M35,30 V54 M10,54 H60", two ? p.c("dusk_grey") : p.c("ink"), 2);
    p.rect(31, 36, 8, 12, 4, two ? p.c("coral") : p.c("jade"), 1.2);
}

void piano(Pen& p, bool two) {
    if (two) {
        p.rect(10, 6, 100, 62, 4, p.wood());
        p.rect(18, 14, 84, 14, 2, p.wood().lighter(0.2), 1.5);
        p.rect(10, 42, 100, 16, 1, p.c("ivory"), 1.8);
        // Thirteen lines divide the 100 wide keyboard into fourteen white keys of about 7.14 each.
        for (int i = 1; i < 14; ++i) p.stroke(F("M%.1f,42 V58", 10 + i * 7.14), p.c("ink_soft"), 1);
        // The black keys sit near the lines between white keys. Skipping remainders 2 and 6 of
        // each seven leaves groups of two and three, as on a real piano, where two pairs of white
        // keys in an octave have no black key between them.
        for (int i = 0; i < 12; ++i)
            if (i % 7 != 2 && i % 7 != 6) p.rect(14 + i * 7.14, 42, 4, 9, 0.5, p.c("ink"), 0);
        p.stroke("M18,68 V84 M102,68 V84", p.wood().darker(0.2), 5);
    } else {
        p.shape("M8,38 C8,10 40,8 60,20 C76,30 100,20 112,38 V56 H8 Z", p.c("ink"));
        p.rect(8, 56, 104, 14, 2, p.c("ivory"), 1.8);
        // The same division with 14 lines and fifteen keys, as 104 divided by 15 is about 6.93.
        for (int i = 1; i < 15; ++i) p.stroke(F("M%.1f,56 V70", 8 + i * 6.93), p.c("ink_soft"), 1);
        p.stroke("M20,70 V86 M100,70 V86", p.c("ink"), 5);
        p.stroke("M40,38 L70,6", p.c("ink_soft"), 3);
    }
}

void picture(Pen& p, bool two) {
    Colour frame = two ? p.c("teal") : p.c("gold");
    p.rect(6, 6, 88, 78, 3, frame);
    p.rect(16, 16, 68, 58, 1, p.c("sky").lighter(0.3), 1.8);
    if (two) {
        p.circle(50, 40, 12, p.pink(), 1.5);
        p.shape("M30,74 C30,56 70,56 70,74 Z", p.c("coral"), 1.5);
    } else {
        p.shape("M16,74 L36,44 L52,62 L64,50 L84,74 Z", p.c("leaf"), 1.5);
        p.circle(70, 30, 7, p.c("gold"), 1.5);
    }
}

void pingpong(Pen& p, bool two) {
    Colour face = two ? p.c("leaf_dark") : p.c("coral");
    // Handle and blade are turned together by 30 degrees, clockwise in SVG. The ball and the shine
    // come after the group is closed, so their coordinates are those of the upright picture.
    p.raw("<g transform='rotate(30 50 50)'>");
    p.rect(42, 64, 16, 34, 5, p.wood().lighter(0.2));
    p.circle(50, 38, 32, face);
    p.raw("</g>");
    if (two)
        p.circle(84, 16, 9, p.c("ivory"));
    else
        p.shine(60, 24, 8, 5, 0.35);
}

void pizza(Pen& p, bool two) {
    Colour crust = p.c("gold").mix(p.c("coral_dark"), 0.3), cheese = p.c("gold").lighter(0.3);
    if (two) {
        p.circle(50, 50, 44, crust);
        p.circle(50, 50, 37, cheese, 1.5);
        for (int i = 0; i < 4; ++i) {
            // Each cut is a full diameter, from one edge through the centre to the other, so four
            // of them at 45 degree steps make eight slices. The first runs from 13,50 to 87,50. A
            // fifth would only repeat it.
            double a = i * M_PI / 4;
            p.stroke(F("M%.1f,%.1f L%.1f,%.1f", 50 - 37 * std::cos(a), 50 - 37 * std::sin(a), 50 + 37 * std::cos(a),
                       50 + 37 * std::sin(a)),
                     p.c("gold_dark"), 1.5);
        }
        const double pep[][2] = {{36, 30}, {64, 34}, {30, 58}, {56, 62}, {70, 54}, {46, 46}, {44, 76}};
        for (auto& c : pep) p.circle(c[0], c[1], 5.5, p.c("coral"), 1.2);
        for (int i = 0; i < 5; ++i) p.circle(30 + i * 10, 40 + (i % 2) * 22, 2.5, p.c("leaf"), 0);
    } else {
        p.shape("M10,20 C36,6 64,6 90,20 L50,96 Z", cheese);
        // The crust follows the cheese and covers its upper edge; in the other order the cheese
        // would run over the crust.
        p.shape("M8,18 C36,2 64,2 92,18 L88,26 C64,12 36,12 12,26 Z", crust);
        const double pep[][2] = {{34, 32}, {62, 30}, {48, 50}, {44, 70}, {60, 46}};
        for (auto& c : pep) p.circle(c[0], c[1], 6, p.c("coral"), 1.2);
    }
}

void printer(Pen& p, bool two) {
    Colour body = two ? p.c("ink_soft") : p.c("cream");
    // Paper, case, slot and printed sheet are painted in this order. The case hides the lower end
    // of the blank paper, and the sheet starts at y 62, over the slot that ends at 64, so it seems
    // to come out of it.
    p.rect(28, 6, 54, 30, 1, p.c("ivory"), 1.8);
    p.rect(6, 28, 98, 40, 6, body);
    p.rect(18, 56, 74, 8, 2, p.c("ink"), 1.2);
    p.shape("M24,62 H86 L90,86 H20 Z", p.c("ivory"), 1.8);
    p.stroke("M30,72 H76 M30,78 H64", p.c("dusk_grey"), 2);
    p.circle(92, 40, 3.5, two ? p.c("leaf") : p.c("coral"), 1);
}

void projector(Pen& p, bool two) {
    if (two) {
        p.rect(6, 28, 78, 40, 8, p.c("teal"));
        p.circle(68, 48, 13, p.c("ink"));
        p.circle(68, 48, 7, p.c("sky"), 0);
        p.shape("M80,40 L106,28 V68 L80,56 Z", p.c("gold").lighter(0.4), 0);
        p.rect(16, 36, 30, 6, 2, p.c("ivory"), 1);
    } else {
        p.circle(30, 24, 18, p.c("ink_soft"));
        p.circle(30, 24, 5, p.silver(), 1.2);
        p.circle(68, 24, 18, p.c("ink_soft"));
        p.circle(68, 24, 5, p.silver(), 1.2);
        p.rect(14, 42, 70, 28, 4, p.c("ink"));
        p.shape("M84,48 L104,42 V70 L84,64 Z", p.silver());
    }
}

void pumpkin(Pen& p, bool two) {
    // the carved one is a deeper, later pumpkin with a candle glowing through its face
    Colour c = two ? p.c("coral_dark").mix(p.c("gold_dark"), 0.4) : p.orange();
    // The outline dips to y 22 at the top centre. The stalk is painted later and reaches down to
    // 24, which closes the dip.
    p.shape("M50,22 C34,14 8,22 8,52 C8,78 28,86 50,84 C72,86 92,78 92,52 C92,22 66,14 50,22 Z", c);
    p.stroke("M50,24 C40,40 40,70 50,84 M50,24 C60,40 60,70 50,84 M30,20 C20,40 22,70 30,82 M70,20 C80,40 78,70 70,82",
             c.darker(0.2), 2);
    p.rect(45, 8, 10, 16, 3, p.c("leaf_dark"));
    if (two) {
        p.shape("M20,48 L34,32 L42,50 Z M80,48 L66,32 L58,50 Z M44,56 L50,46 L56,56 Z", p.c("gold").lighter(0.3), 1.5);
        p.shape("M18,58 C30,82 70,82 82,58 L74,64 L64,58 L56,68 L50,60 L44,68 L36,58 L26,64 Z",
                p.c("gold").lighter(0.3), 1.5);
    } else {
        p.shape("M56,14 C64,4 78,6 80,12 C72,18 62,18 56,14 Z", p.c("leaf"), 1.5);
    }
}

void racquet(Pen& p, bool two) {
    Colour frame = two ? p.c("sky_deep") : p.c("coral");
    p.rect(30, 70, 10, 44, 4, two ? p.c("ink") : p.c("ivory"));
    // The nearly clear fill leaves the background visible through the strings, while the coloured
    // stroke forms the frame.
    p.raw("<ellipse cx='35' cy='38' rx='28' ry='34' fill='" + p.c("ivory").hex() + "' fill-opacity='0.25' stroke='" +
          frame.hex() + "' stroke-width='6'/>");
    // Each step draws one upright and one level string around the centre 35,38. The uprights are 9
    // apart, from x 17 to 53, and the level ones 10 apart, from y 18 to 58.
    for (int i = -2; i <= 2; ++i) p.stroke(F("M%d,8 V68 M8,%d H62", 35 + i * 9, 38 + i * 10), p.c("dusk_grey"), 1.2);
    // The mood's stroke attributes begin with a space, so they can follow the fill attribute
    // directly. This thin ink line runs along the middle of the frame and lies above the strings.
    p.raw("<ellipse cx='35' cy='38' rx='28' ry='34' fill='none'" + p.m.line(2) + "/>");
    if (two) p.circle(58, 96, 9, p.c("gold").mix(p.c("leaf"), 0.4));
}

void shears(Pen& p, bool two) {
    Colour grip = two ? p.c("teal") : p.c("coral");
    p.shape("M50,50 L86,8 L92,14 L56,56 Z", p.silver());
    p.shape("M50,50 L14,8 L8,14 L44,56 Z", p.silver().darker(0.1));
    // The pivot is painted after both blades and covers the place where they cross.
    p.circle(50, 52, 4, p.c("ink_soft"), 1.5);
    if (two) {
        p.rect(30, 58, 14, 36, 6, grip);
        p.rect(56, 58, 14, 36, 6, grip);
    } else {
        p.raw("<g fill='none' stroke='" + grip.hex() +
              "' stroke-width='8'><circle cx='34' cy='76' r='14'/><circle cx='66' cy='76' r='14'/></g>");
    }
}

void shell(Pen& p, bool two) {
    if (two) {
        p.shape("M12,60 C8,30 30,8 56,12 C80,16 94,36 86,58 C80,74 60,84 40,82 L18,86 Z",
                p.c("gold").mix(p.c("cream"), 0.4));
        p.stroke("M40,46 C44,34 60,34 62,46 C64,58 48,64 42,56 C38,50 46,44 52,48", p.c("gold_dark"), 3);
        p.shape("M20,70 L8,84 L24,78 Z", p.pink(), 1.5);
    } else {
        std::string d = "M50,84 L14,44";
        for (int i = 0; i < 6; ++i) {
            // Angles from half a turn to a full turn trace the upper half from left to right,
            // since y grows downward. Each of the six lobes spans 30 degrees. Its control point
            // lies on radius 46, outside the joints at 38 and 40, so it bulges. The first has its
            // control at about 5.6,42.1 and ends at about 17.1,34.
            double a0 = M_PI + i * M_PI / 6, a1 = M_PI + (i + 1) * M_PI / 6;
            d += F(" Q%.1f,%.1f %.1f,%.1f", 50 + 46 * std::cos((a0 + a1) / 2), 54 + 46 * std::sin((a0 + a1) / 2),
                   50 + 38 * std::cos(a1), 54 + 40 * std::sin(a1));
        }
        d += " Z";
        p.shape(d, p.pink());
        // Five ribs, one for each joint between two lobes; the outer ends of the fan get none.
        // Their length of 36 stops them just short of the edge.
        for (int i = 1; i < 6; ++i) {
            double a = M_PI + i * M_PI / 6;
            p.stroke(F("M50,80 L%.1f,%.1f", 50 + 36 * std::cos(a), 54 + 36 * std::sin(a)), p.c("coral"), 2);
        }
        // The hinge covers the point 50,80 where all ribs meet.
        p.rect(40, 76, 20, 10, 3, p.pink().darker(0.1), 1.8);
    }
}

void shoe(Pen& p, bool two) {
    if (two) {
        p.shape("M8,44 C8,24 24,20 36,22 C44,30 58,32 70,30 C90,32 104,40 104,54 V60 H8 Z", p.wood());
        p.stroke("M36,30 L46,26 M40,36 L52,32 M46,42 L58,38", p.c("cream"), 2.5);
        p.rect(6, 58, 100, 8, 3, p.c("ink_soft"));
    } else {
        p.shape("M12,60 L20,20 C40,26 60,40 80,40 C96,40 106,46 106,56 C106,62 98,62 90,62 H34 C30,50 24,46 20,48 "
                "L18,60 Z",
                p.c("coral"));
        p.stroke("M16,60 L22,64", p.c("ink"), 4);
        p.shine(80, 46, 8, 3, 0.4);
    }
}

void smartphone(Pen& p, bool two) {
    p.rect(8, 6, 44, 98, 8, two ? p.c("coral") : p.c("ink"));
    p.rect(13, 16, 34, 74, 2, two ? p.c("ivory") : p.c("sky_deep"), 1.5);
    // Six app icons in three columns and two rows. As a row holds an odd number, alternating by i
    // also swaps the colours between rows, which gives a checkerboard: gold, jade, gold above
    // jade, gold, jade.
    if (two)
        for (int i = 0; i < 6; ++i)
            p.rect(17 + (i % 3) * 10, 22 + (i / 3) * 12, 7, 7, 2, i % 2 ? p.c("jade") : p.c("gold"), 0);
    else
        p.shine(38, 30, 6, 10, 0.25);
    p.circle(30, 97, 3, p.c("dusk_grey"), 1);
}

void speakers(Pen& p, bool two) {
    // All parts are fractions of the cabinet's size, so one function serves the narrow pair and
    // the wide single box. For the box at 6,20 measuring 38 by 72, the large cone is centred at
    // 25,67.5 with a radius of 11.4.
    auto box = [&](double x, double y, double w, double h, const Colour& c) {
        p.rect(x, y, w, h, 5, c);
        p.circle(x + w / 2, y + h * 0.28, w * 0.18, p.c("ink_soft"));
        p.circle(x + w / 2, y + h * 0.66, w * 0.3, p.c("ink_soft"));
        p.circle(x + w / 2, y + h * 0.66, w * 0.1, p.silver(), 1.2);
    };
    if (two) {
        box(6, 20, 38, 72, p.c("teal"));
        box(56, 20, 38, 72, p.c("teal"));
    } else {
        box(20, 6, 60, 88, p.wood().lighter(0.15));
    }
}

void sportboot(Pen& p, bool two) {
    Colour c = two ? p.c("jade") : p.c("ink_soft");
    p.shape("M10,14 H46 C50,28 60,34 76,36 C96,38 104,46 104,56 V60 H10 Z", c);
    p.stroke("M40,26 L54,24 M42,34 L58,32", p.c("ivory"), 3);
    p.shape(two ? "M46,44 C60,40 80,42 96,50" : "M10,40 L40,50 L100,52", p.c("ivory"), 0);
    p.stroke(two ? "M46,44 C60,40 80,42 96,50" : "M20,44 L90,50", p.c("ivory"), 4);
    p.rect(8, 58, 98, 8, 3, p.c("ink"));
    // Five studs from x 16 to 96, starting at y 66, exactly where the sole ends.
    for (int i = 0; i < 5; ++i) p.rect(16 + i * 20, 66, 7, 7, 2, two ? p.c("ivory") : p.silver(), 1.2);
}

void tinybag(Pen& p, bool two) {
    if (two) {
        p.shape("M10,40 C10,86 70,86 70,40 Z", p.c("plum"));
        p.rect(10, 34, 60, 10, 5, p.c("gold"));
        p.circle(28, 28, 6, p.c("gold"), 1.8);
        p.circle(52, 28, 6, p.c("gold"), 1.8);
    } else {
        p.stroke("M14,40 C14,4 66,4 66,40", p.c("gold_dark"), 3);
        p.rect(8, 34, 64, 46, 8, p.c("gold"));
        p.shape("M8,44 C8,36 14,34 20,34 H60 C66,34 72,36 72,44 L40,58 Z", p.c("gold_dark"), 2);
        p.circle(40, 56, 4, p.c("coral"), 1.5);
    }
}

void toaster(Pen& p, bool two) {
    Colour body = two ? p.c("coral") : p.silver();
    // The slices go first because the body, which starts at y 24, has to hide their lower ends.
    // Both end at 32, but the right one starts 4 lower, so they stick out unevenly.
    p.rect(28, 6, 16, 26, 3, p.c("gold").mix(p.c("cream"), 0.4));
    p.rect(56, 10, 16, 22, 3, p.c("gold").mix(p.c("cream"), 0.4));
    p.rect(8, 24, 94, 56, 16, body);
    p.rect(26, 22, 20, 5, 2, p.c("ink"), 0);
    p.rect(54, 22, 20, 5, 2, p.c("ink"), 0);
    p.rect(96, 44, 10, 8, 2, p.c("ink_soft"), 1.5);
    if (two) p.stroke("M16,60 H92", p.c("ivory"), 4);
    p.shine(80, 36, 10, 5, 0.4);
}

void toys(Pen& p, bool two) {
    if (two) { // a rubber duck
        p.shape(
            "M14,62 C14,48 30,44 44,48 C40,26 56,14 70,22 C82,28 80,42 74,48 C90,48 94,58 88,72 C80,90 24,92 14,62 Z",
            p.c("gold"));
        p.shape("M78,32 L96,36 L80,42 Z", p.orange(), 1.8);
        p.circle(66, 30, 3, p.c("ink"), 0);
        p.stroke("M34,64 C44,72 58,70 64,62", p.c("gold_dark"), 2.5);
    } else { // blocks
        // Draws a block with its letter. The text is anchored at its middle, so x plus 18, half
        // the side, centres it; y plus 27 is the baseline, not the top of the letter.
        auto block = [&](double x, double y, const char* col, const char* letter) {
            p.rect(x, y, 36, 36, 4, p.c(col));
            // The letter is written as real text and not as a path, so its shape depends on the
            // fonts available to whatever renders the SVG.
            p.s.add("<text x='%.1f' y='%.1f' font-family='DejaVu Sans' font-weight='bold' font-size='24' "
                    "text-anchor='middle' fill='%s'>%s</text>",
                    x + 18, y + 27, p.c("ivory").hex().c_str(), letter);
        };
        block(10, 56, "coral", "A");
        block(52, 56, "sky_deep", "B");
        // The upper block stands at x 31, halfway between the lower two at 10 and 52. It ends at y
        // 54, 2 units above them.
        block(31, 18, "leaf_dark", "C");
    }
}

void watch(Pen& p, bool two) {
    Colour strap = two ? p.c("gold") : p.wood();
    // The metal band is made of links 5 high in a step of 6, so a gap of 1 shows between them. The
    // inner links reach y 37 and start again at 76, both under the case, which spans 33 to 77 and
    // is painted later. The plain strap also runs under the case.
    if (two)
        for (int i = 0; i < 5; ++i) {
            p.rect(22, 8 + i * 6, 26, 5, 1, strap, 1.2);
            p.rect(22, 76 + i * 6, 26, 5, 1, strap, 1.2);
        }
    else {
        p.rect(22, 4, 26, 36, 4, strap);
        p.rect(22, 70, 26, 36, 4, strap);
    }
    p.circle(35, 55, 22, two ? p.c("gold") : p.silver());
    p.circle(35, 55, 16, p.c("ivory"), 1.5);
    p.stroke("M35,55 V44 M35,55 H43", p.c("ink"), 2.5);
    p.rect(56, 51, 6, 8, 2, two ? p.c("gold") : p.silver(), 1.2);
}

void whistle(Pen& p, bool two) {
    Colour c = two ? p.c("coral") : p.silver();
    // The cord starts at 26,36, the centre of the ring painted last, so the ring hides its end.
    if (two) p.stroke("M26,36 C10,20 16,6 30,8", p.c("sky_deep"), 3);
    p.shape("M30,30 H92 V50 H70 C70,66 58,76 44,76 C28,76 16,64 16,48 C16,38 22,30 30,30 Z", c);
    p.rect(70, 30, 8, 6, 1, p.c("ink"), 0);
    p.circle(44, 50, 8, c.darker(0.15), 1.5);
    p.circle(26, 36, 5, p.c("ink_soft"), 1.5);
}

void wrench(Pen& p, bool two) {
    if (two) {
        // Each look opens and closes its own group with the same turn around 55,35; a shape added
        // after the closing tag would not be turned.
        p.raw("<g transform='rotate(-20 55 35)'>");
        p.rect(36, 30, 68, 14, 6, p.c("coral"));
        p.shape("M8,22 H40 V52 H26 V40 H18 V52 H8 Z", p.silver());
        p.rect(28, 44, 10, 10, 2, p.silver().darker(0.2), 1.5);
        p.raw("</g>");
    } else {
        p.raw("<g transform='rotate(-20 55 35)'>");
        p.shape("M24,28 H86 V42 H24 Z", p.silver());
        p.shape("M24,20 C12,16 4,26 8,36 C12,46 22,50 26,44 L16,38 L18,30 Z", p.silver());
        p.shape("M86,20 C98,16 108,26 104,36 C100,46 90,50 86,44 L96,38 L94,30 Z", p.silver());
        p.raw("</g>");
    }
}

void yacht(Pen& p, bool two) {
    Colour sail = two ? p.c("coral") : p.c("ivory");
    // The mast is 4 wide around x 54, so it fills 52 to 56. The sails begin at 50 and 58 and leave
    // 2 units free on each side. It ends at y 76, where the deck begins.
    p.stroke("M54,8 V76", p.wood(), 4);
    p.shape("M58,12 L96,70 H58 Z", sail);
    p.shape("M50,22 L18,70 H50 Z", two ? p.c("gold") : sail.darker(0.05));
    p.shape("M8,76 H104 L90,94 H20 Z", two ? p.c("teal") : p.c("sky_deep"));
    if (!two)
        p.stroke("M20,84 H92", p.c("ivory"), 2.5);
    else
        p.circle(36, 84, 3, p.c("ivory"), 0);
}

// One entry of the table that drives the writer. A new object needs a drawing function and an
// entry here, and gets both of its pictures from that.
struct Kind {
    // Start of the file name, to which 1 or 2 is added. It is independent of the function's name,
    // as "case", "hamburguer" and "yatch" show, so changing it changes the files that are written.
    const char* name;
    // Size of the picture. The drawing functions never read it and use fixed coordinates, so a new
    // size here has to be matched by hand in the function.
    double w, h;
    // Called once with false and once with true, each time with a Pen on a new picture, so it can
    // keep nothing from one look to the next.
    void (*draw)(Pen&, bool);
};

// The base names, in the order the hidden-object scene draws them from.
const Kind kKinds[] = {
    {"accordion", 110, 96, accordion},
    {"apple", 90, 90, apple},
    {"archive", 100, 100, archive},
    {"bag", 100, 100, bag},
    {"ball", 90, 90, ball},
    {"banjo", 80, 120, banjo},
    {"baseball", 100, 100, baseball},
    {"bear", 90, 100, bear},
    {"birthday", 90, 100, birthday},
    {"biscuit", 90, 90, biscuit},
    {"bow", 100, 86, bow},
    {"bowling", 90, 108, bowling},
    {"camera", 110, 84, camera},
    {"car", 120, 76, car},
    {"case", 110, 90, suitcase},
    {"chess", 70, 110, chess},
    {"clarinet", 60, 118, clarinet},
    {"cocktail", 80, 108, cocktail},
    {"coffee", 90, 92, coffee},
    {"coffeepot", 100, 100, coffeepot},
    {"cord", 104, 100, cord},
    {"cpu", 100, 100, cpu},
    {"crown", 100, 84, crown},
    {"darts", 100, 100, darts},
    {"dino", 110, 92, dino},
    {"disk", 90, 90, disk},
    {"drum", 100, 96, drum},
    {"emoji", 90, 90, emoji},
    {"flower", 80, 110, flower},
    {"gift", 90, 100, gift},
    {"glasses", 110, 60, glasses},
    {"haircurler", 100, 80, haircurler},
    {"hamburguer", 100, 90, hamburger},
    {"hammer", 110, 100, hammer},
    {"hat", 110, 80, hat},
    {"headphone", 100, 96, headphone},
    {"horn", 112, 80, horn},
    {"hotdog", 110, 70, hotdog},
    {"icecream", 70, 112, icecream},
    {"iceskate", 108, 96, iceskate},
    {"inbox", 100, 90, inbox},
    {"keyboard", 120, 60, keyboard},
    {"lamp", 84, 112, lamp},
    {"laptop", 120, 86, laptop},
    {"legendscar", 120, 72, legendscar},
    {"lipstick", 50, 110, lipstick},
    {"mask", 112, 72, mask},
    {"monitor", 110, 100, monitor},
    {"mouse", 70, 102, mouse},
    {"piano", 120, 92, piano},
    {"picture", 100, 90, picture},
    {"pingpong", 100, 104, pingpong},
    {"pizza", 100, 100, pizza},
    {"printer", 110, 92, printer},
    {"projector", 112, 80, projector},
    {"pumpkin", 100, 92, pumpkin},
    {"racquet", 70, 120, racquet},
    {"shears", 100, 100, shears},
    {"shell", 100, 92, shell},
    {"shoe", 112, 72, shoe},
    {"smartphone", 60, 110, smartphone},
    {"speakers", 100, 100, speakers},
    {"sportboot", 112, 80, sportboot},
    {"tinybag", 80, 90, tinybag},
    {"toaster", 112, 90, toaster},
    {"toys", 100, 100, toys},
    {"watch", 70, 112, watch},
    {"whistle", 100, 84, whistle},
    {"wrench", 112, 74, wrench},
    {"yatch", 112, 100, yacht},
};

// The play field's own picture, shown until the level's picture replaces it, and the frame laid
// over the field's edge above the objects.
void plane(Svg& s, const Mood& m) {
    s.add("<rect width='%.0f' height='%.0f' fill='%s'/>", kFieldWidth, kFieldHeight,
          s.vgrad(m.c("cream"), m.c("cream_dark")).c_str());
}

void frame(Svg& s, const Mood& m) {
    // The outer size is the field plus one band on each side, the same sum with which the writer
    // sizes this picture.
    const double w = kFieldWidth + 2 * kFrameBand, h = kFieldHeight + 2 * kFrameBand, b = kFrameBand;
    std::string outer = roundRect(0, 0, w, h, 14), inner = roundRect(b, b, kFieldWidth, kFieldHeight, 6);
    // a soft inner shadow so the field sits a little below the frame
    s.add("<path d='%s' fill='none' stroke='%s' stroke-width='10' opacity='0.25'/>",
          roundRect(b + 3, b + 3, kFieldWidth - 6, kFieldHeight - 6, 6).c_str(), m.palette()["shadow"].hex().c_str());
    // With the even-odd rule, a point inside both outlines is crossed twice and stays empty, so
    // the field shows through the hole. The band comes after the shadow, whose stroke is 10 wide
    // and centred 3 units inside the field, so it covers the 2 units of shadow that reach outward.
    s.add("<path d='%s %s' fill-rule='evenodd' fill='%s'/>", outer.c_str(), inner.c_str(),
          s.shade(m.c("teal").mix(m.c("teal_deep"), 0.4), 0.3).c_str());
    // Starting half a band in and shrinking the size by a whole band puts the gold line in the
    // middle of the band on all four sides.
    s.add("<path d='%s' fill='none' stroke='%s' stroke-width='3'/>",
          roundRect(b * 0.5, b * 0.5, w - b, h - b, 10).c_str(), m.c("gold").hex().c_str());
    // lit top and right edges, as everywhere in the interface
    s.add("<path d='M14,1.5 H%.1f Q%.1f,1.5 %.1f,14 V%.1f' fill='none' stroke='%s' stroke-width='3' opacity='0.8'/>",
          w - 14, w - 1.5, w - 1.5, h - 14, m.c("jade_light").hex().c_str());
    // Ink lines along both edges come last, over the band, the shadow and the lit edge.
    s.add("<path d='%s' fill='none'%s/><path d='%s' fill='none'%s/>", outer.c_str(), m.line(2).c_str(), inner.c_str(),
          m.line(2).c_str());
}

} // namespace

// Writes two pictures for each table entry and the two play-field pictures, and returns the sum of
// what the saves report. It creates no directories itself.
int writeObjects(const Palette& palette, const std::string& artDir) {
    // The finished mood is used for everything here, so the objects carry the warmed colours. It
    // keeps only a reference to the palette, which therefore has to outlive it.
    Mood mood(palette, true);
    int written = 0;
    for (const Kind& k : kKinds)
        for (bool two : {false, true}) {
            // A new picture for each look, sized from the table; reusing one would leave the first
            // look's shapes under the second.
            Svg svg(k.w, k.h);
            Pen pen(svg, mood);
            k.draw(pen, two);
            // The first look gets the ending 1 and the second 2, so the apple becomes apple1.svg
            // and apple2.svg. A failed save does not stop the loop; its result is only added to
            // the sum.
            written += svg.save(artDir + "/gfx/object/" + k.name + (two ? "2" : "1") + ".svg");
        }
    {
        Svg svg(kFieldWidth, kFieldHeight);
        plane(svg, mood);
        written += svg.save(artDir + "/gfx/ispy/plane.svg");
    }
    {
        // Larger than the background by one band on every side, so when the two are laid together
        // the frame has to start one band further up and to the left.
        Svg svg(kFieldWidth + 2 * kFrameBand, kFieldHeight + 2 * kFrameBand);
        frame(svg, mood);
        written += svg.save(artDir + "/gfx/ispy/frame.svg");
    }
    return written;
}

} // namespace illus
