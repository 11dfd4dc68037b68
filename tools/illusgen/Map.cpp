#include "tools/illusgen/Map.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "tools/illusgen/Curve.h"
#include "tools/illusgen/Emblems.h"
#include "tools/illusgen/Mood.h"
#include "tools/illusgen/Scenery.h"
#include "tools/illusgen/Svg.h"

namespace illus {

namespace {

struct Rect {
    double x0, y0, x1, y1;
    double cx() const { return (x0 + x1) / 2; }
    double cy() const { return (y0 + y1) / 2; }
};

// The seven regions tile the map: the walk through the town starts at the station in the
// lower left, runs right along the bottom, back left through the middle and up to the hill.
const Rect kRegions[7] = {
    {0, 470, 420, 720},     // 1 station
    {420, 470, 850, 720},   // 2 market
    {850, 470, 1280, 720},  // 3 river and mill
    {640, 240, 1280, 470},  // 4 orchard and meadow
    {0, 240, 640, 470},     // 5 school and library
    {0, 0, 600, 240},       // 6 lake and harbour
    {600, 0, 1280, 240},    // 7 hill and observatory
};
const char* const kRegionNames[7] = {"station", "market", "river", "orchard", "school", "lake", "hill"};

const Pt kLevels[14] = {{110, 615}, {320, 560}, {540, 630}, {730, 555}, {950, 650}, {1120, 545}, {1150, 395},
                        {860, 335}, {530, 395}, {230, 335}, {120, 205}, {480, 175}, {770, 170}, {1000, 120}};
const Emblem kLevelEmblems[14] = {Emblem::Clock, Emblem::Fountain, Emblem::Stall,  Emblem::Bread, Emblem::Fish,
                                  Emblem::Wheel, Emblem::Apple,    Emblem::Blossom, Emblem::Bell, Emblem::Book,
                                  Emblem::Heron, Emblem::Sail,     Emblem::Path,   Emblem::Telescope};

// Achievement stars, in the order of the achievement list: diver, naturalist, environmentalist,
// detective, intuitive, independent, professional, dashing, watchful, winner.
const Pt kStellas[10] = {{1010, 705}, {1240, 290}, {40, 40},  {640, 700}, {30, 430},
                         {400, 445},  {240, 700},  {760, 445}, {1235, 40}, {640, 30}};
const Emblem kStellaEmblems[10] = {Emblem::Drop,   Emblem::Leaf,      Emblem::Heron, Emblem::Magnifier, Emblem::Bulb,
                                   Emblem::Key,    Emblem::Stopwatch, Emblem::Bolt,  Emblem::Eye,       Emblem::Trophy};
const char* const kStellaNames[10] = {"diver",       "naturalist",   "environmentalist", "detective", "intuitive",
                                      "independent", "professional", "dashing",          "watchful",  "winner"};

// Where the rainbow's sprite is centred: it arcs over the observatory and the valley.
const Pt kRainbowAt = {960, 170};
// Star places over a level plaque, relative to its centre (game pixels, y down).
const Pt kStarOffsets[3] = {{-24, -38}, {0, -46}, {24, -38}};

const std::vector<Pt> kRiver = {{440, 120}, {560, 210}, {650, 300}, {760, 415}, {900, 520},
                                {1040, 595}, {1180, 640}, {1300, 690}};

// Catmull-Rom through the points, sampled as the SVG path through them is drawn.
std::vector<Pt> sample(const std::vector<Pt>& p, int perSegment) {
    std::vector<Pt> out;
    size_t n = p.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        const Pt& p0 = p[i == 0 ? 0 : i - 1];
        const Pt& p1 = p[i];
        const Pt& p2 = p[i + 1];
        const Pt& p3 = p[std::min(i + 2, n - 1)];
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
    double angleDeg;
};
std::vector<Crossing> crossings(const std::vector<Pt>& a, const std::vector<Pt>& b) {
    std::vector<Crossing> out;
    for (size_t i = 0; i + 1 < a.size(); ++i)
        for (size_t j = 0; j + 1 < b.size(); ++j) {
            double rx = a[i + 1].x - a[i].x, ry = a[i + 1].y - a[i].y;
            double sx = b[j + 1].x - b[j].x, sy = b[j + 1].y - b[j].y;
            double den = rx * sy - ry * sx;
            if (std::fabs(den) < 1e-9) continue;
            double t = ((b[j].x - a[i].x) * sy - (b[j].y - a[i].y) * sx) / den;
            double u = ((b[j].x - a[i].x) * ry - (b[j].y - a[i].y) * rx) / den;
            if (t >= 0 && t < 1 && u >= 0 && u < 1)
                out.push_back({{a[i].x + t * rx, a[i].y + t * ry}, std::atan2(ry, rx) * 180 / M_PI});
        }
    return out;
}

std::vector<Pt> roadPoints() {
    std::vector<Pt> p = {{-20, 650}};
    for (const Pt& l : kLevels) p.push_back(l);
    p.push_back({1120, 60});
    return p;
}

// The town seen from above, drawn in one mood. Light comes from the upper right, so every
// shadow falls a little to the lower left.
class MapPainter {
public:
    MapPainter(Svg& svg, const Mood& mood) : s(svg), m(mood), k(svg, mood) {}

    void paint() {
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

private:
    void shadowBlob(double x, double y, double rx, double ry) {
        s.add("<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='%s' opacity='0.22'/>", x - 4, y + 4, rx, ry,
              m.palette()["shadow"].hex().c_str());
    }

    void ground() {
        Colour g = m.c("leaf").mix(m.c("cream"), 0.25);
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

    void lake() {
        Colour w = m.done() ? m.c("sky") : m.c("dusk_grey").mix(m.c("faded_green"), 0.3);
        s.add("<path d='%s' fill='%s'/>", blob(255, 105, 205, 92, 9, 4).c_str(), m("cream_dark"));
        s.add("<path d='%s' fill='%s'%s/>", blob(258, 100, 190, 80, 9, 4).c_str(),
              s.vgrad(w.lighter(0.15), w.darker(0.12)).c_str(), m.line(2).c_str());
        for (int i = 0; i < 7; ++i) {
            double x = 130 + 40 * i, y = 70 + 18 * (i % 3);
            s.add("<path d='M%.0f,%.0f q8,-5 16,0 q8,5 16,0' stroke='%s' stroke-width='2' fill='none' opacity='0.6'/>",
                  x, y, w.lighter(0.5).hex().c_str());
        }
        if (!m.done())  // litter along the shore before the clean-up
            for (int i = 0; i < 8; ++i) {
                double a = 1.2 + i * 0.5;
                s.add("<rect x='%.0f' y='%.0f' width='7' height='5' fill='%s' transform='rotate(%d %.0f %.0f)'/>",
                      258 + std::cos(a) * 196, 100 + std::sin(a) * 86, m("ink_soft"), i * 37, 258 + std::cos(a) * 196,
                      100 + std::sin(a) * 86);
            }
    }

    void river() {
        std::string d = smoothThrough(kRiver, false);
        Colour w = m.done() ? m.c("sky") : m.c("dusk_grey").mix(m.c("cream_dark"), 0.35);
        s.add("<path d='%s' stroke='%s' stroke-width='50' fill='none' stroke-linecap='round'/>", d.c_str(),
              m("cream_dark"));
        s.add("<path d='%s' stroke='%s' stroke-width='38' fill='none' stroke-linecap='round'/>", d.c_str(),
              w.hex().c_str());
        s.add("<path d='%s' stroke='%s' stroke-width='6' fill='none' stroke-dasharray='22 30' opacity='0.6'/>",
              d.c_str(), w.lighter(0.5).hex().c_str());
        if (!m.done())  // silt banks in the stream
            for (const Pt& p : sample(kRiver, 3))
                if (Scenery::hash(p.x, 2) > 0.5)
                    s.add("<ellipse cx='%.0f' cy='%.0f' rx='12' ry='6' fill='%s' opacity='0.8'/>", p.x + 4, p.y - 3,
                          m("cream_dark"));
    }

    void hill() {
        Colour h = m.c("leaf").mix(m.c("jade"), 0.3);
        const double cx = 1080, cy = 110;
        for (int i = 0; i < 4; ++i) {
            double r = 230 - 50 * i;
            Colour c = h.lighter(0.06 * i).darker(i == 0 ? 0.05 : 0);
            s.add("<path d='%s' fill='%s' opacity='0.9'/>", blob(cx - 10 * i, cy + 10 - 4 * i, r * 1.25, r * 0.7, 7, i + 2).c_str(),
                  c.hex().c_str());
        }
        // the winding path up to the dome
        s.add("<path d='M760,170 C850,200 880,150 930,160 C990,170 1000,110 1060,100' stroke='%s' stroke-width='9' "
              "fill='none' stroke-linecap='round'/>",
              m("cream_dark"));
        for (int i = 0; i < 6; ++i) k.tree(650 + 30 * i + 12 * (i % 2), 70 + 26 * (i % 3), 38, 1);
        if (!m.done())  // fog banks over the hill only, the lake beside it stays readable
            for (int i = 0; i < 3; ++i)
                s.add("<ellipse cx='%.0f' cy='%.0f' rx='170' ry='40' fill='%s'/>", 760.0 + 190 * i, 70.0 + 45 * (i % 2),
                      s.glow(m.palette()["ivory"].mix(m.palette()["dawn_blue"], 0.3), 0.7).c_str());
    }

    void rails() {
        const char* metal = m("ink_soft");
        for (double x = -10; x < 440; x += 16)
            s.add("<rect x='%.0f' y='683' width='8' height='26' rx='2' fill='%s'/>", x, m("rim"));
        s.add("<path d='M-10,688 H440 M-10,704 H440' stroke='%s' stroke-width='3'/>", metal);
        if (!m.done())
            for (int i = 0; i < 10; ++i) k.weeds(20 + 42 * i, 700, 24, 3, i);
    }

    void road() {
        std::string d = smoothThrough(roadPoints(), false);
        s.add("<path d='%s' stroke='%s' stroke-width='20' fill='none' stroke-linecap='round' opacity='0.5'/>",
              d.c_str(), m("rim"));
        s.add("<path d='%s' stroke='%s' stroke-width='14' fill='none' stroke-linecap='round'/>", d.c_str(),
              m("cream"));
        s.add("<path d='%s' stroke='%s' stroke-width='3' fill='none' stroke-dasharray='6 12' opacity='0.7'/>",
              d.c_str(), m("cream_dark"));
        for (const Crossing& c : crossings(sample(roadPoints(), 24), sample(kRiver, 24))) {
            s.add("<g transform='translate(%.1f %.1f) rotate(%.1f)'>", c.at.x, c.at.y, c.angleDeg);
            s.add("<rect x='-34' y='-13' width='68' height='26' rx='4' fill='%s'%s/>",
                  s.shade(m.c("cream_dark").mix(m.c("coral_dark"), 0.2), 0.2).c_str(), m.line(2).c_str());
            s.add("<path d='M-30,-13 H30 M-30,13 H30' stroke='%s' stroke-width='4'/>", m("rim"));
            s.add("</g>");
        }
    }

    // A house seen from above and the south: front wall, roof above it, a door and windows.
    void house(double x, double y, double w, const char* wall, const char* roof, bool lit) {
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
            s.add("<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' fill='%s'%s/>", x + dx * w - w * 0.08,
                  y - h * 0.75, w * 0.16, h * 0.28, lit && m.done() ? m("gold") : m("dusk_grey"), m.line(1).c_str());
    }

    void treeTop(double x, double y, double r, bool fruit) {
        shadowBlob(x, y + r * 0.3, r * 1.05, r * 0.6);
        Colour leaf = m.c("leaf");
        s.add("<path d='%s' fill='%s'%s/>", blob(x, y, r, r * 0.9, 6, x).c_str(), s.shade(leaf, 0.28).c_str(),
              m.line(1.2).c_str());
        if (fruit && m.done())
            for (int i = 0; i < 4; ++i)
                s.add("<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s'/>", x + r * 0.5 * std::cos(i * 1.7),
                      y + r * 0.45 * std::sin(i * 1.7), r * 0.16, m(i % 2 ? "coral" : "light"));
    }

    void station() {
        house(190, 660, 120, "cream", "coral_dark", true);
        // the clock over the door, stopped before and running when done
        s.add("<circle cx='190' cy='612' r='11' fill='%s'%s/>", m("ivory"), m.line(1.5).c_str());
        s.add("<path d='M190,612 V%d M190,612 H%d' stroke='%s' stroke-width='2.5'/>", m.done() ? 604 : 605,
              m.done() ? 197 : 184, m("ink"));
        k.lamp(90, 675, 50);
        k.lamp(300, 675, 50);
        for (int i = 0; i < 3; ++i) treeTop(40 + 45 * i, 520 + 20 * (i % 2), 20, false);
        s.add("<path d='%s' fill='%s'%s/>", blob(360, 520, 50, 34, 7, 3).c_str(), m("leaf"), m.line(1.2).c_str());
        s.add("<circle cx='360' cy='520' r='12' fill='%s'%s/>", m.done() ? m("sky") : m("dusk_grey"),
              m.line(1.2).c_str());
    }

    void market() {
        const char* walls[] = {"cream", "gold", "coral", "jade_light", "ivory"};
        const char* roofs[] = {"teal_deep", "coral_dark", "teal", "coral_dark", "sky_deep"};
        for (int i = 0; i < 5; ++i) house(450 + 60 * i, 520, 50, walls[i], roofs[i], i % 2 == 0);
        // the square with its stalls
        s.add("<path d='%s' fill='%s' opacity='0.8'/>", roundRect(590, 570, 220, 120, 20).c_str(), m("cream_dark"));
        for (int i = 0; i < 3; ++i) {
            double x = 620 + 64 * i, y = 610 + 20 * (i % 2);
            shadowBlob(x, y + 14, 26, 8);
            s.add("<rect x='%.0f' y='%.0f' width='44' height='22' fill='%s'%s/>", x - 22, y - 8,
                  m.done() ? m("coral") : m("dusk_grey"), m.line(1.2).c_str());
            if (m.done())
                s.add("<path d='M%.0f,%.0f v22 M%.0f,%.0f v22' stroke='%s' stroke-width='6'/>", x - 8, y - 8, x + 8,
                      y - 8, m("ivory"));
        }
        house(790, 700, 62, "gold", "coral_dark", true);  // the bakery
        if (m.done()) k.bunting(450, 540, 720, 540, 14);
    }

    void mill() {
        house(1200, 610, 80, "cream", "teal_deep", true);
        // the wheel stands in the stream beside the mill
        double wx = 1145, wy = 625;
        s.add("<circle cx='%.0f' cy='%.0f' r='22' fill='none' stroke='%s' stroke-width='5'/>", wx, wy,
              m.done() ? m("coral_dark") : m("ink_soft"));
        for (int i = 0; i < 4; ++i) {
            double a = i * M_PI / 4 + (m.done() ? 0.3 : 0);
            s.add("<path d='M%.1f,%.1f L%.1f,%.1f' stroke='%s' stroke-width='3'/>", wx - 22 * std::cos(a),
                  wy - 22 * std::sin(a), wx + 22 * std::cos(a), wy + 22 * std::sin(a),
                  m.done() ? m("coral_dark") : m("ink_soft"));
        }
        if (!m.done()) s.add("<path d='M1130,605 l30,40' stroke='%s' stroke-width='3'/>", m("ink_soft"));
        for (int i = 0; i < 5; ++i) treeTop(880 + 70 * i, 700 - 15 * (i % 2), 18, false);
        k.reeds(990, 560, 5, 26, 2);
    }

    void orchard() {
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 6; ++col) {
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

    void school() {
        house(360, 330, 110, "coral", "teal_deep", true);
        s.add("<rect x='353' y='244' width='14' height='14' fill='%s'%s/>", m("gold"), m.line(1.2).c_str());
        if (!m.done())  // boarded windows
            for (double dx : {-33.0, 33.0})
                s.add("<path d='M%.0f,%.0f l18,12 M%.0f,%.0f l18,-12' stroke='%s' stroke-width='3'/>", 360 + dx - 9,
                      275.0, 360 + dx - 9, 287.0, m("rim"));
        // the library garden: hedges and a reading bench
        for (int i = 0; i < 4; ++i)
            s.add("<path d='%s' fill='%s'%s/>", roundRect(60 + 34 * i, 410, 28, 18, 8).c_str(),
                  s.shade(m.c("leaf_dark"), 0.2).c_str(), m.line(1).c_str());
        house(110, 300, 90, "ivory", "sky_deep", true);
        k.fence(430, 620, 440, 16);
        for (int i = 0; i < 3; ++i) treeTop(480 + 50 * i, 290 + 25 * (i % 2), 19, false);
    }

    void harbour() {
        // a pier into the lake and the boats by it
        s.add("<path d='M420,150 L470,138' stroke='%s' stroke-width='10'/>", m("rim"));
        for (int i = 0; i < 3; ++i) {
            double x = 330 + 50 * i, y = 150 + 14 * (i % 2);
            s.add("<path d='M%.0f,%.0f h30 l-6,9 h-18 Z' fill='%s'%s/>", x - 15, y, m.done() ? m("coral") : m("ink_soft"),
                  m.line(1.2).c_str());
            if (m.done())
                s.add("<path d='M%.0f,%.0f v-26 l16,22 Z' fill='%s'%s/>", x, y, m("ivory"), m.line(1.2).c_str());
        }
        for (int i = 0; i < 4; ++i) treeTop(40 + 25 * i, 210 + 10 * (i % 2), 16, false);
        k.reeds(70, 170, 6, 22, 1);
    }

    void observatory() {
        double x = 1085, y = 100;
        shadowBlob(x, y + 4, 50, 12);
        s.add("<rect x='%.0f' y='%.0f' width='76' height='34' fill='%s'%s/>", x - 38, y - 34,
              s.shade(m.c("ivory"), 0.18).c_str(), m.line(1.5).c_str());
        s.add("<path d='M%.0f,%.0f a34,32 0 0 1 68,0 Z' fill='%s'%s/>", x - 34, y - 34,
              s.shade(m.done() ? m.c("teal") : m.c("ink_soft"), 0.3).c_str(), m.line(1.5).c_str());
        if (m.done())
            s.add("<path d='M%.0f,%.0f l28,-26' stroke='%s' stroke-width='7' stroke-linecap='round'/>", x + 2, y - 44,
                  m("gold_dark"));
        else
            s.add("<path d='M%.0f,%.0f v-30' stroke='%s' stroke-width='3'/>", x + 2, y - 34, m("ink"));
    }

    void life() {
        if (!m.done()) return;
        k.birds(560, 40, 3, 0.6);
        k.birds(880, 230, 2, 0.5);
        k.flowers(20, 455, 140, 12, 1);
        k.flowers(880, 450, 200, 14, 2);
        k.flowers(450, 700, 100, 8, 3);
        for (int i = 0; i < 4; ++i)
            k.butterfly(700 + 120 * i, 470 - 120 * (i % 2), 0.5, i % 2 ? "plum" : "gold");
    }

    Svg& s;
    const Mood& m;
    Scenery k;
};

// The round plaque of a level: cream face, teal ring, the place's sign and a short shadow.
void plaque(Svg& s, const Mood& m, Emblem e) {
    const double c = kMapMarker / 2;
    s.add("<ellipse cx='%.1f' cy='%.1f' rx='24' ry='8' fill='%s' opacity='0.3'/>", c - 4, c + 22,
          m.palette()["shadow"].hex().c_str());
    s.add("<circle cx='%.1f' cy='%.1f' r='26' fill='%s'%s/>", c, c - 2, s.shade(m.c("teal"), 0.3).c_str(),
          m.line(2).c_str());
    s.add("<circle cx='%.1f' cy='%.1f' r='20' fill='%s'/>", c, c - 2, s.shade(m.c("ivory"), 0.12).c_str());
    s.add("<path d='M%.1f,%.1f a25,25 0 0 1 18,18' stroke='%s' stroke-width='3' fill='none' stroke-linecap='round' "
          "opacity='0.8'/>",
          c + 6, c - 27, m("jade_light"));
    drawEmblem(s, m, e, c, c - 2, 16);
}

void starPicture(Svg& s, const Mood& m, bool shadow) {
    const double c = kMapStar / 2;
    std::string d = star(c, c + 1, 11, 5, 5);
    if (shadow) {
        s.add("<path d='%s' fill='%s' opacity='0.45' stroke='%s' stroke-width='1.5' stroke-linejoin='round'/>",
              d.c_str(), m.palette()["shadow"].hex().c_str(), m.palette()["shadow"].darker(0.2).hex().c_str());
        return;
    }
    s.add("<path d='%s' fill='%s' stroke='%s' stroke-width='1.8' stroke-linejoin='round'/>", d.c_str(),
          s.shade(m.c("gold"), 0.3).c_str(), m("gold_dark"));
}

void stella(Svg& s, const Mood& m, Emblem e) {
    const double c = kMapStella / 2;
    s.add("<circle cx='%.1f' cy='%.1f' r='24' fill='%s'/>", c, c, s.glow(m.c("gold").lighter(0.4), 0.55).c_str());
    s.add("<path d='%s' fill='%s' stroke='%s' stroke-width='2' stroke-linejoin='round'/>",
          star(c, c + 1, 25, 13, 5).c_str(), s.shade(m.c("gold"), 0.3).c_str(), m("gold_dark"));
    s.add("<circle cx='%.1f' cy='%.1f' r='11' fill='%s' stroke='%s' stroke-width='1.5'/>", c, c + 2, m("ivory"),
          m("gold_dark"));
    drawEmblem(s, m, e, c, c + 2, 9);
}

void sparkle(Svg& s, const Mood& m) {
    const double c = kMapSparkle / 2;
    s.add("<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s'/>", c, c, c - 1, s.glow(m.c("light"), 0.7).c_str());
    s.add("<path d='%s' fill='%s'/>", star(c, c, 19, 3, 4, 0).c_str(), m("light"));
    s.add("<path d='%s' fill='%s' opacity='0.8'/>", star(c, c, 9, 2, 4, 45).c_str(), m("gold"));
}

void stellaSel(Svg& s, const Mood& m) {
    const double c = kMapStellaSel / 2;
    s.add("<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s'/>", c, c, c - 1, s.glow(m.c("gold").lighter(0.3), 0.6).c_str());
    s.add("<circle cx='%.1f' cy='%.1f' r='34' fill='none' stroke='%s' stroke-width='4' stroke-dasharray='10 6'/>", c,
          c, m("gold"));
}

void rainbow(Svg& s, const Mood& m) {
    const char* bands[] = {"coral", "gold", "leaf", "sky", "sky_deep", "plum"};
    const double cx = kRainbowWidth / 2, base = kRainbowHeight - 4;
    for (int i = 0; i < 6; ++i) {
        double r = 270 - 12 * i;
        s.add("<path d='M%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f' stroke='%s' stroke-width='13' fill='none' "
              "opacity='0.6'/>",
              cx - r, base, r, r, cx + r, base, m(bands[i]));
    }
}

constexpr double kRegionMargin = 24;

// The picture of a region: its rectangle grown by the soft margin, within the map.
Rect regionPicture(const Rect& r) {
    return {std::max(0.0, r.x0 - kRegionMargin), std::max(0.0, r.y0 - kRegionMargin),
            std::min(kMapWidth, r.x1 + kRegionMargin), std::min(kMapHeight, r.y1 + kRegionMargin)};
}

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// World units as the map scene places things: 60 game pixels to a unit, origin in the map's
// middle, y up.
double wx(double x) { return (x - kMapWidth / 2) / 60; }
double wy(double y) { return (kMapHeight / 2 - y) / 60; }

bool writeNotes(const std::string& path) {
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    if (!o) return false;
    char line[256];
    o << "# The town map\n\n"
         "Written by `tools/illusgen` together with the pictures of this folder; edit the generator.\n\n"
         "`gfx/map/map` (1280 x 720, opaque) is the whole town before anything is restored. Each\n"
         "`gfx/map/citymapN` is region N restored, cut from the same drawing with a soft edge; laid at\n"
         "its place over the map, its glow (0 dark .. 1 fully restored) is meant to be its opacity.\n"
         "Places are given in game pixels of the map (x right, y down from its upper left corner) and in\n"
         "world units of a map drawn at 60 game pixels a unit and centred on the origin (y up).\n\n"
         "## Regions\n\n"
         "The picture of citymapN is centred at (x, y) with the size given; lookspotN (the camera's target\n"
         "for that region) is the middle of the region's rectangle.\n\n"
         "| sprite | place | x | y | width | height | world x | world y | lookspot world x | lookspot world y |\n"
         "|---|---|---|---|---|---|---|---|---|---|\n";
    for (int i = 0; i < 7; ++i) {
        const Rect& r = kRegions[i];
        Rect p = regionPicture(r);
        std::snprintf(line, sizeof line, "| citymap%d | %s | %.0f | %.0f | %.0f | %.0f | %.3f | %.3f | %.3f | %.3f |\n",
                      i + 1, kRegionNames[i], p.cx(), p.cy(), p.x1 - p.x0, p.y1 - p.y0, wx(p.cx()), wy(p.cy()),
                      wx(r.cx()), wy(r.cy()));
        o << line;
    }
    o << "\nA region picture is its rectangle, solid to 12 pixels beyond it and fading out by 24, on every side\n"
         "that is not the map's edge, so lit neighbours overlap without a seam.\n\n"
         "## Levels (plaque `gfx/map/levelNN`, 64 x 64; its centre is the level's place)\n\n"
         "| level | x | y | world x | world y |\n|---|---|---|---|---|\n";
    for (int i = 0; i < 14; ++i) {
        std::snprintf(line, sizeof line, "| %s | %.0f | %.0f | %.3f | %.3f |\n", two(i + 1).c_str(), kLevels[i].x,
                      kLevels[i].y, wx(kLevels[i].x), wy(kLevels[i].y));
        o << line;
    }
    o << "\nStars (`gfx/map/star`, shadows `gfx/map/starshadow`, 24 x 24) sit over a plaque at";
    for (int i = 0; i < 3; ++i) {
        std::snprintf(line, sizeof line, "%s (%+.0f, %+.0f)", i ? "," : "", kStarOffsets[i].x, kStarOffsets[i].y);
        o << line;
    }
    o << " pixels from its centre\n(star1 .. star3); the level number goes to the right of the plaque, 36 pixels "
         "out.\n\n"
         "## Achievement stars (`gfx/map/stellaN`, 56 x 56; `gfx/map/sparkle` 40 x 40 over each, "
         "`gfx/map/stellasel` 88 x 88)\n\n"
         "| marker | achievement | x | y | world x | world y |\n|---|---|---|---|---|---|\n";
    for (int i = 0; i < 10; ++i) {
        std::snprintf(line, sizeof line, "| stella%d | %s | %.0f | %.0f | %.3f | %.3f |\n", i, kStellaNames[i],
                      kStellas[i].x, kStellas[i].y, wx(kStellas[i].x), wy(kStellas[i].y));
        o << line;
    }
    std::snprintf(line, sizeof line,
                  "\n## Rainbow\n\n`gfx/map/rainbow` (%.0f x %.0f, clear around the arc) is centred at (%.0f, %.0f), "
                  "world (%.3f, %.3f).\n",
                  kRainbowWidth, kRainbowHeight, kRainbowAt.x, kRainbowAt.y, wx(kRainbowAt.x), wy(kRainbowAt.y));
    o << line;
    return static_cast<bool>(o);
}

}  // namespace

int writeMap(const Palette& palette, const std::string& artDir) {
    const std::string dir = artDir + "/gfx/map/";
    int written = 0;
    Mood before(palette, false), done(palette, true);
    {
        Svg svg(kMapWidth, kMapHeight);
        MapPainter(svg, before).paint();
        written += svg.save(dir + "map.svg");
    }
    for (int i = 0; i < 7; ++i) {
        const Rect& r = kRegions[i];
        // The region is solid up to its border and fades out beyond it, so neighbours that are
        // both lit leave no seam; along the map's own border it stays solid to the edge.
        const double half = kRegionMargin / 2;
        Rect crop = regionPicture(r);
        Rect solid{r.x0 <= 0 ? -60 : r.x0 - half, r.y0 <= 0 ? -60 : r.y0 - half,
                   r.x1 >= kMapWidth ? kMapWidth + 60 : r.x1 + half, r.y1 >= kMapHeight ? kMapHeight + 60 : r.y1 + half};
        Svg svg(crop.x1 - crop.x0, crop.y1 - crop.y0);
        svg.crop(crop.x0, crop.y0, crop.x1 - crop.x0, crop.y1 - crop.y0);
        char defs[512];
        std::snprintf(defs, sizeof defs,
                      "<filter id='soft' x='-20%%' y='-20%%' width='140%%' height='140%%'><feGaussianBlur "
                      "stdDeviation='3.5'/></filter><mask id='region' maskUnits='userSpaceOnUse' x='%.0f' y='%.0f' "
                      "width='%.0f' height='%.0f'><rect x='%.0f' y='%.0f' width='%.0f' height='%.0f' fill='white' "
                      "filter='url(#soft)'/></mask>",
                      crop.x0, crop.y0, crop.x1 - crop.x0, crop.y1 - crop.y0, solid.x0, solid.y0, solid.x1 - solid.x0,
                      solid.y1 - solid.y0);
        svg.def(defs);
        svg.add("<g mask='url(#region)'>");
        MapPainter(svg, done).paint();
        svg.add("</g>");
        written += svg.save(dir + "citymap" + std::to_string(i + 1) + ".svg");
    }
    for (int i = 0; i < 14; ++i) {
        Svg svg(kMapMarker, kMapMarker);
        plaque(svg, done, kLevelEmblems[i]);
        written += svg.save(dir + "level" + two(i + 1) + ".svg");
    }
    for (bool shadow : {false, true}) {
        Svg svg(kMapStar, kMapStar);
        starPicture(svg, done, shadow);
        written += svg.save(dir + (shadow ? "starshadow.svg" : "star.svg"));
    }
    for (int i = 0; i < 10; ++i) {
        Svg svg(kMapStella, kMapStella);
        stella(svg, done, kStellaEmblems[i]);
        written += svg.save(dir + "stella" + std::to_string(i) + ".svg");
    }
    {
        Svg svg(kMapSparkle, kMapSparkle);
        sparkle(svg, done);
        written += svg.save(dir + "sparkle.svg");
    }
    {
        Svg svg(kMapStellaSel, kMapStellaSel);
        stellaSel(svg, done);
        written += svg.save(dir + "stellasel.svg");
    }
    {
        Svg svg(kRainbowWidth, kRainbowHeight);
        rainbow(svg, done);
        written += svg.save(dir + "rainbow.svg");
    }
    if (!writeNotes(dir + "README.md")) std::fprintf(stderr, "illusgen: cannot write the map notes\n");
    return written;
}

}  // namespace illus
