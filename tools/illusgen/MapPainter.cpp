/*
 * Draws the whole town map as one run of SVG elements. SVG paints in document order, so the order
 * of calls in paint() decides what covers what: land and water first, then hill, rails and road,
 * then the buildings, then the small life on top. The layers share the m.done() state, which
 * switches colours and adds or drops details between the neglected and the restored town. Places
 * are fixed map coordinates, except the road, which runs through mLevels. Road and river are also
 * sampled into short straight pieces so that bridges can be set where the two cross.
 */
#include "tools/illusgen/MapPainter.h"

#include <algorithm>
#include <cmath>

#include "tools/illusgen/Map.h"

namespace illus {

namespace {

// Both river() and road() read these points, so moving one shifts the water and the bridges
// together. The first point lies at the lake's right shore, and the last is beyond the map width
// of 1280, so the river runs out of the picture.
const std::vector<Pt> kRiver = {{440, 120}, {560, 210},  {650, 300},  {760, 415},
                                {900, 520}, {1040, 595}, {1180, 640}, {1300, 690}};

// Catmull-Rom through the points, sampled as the SVG path through them is drawn.
std::vector<Pt> sample(const std::vector<Pt>& p, int perSegment) {
    // Needs at least one point, because the last one is appended at the end. Each segment leaves
    // out its own end, which the next segment supplies as its start, so no point appears twice: 8
    // river points at 3 per segment give 7 * 3 + 1 = 22.
    std::vector<Pt> out;
    size_t n = p.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // At either end there is no neighbour beyond the line, so the end point stands in for it.
        const Pt& p0 = p[i == 0 ? 0 : i - 1];
        const Pt& p1 = p[i];
        const Pt& p2 = p[i + 1];
        const Pt& p3 = p[std::min(i + 2, n - 1)];
        // Turns the Catmull-Rom segment into a cubic Bezier, whose inner control points lie a
        // sixth of the neighbours' distance away. For the first river segment c1 is (440 + 120 /
        // 6, 120 + 90 / 6) = (460, 135) and c2 is (560 - 210 / 6, 210 - 180 / 6) = (525, 180).
        // Bridges sit on the drawn road only as far as this curve agrees with smoothThrough.
        Pt c1{p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6};
        Pt c2{p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6};
        for (int k = 0; k < perSegment; ++k) {
            double t = static_cast<double>(k) / perSegment, u = 1 - t;
            out.push_back({u * u * u * p1.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p2.x,
                           u * u * u * p1.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p2.y});
        }
    }
    out.push_back(p.back());
    return out;
}

// Crossings of two sampled lines with the direction of the first there (for bridges).
struct Crossing {
    Pt at;
    // Measured with y pointing down, as SVG's rotate() does, so it can be passed there unchanged.
    double angleDeg;
};
// Tests every piece of a against every piece of b, so the work grows with the product of the two
// sample counts. The order of arguments matters: the angle is taken from a.
std::vector<Crossing> crossings(const std::vector<Pt>& a, const std::vector<Pt>& b) {
    std::vector<Crossing> out;
    for (size_t i = 0; i + 1 < a.size(); ++i)
        for (size_t j = 0; j + 1 < b.size(); ++j) {
            double rx = a[i + 1].x - a[i].x, ry = a[i + 1].y - a[i].y;
            double sx = b[j + 1].x - b[j].x, sy = b[j + 1].y - b[j].y;
            // The cross product of the two directions. Near zero means the pieces are parallel,
            // with no single meeting point, and dividing by it would be meaningless.
            double den = rx * sy - ry * sx;
            if (std::fabs(den) < 1e-9) continue;
            // t and u are the fractions along a's and b's piece where the lines meet. A piece from
            // (0,0) by (10,0) against one from (4,-5) by (0,10) has den 100, t 0.4 and u 0.5, so
            // they meet at (4,0).
            double t = ((b[j].x - a[i].x) * sy - (b[j].y - a[i].y) * sx) / den;
            double u = ((b[j].x - a[i].x) * ry - (b[j].y - a[i].y) * rx) / den;
            // The ranges include 0 but not 1, so a meeting exactly on a shared sample point
            // belongs to the piece that starts there and does not yield two bridges.
            if (t >= 0 && t < 1 && u >= 0 && u < 1)
                out.push_back({{a[i].x + t * rx, a[i].y + t * ry}, std::atan2(ry, rx) * 180 / M_PI});
        }
    return out;
}

} // namespace

// The order of mLevels is the order in which the road visits them. The start at x = -20 keeps the
// rounded end of the 20 wide stroke outside the picture.
std::vector<Pt> MapPainter::roadPoints() const {
    // in from the left edge by the railway, through every level, out past the observatory
    std::vector<Pt> p = {{-20, 650}};
    for (const Pt& l : mLevels) p.push_back(l);
    p.push_back({1120, 60});
    return p;
}

// Some steps depend on earlier ones: road() must follow river() so the bridges lie over the water,
// harbour() must follow lake(), and observatory() must follow hill(), or the later ground would
// cover them.
void MapPainter::paint() {
    ground();
    lake();
    river();
    hill();
    rails();
    road();
    station();
    market();
    mill();
    orchard();
    school();
    harbour();
    observatory();
    life();
}

// Shifted 4 left and 4 down, as if the light came from the upper right. Call it before drawing the
// object, which then covers most of it.
void MapPainter::shadowBlob(double x, double y, double rx, double ry) {
    s.add("<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='%s' opacity='0.22'/>", x - 4, y + 4, rx, ry,
          m.palette()["shadow"].hex().c_str());
}

void MapPainter::ground() {
    Colour g = m.c("leaf").mix(m.c("cream"), 0.25);
    // Overhangs the map by 10 on each side, so no bare strip shows at the border.
    s.add("<rect x='-10' y='-10' width='%.0f' height='%.0f' fill='%s'/>", kMapWidth + 20, kMapHeight + 20,
          s.vgrad(g.lighter(0.05), g.darker(0.06)).c_str());
    // Patches of lighter and darker grass break up the green without drawing the eye.
    for (int i = 0; i < 40; ++i) {
        double x = Scenery::hash(i, 3.1) * kMapWidth, y = Scenery::hash(i, 7.7) * kMapHeight;
        double r = 30 + 50 * Scenery::hash(i, 1.9);
        Colour c = i % 2 ? g.lighter(0.1) : g.darker(0.07);
        s.add("<path d='%s' fill='%s' opacity='0.5'/>", blob(x, y, r * 1.4, r, 6, i).c_str(), c.hex().c_str());
    }
}

void MapPainter::lake() {
    Colour w = m.done() ? m.c("sky") : m.c("dusk_grey").mix(m.c("faded_green"), 0.3);
    // The sand lies under the water as a slightly larger blob with the same lobes and seed. Its
    // centre is shifted by (-3, 5), so the beach is wider below than above: by the nominal radii
    // about 17 against 7.
    s.add("<path d='%s' fill='%s'/>", blob(255, 105, 205, 92, 9, 4).c_str(), m("cream_dark"));
    s.add("<path d='%s' fill='%s'%s/>", blob(258, 100, 190, 80, 9, 4).c_str(),
          s.vgrad(w.lighter(0.15), w.darker(0.12)).c_str(), m.line(2).c_str());
    for (int i = 0; i < 7; ++i) {
        double x = 130 + 40 * i, y = 70 + 18 * (i % 3);
        s.add("<path d='M%.0f,%.0f q8,-5 16,0 q8,5 16,0' stroke='%s' stroke-width='2' fill='none' opacity='0.6'/>", x,
              y, w.lighter(0.5).hex().c_str());
    }
    if (!m.done()) // litter along the shore before the clean-up
        for (int i = 0; i < 8; ++i) {
            // The angles run from 1.2 to 4.7 radians, which with y down goes from the bottom round
            // the left side to the top. The right shore, where the river leaves, stays free. Radii
            // of 196 and 86 put the litter just outside the water's 190 and 80.
            double a = 1.2 + i * 0.5;
            s.add("<rect x='%.0f' y='%.0f' width='7' height='5' fill='%s' transform='rotate(%d %.0f %.0f)'/>",
                  258 + std::cos(a) * 196, 100 + std::sin(a) * 86, m("ink_soft"), i * 37, 258 + std::cos(a) * 196,
                  100 + std::sin(a) * 86);
        }
}

void MapPainter::river() {
    std::string d = smoothThrough(kRiver, false);
    Colour w = m.done() ? m.c("sky") : m.c("dusk_grey").mix(m.c("cream_dark"), 0.35);
    // The same path is stroked three times, widest first: 50 for the banks, 38 for the water,
    // which leaves 6 of bank on each side, then thin dashes for the current.
    s.add("<path d='%s' stroke='%s' stroke-width='50' fill='none' stroke-linecap='round'/>", d.c_str(),
          m("cream_dark"));
    s.add("<path d='%s' stroke='%s' stroke-width='38' fill='none' stroke-linecap='round'/>", d.c_str(),
          w.hex().c_str());
    s.add("<path d='%s' stroke='%s' stroke-width='6' fill='none' stroke-dasharray='22 30' opacity='0.6'/>", d.c_str(),
          w.lighter(0.5).hex().c_str());
    // The hash of a point's x picks which of the 22 samples get a bank, so moving a river point
    // can also change where silt appears.
    if (!m.done()) // silt banks in the stream
        for (const Pt& p : sample(kRiver, 3))
            if (Scenery::hash(p.x, 2) > 0.5)
                s.add("<ellipse cx='%.0f' cy='%.0f' rx='12' ry='6' fill='%s' opacity='0.8'/>", p.x + 4, p.y - 3,
                      m("cream_dark"));
}

void MapPainter::hill() {
    Colour h = m.c("leaf").mix(m.c("jade"), 0.3);
    const double cx = 1080, cy = 110;
    for (int i = 0; i < 4; ++i) {
        // Four blobs stacked from large to small, with r = 230, 180, 130 and 80, each lighter and
        // a little further up and left, which reads as height. The largest must come first or it
        // would hide the rest.
        double r = 230 - 50 * i;
        Colour c = h.lighter(0.06 * i).darker(i == 0 ? 0.05 : 0);
        s.add("<path d='%s' fill='%s' opacity='0.9'/>",
              blob(cx - 10 * i, cy + 10 - 4 * i, r * 1.25, r * 0.7, 7, i + 2).c_str(), c.hex().c_str());
    }
    // the winding path up to the dome
    s.add("<path d='M760,170 C850,200 880,150 930,160 C990,170 1000,110 1060,100' stroke='%s' stroke-width='9' "
          "fill='none' stroke-linecap='round'/>",
          m("cream_dark"));
    // Drawn before the fog below, which therefore veils the trees and the path, while the road and
    // the observatory are painted later and stay clear of it.
    for (int i = 0; i < 6; ++i) k.tree(650 + 30 * i + 12 * (i % 2), 70 + 26 * (i % 3), 38, 1);
    if (!m.done()) // fog banks over the hill only, the lake beside it stays readable
        for (int i = 0; i < 3; ++i)
            s.add("<ellipse cx='%.0f' cy='%.0f' rx='170' ry='40' fill='%s'/>", 760.0 + 190 * i, 70.0 + 45 * (i % 2),
                  s.glow(m.palette()["ivory"].mix(m.palette()["dawn_blue"], 0.3), 0.7).c_str());
}

void MapPainter::rails() {
    const char* metal = m("ink_soft");
    // Sleepers go down before the rails so that the rails cross over them. The last one starts at
    // x = 438, close to the rails' end at 440.
    for (double x = -10; x < 440; x += 16)
        s.add("<rect x='%.0f' y='683' width='8' height='26' rx='2' fill='%s'/>", x, m("rim"));
    s.add("<path d='M-10,688 H440 M-10,704 H440' stroke='%s' stroke-width='3'/>", metal);
    if (!m.done())
        for (int i = 0; i < 10; ++i) k.weeds(20 + 42 * i, 700, 24, 3, i);
}

void MapPainter::road() {
    std::string d = smoothThrough(roadPoints(), false);
    s.add("<path d='%s' stroke='%s' stroke-width='20' fill='none' stroke-linecap='round' opacity='0.5'/>", d.c_str(),
          m("rim"));
    s.add("<path d='%s' stroke='%s' stroke-width='14' fill='none' stroke-linecap='round'/>", d.c_str(), m("cream"));
    s.add("<path d='%s' stroke='%s' stroke-width='3' fill='none' stroke-dasharray='6 12' opacity='0.7'/>", d.c_str(),
          m("cream_dark"));
    // The road is passed first, so each deck is turned along the road and not along the river.
    // Both lines are sampled afresh from the points they were drawn from; a road that meets the
    // river twice gets two bridges.
    for (const Crossing& c : crossings(sample(roadPoints(), 24), sample(kRiver, 24))) {
        s.add("<g transform='translate(%.1f %.1f) rotate(%.1f)'>", c.at.x, c.at.y, c.angleDeg);
        // Drawn around the origin of the moved and turned group. At a right-angled crossing the 68
        // long deck spans the 50 wide river and banks with 9 to spare at each end; its width of 26
        // covers the road beneath.
        s.add("<rect x='-34' y='-13' width='68' height='26' rx='4' fill='%s'%s/>",
              s.shade(m.c("cream_dark").mix(m.c("coral_dark"), 0.2), 0.2).c_str(), m.line(2).c_str());
        s.add("<path d='M-30,-13 H30 M-30,13 H30' stroke='%s' stroke-width='4'/>", m("rim"));
        s.add("</g>");
    }
}

// x is the middle of the house and y its ground line; everything else scales from w. For the
// station, w = 120 gives walls 66 high, from y 594 to 660, and a roof reaching up to 534. The wall
// and roof arguments are palette names. Windows turn gold only when lit is set and the town is
// done.
void MapPainter::house(double x, double y, double w, const char* wall, const char* roof, bool lit) {
    double h = w * 0.55;
    shadowBlob(x, y + 2, w * 0.6, w * 0.18);
    s.add("<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' fill='%s'%s/>", x - w / 2, y - h, w, h,
          s.shade(m.map(m.palette()[wall]), 0.18).c_str(), m.line(1.5).c_str());
    s.add("<path d='M%.1f,%.1f L%.1f,%.1f H%.1f L%.1f,%.1f Z' fill='%s'%s/>", x - w / 2 - 4, y - h, x - w / 2 + 6,
          y - h - w * 0.5, x + w / 2 - 6, x + w / 2 + 4, y - h, s.shade(m.map(m.palette()[roof]), 0.25).c_str(),
          m.line(1.5).c_str());
    s.add("<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' fill='%s'/>", x - w * 0.08, y - h * 0.55, w * 0.16,
          h * 0.55, m("ink_soft"));
    for (double dx : {-0.3, 0.3})
        s.add("<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' fill='%s'%s/>", x + dx * w - w * 0.08, y - h * 0.75,
              w * 0.16, h * 0.28, lit && m.done() ? m("gold") : m("dusk_grey"), m.line(1).c_str());
}

// The crown's x also seeds its outline, so trees in a row differ in shape. Fruit needs both the
// flag and the done state, and stays within about two thirds of the radius, inside the crown.
void MapPainter::treeTop(double x, double y, double r, bool fruit) {
    shadowBlob(x, y + r * 0.3, r * 1.05, r * 0.6);
    Colour leaf = m.c("leaf");
    s.add("<path d='%s' fill='%s'%s/>", blob(x, y, r, r * 0.9, 6, x).c_str(), s.shade(leaf, 0.28).c_str(),
          m.line(1.2).c_str());
    if (fruit && m.done())
        for (int i = 0; i < 4; ++i)
            s.add("<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s'/>", x + r * 0.5 * std::cos(i * 1.7),
                  y + r * 0.45 * std::sin(i * 1.7), r * 0.16, m(i % 2 ? "coral" : "light"));
}

void MapPainter::station() {
    house(190, 660, 120, "cream", "coral_dark", true);
    // the clock over the door, stopped before and running when done
    s.add("<circle cx='190' cy='612' r='11' fill='%s'%s/>", m("ivory"), m.line(1.5).c_str());
    // Hands point up and right for three o'clock when done, up and left for nine o'clock before.
    // The format uses %d, so these values must stay whole ints.
    s.add("<path d='M190,612 V%d M190,612 H%d' stroke='%s' stroke-width='2.5'/>", m.done() ? 604 : 605,
          m.done() ? 197 : 184, m("ink"));
    k.lamp(90, 675, 50);
    k.lamp(300, 675, 50);
    for (int i = 0; i < 3; ++i) treeTop(40 + 45 * i, 520 + 20 * (i % 2), 20, false);
    s.add("<path d='%s' fill='%s'%s/>", blob(360, 520, 50, 34, 7, 3).c_str(), m("leaf"), m.line(1.2).c_str());
    s.add("<circle cx='360' cy='520' r='12' fill='%s'%s/>", m.done() ? m("sky") : m("dusk_grey"), m.line(1.2).c_str());
}

void MapPainter::market() {
    const char* walls[] = {"cream", "gold", "coral", "jade_light", "ivory"};
    const char* roofs[] = {"teal_deep", "coral_dark", "teal", "coral_dark", "sky_deep"};
    // Walls 50 wide at a spacing of 60, with roofs reaching 4 past each wall, leave 2 between
    // neighbouring roofs. Both colour arrays need an entry for each house.
    for (int i = 0; i < 5; ++i) house(450 + 60 * i, 520, 50, walls[i], roofs[i], i % 2 == 0);
    // the square with its stalls
    s.add("<path d='%s' fill='%s' opacity='0.8'/>", roundRect(590, 570, 220, 120, 20).c_str(), m("cream_dark"));
    for (int i = 0; i < 3; ++i) {
        double x = 620 + 64 * i, y = 610 + 20 * (i % 2);
        shadowBlob(x, y + 14, 26, 8);
        s.add("<rect x='%.0f' y='%.0f' width='44' height='22' fill='%s'%s/>", x - 22, y - 8,
              m.done() ? m("coral") : m("dusk_grey"), m.line(1.2).c_str());
        if (m.done())
            s.add("<path d='M%.0f,%.0f v22 M%.0f,%.0f v22' stroke='%s' stroke-width='6'/>", x - 8, y - 8, x + 8, y - 8,
                  m("ivory"));
    }
    // Comes after the square because its walls and roof overlap the square's lower right corner.
    house(790, 700, 62, "gold", "coral_dark", true); // the bakery
    if (m.done()) k.bunting(450, 540, 720, 540, 14);
}

void MapPainter::mill() {
    house(1200, 610, 80, "cream", "teal_deep", true);
    // the wheel stands in the stream beside the mill
    double wx = 1145, wy = 625;
    s.add("<circle cx='%.0f' cy='%.0f' r='22' fill='none' stroke='%s' stroke-width='5'/>", wx, wy,
          m.done() ? m("coral_dark") : m("ink_soft"));
    // Each line is a full diameter, so four of them at 45 degree steps make eight spokes. The 0.3
    // radian turn when done sets the wheel at a different angle from the stopped one.
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 4 + (m.done() ? 0.3 : 0);
        s.add("<path d='M%.1f,%.1f L%.1f,%.1f' stroke='%s' stroke-width='3'/>", wx - 22 * std::cos(a),
              wy - 22 * std::sin(a), wx + 22 * std::cos(a), wy + 22 * std::sin(a),
              m.done() ? m("coral_dark") : m("ink_soft"));
    }
    // A bar through the wheel's centre (1145, 625), reaching 25 to each side and so 3 past the
    // rim; it has to move with wx and wy.
    if (!m.done()) s.add("<path d='M1130,605 l30,40' stroke='%s' stroke-width='3'/>", m("ink_soft"));
    for (int i = 0; i < 5; ++i) treeTop(880 + 70 * i, 700 - 15 * (i % 2), 18, false);
    k.reeds(990, 560, 5, 26, 2);
}

void MapPainter::orchard() {
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 6; ++col) {
            // Odd rows shift by 26, half the column spacing, so the trees stand staggered.
            double x = 920 + 52 * col + (row % 2) * 26, y = 300 + 48 * row;
            if (x > 1250) continue;
            treeTop(x, y, 17, true);
        }
    // the meadow with beehives
    for (int i = 0; i < 3; ++i) {
        double x = 720 + 40 * i, y = 410 + 8 * (i % 2);
        shadowBlob(x, y + 8, 14, 5);
        s.add("<path d='M%.0f,%.0f h24 v-10 c0,-12 -24,-12 -24,0 Z' fill='%s'%s/>", x - 12, y + 6,
              m.done() ? m("gold") : m("dusk_grey"), m.line(1.2).c_str());
    }
    if (m.done())
        k.flowers(680, 300, 150, 18, 5);
    else
        k.weeds(680, 300, 150, 10, 5);
}

void MapPainter::school() {
    house(360, 330, 110, "coral", "teal_deep", true);
    // Must follow the house, since it sits on the roof, which spans y 214.5 to 269.5, centred on
    // the same x = 360.
    s.add("<rect x='353' y='244' width='14' height='14' fill='%s'%s/>", m("gold"), m.line(1.2).c_str());
    if (!m.done()) // boarded windows
        for (double dx : {-33.0, 33.0})
            s.add("<path d='M%.0f,%.0f l18,12 M%.0f,%.0f l18,-12' stroke='%s' stroke-width='3'/>", 360 + dx - 9, 275.0,
                  360 + dx - 9, 287.0, m("rim"));
    // the library garden: hedges and a reading bench
    for (int i = 0; i < 4; ++i)
        s.add("<path d='%s' fill='%s'%s/>", roundRect(60 + 34 * i, 410, 28, 18, 8).c_str(),
              s.shade(m.c("leaf_dark"), 0.2).c_str(), m.line(1).c_str());
    house(110, 300, 90, "ivory", "sky_deep", true);
    k.fence(430, 620, 440, 16);
    for (int i = 0; i < 3; ++i) treeTop(480 + 50 * i, 290 + 25 * (i % 2), 19, false);
}

void MapPainter::harbour() {
    // a pier into the lake and the boats by it
    s.add("<path d='M420,150 L470,138' stroke='%s' stroke-width='10'/>", m("rim"));
    for (int i = 0; i < 3; ++i) {
        double x = 330 + 50 * i, y = 150 + 14 * (i % 2);
        s.add("<path d='M%.0f,%.0f h30 l-6,9 h-18 Z' fill='%s'%s/>", x - 15, y, m.done() ? m("coral") : m("ink_soft"),
              m.line(1.2).c_str());
        // The sail stands on the middle of the hull and rises 26 above it; boats in the neglected
        // town show bare hulls.
        if (m.done()) s.add("<path d='M%.0f,%.0f v-26 l16,22 Z' fill='%s'%s/>", x, y, m("ivory"), m.line(1.2).c_str());
    }
    for (int i = 0; i < 4; ++i) treeTop(40 + 25 * i, 210 + 10 * (i % 2), 16, false);
    k.reeds(70, 170, 6, 22, 1);
}

void MapPainter::observatory() {
    double x = 1085, y = 100;
    shadowBlob(x, y + 4, 50, 12);
    s.add("<rect x='%.0f' y='%.0f' width='76' height='34' fill='%s'%s/>", x - 38, y - 34,
          s.shade(m.c("ivory"), 0.18).c_str(), m.line(1.5).c_str());
    // The arc runs left to right with the sweep flag set, which bulges it upward. The dome is 68
    // wide on a 76 wide base, leaving a ledge of 4 on each side, and tops out at y = 34.
    s.add("<path d='M%.0f,%.0f a34,32 0 0 1 68,0 Z' fill='%s'%s/>", x - 34, y - 34,
          s.shade(m.done() ? m.c("teal") : m.c("ink_soft"), 0.3).c_str(), m.line(1.5).c_str());
    if (m.done())
        s.add("<path d='M%.0f,%.0f l28,-26' stroke='%s' stroke-width='7' stroke-linecap='round'/>", x + 2, y - 44,
              m("gold_dark"));
    else
        s.add("<path d='M%.0f,%.0f v-30' stroke='%s' stroke-width='3'/>", x + 2, y - 34, m("ink"));
}

// Runs last so that the birds and butterflies pass in front of the buildings; the neglected town
// gets none of this.
void MapPainter::life() {
    if (!m.done()) return;
    k.birds(560, 40, 3, 0.6);
    k.birds(880, 230, 2, 0.5);
    k.flowers(20, 455, 140, 12, 1);
    k.flowers(880, 450, 200, 14, 2);
    k.flowers(450, 700, 100, 8, 3);
    for (int i = 0; i < 4; ++i) k.butterfly(700 + 120 * i, 470 - 120 * (i % 2), 0.5, i % 2 ? "plum" : "gold");
}
} // namespace illus
