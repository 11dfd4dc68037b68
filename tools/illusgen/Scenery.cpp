/*
 * Draws landscape pieces as SVG elements appended to one document, in two moods: m.done() picks
 * the bright restored look, otherwise the faded one is drawn. Later elements cover earlier ones,
 * so a picture has to be built from back to front, and the pieces layer their own parts the same
 * way. Some pieces belong to one mood only and return at once in the other, so a caller can ask
 * for them without testing the mood. Scatter comes from hash, seeded by a position or a given
 * seed, so equal calls give equal drawings. Since y grows downward, heights are subtracted from
 * the base.
 */
#include "tools/illusgen/Scenery.h"

#include <cmath>

namespace illus {

// Keeps only the fraction of a large sine value, which looks random but is the same for the same i
// and seed. Taking the floor away also lifts negative values into the range 0 to 1: -2.3 becomes
// -2.3 + 3 = 0.7.
double Scenery::hash(double i, double seed) {
    double v = std::sin(i * 12.9898 + seed * 78.233) * 43758.5453;
    return v - std::floor(v);
}

void Scenery::sky(double horizonY) {
    const Palette& p = m.palette();
    Colour top, bottom;
    if (m.done()) {
        top = p["sky"].mix(p["sky_deep"], 0.18);
        bottom = p["ivory"].mix(p["gold"], 0.18);
    } else {
        top = p["dawn_blue"].darker(0.12);
        bottom = p["dawn_blue"].mix(p["cream"], 0.45).mix(p["dusk_grey"], 0.2);
    }
    // The gradient reaches the horizon; below it the sky colour goes on, so no picture has holes.
    s.add("<rect x='0' y='0' width='%.0f' height='%.0f' fill='%s'/>", s.width(), s.height(), bottom.hex().c_str());
    // Runs 60 past the horizon, so hills or ground starting a little lower still have sky behind
    // them. It ends in the colour of the rectangle beneath, which hides the seam.
    s.add("<rect x='0' y='0' width='%.0f' height='%.0f' fill='%s'/>", s.width(), horizonY + 60,
          s.vgrad(top, bottom).c_str());
}

// The discs go from widest to smallest because each would hide a smaller one drawn before it. With
// r = 40 the restored sun has a glow of radius 220, an inner glow of 54 and the disc of 40; the
// faded one has a single halo of 140.
void Scenery::sun(double x, double y, double r) {
    const Palette& p = m.palette();
    if (m.done()) {
        s.add("<circle cx='%.0f' cy='%.0f' r='%.0f' fill='%s'/>", x, y, r * 5.5,
              s.glow(p["gold"].lighter(0.3), 0.55).c_str());
        s.add("<circle cx='%.0f' cy='%.0f' r='%.0f' fill='%s'/>", x, y, r * 1.35, s.glow(p["ivory"], 0.8).c_str());
        s.add("<circle cx='%.0f' cy='%.0f' r='%.0f' fill='%s'/>", x, y, r, p["gold"].lighter(0.55).hex().c_str());
    } else {
        s.add("<circle cx='%.0f' cy='%.0f' r='%.0f' fill='%s'/>", x, y, r * 3.5, s.glow(p["ivory"], 0.35).c_str());
        s.add("<circle cx='%.0f' cy='%.0f' r='%.0f' fill='%s' opacity='0.55'/>", x, y, r,
              p["ivory"].mix(p["dawn_blue"], 0.3).hex().c_str());
    }
}

// (x, y) is the middle of the wide base ellipse and k scales everything. At k = 1 the base reaches
// 90 to either side and the tallest lobe rises 70 above y.
void Scenery::cloud(double x, double y, double k) {
    const Palette& p = m.palette();
    Colour body = m.done() ? p["ivory"] : p["dawn_blue"].mix(p["ivory"], 0.45);
    Colour under = m.done() ? p["sky"].mix(p["ivory"], 0.45) : p["dusk_grey"].mix(p["dawn_blue"], 0.4);
    auto lobes = [&](double dx, double dy, const Colour& c) {
        s.add("<g fill='%s'><ellipse cx='%.0f' cy='%.0f' rx='%.0f' ry='%.0f'/><circle cx='%.0f' cy='%.0f' r='%.0f'/>"
              "<circle cx='%.0f' cy='%.0f' r='%.0f'/><circle cx='%.0f' cy='%.0f' r='%.0f'/></g>",
              c.hex().c_str(), x + dx, y + dy, 90 * k, 22 * k, x + dx - 40 * k, y + dy - 14 * k, 30 * k, x + dx + 8 * k,
              y + dy - 30 * k, 40 * k, x + dx + 52 * k, y + dy - 12 * k, 28 * k);
    };
    // The darker copy goes first, shifted left and down, so only a rim of it shows at the lower
    // left once the body covers the rest.
    lobes(-7 * k, 7 * k, under);
    lobes(0, 0, body);
}

// lighten is the share of sky colour mixed in: a higher value makes a range look farther away. Far
// ranges must be drawn before near ones.
void Scenery::hills(double baseY, const std::string& colour, double amp, double seed, double lighten) {
    Colour c = m.c(colour);
    Colour skyish = m.done() ? m.palette()["sky"].lighter(0.4) : m.palette()["dawn_blue"];
    c = c.mix(skyish, lighten);
    // The ridge is asked for 20 beyond both sides and 10 below the picture, which keeps its ends
    // out of sight.
    s.add("<path d='%s' fill='%s'/>", ridge(-20, s.width() + 20, baseY, s.height() + 10, amp, seed).c_str(),
          s.vgrad(c.lighter(0.06), c.darker(0.08)).c_str());
}

// bottom is a y position and not a height, so it must lie below y: from 400 to 720 gives a band
// 320 high.
void Scenery::ground(double y, double bottom, const std::string& colour) {
    Colour c = m.c(colour);
    s.add("<rect x='0' y='%.0f' width='%.0f' height='%.0f' fill='%s'/>", y, s.width(), bottom - y,
          s.vgrad(c.lighter(0.08), c.darker(0.12)).c_str());
}

void Scenery::shadow(double cx, double cy, double rx, double ry) {
    s.add("<ellipse cx='%.0f' cy='%.0f' rx='%.0f' ry='%.0f' fill='%s' opacity='0.22'/>", cx, cy, rx, ry,
          m.palette()["shadow"].hex().c_str());
}

// (x, baseY) is the foot of the trunk, and the sizes are shares of h. kind 1 is a fir, 2 an
// orchard tree, 3 a willow, and other values give a plain round tree. x is also the random seed,
// so moving a tree changes its shape.
void Scenery::tree(double x, double baseY, double h, int kind) {
    const Palette& p = m.palette();
    Colour bark = m.map(p["ink_soft"].mix(p["coral_dark"], 0.25));
    shadow(x - h * 0.12, baseY, h * 0.34, h * 0.05);
    if (kind == 1) { // fir
        s.add("<rect x='%.0f' y='%.0f' width='%.0f' height='%.0f' fill='%s'/>", x - h * 0.04, baseY - h * 0.2, h * 0.08,
              h * 0.2, bark.hex().c_str());
        Colour c = m.c("leaf_dark").mix(m.c("teal"), 0.3);
        // Three tiers from the bottom up, each covering the tip of the one below. With h = 100
        // their lower edges lie 15, 42 and 69 above the base with half widths 32, 25 and 18; each
        // is 42 tall, so the top stands at 111, a little over h.
        for (int i = 0; i < 3; ++i) {
            double ty = baseY - h * (0.15 + 0.27 * i), w = h * (0.32 - 0.07 * i);
            s.add("<path d='M%.0f,%.0f L%.0f,%.0f L%.0f,%.0f Z' fill='%s'%s/>", x - w, ty, x, ty - h * 0.42, x + w, ty,
                  s.shade(c, 0.3).c_str(), m.line(1.5).c_str());
        }
        return;
    }
    // The crown's centre and half sizes: with h = 100 it sits 62 above the base and reaches 36
    // sideways and 32 up, so its top is near 94.
    double cy = baseY - h * 0.62, rx = h * 0.36, ry = h * 0.32;
    bool bare = (kind == 2 && !m.done());
    // Trunk and a few branches, drawn as strokes so they read at any size.
    s.add("<path d='M%.0f,%.0f C%.0f,%.0f %.0f,%.0f %.0f,%.0f' stroke='%s' stroke-width='%.0f' fill='none' "
          "stroke-linecap='round'/>",
          x, baseY, x - h * 0.02, baseY - h * 0.3, x + h * 0.03, cy + h * 0.1, x, cy - ry * 0.3, bark.hex().c_str(),
          h * 0.07);
    if (bare || kind == 2) {
        for (int i = 0; i < 5; ++i) {
            // Five branches fan out from -2.6 to -0.4 radians, from upper left to upper right, as
            // a negative sine points up here. Their length varies from 0.28 to 0.38 of h. In the
            // restored mood the crown is painted over them afterwards.
            double a = -2.6 + i * 0.55, len = h * (0.28 + 0.1 * hash(i, x));
            double bx = x + std::cos(a) * len, by = cy + std::sin(a) * len * 0.8;
            s.add("<path d='M%.0f,%.0f Q%.0f,%.0f %.0f,%.0f' stroke='%s' stroke-width='%.0f' fill='none' "
                  "stroke-linecap='round'/>",
                  x, cy + h * 0.05, x + std::cos(a + 0.5) * len * 0.5, cy + std::sin(a + 0.5) * len * 0.4, bx, by,
                  bark.hex().c_str(), h * 0.025);
            if (bare) // the tangle of an orchard nobody pruned
                s.add("<path d='M%.0f,%.0f q%.0f,%.0f %.0f,%.0f' stroke='%s' stroke-width='%.1f' fill='none'/>", bx, by,
                      h * 0.08, -h * 0.1, h * 0.02, -h * 0.16, bark.hex().c_str(), h * 0.012);
        }
        if (bare) {
            s.add("<path d='%s' fill='%s' opacity='0.55'/>", blob(x + rx * 0.1, cy, rx * 0.8, ry * 0.7, 6, x).c_str(),
                  m.c("faded_green").hex().c_str());
            // A bare tree ends with the thin see-through blob; going on would cover its branches
            // with the full crown.
            return;
        }
    }
    Colour leaf = kind == 3 ? m.c("leaf").mix(m.c("jade"), 0.35) : m.c("leaf");
    // Three layers make the crown: a dark one shifted to the lower left, the lit crown over it,
    // and a pale patch at the upper right. The seeds x + 1, x and x + 2 keep their outlines from
    // being copies.
    s.add("<path d='%s' fill='%s'/>", blob(x - rx * 0.1, cy + ry * 0.1, rx, ry, 7, x + 1).c_str(),
          leaf.darker(0.3).hex().c_str());
    s.add("<path d='%s' fill='%s'%s/>", blob(x, cy, rx, ry, 7, x).c_str(), s.shade(leaf, 0.25).c_str(),
          m.line(1.5).c_str());
    s.add("<path d='%s' fill='%s' opacity='0.6'/>",
          blob(x + rx * 0.35, cy - ry * 0.4, rx * 0.4, ry * 0.32, 5, x + 2).c_str(), leaf.lighter(0.35).hex().c_str());
    if (kind == 3) { // willow strands
        for (int i = 0; i < 9; ++i) {
            // Nine strands spread from -0.9 to +0.86 of the crown's half width. With h = 100 they
            // start about 56 above the base and hang 30 to 42 down, so they end clear of the
            // ground.
            double sx = x - rx * 0.9 + i * rx * 0.22;
            s.add("<path d='M%.0f,%.0f q%.0f,%.0f %.0f,%.0f' stroke='%s' stroke-width='3' fill='none' "
                  "stroke-linecap='round'/>",
                  sx, cy + ry * 0.2, -4.0, h * 0.2, -2.0, h * (0.3 + 0.12 * hash(i, x)),
                  leaf.darker(0.15).hex().c_str());
        }
    }
    if (kind == 2) { // blossom and fruit of the restored orchard
        for (int i = 0; i < 16; ++i) {
            // The square root spreads the dots evenly over the crown's area; without it they would
            // crowd at the centre. The factor 0.85 keeps their centres inside the ellipse. The
            // offset of 40 exceeds the 16 dots, so angle and distance don't draw on the same hash
            // values.
            double a = hash(i, x) * 6.283, r = std::sqrt(hash(i + 40, x)) * 0.85;
            double fx = x + std::cos(a) * rx * r, fy = cy + std::sin(a) * ry * r;
            // Every third dot, starting with the first, is an outlined fruit: 6 of the 16, leaving
            // 10 pale blossoms.
            if (i % 3 == 0)
                s.add("<circle cx='%.0f' cy='%.0f' r='%.1f' fill='%s'%s/>", fx, fy, h * 0.035, m("coral"),
                      m.line(1).c_str());
            else
                s.add("<circle cx='%.0f' cy='%.0f' r='%.1f' fill='%s'/>", fx, fy, h * 0.028,
                      m.c("coral").lighter(0.7).hex().c_str());
        }
    }
}

// (x, y) is the middle of the bush and not its foot; it reaches about 0.7 of r downward. The dark
// copy goes behind first, as with a tree's crown.
void Scenery::bush(double x, double y, double r) {
    Colour c = m.c("leaf").mix(m.c("leaf_dark"), 0.3);
    s.add("<path d='%s' fill='%s'/>", blob(x - r * 0.12, y + r * 0.08, r, r * 0.7, 5, x + 3).c_str(),
          c.darker(0.3).hex().c_str());
    s.add("<path d='%s' fill='%s'%s/>", blob(x, y, r, r * 0.7, 5, x).c_str(), s.shade(c, 0.25).c_str(),
          m.line(1.5).c_str());
}

// Restored mood only. Heads fall in a strip w wide and 18 deep below y, with r from 4 to 7, and
// each stem runs down from its head, so the petals must be drawn after it.
void Scenery::flowers(double x, double y, double w, int count, double seed) {
    if (!m.done()) return;
    // Coral stands in the list twice, so it comes up twice as often as each other colour.
    static const char* heads[] = {"coral", "gold", "ivory", "sky_deep", "coral", "jade_light"};
    for (int i = 0; i < count; ++i) {
        double fx = x + hash(i, seed) * w, fy = y + hash(i + 9, seed) * 18, r = 4 + 3 * hash(i + 3, seed);
        s.add("<path d='M%.0f,%.0f v%.0f' stroke='%s' stroke-width='2'/>", fx, fy, 10 + r, m("leaf_dark"));
        std::string c = m(heads[i % 6]);
        s.add("<g fill='%s'><circle cx='%.1f' cy='%.1f' r='%.1f'/><circle cx='%.1f' cy='%.1f' r='%.1f'/>"
              "<circle cx='%.1f' cy='%.1f' r='%.1f'/><circle cx='%.1f' cy='%.1f' r='%.1f'/></g>"
              "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s'/>",
              c.c_str(), fx - r * 0.6, fy, r * 0.6, fx + r * 0.6, fy, r * 0.6, fx, fy - r * 0.6, r * 0.6, fx,
              fy + r * 0.6, r * 0.6, fx, fy, r * 0.35, m("gold_dark"));
    }
}

// The faded counterpart of flowers. The stalks stand on y, 14 to 36 tall and leaning up to 8
// either way, and are gathered into one path because they share a single stroke.
void Scenery::weeds(double x, double y, double w, int count, double seed) {
    if (m.done()) return;
    Colour c = m.palette()["faded_green"].mix(m.palette()["rim"], 0.4).darker(0.15);
    std::string d;
    for (int i = 0; i < count; ++i) {
        double wx = x + hash(i, seed) * w, hgt = 14 + 22 * hash(i + 5, seed), lean = (hash(i + 7, seed) - 0.5) * 16;
        char buf[96];
        std::snprintf(buf, sizeof buf, "M%.0f,%.0f q%.0f,%.0f %.0f,%.0f ", wx, y, lean * 0.3, -hgt * 0.6, lean, -hgt);
        d += buf;
    }
    s.add("<path d='%s' stroke='%s' stroke-width='2.5' fill='none' stroke-linecap='round'/>", d.c_str(),
          c.hex().c_str());
}

// (x, y) is the upper left corner. The frame is filled whole, and the glass, 4 smaller on each
// side, goes on top, so w and h must both exceed 8. lit has an effect in the restored mood only.
void Scenery::window(double x, double y, double w, double h, bool lit) {
    const Palette& p = m.palette();
    Colour glass = lit && m.done() ? p["gold"].lighter(0.45) : m.map(p["shadow"].lighter(0.35));
    s.add("<rect x='%.0f' y='%.0f' width='%.0f' height='%.0f' rx='3' fill='%s'%s/>", x, y, w, h, m("cream"),
          m.line(1.5).c_str());
    s.add("<rect x='%.0f' y='%.0f' width='%.0f' height='%.0f' fill='%s'/>", x + 4, y + 4, w - 8, h - 8,
          glass.hex().c_str());
    // The cross bars come after the glass, or it would hide them.
    s.add("<path d='M%.0f,%.0f v%.0f M%.0f,%.0f h%.0f' stroke='%s' stroke-width='3'/>", x + w / 2, y + 4, h - 8, x + 4,
          y + h / 2, w - 8, m("cream"));
    if (lit && m.done())
        s.add("<rect x='%.0f' y='%.0f' width='%.0f' height='6' rx='3' fill='%s'%s/>", x - 3, y + h - 2, w + 6,
              m("coral_dark"), m.line(1).c_str());
}

// Faded mood only, and to be called after the window it bars. One plank slopes down to the right
// and the other up: for a height of 100 the first goes from 20 to 65 and the second from 70 to 30,
// so they cross.
void Scenery::boards(double x, double y, double w, double h) {
    if (m.done()) return;
    std::string c = m("rim");
    s.add("<g fill='%s'%s><path d='M%.0f,%.0f l%.0f,%.0f l0,9 l%.0f,%.0f Z'/><path d='M%.0f,%.0f l%.0f,%.0f l0,9 "
          "l%.0f,%.0f Z'/></g>",
          c.c_str(), m.line(1.2).c_str(), x - 3, y + h * 0.2, w + 6, h * 0.45, -w - 6, -h * 0.45, x - 3, y + h * 0.7,
          w + 6, -h * 0.4, -w - 6, h * 0.4);
}

// x is the left edge and h the height of the wall alone; the roof adds another 0.45 of h above it
// and juts out 8% of w at each side.
void Scenery::house(double x, double baseY, double w, double h, const std::string& wall, const std::string& roof,
                    int windows, bool lit) {
    Colour wc = m.c(wall);
    shadow(x + w * 0.4, baseY + 4, w * 0.62, 10);
    s.add("<rect x='%.0f' y='%.0f' width='%.0f' height='%.0f' fill='%s'%s/>", x, baseY - h, w, h,
          s.shade(wc, 0.14).c_str(), m.line(2).c_str());
    // lit right edge, shaded left edge
    s.add("<rect x='%.0f' y='%.0f' width='6' height='%.0f' fill='%s' opacity='0.6'/>", x + w - 7, baseY - h + 1, h - 2,
          wc.lighter(0.5).hex().c_str());
    s.add("<rect x='%.0f' y='%.0f' width='7' height='%.0f' fill='%s' opacity='0.25'/>", x + 1, baseY - h + 1, h - 2,
          m.palette()["shadow"].hex().c_str());
    Colour rc = m.c(roof);
    double o = w * 0.08;
    s.add("<path d='M%.0f,%.0f L%.0f,%.0f L%.0f,%.0f L%.0f,%.0f Z' fill='%s'%s/>", x - o, baseY - h, x + w * 0.18,
          baseY - h - h * 0.45, x + w * 0.82, baseY - h - h * 0.45, x + w + o, baseY - h, s.shade(rc, 0.2).c_str(),
          m.line(2).c_str());
    // A wall needs more than 150 for a second row; exactly 150 still has one.
    int rows = h > 150 ? 2 : 1;
    // The width shrinks as windows are added, so they don't touch, and stops at 38. A wall of 200
    // with 3 windows gives 200 / 5.6, about 35.7; with 2 it would be 51 and is cut to 38. Zero
    // windows is fine too: the loop doesn't run and just the door is left.
    double ww = std::min(38.0, w / (windows * 1.7 + 0.5));
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < windows; ++i) {
            double wx = x + w * (i + 0.5) / windows - ww / 2;
            double wy = baseY - h + 20 + r * (h * 0.42);
            // With an odd count the middle window of the lowest row would sit where the door goes.
            // With 3 windows, i = 1 is skipped there but kept in an upper row; an even count has
            // no window in the middle.
            if (r == rows - 1 && windows % 2 == 1 && i == windows / 2) continue; // the door's place
            window(wx, wy, ww, ww * 1.3, lit);
        }
    double dw = std::min(34.0, w * 0.22);
    // Goes up the left side by 1.3 door widths, over a half circle and down the right side, so the
    // door is 1.8 widths tall: about 61 for the widest door of 34.
    s.add("<path d='M%.0f,%.0f v%.0f a%.0f,%.0f 0 0 1 %.0f,0 v%.0f Z' fill='%s'%s/>", x + w / 2 - dw / 2, baseY,
          -dw * 1.3, dw / 2, dw / 2, dw, dw * 1.3, s.shade(m.c("teal_deep"), 0.2).c_str(), m.line(1.5).c_str());
}

// Restored mood only. Birds sit 34 * k apart plus a random shift of up to 20 * k, and stray at
// most 15 * k above or below y.
void Scenery::birds(double x, double y, int count, double k) {
    if (!m.done()) return;
    for (int i = 0; i < count; ++i) {
        double bx = x + i * 34 * k + hash(i, x) * 20 * k, by = y + (hash(i + 3, x) - 0.5) * 30 * k;
        // Two relative curves make the wings: the second starts where the first ends, and their
        // height changes of +k and -k cancel, so both wing tips are level.
        s.add("<path d='M%.0f,%.0f q%.1f,%.1f %.1f,%.1f q%.1f,%.1f %.1f,%.1f' stroke='%s' stroke-width='%.1f' "
              "fill='none' stroke-linecap='round'/>",
              bx, by, 6 * k, -7 * k, 12 * k, 1 * k, 6 * k, -8 * k, 12 * k, -1 * k, m("ink_soft"), 2.5 * k);
    }
}

// Faded mood only. y is the height the banks gather around, and also the seed, so fogs at
// different heights don't repeat each other.
void Scenery::fog(double y, double h, double opacity) {
    if (m.done()) return;
    std::string c = m.palette()["ivory"].mix(m.palette()["dawn_blue"], 0.3).hex();
    // long thin banks, lighter toward their middle, that leave the shapes behind them readable
    for (int i = 0; i < 4; ++i)
        s.add("<ellipse cx='%.0f' cy='%.0f' rx='%.0f' ry='%.0f' fill='%s'/>", s.width() * (0.12 + 0.27 * i),
              y + (hash(i, y) - 0.5) * h * 0.5, 300 + 90 * hash(i + 1, y), h * 0.22,
              s.glow(m.palette()["ivory"].mix(m.palette()["dawn_blue"], 0.3), opacity).c_str());
    (void)c;
}

// Drawn in both moods, unlike fog, and in a colour that suits each. It softens what is already
// there, so things that should stay crisp must be drawn after it.
void Scenery::calm(double cx, double cy, double rx, double ry, double opacity) {
    const Palette& p = m.palette();
    Colour haze = m.done() ? p["ivory"].mix(p["gold"], 0.12) : p["dawn_blue"].mix(p["cream"], 0.45);
    s.add("<ellipse cx='%.0f' cy='%.0f' rx='%.0f' ry='%.0f' fill='%s'/>", cx, cy, rx, ry,
          s.glow(haze, opacity).c_str());
}

void Scenery::bunting(double x1, double y1, double x2, double y2, double sag) {
    if (!m.done()) return;
    // sag goes into my and is added again for the control point, because a quadratic curve passes
    // halfway between its chord and its control point. A control point 2 * sag below the middle
    // makes the string hang exactly sag there.
    double mx = (x1 + x2) / 2, my = (y1 + y2) / 2 + sag;
    s.add("<path d='M%.0f,%.0f Q%.0f,%.0f %.0f,%.0f' stroke='%s' stroke-width='2' fill='none'/>", x1, y1, mx, my + sag,
          x2, y2, m("ink_soft"));
    static const char* cols[] = {"coral", "gold", "jade", "sky", "ivory"};
    // About one flag for each 34 of span, with none at the ends: a span of 340 gives n = 10 and
    // flags 1 to 9. Below 68 n is at most 1, so there is no flag and no division by zero.
    int n = static_cast<int>(std::hypot(x2 - x1, y2 - y1) / 34);
    for (int i = 1; i < n; ++i) {
        double t = static_cast<double>(i) / n;
        // The same curve as the string's path, worked out at t, so the flags hang on it. A change
        // to the control point has to be made in both places.
        double px = (1 - t) * (1 - t) * x1 + 2 * t * (1 - t) * mx + t * t * x2;
        double py = (1 - t) * (1 - t) * y1 + 2 * t * (1 - t) * (my + sag) + t * t * y2;
        s.add("<path d='M%.0f,%.0f l18,0 l-9,22 Z' fill='%s'%s/>", px - 9, py, m(cols[i % 5]), m.line(1).c_str());
    }
}

void Scenery::water(double y0, double y1, double x0, double x1) {
    // A negative x1 stands for the right edge of the picture.
    if (x1 < 0) x1 = s.width();
    const Palette& p = m.palette();
    Colour top, bottom;
    if (m.done()) {
        top = p["sky"].lighter(0.2);
        bottom = p["sky_deep"].mix(p["teal"], 0.3);
    } else {
        top = p["dusk_grey"].mix(p["faded_green"], 0.3);
        bottom = p["dusk_grey"].mix(p["ink_soft"], 0.35);
    }
    s.add("<rect x='%.0f' y='%.0f' width='%.0f' height='%.0f' fill='%s'/>", x0, y0, x1 - x0, y1 - y0,
          s.vgrad(top, bottom).c_str());
}

// The rectangle given holds the starting points only. Restored glints run 20 to 60 to the right of
// theirs, while the faded patches are centred on theirs and spread as far both ways, so either can
// pass the rectangle's edge.
void Scenery::ripples(double x0, double x1, double y0, double y1, int count, double seed) {
    const Palette& p = m.palette();
    for (int i = 0; i < count; ++i) {
        double rx = x0 + hash(i, seed) * (x1 - x0), ry = y0 + hash(i + 11, seed) * (y1 - y0);
        double len = 20 + 40 * hash(i + 5, seed);
        if (m.done())
            s.add("<path d='M%.0f,%.0f h%.0f' stroke='%s' stroke-width='3' stroke-linecap='round' opacity='0.7'/>", rx,
                  ry, len, p["ivory"].hex().c_str());
        else
            s.add("<ellipse cx='%.0f' cy='%.0f' rx='%.0f' ry='%.0f' fill='%s' opacity='0.35'/>", rx, ry, len,
                  len * 0.18, p["rim"].mix(p["ink_soft"], 0.4).hex().c_str());
    }
}

// y is the ground line, and the rails lie at 0.3 and 0.7 of h above it. They go first so that the
// pickets cover them.
void Scenery::fence(double x0, double x1, double y, double h) {
    std::string c = m.done() ? m("cream") : m("cream_dark");
    s.add("<path d='M%.0f,%.0f H%.0f M%.0f,%.0f H%.0f' stroke='%s' stroke-width='5'/>", x0, y - h * 0.7, x1, x0,
          y - h * 0.3, x1, c.c_str());
    // Pickets are placed every 30 from x0 + 6: a fence from 0 to 100 has them at 6, 36, 66 and 96.
    for (double x = x0 + 6; x < x1; x += 30) {
        // In the faded mood roughly three pickets in ten lean, their tops 8 to the right while the
        // foot stays put. The position is the seed, so the same ones lean each time.
        double tilt = (!m.done() && hash(x, y) > 0.7) ? 8 : 0;
        s.add("<path d='M%.0f,%.0f l%.0f,%.0f l-4,-6 l-4,6 Z' fill='%s'%s/>", x - 4, y, tilt, -h, c.c_str(),
              m.line(1.2).c_str());
    }
}

// The glow goes first so that the post and lantern stand in front of it. h reaches into the
// lantern; its cap ends 21 higher.
void Scenery::lamp(double x, double baseY, double h) {
    if (m.done())
        s.add("<circle cx='%.0f' cy='%.0f' r='40' fill='%s'/>", x, baseY - h, s.glow(m.palette()["gold"], 0.6).c_str());
    s.add("<path d='M%.0f,%.0f V%.0f' stroke='%s' stroke-width='6'/>", x, baseY, baseY - h + 10, m("teal_deep"));
    // The lantern narrows upward from 24 to 14 and ends 12 above baseY - h, exactly where the cap
    // begins, so these offsets must change together.
    s.add("<path d='M%.0f,%.0f h24 l-5,-22 h-14 Z' fill='%s'%s/>", x - 12, baseY - h + 10,
          (m.done() ? m.palette()["gold"].lighter(0.5).hex() : std::string(m("dusk_grey"))).c_str(),
          m.line(1.5).c_str());
    s.add("<path d='M%.0f,%.0f h20 l-10,-9 Z' fill='%s'%s/>", x - 10, baseY - h - 12, m("teal_deep"),
          m.line(1.5).c_str());
}

// Only the width can vary: the seat and back lie at fixed heights of 24 and 40. The legs stand 8
// in from each end, so w should be well above 16.
void Scenery::bench(double x, double baseY, double w) {
    std::string wood = m.done() ? m("coral_dark") : m("rim");
    s.add("<rect x='%.0f' y='%.0f' width='%.0f' height='8' rx='2' fill='%s'%s/>", x, baseY - 24, w, wood.c_str(),
          m.line(1.2).c_str());
    s.add("<rect x='%.0f' y='%.0f' width='%.0f' height='8' rx='2' fill='%s'%s/>", x, baseY - 40, w, wood.c_str(),
          m.line(1.2).c_str());
    s.add("<path d='M%.0f,%.0f v-20 M%.0f,%.0f v-20' stroke='%s' stroke-width='4'/>", x + 8, baseY, x + w - 8, baseY,
          m("teal_deep"));
}

void Scenery::butterfly(double x, double y, double k, const std::string& colour) {
    if (!m.done()) return;
    // The wings are drawn around the origin and then scaled and moved, so k scales the outline's
    // thickness along with them.
    s.add("<g transform='translate(%.0f %.0f) scale(%.2f)'><path d='M0,0 C-14,-16 -22,-4 -12,4 C-18,12 -6,16 0,4 "
          "C6,16 18,12 12,4 C22,-4 14,-16 0,0Z' fill='%s'%s/></g>",
          x, y, k, m(colour.c_str()), m.line(1.2).c_str());
}

void Scenery::reeds(double x, double baseY, int count, double h, double seed) {
    std::string c = m("leaf_dark"), head = m.done() ? m("coral_dark") : m("ink_soft");
    for (int i = 0; i < count; ++i) {
        // Stems stand 9 apart with a random shift below 6, so they stay in order from left to
        // right. They reach 60 to 100% of h and lean at most 7 either way.
        double rx = x + i * 9 + hash(i, seed) * 6, rh = h * (0.6 + 0.4 * hash(i + 2, seed)),
               lean = (hash(i + 4, seed) - 0.5) * 14;
        s.add("<path d='M%.0f,%.0f q%.0f,%.0f %.0f,%.0f' stroke='%s' stroke-width='3' fill='none' "
              "stroke-linecap='round'/>",
              rx, baseY, lean * 0.2, -rh * 0.5, lean, -rh, c.c_str());
        // The first stem and every third after it carry a head. It is 7 wide, so 3.5 is taken off
        // to centre it on the leaning tip, and it starts 4 above that tip.
        if (i % 3 == 0)
            s.add("<rect x='%.0f' y='%.0f' width='7' height='18' rx='3.5' fill='%s'/>", rx + lean - 3.5, baseY - rh - 4,
                  head.c_str());
    }
}

} // namespace illus
