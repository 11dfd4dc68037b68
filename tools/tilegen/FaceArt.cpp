/*
 * Turns a face number into a string of SVG elements whose colours are still palette references.
 * draw picks the family by number range and hands on the number counted from 1 within that family;
 * the family's method composes the picture from the Svg helpers and the local shapes, and the
 * corner index is added at the end. SVG paints elements in the order they are written, so the
 * order of the appends decides what covers what. No state is kept between calls.
 */
#include "tools/tilegen/FaceArt.h"

#include <cmath>
#include <vector>

#include "tools/tilegen/Svg.h"

namespace tilegen {
namespace {

// Below the index band: the area the suits lay their signs out in.
constexpr double kBoxX = 33, kBoxY = 47, kBoxW = 120, kBoxH = 138;
// The whole face, for signs that stand alone.
constexpr double kCx = 93, kCy = 102;

// The Chinese signs are written as text, not as paths, so their look depends on the renderer
// finding this font.
const char* const kCjk = "WenQuanYi Micro Hei";
const char* const kSans = "DejaVu Sans";

// Holds a pointer to a string literal, so copying a Spot is cheap and owns nothing.
struct Spot {
    double u, v;     // place in the layout box, 0..1
    const char* ink; // palette colour
};

// bx(0.5) is 33 + 60 = 93, the same middle line as kCx. by(0.5) is 47 + 69 = 116, lower than kCy,
// because the box starts under the index.
double bx(double u) { return kBoxX + u * kBoxW; }
double by(double v) { return kBoxY + v * kBoxH; }

std::string dot(double cx, double cy, double r, const std::string& ink) {
    // A coin: solid rim, light ring, solid heart with a light centre.
    std::string s = Svg::circle(cx, cy, r, ink);
    // Each disc covers the middle of the one before, so they must go from large to small. With r =
    // 20 the radii are 20, 13.6, 9.2 and 3.2, which leaves a rim 6.4 wide and a light ring of 4.4.
    s += Svg::circle(cx, cy, r * 0.68, "@ivory");
    s += Svg::circle(cx, cy, r * 0.46, ink);
    s += Svg::circle(cx, cy, r * 0.16, "@ivory");
    return s;
}

std::string stick(double cx, double cy, double len, double w, const std::string& ink, const std::string& dark) {
    // A bamboo stem: rounded, with a node at each end and one in the middle.
    const double x = cx - w / 2, y = cy - len / 2;
    std::string s = Svg::rect(x, y, w, len, w * 0.45, ink, "stroke=\"" + dark + "\" stroke-width=\"2.2\"");
    // The nodes are centred on the stem's ends and middle and are 4.8 high, so a stick takes len +
    // 4.8 in height and w + 3 in width. Row and column spacing has to allow for that.
    for (double f : {0.0, 0.5, 1.0}) {
        double ny = y + f * len;
        s += Svg::rect(x - 1.5, ny - 2.4, w + 3, 4.8, 2.4, dark);
    }
    // One streak of light in each half, kept 4 clear of the node centres. Its height is len / 2 -
    // 8, so len must be above 16; the shortest stick drawn here, 30, leaves 7.
    s += Svg::rect(x + w * 0.2, y + 4, w * 0.18, len / 2 - 8, w * 0.09, "@light", "opacity=\"0.6\"");
    s += Svg::rect(x + w * 0.2, y + len / 2 + 4, w * 0.18, len / 2 - 8, w * 0.09, "@light", "opacity=\"0.6\"");
    return s;
}

// Gives an "x y" pair ready for path data. SVG's y axis points down, so angles run clockwise: 0 is
// right, 90 is down and -90 is up.
std::string polar(double cx, double cy, double r, double deg) {
    const double a = deg * M_PI / 180.0;
    return Svg::num(cx + r * std::cos(a)) + " " + Svg::num(cy + r * std::sin(a));
}

// A petal or leaf: a pointed lens from (cx, cy) outward along angle deg.
std::string petal(double cx, double cy, double len, double width, double deg) {
    const double a = deg * M_PI / 180.0;
    const double ex = cx + len * std::cos(a), ey = cy + len * std::sin(a);
    const double mx = cx + len * 0.5 * std::cos(a), my = cy + len * 0.5 * std::sin(a);
    // The vector across the petal's axis, scaled by width. A quadratic curve reaches only half way
    // to its control point, so each side bulges by width / 2 and the petal is width across at its
    // middle.
    const double nx = -std::sin(a) * width, ny = std::cos(a) * width;
    // One curve runs out to the tip on one side, the other comes back on the opposite side.
    return "M" + Svg::num(cx) + " " + Svg::num(cy) + "Q" + Svg::num(mx + nx) + " " + Svg::num(my + ny) + " " +
           Svg::num(ex) + " " + Svg::num(ey) + "Q" + Svg::num(mx - nx) + " " + Svg::num(my - ny) + " " + Svg::num(cx) +
           " " + Svg::num(cy) + "Z";
}

std::string outline(const std::string& colour, double w) {
    // ContrastStyle finds strokes by the exact form stroke-width="number" and multiplies them by
    // 1.6, so 2.5 becomes 4; keep that form. Round joins stop the stroke from spiking at petal
    // tips.
    return "stroke=\"" + colour + "\" stroke-width=\"" + Svg::num(w) + "\" stroke-linejoin=\"round\"";
}

} // namespace

std::string FaceArt::index(int face) {
    // The three suits follow each other in nines, so the remainder is the count: face 14 gives 13
    // % 9 + 1 = 5, the five of bamboo.
    if (face >= 1 && face <= 27) return std::to_string((face - 1) % 9 + 1);
    static const char* const winds[] = {"E", "S", "W", "N"};
    if (face >= 28 && face <= 31) return winds[face - 28];
    return "";
}

std::string FaceArt::draw(int face, double indexSize) {
    std::string s;
    // Later tests need only an upper bound because the ranges before them are already taken, so
    // their order must stay. Face 23 passes the first two by and becomes characters(5). Faces are
    // expected to start at 1.
    if (face >= 1 && face <= 9)
        s = dots(face);
    else if (face <= 18)
        s = bamboo(face - 9);
    else if (face <= 27)
        s = characters(face - 18);
    else if (face <= 31)
        s = wind(face - 27);
    else if (face <= 34)
        s = dragon(face - 31);
    else if (face <= 38)
        s = flower(face - 34);
    else if (face <= 42)
        s = season(face - 38);
    else if (face == 43)
        s = fish();
    else
        s = house();
    const std::string idx = index(face);
    // Appended after the sign, so it lies on top. Its middle moves from y 30 at size 30 to 32.4 at
    // size 36.
    if (!idx.empty()) {
        static const char* const inks[] = {"@sky_deep", "@leaf_dark", "@coral_dark", "@ink"};
        // Suits give 0, 1 and 2, and the winds, 28 to 31, give 3: face 14 has 13 / 9 = 1 and takes
        // the bamboo's green.
        const char* ink = inks[std::min((face - 1) / 9, 3)];
        // Grown, it keeps its top edge and reaches down towards the signs.
        s += Svg::text(36, 30 + (indexSize - 30) * 0.4, indexSize, kSans, ink, 1.2, idx, "start");
    }
    return s;
}

std::string FaceArt::dots(int n) {
    const char* B = "@sky_deep";
    const char* G = "@leaf_dark";
    const char* R = "@coral";
    std::vector<Spot> spots;
    double r = 18;
    switch (n) {
    case 1: {
        // The single coin is large and ornate so it is never taken for another count.
        std::string s = Svg::circle(bx(0.5), by(0.5), 52, "@sky_deep");
        s += Svg::circle(bx(0.5), by(0.5), 44, "@ivory");
        // Twelve petals 30 degrees apart, alternating in colour. At length 40 they stay inside the
        // light disc of radius 44, and the disc drawn next hides the point where they meet.
        for (int i = 0; i < 12; ++i) {
            s += Svg::path(petal(bx(0.5), by(0.5), 40, 7, i * 30.0 + 15), i % 2 ? "@leaf" : "@coral");
        }
        s += Svg::circle(bx(0.5), by(0.5), 18, "@sky_deep");
        s += Svg::circle(bx(0.5), by(0.5), 7, "@ivory");
        // Returns here because this coin does not go through the spots and dot() below.
        return s;
    }
    case 2:
        spots = {{0.5, 0.24, G}, {0.5, 0.76, B}};
        r = 28;
        break;
    case 3:
        spots = {{0.2, 0.17, B}, {0.5, 0.5, R}, {0.8, 0.83, G}};
        r = 22;
        break;
    case 4:
        spots = {{0.27, 0.26, B}, {0.73, 0.26, G}, {0.27, 0.74, G}, {0.73, 0.74, B}};
        r = 24;
        break;
    case 5:
        spots = {{0.2, 0.18, B}, {0.8, 0.18, G}, {0.5, 0.5, R}, {0.2, 0.82, G}, {0.8, 0.82, B}};
        r = 20;
        break;
    case 6:
        spots = {{0.28, 0.16, G}, {0.72, 0.16, G}, {0.28, 0.5, R}, {0.72, 0.5, R}, {0.28, 0.84, R}, {0.72, 0.84, R}};
        r = 19.5;
        break;
    case 7:
        // The upper three step down to the right, 38.4 across and 19.3 down each time; the lower
        // four form a block.
        spots = {{0.18, 0.1, G}, {0.5, 0.24, G}, {0.82, 0.38, G}, {0.3, 0.64, R},
                 {0.7, 0.64, R}, {0.3, 0.9, R},  {0.7, 0.9, R}};
        r = 15;
        break;
    case 8:
        spots = {{0.28, 0.12, B}, {0.72, 0.12, B}, {0.28, 0.37, B}, {0.72, 0.37, B},
                 {0.28, 0.63, B}, {0.72, 0.63, B}, {0.28, 0.88, B}, {0.72, 0.88, B}};
        // The closest rows are 0.25 * 138 = 34.5 apart and a coin is 32 across, so a larger radius
        // would soon make them touch.
        r = 16;
        break;
    default:
        // The remainder is the column and the quotient the row: i = 5 is column 2, row 1, at
        // (0.83, 0.5), in red.
        for (int i = 0; i < 9; ++i) {
            const char* ink = i / 3 == 0 ? B : (i / 3 == 1 ? R : G);
            spots.push_back({0.17 + 0.33 * (i % 3), 0.16 + 0.34 * (i / 3), ink});
        }
        // Columns are 39.6 apart and coins 35 across, which leaves a gap of 4.6.
        r = 17.5;
    }
    std::string s;
    for (const auto& p : spots) s += dot(bx(p.u), by(p.v), r, p.ink);
    return s;
}

std::string FaceArt::bamboo(int n) {
    if (n == 1) {
        // The one of bamboo is a bird standing on a stem, as tradition has it.
        std::string s;
        s += stick(bx(0.5), by(0.88), 30, 12, "@leaf", "@leaf_dark");
        // The bird is in fixed pixels while its stem goes through bx and by, so a change to the
        // layout box would move only the stem. Tail, head, beak, eye and crest follow the body and
        // overlap it.
        s += Svg::path("M72 138 C58 120 60 88 86 80 C104 74 124 84 126 104 C128 126 108 142 86 142 Z", "@leaf",
                       outline("@leaf_dark", 3));
        s += Svg::path("M78 102 C90 96 110 104 114 122 C100 128 86 124 78 102 Z", "@leaf_dark");
        s += Svg::path("M72 136 L44 150 L52 132 L38 128 L64 124 Z", "@coral", outline("@coral_dark", 2.5));
        s += Svg::circle(112, 70, 17, "@leaf", outline("@leaf_dark", 3));
        s += Svg::path("M127 66 L142 72 L127 78 Z", "@gold", outline("@gold_dark", 2));
        s += Svg::circle(116, 66, 4, "@ink");
        s += Svg::path("M104 54 C100 42 110 38 114 48 C116 40 126 42 120 54 Z", "@coral", outline("@coral_dark", 2));
        return s;
    }
    // red picks both the stem's fill and the colour of its nodes.
    struct Stem {
        double u, v;
        bool red;
    };
    std::vector<Stem> stems;
    // Cases 3 and 4 use these sizes as they are; the others set their own width, and some their
    // length too.
    double len = 56, w = 21;
    switch (n) {
    case 2:
        stems = {{0.5, 0.24, false}, {0.5, 0.76, false}};
        len = 58;
        w = 23;
        break;
    case 3: stems = {{0.5, 0.24, false}, {0.27, 0.76, false}, {0.73, 0.76, false}}; break;
    case 4: stems = {{0.27, 0.24, false}, {0.73, 0.24, false}, {0.27, 0.76, false}, {0.73, 0.76, false}}; break;
    case 5:
        stems = {{0.16, 0.24, false}, {0.84, 0.24, false}, {0.5, 0.5, true}, {0.16, 0.76, false}, {0.84, 0.76, false}};
        w = 20;
        break;
    case 6:
        // i = 4 is column 1, row 1, at (0.5, 0.76).
        for (int i = 0; i < 6; ++i) stems.push_back({0.17 + 0.33 * (i % 3), 0.24 + 0.52 * (i / 3), false});
        w = 20;
        break;
    case 7:
        stems.push_back({0.5, 0.15, true});
        // The three rows are 0.35 * 138 = 48.3 apart. A stem of 38 takes 42.8 with its nodes, so
        // the rows stay 5.5 apart.
        for (int i = 0; i < 6; ++i) stems.push_back({0.17 + 0.33 * (i % 3), 0.5 + 0.35 * (i / 3), false});
        len = 38;
        w = 19;
        break;
    case 8:
        // Four columns 29.4 apart; a stem of 16 is 19 wide at its nodes.
        for (int i = 0; i < 8; ++i) stems.push_back({0.13 + 0.245 * (i % 4), 0.24 + 0.52 * (i / 4), false});
        w = 16;
        break;
    default:
        // Three by three with a red middle column. Rows are 46.9 apart and a stem takes 44.8, so
        // about 2 is left between them.
        for (int i = 0; i < 9; ++i) stems.push_back({0.17 + 0.33 * (i % 3), 0.16 + 0.34 * (i / 3), i % 3 == 1});
        len = 40;
        w = 19;
    }
    // Stems are drawn wide: at the board's smallest scale a thin stem turns into a grey line
    // and the count is lost.
    std::string s;
    for (const auto& st : stems) {
        // In the high-contrast set leaf and leaf_dark both map to ink_green, so this blend becomes
        // that plain ink.
        s += stick(bx(st.u), by(st.v), len, w, st.red ? "@coral" : "@mix(leaf,leaf_dark,0.4)",
                   st.red ? "@coral_dark" : "@leaf_dark");
    }
    return s;
}

std::string FaceArt::characters(int n) {
    // n must be 1 to 9, as it is not checked here; draw ensures it by passing face - 18.
    static const char* const numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    // A light extra stroke only, so the box of 四 and the strokes of 五 stay open.
    std::string s = Svg::text(kCx, 78, 64, kCjk, "@ink", 1.5, numerals[n - 1]);
    s += Svg::text(kCx, 148, 62, kCjk, "@coral_dark", 0.8, "萬");
    return s;
}

std::string FaceArt::wind(int w) {
    // The order must match the letters in index(), since both are chosen by the same face number.
    static const char* const signs[] = {"東", "南", "西", "北"};
    // No extra stroke: the font's own bold is heavy enough, and any more closes the small boxes
    // inside 東 and 南, which then read as blots at the board's smallest scale.
    return Svg::text(kCx + 2, kCy + 12, 104, kCjk, "@ink", 0, signs[w - 1]);
}

std::string FaceArt::dragon(int d) {
    if (d == 1) return Svg::text(kCx, kCy, 118, kCjk, "@coral_dark", 5, "中");
    if (d == 2) return Svg::text(kCx, kCy, 108, kCjk, "@leaf_dark", 1.2, "發");
    // The white dragon: an empty double frame.
    std::string s = Svg::rect(40, 26, 106, 152, 10, "none", outline("@sky_deep", 10));
    // The outer stroke of 10 is centred on its edge and reaches in to x 45; this one starts at
    // 53.75, so a clear band of 8.75 separates them.
    s += Svg::rect(56, 42, 74, 120, 5, "none", outline("@sky_deep", 4.5));
    // A block on each corner of the outer frame: i % 2 picks right, i / 2 picks bottom. The values
    // 146 and 178 are 40 + 106 and 26 + 152, so they must change with that frame.
    for (int i = 0; i < 4; ++i) {
        const double x = i % 2 ? 146 : 40, y = i / 2 ? 178 : 26;
        s += Svg::rect(x - 9, y - 9, 18, 18, 3, "@sky_deep");
    }
    return s;
}

std::string FaceArt::flower(int f) {
    std::string s;
    switch (f) {
    case 1: {
        // Plum blossom: five round petals on a dark twig.
        s += Svg::path("M46 176 C70 150 78 130 86 112 M80 128 C66 124 56 132 50 140", "none",
                       "stroke=\"@ink_soft\" stroke-width=\"7\" stroke-linecap=\"round\"");
        // Petals start at the top, 72 degrees apart. Their centres are about 35 apart and each is
        // 44 across, so they overlap into a closed ring; the opening of radius 8 in its middle is
        // covered by the heart.
        for (int i = 0; i < 5; ++i) {
            const double a = (-90 + i * 72) * M_PI / 180.0;
            s += Svg::circle(kCx + 30 * std::cos(a), 92 + 30 * std::sin(a), 22, "@coral", outline("@coral_dark", 2.5));
        }
        s += Svg::circle(kCx, 92, 15, "@gold", outline("@gold_dark", 2.5));
        // The first angle, -54, is half a step past -90, so these specks point between the petals.
        for (int i = 0; i < 5; ++i) {
            s += Svg::circle(kCx + 8 * std::cos((i * 72 - 54) * M_PI / 180.0),
                             92 + 8 * std::sin((i * 72 - 54) * M_PI / 180.0), 2.5, "@gold_dark");
        }
        return s;
    }
    case 2: {
        // Orchid: three long pointed petals over two sweeping leaves.
        s += Svg::path("M93 182 C70 150 50 130 36 96 C60 120 80 140 97 176 Z", "@leaf", outline("@leaf_dark", 2.5));
        s += Svg::path("M96 182 C118 150 136 132 150 104 C126 124 108 144 92 176 Z", "@leaf",
                       outline("@leaf_dark", 2.5));
        // One petal points straight up, the others up to the left and right at 30 degrees above
        // level.
        for (double a : {-90.0, -150.0, -30.0}) {
            s += Svg::path(petal(kCx, 110, 62, 17, a), "@plum", outline("@mix(plum,ink,0.4)", 2.5));
        }
        // The shorter, paler petal points down; the gold centre then covers the spot where all
        // four meet.
        s += Svg::path(petal(kCx, 110, 30, 13, 90), "@mix(plum,ivory,0.45)", outline("@plum", 2.5));
        s += Svg::circle(kCx, 110, 8, "@gold", outline("@gold_dark", 2));
        return s;
    }
    case 3: {
        // Chrysanthemum: a dense ring of narrow petals round a large heart.
        for (int i = 0; i < 20; ++i) {
            s += Svg::path(petal(kCx, 100, 60, 7.5, i * 18.0), "@gold", outline("@gold_dark", 2));
        }
        // A shorter ring over the first, turned by 9 degrees so that it does not start in line
        // with it. The heart goes last and hides where the petals meet.
        for (int i = 0; i < 12; ++i) {
            s += Svg::path(petal(kCx, 100, 38, 7, i * 30.0 + 9), "@mix(gold,coral,0.45)", outline("@gold_dark", 1.6));
        }
        s += Svg::circle(kCx, 100, 14, "@coral_dark");
        return s;
    }
    default: {
        // Bamboo sprig: one slanted stem with fans of leaves.
        s += stick(72, 110, 150, 13, "@leaf", "@leaf_dark");
        // These leaves fan out to the right from the upper stem, the next ones to the left from
        // lower down. stick draws upright, here from y 35 to 185.
        for (double a : {-40.0, -10.0, 20.0}) {
            s += Svg::path(petal(78, 72, 66, 11, a), "@leaf", outline("@leaf_dark", 2.5));
        }
        for (double a : {150.0, 185.0}) {
            s += Svg::path(petal(70, 140, 48, 9, a), "@jade", outline("@leaf_dark", 2.5));
        }
        return s;
    }
    }
}

std::string FaceArt::season(int v) {
    std::string s;
    switch (v) {
    case 1: {
        // Spring: a sprout with two round leaves and a bud, out of a mound of earth.
        s += Svg::path("M44 186 Q93 150 142 186 Z", "@mix(gold_dark,ink,0.35)");
        // The stem starts inside the mound, whose top is at y 168. Its upper end is later covered
        // by the bud.
        s += Svg::path("M93 172 C92 140 94 110 93 80", "none",
                       "stroke=\"@leaf_dark\" stroke-width=\"8\" stroke-linecap=\"round\"");
        s += Svg::path("M93 132 C70 136 44 122 40 98 C66 94 88 108 93 132 Z", "@leaf", outline("@leaf_dark", 3));
        s += Svg::path("M93 118 C116 124 142 110 146 84 C120 80 98 94 93 118 Z", "@leaf", outline("@leaf_dark", 3));
        s += Svg::path("M93 84 C78 70 80 44 93 30 C106 44 108 70 93 84 Z", "@coral", outline("@coral_dark", 3));
        return s;
    }
    case 2: {
        // Summer: the sun, a disc with a crown of triangular rays.
        std::string rays;
        // Each ray is a triangle with its base at radius 36, 11 degrees to either side, and its
        // tip at 64. The disc of radius 38 must come after the rays, as it hides their bases.
        for (int i = 0; i < 12; ++i) {
            const double a = i * 30.0;
            rays += "M" + polar(kCx, kCy, 36, a - 11) + "L" + polar(kCx, kCy, 64, a) + "L" +
                    polar(kCx, kCy, 36, a + 11) + "Z";
        }
        s += Svg::path(rays, "@gold", outline("@gold_dark", 3));
        s += Svg::circle(kCx, kCy, 38, "@gold", outline("@gold_dark", 3.5));
        s += Svg::circle(kCx, kCy, 26, "@coral", outline("@coral_dark", 2.5));
        return s;
    }
    case 3: {
        // Autumn: a toadstool with a spotted cap.
        s += Svg::path("M78 112 C76 140 72 160 70 176 Q93 184 116 176 C114 160 110 140 108 112 Z", "@cream",
                       outline("@rim", 3));
        // Painted after the stem so the cap covers its top end.
        s += Svg::path("M36 118 C36 72 62 46 93 46 C124 46 150 72 150 118 Q93 132 36 118 Z", "@coral",
                       outline("@coral_dark", 3.5));
        // Centre x, centre y and radius of each spot on the cap.
        const double spots[][3] = {{70, 84, 9}, {106, 72, 11}, {128, 102, 7}, {88, 108, 6}, {56, 108, 5.5}};
        for (const auto& p : spots) s += Svg::circle(p[0], p[1], p[2], "@ivory");
        s += Svg::path("M50 186 Q93 170 136 186 Z", "@leaf");
        return s;
    }
    default: {
        // Winter: a six-armed snowflake.
        std::string arms;
        for (int i = 0; i < 6; ++i) {
            const double a = i * 60.0 - 90;
            // Radius 0 makes polar return the centre itself, so each arm is a line from there
            // outward.
            arms += "M" + polar(kCx, kCy, 0, a) + "L" + polar(kCx, kCy, 62, a);
            for (double r : {28.0, 46.0}) {
                // Two pairs of twigs per arm, the outer pair shorter, leaning outward by 45
                // degrees. On the top arm the inner pair starts at (93, 74), and its left twig
                // ends near (82.39, 63.39).
                const double br = r == 28 ? 15 : 12;
                const double ca = std::cos(a * M_PI / 180), sa = std::sin(a * M_PI / 180);
                const double px = kCx + r * ca, py = kCy + r * sa;
                arms += "M" + Svg::num(px) + " " + Svg::num(py) + "L" + polar(px, py, br, a - 45);
                arms += "M" + Svg::num(px) + " " + Svg::num(py) + "L" + polar(px, py, br, a + 45);
            }
        }
        // The same lines are drawn twice, 8 wide and then 3 wide, which leaves a darker border of
        // 2.5 on each side. In the high-contrast set both colours become ink_blue.
        s += Svg::path(arms, "none", "stroke=\"@sky_deep\" stroke-width=\"8\" stroke-linecap=\"round\"");
        s += Svg::path(arms, "none", "stroke=\"@sky\" stroke-width=\"3\" stroke-linecap=\"round\"");
        s += Svg::circle(kCx, kCy, 9, "@sky_deep");
        return s;
    }
    }
}

std::string FaceArt::fish() {
    // The brook: a plump fish leaping over a wave.
    std::string s = Svg::path("M36 152 Q56 138 76 152 T116 152 T152 152", "none",
                              "stroke=\"@sky\" stroke-width=\"8\" stroke-linecap=\"round\"");
    s += Svg::path("M46 170 Q66 156 86 170 T126 170 T146 168", "none",
                   "stroke=\"@sky_deep\" stroke-width=\"6\" stroke-linecap=\"round\"");
    s += Svg::path("M44 92 C62 58 112 52 132 84 C112 118 62 122 44 92 Z", "@sky_deep",
                   outline("@mix(sky_deep,ink,0.4)", 3));
    // The tail lies over the body's right end, so the fish faces left.
    s += Svg::path("M126 84 L156 60 L150 86 L158 112 Z", "@sky_deep", outline("@mix(sky_deep,ink,0.4)", 3));
    s += Svg::path("M80 62 C86 48 100 46 108 58 Z", "@coral", outline("@coral_dark", 2.5));
    s += Svg::path("M76 86 C84 80 96 82 100 94", "none", "stroke=\"@sky\" stroke-width=\"4\" stroke-linecap=\"round\"");
    s += Svg::circle(60, 84, 7, "@ivory");
    // The pupil sits 1 to the left of the eye's centre, towards the way the fish faces.
    s += Svg::circle(59, 84, 3.5, "@ink");
    return s;
}

std::string FaceArt::house() {
    // The town: a cottage with a red roof, a chimney, a lit window and a door.
    std::string s = Svg::rect(112, 42, 16, 34, 2, "@ink_soft");
    s += Svg::rect(46, 100, 94, 78, 4, "@cream", outline("@rim", 3.5));
    // The roof's base at y 108 lies below the wall's top at 100, so it must be painted after the
    // wall to cover that edge.
    s += Svg::path("M34 108 L93 50 L152 108 Z", "@coral", outline("@coral_dark", 4));
    s += Svg::rect(56, 118, 30, 28, 3, "@gold", outline("@gold_dark", 3));
    // The bars cross at (71, 132), the middle of the window above; move them together.
    s += Svg::path("M71 118 V146 M56 132 H86", "none", "stroke=\"@gold_dark\" stroke-width=\"3\"");
    // The door ends at y 178, level with the bottom of the wall.
    s += Svg::rect(100, 128, 28, 50, 12, "@teal", outline("@teal_deep", 3));
    s += Svg::circle(121, 154, 3, "@gold");
    return s;
}

} // namespace tilegen
