/*
 * Draws the game's background scenes as SVG text, each place in a neglected and a restored state,
 * plus a backdrop for the intro and one for the menu. A scene is a function that draws on a
 * Scenery, which joins the Svg collecting the elements with the Mood that supplies colours and
 * says whether the place is done. Elements are painted in call order, so scenes run from the sky
 * to the foreground and moving a call changes what covers what. Coordinates are absolute, on a
 * canvas 1280 wide and 960 high. placePicture returns one scene as text, and writeBackgrounds
 * saves the whole set.
 */
#include "tools/illusgen/Backgrounds.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "tools/illusgen/Scenery.h"

namespace illus {

namespace {

using H = Scenery;

// Sky, sun from the upper right, clouds and two ridges of far hills.
void base(H& k, double horizon, double seed) {
    // The sky goes first because everything after it is painted on top. Scenes that call base()
    // therefore call it before anything else.
    k.sky(horizon);
    k.sun(1130, 110, 48);
    // The seed shifts the first two clouds sideways so that scenes do not share one sky. The third
    // cloud stays where it is.
    k.cloud(230 + 60 * H::hash(1, seed), 140, 0.9);
    k.cloud(700 + 80 * H::hash(2, seed), 90, 0.7);
    k.cloud(1000, 230, 0.55);
    // The far ridge lies 40 above the horizon and is drawn first, so the near one overlaps its
    // foot. Adding 1.7 to the seed gives the near ridge a different outline.
    k.hills(horizon - 40, "leaf", 45, seed, 0.55);
    k.hills(horizon, "leaf", 30, seed + 1.7, 0.3);
}

// Appears only in a restored place, so scenes call it without checking the mood. Every sideways
// offset is multiplied by d, which mirrors the bird about x and leaves the heights alone. Facing
// right at x 540 the beak runs from 557 to 563; facing left at 600 it runs from 583 to 577.
void pigeon(H& k, double x, double y, bool left) {
    if (!k.m.done()) return;
    double d = left ? -1 : 1;
    k.shadow(x, y + 2, 14, 3);
    k.s.add("<path d='M%.0f,%.0f q%.0f,-22 %.0f,-10 q%.0f,-2 %.0f,8 Z' fill='%s'%s/>", x - 14 * d, y, 14 * d, 26 * d,
            6 * d, -4 * d, k.m("dusk_grey"), k.m.line(1.2).c_str());
    k.s.add("<circle cx='%.0f' cy='%.0f' r='6' fill='%s'%s/>", x + 12 * d, y - 16, k.m("dusk_grey"),
            k.m.line(1.2).c_str());
    k.s.add("<path d='M%.0f,%.0f l%.0f,2 l%.0f,2 Z' fill='%s'/>", x + 17 * d, y - 17, 6 * d, -6 * d, k.m("gold_dark"));
}

// x and y are the centre and r is the radius of the ivory dial; the gold rim adds 5 more, so the
// whole face needs r + 5 of room on each side.
void clockFace(H& k, double x, double y, double r) {
    k.s.add("<circle cx='%.0f' cy='%.0f' r='%.0f' fill='%s'%s/>", x, y, r + 5, k.m("gold_dark"), k.m.line(2).c_str());
    k.s.add("<circle cx='%.0f' cy='%.0f' r='%.0f' fill='%s'/>", x, y, r, k.m("ivory"));
    // Twelve dots, 30 degrees apart, at 0.8 of the radius. The first one, at angle 0, is the three
    // o'clock mark.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        k.s.add("<circle cx='%.1f' cy='%.1f' r='2' fill='%s'/>", x + std::cos(a) * r * 0.8, y + std::sin(a) * r * 0.8,
                k.m("ink"));
    }
    // Stopped at ten past ten before; running (and past three) once restored.
    double hA = k.m.done() ? 0.0 : -2.6, mA = k.m.done() ? -1.57 : -1.0;
    // Angles start at three o'clock and grow clockwise, because y points down in SVG. An hour
    // angle of 0 points right and a minute angle of -1.57 points straight up, which reads as three
    // o'clock. The hands are 0.5 and 0.78 of the radius long, or 17 and about 26.5 on a dial of
    // 34.
    k.s.add(
        "<path d='M%.0f,%.0f l%.1f,%.1f M%.0f,%.0f l%.1f,%.1f' stroke='%s' stroke-width='4' stroke-linecap='round'/>",
        x, y, std::cos(hA) * r * 0.5, std::sin(hA) * r * 0.5, x, y, std::cos(mA) * r * 0.78, std::sin(mA) * r * 0.78,
        k.m("ink"));
    // A crack in the glass of the neglected clock. It starts just inside the upper edge and ends
    // 13 right and 30 down: for a dial at 210,440 with radius 34 it runs from 217,409 to 230,439.
    if (!k.m.done())
        k.s.add("<path d='M%.0f,%.0f l8,10 l-4,8 l9,12' stroke='%s' stroke-width='1.5' fill='none'/>", x + r * 0.2,
                y - r * 0.9, k.m("ink_soft"));
}

// Draws nothing in a neglected place. The flowers come before the box, so its front hides their
// lower ends. Their number follows the width, 7 for a box of 70 and 8 for one of 80, and x doubles
// as the seed, so boxes at different x values get different arguments.
void flowerBox(H& k, double x, double y, double w) {
    if (!k.m.done()) return;
    k.flowers(x + 4, y - 16, w - 8, static_cast<int>(w / 9), x);
    k.s.add("<rect x='%.0f' y='%.0f' width='%.0f' height='14' rx='3' fill='%s'%s/>", x, y - 6, w,
            k.s.shade(k.m.c("coral_dark"), 0.2).c_str(), k.m.line(1.5).c_str());
}

// baseY is the ground line. The posts rise 190 above it and the counter spans from 70 to 10 above
// it in both moods; what hangs on the frame depends on the mood. mirror is read only for the
// awning, where it turns the slant of the stripes the other way.
void stall(H& k, double x, double baseY, double w, bool mirror) {
    const char* post = k.m("teal_deep");
    k.shadow(x + w * 0.45, baseY + 4, w * 0.6, 10);
    k.s.add("<path d='M%.0f,%.0f V%.0f M%.0f,%.0f V%.0f' stroke='%s' stroke-width='7'/>", x + 8, baseY, baseY - 190,
            x + w - 8, baseY, baseY - 190, post);
    k.s.add("<rect x='%.0f' y='%.0f' width='%.0f' height='60' fill='%s'%s/>", x, baseY - 70, w,
            k.s.shade(k.m.c("cream_dark"), 0.2).c_str(), k.m.line(2).c_str());
    if (k.m.done()) {
        // striped awning and crates of fruit
        int n = 6;
        // Six slanted stripes share the stall's width plus 12 of overhang on each side. For a
        // stall of 260 that is 284 / 6, about 47.3 each, with no gaps between them.
        for (int i = 0; i < n; ++i)
            k.s.add("<path d='M%.0f,%.0f h%.0f l%.0f,48 h%.0f Z' fill='%s'%s/>", x - 12 + i * (w + 24) / n, baseY - 230,
                    (w + 24) / n, mirror ? -3.0 : 3.0, -(w + 24) / n, k.m(i % 2 ? "ivory" : "coral"),
                    k.m.line(1.5).c_str());
        k.s.add("<path d='M%.0f,%.0f h%.0f' stroke='%s' stroke-width='3'/>", x - 12, baseY - 230, w + 24, k.m("ink"));
        // Three crates divide the counter's inner width. A stall of 260 gives steps of about 78.7
        // and crates of about 72.7, which leaves 6 between them. The fruit list needs one colour
        // per crate.
        for (int c = 0; c < 3; ++c) {
            double cx = x + 12 + c * (w - 24) / 3, cw = (w - 24) / 3 - 6;
            static const char* fruit[] = {"coral", "gold", "leaf"};
            for (int i = 0; i < 5; ++i)
                k.s.add("<circle cx='%.0f' cy='%.0f' r='8' fill='%s'%s/>", cx + 8 + i * (cw - 16) / 4,
                        baseY - 80 - (i % 2) * 6, k.s.shade(k.m.c(fruit[c]), 0.3).c_str(), k.m.line(1).c_str());
            // Drawn after the fruit on purpose: the crate's front starts at baseY - 84 and hides
            // the lower part of the circles, so the fruit looks as if it lies inside.
            k.s.add("<rect x='%.0f' y='%.0f' width='%.0f' height='22' fill='%s'%s/>", cx, baseY - 84, cw, k.m("rim"),
                    k.m.line(1.5).c_str());
        }
    } else {
        // a grey sheet thrown over the frame, sagging
        k.s.add("<path d='M%.0f,%.0f Q%.0f,%.0f %.0f,%.0f L%.0f,%.0f Q%.0f,%.0f %.0f,%.0f Z' fill='%s'%s/>", x - 8,
                baseY - 200, x + w / 2, baseY - 170, x + w + 8, baseY - 200, x + w + 14, baseY - 120, x + w / 2,
                baseY - 150, x - 14, baseY - 110, k.m("dusk_grey"), k.m.line(1.5).c_str());
    }
}

// The opposite of the pigeons: it appears only in a neglected place. Four pieces are scattered to
// the right of and below x,y, even ones as rounded blocks and odd ones as torn sheets. The index
// is shifted by 3 for the height so that it does not repeat the sideways offset.
void litter(H& k, double x, double y, double seed) {
    if (k.m.done()) return;
    for (int i = 0; i < 4; ++i) {
        double lx = x + H::hash(i, seed) * 160, ly = y + H::hash(i + 3, seed) * 40;
        // The rotation names the piece's own corner as its pivot. Without lx and ly SVG would turn
        // it about the canvas origin and swing it far from its place.
        if (i % 2 == 0)
            k.s.add("<rect x='%.0f' y='%.0f' width='22' height='11' rx='3' fill='%s'%s transform='rotate(%.0f %.0f "
                    "%.0f)'/>",
                    lx, ly, k.m("coral_dark"), k.m.line(1).c_str(), H::hash(i, seed) * 90 - 45, lx, ly);
        else
            k.s.add("<path d='M%.0f,%.0f l14,-6 l12,8 l-10,8 Z' fill='%s' opacity='0.8'%s/>", lx, ly, k.m("ivory"),
                    k.m.line(1).c_str());
    }
}

// x,y is the left end of the deck and w its length, and every other measure of the hull is a share
// of w. A boat of 240 is 62 deep and draws in by about 34 at each end, leaving a keel of 173. In a
// neglected place the hull argument is ignored and every boat gets the same worn brown mix.
void boat(H& k, double x, double y, double w, const std::string& hull, bool sail) {
    Colour hc = k.m.done() ? k.m.c(hull) : k.m.map(k.m.palette()["rim"].mix(k.m.palette()["coral_dark"], 0.3));
    k.s.add("<path d='M%.0f,%.0f h%.0f l%.0f,%.0f h%.0f Z' fill='%s'%s/>", x, y, w, -w * 0.14, w * 0.26, -w * 0.72,
            k.s.shade(hc, 0.25).c_str(), k.m.line(2).c_str());
    k.s.add("<path d='M%.0f,%.0f h%.0f' stroke='%s' stroke-width='4'/>", x + 6, y + 6, w - 12, k.m("ivory"));
    // A neglected boat gets two patches and a bare mast half as long as the hull, then returns.
    // The sail argument therefore counts only in a restored place.
    if (!k.m.done()) {
        k.s.add("<g fill='%s' opacity='0.7'><circle cx='%.0f' cy='%.0f' r='5'/><circle cx='%.0f' cy='%.0f' r='4'/></g>",
                k.m("coral_dark"), x + w * 0.3, y + w * 0.12, x + w * 0.6, y + w * 0.15);
        k.s.add("<path d='M%.0f,%.0f V%.0f' stroke='%s' stroke-width='4'/>", x + w * 0.5, y, y - w * 0.5,
                k.m("ink_soft"));
        return;
    }
    if (!sail) return;
    k.s.add("<path d='M%.0f,%.0f V%.0f' stroke='%s' stroke-width='4'/>", x + w * 0.5, y, y - w * 0.95, k.m("ink"));
    // The large sail stands to the right of the mast and the smaller one to the left. Each begins
    // 0.03 of the length away from it, so the mast stays visible between them.
    k.s.add("<path d='M%.0f,%.0f V%.0f Q%.0f,%.0f %.0f,%.0f Z' fill='%s'%s/>", x + w * 0.53, y - 10, y - w * 0.9,
            x + w * 0.95, y - w * 0.4, x + w * 0.9, y - 10, k.s.shade(k.m.c("ivory"), 0.15).c_str(),
            k.m.line(1.5).c_str());
    k.s.add("<path d='M%.0f,%.0f V%.0f L%.0f,%.0f Z' fill='%s'%s/>", x + w * 0.47, y - 14, y - w * 0.75, x + w * 0.15,
            y - 14, k.m("coral"), k.m.line(1.5).c_str());
    k.s.add("<path d='M%.0f,%.0f l16,5 l-16,5 Z' fill='%s'/>", x + w * 0.5, y - w * 0.95, k.m("gold"));
}

// The bird is drawn around its own feet at 0,0, and the group then moves and scales it, outlines
// included. The head is about 101 above the feet, so a scale of 1.2 makes it about 121 high. The
// scale is printed with two decimals because %.0f would turn 1.2 into 1.
void heron(H& k, double x, double y, double scale) {
    if (!k.m.done()) return;
    k.s.add("<g transform='translate(%.0f %.0f) scale(%.2f)'>"
            "<path d='M-4,0 V-40 M6,0 V-40' stroke='%s' stroke-width='3'/>"
            "<path d='M-24,-44 Q-10,-76 18,-64 Q26,-50 10,-40 Q-8,-34 -24,-44Z' fill='%s'%s/>"
            "<path d='M12,-62 Q4,-86 14,-100 Q22,-106 26,-98' stroke='%s' stroke-width='7' fill='none' "
            "stroke-linecap='round'/>"
            "<path d='M26,-100 l22,4 l-22,2 Z' fill='%s'/><circle cx='24' cy='-101' r='1.8' fill='%s'/></g>",
            x, y, scale, k.m("gold_dark"), k.s.shade(k.m.c("dawn_blue").lighter(0.2), 0.25).c_str(),
            k.m.line(1.5).c_str(), k.m("dawn_blue"), k.m("gold"), k.m("ink"));
}

// Shown only in a restored place. The angle is in degrees and positive turns clockwise, so -20
// lifts the nose of a fish that faces right.
void fish(H& k, double x, double y, double a) {
    if (!k.m.done()) return;
    k.s.add("<g transform='translate(%.0f %.0f) rotate(%.0f)'><path d='M-16,0 Q0,-12 16,0 Q0,12 -16,0Z M-16,0 l-10,-8 "
            "v16Z' "
            "fill='%s'%s/><circle cx='9' cy='-2' r='1.8' fill='%s'/></g>",
            x, y, a, k.m("coral"), k.m.line(1.2).c_str(), k.m("ink"));
    // The dashed trail of the leap is drawn outside the group in canvas coordinates. It starts
    // behind and below the fish and does not turn with it.
    k.s.add("<path d='M%.0f,%.0f q-20,-30 -46,-6' stroke='%s' stroke-width='2' fill='none' stroke-dasharray='4 6'/>",
            x - 20, y + 12, k.m("ivory"));
}

// Shown only in a restored place. The size is fixed; x,y is the centre of the body, the stripe
// runs 4 above and below it, and the wing is drawn last so that it lies on top.
void bee(H& k, double x, double y) {
    if (!k.m.done()) return;
    k.s.add("<ellipse cx='%.0f' cy='%.0f' rx='6' ry='4.5' fill='%s'%s/><path d='M%.0f,%.0f v8' stroke='%s' "
            "stroke-width='2'/>"
            "<ellipse cx='%.0f' cy='%.0f' rx='4' ry='3' fill='%s' opacity='0.8'/>",
            x, y, k.m("gold"), k.m.line(1).c_str(), x, y - 4, k.m("ink"), x + 1, y - 6, k.m("ivory"));
}

// Strokes the same path twice, first darker and 6 wider, so 3 of the dark colour shows along each
// side as an edge. Callers start their paths below 960, which keeps the blunt near end off the
// canvas.
void mountainPath(H& k, const std::string& d, double w) {
    k.s.add("<path d='%s' stroke='%s' stroke-width='%.0f' fill='none' stroke-linecap='butt'/>", d.c_str(),
            k.m.c("cream_dark").darker(0.12).hex().c_str(), w + 6);
    k.s.add("<path d='%s' stroke='%s' stroke-width='%.0f' fill='none' stroke-linecap='butt'/>", d.c_str(),
            k.m("cream_dark"), w);
}

// ---- the fourteen places -------------------------------------------------------------

void stationPlatform(H& k) {
    // The horizon passed to base() and the top of the ground are the same 430, so no strip of sky
    // shows between the hills and the grass.
    base(k, 430, 0.3);
    k.ground(430, 960, "faded_green");
    k.tree(520, 470, 90, 0);
    k.tree(760, 465, 70, 1);
    // station with its clock tower, on the left
    k.house(30, 700, 360, 190, "cream", "coral_dark", 4, true);
    // The tower is painted over the station house. Its centre line is x 210, which the roof's peak
    // and the clock share, so the three have to be moved together.
    k.s.add("<rect x='160' y='380' width='100' height='140' fill='%s'%s/>", k.s.shade(k.m.c("cream"), 0.14).c_str(),
            k.m.line(2).c_str());
    k.s.add("<path d='M150,380 L210,320 L270,380 Z' fill='%s'%s/>", k.s.shade(k.m.c("teal_deep"), 0.2).c_str(),
            k.m.line(2).c_str());
    // With its rim the dial is 78 across on a tower 100 wide, which leaves 11 free on each side.
    clockFace(k, 210, 440, 34);
    k.bunting(20, 510, 400, 510, 18);
    flowerBox(k, 50, 640, 70);
    flowerBox(k, 300, 640, 70);
    // platform
    k.s.add("<rect x='-10' y='700' width='1300' height='70' fill='%s'/>",
            k.s.vgrad(k.m.c("cream_dark"), k.m.c("rim")).c_str());
    // y 700 is the platform's upper edge. The station, the lamps and the bench are placed by the
    // same number, so a change here must be carried through to them.
    k.s.add("<rect x='-10' y='700' width='1300' height='10' fill='%s'/>", k.m("ivory"));
    k.s.add("<rect x='-10' y='760' width='1300' height='14' fill='%s'/>", k.m("gold_dark"));
    k.weeds(460, 704, 700, 40, 2);
    // rails
    k.s.add("<rect x='-10' y='774' width='1300' height='190' fill='%s'/>",
            k.s.vgrad(k.m.c("dusk_grey"), k.m.c("ink_soft")).c_str());
    // Sleepers 26 wide every 46 leave gaps of 20. They go down before the rails, which cross them
    // at 840 and 888 and must lie on top.
    for (int x = -10; x < 1290; x += 46)
        k.s.add("<rect x='%d' y='830' width='26' height='70' rx='3' fill='%s'/>", x, k.m("rim"));
    k.s.add("<path d='M-10,840 H1290 M-10,888 H1290' stroke='%s' stroke-width='8'/>", k.m("cream"));
    k.weeds(0, 905, 1280, 70, 3);
    k.weeds(0, 850, 1280, 40, 4);
    k.lamp(1000, 700, 200);
    k.lamp(1220, 700, 200);
    k.bench(1050, 700, 120);
    flowerBox(k, 1080, 650, 80);
    pigeon(k, 540, 716, false);
    pigeon(k, 600, 712, true);
    pigeon(k, 1160, 715, true);
    k.birds(820, 200, 4);
}

void stationPark(H& k) {
    base(k, 460, 1.1);
    k.ground(460, 960, "leaf");
    // the station's roof far away
    k.s.add("<path d='M80,470 L120,440 H250 L290,470 Z' fill='%s'/>",
            k.m.c("coral_dark").mix(k.m.c("dawn_blue"), 0.4).hex().c_str());
    mountainPath(k, "M600,965 C620,800 700,640 640,470", 90);
    k.tree(90, 760, 300, 0);
    k.tree(250, 640, 200, 0);
    k.tree(1100, 700, 260, 0);
    k.tree(1230, 820, 320, 0);
    k.tree(900, 520, 90, 1);
    // fountain
    k.shadow(980, 830, 120, 16);
    k.s.add("<ellipse cx='990' cy='800' rx='120' ry='34' fill='%s'%s/>", k.s.shade(k.m.c("cream_dark"), 0.2).c_str(),
            k.m.line(2).c_str());
    // The basin holds water only when restored; otherwise its floor is darkened stone. The text
    // from hex() is used within the same statement and should stay there, since a pointer kept in
    // a variable could outlive the string behind it.
    k.s.add("<ellipse cx='990' cy='790' rx='100' ry='22' fill='%s'/>",
            k.m.done() ? k.m("sky") : k.m.c("rim").darker(0.2).hex().c_str());
    k.s.add("<rect x='978' y='700' width='24' height='90' fill='%s'%s/>", k.m("cream"), k.m.line(1.5).c_str());
    k.s.add("<ellipse cx='990' cy='700' rx='40' ry='10' fill='%s'%s/>", k.m("cream"), k.m.line(1.5).c_str());
    // Restored, two jets arc outward from the bowl at 990,690 and a third rises straight up.
    // Neglected, the same place shows cracks across the dry basin.
    if (k.m.done())
        k.s.add("<path d='M990,690 Q960,620 930,700 M990,690 Q1020,620 1050,700 M990,690 V640' stroke='%s' "
                "stroke-width='5' "
                "fill='none' opacity='0.85' stroke-linecap='round'/>",
                k.m("sky"));
    else
        k.s.add("<path d='M920,790 l20,-6 l14,8 M1030,786 l18,8' stroke='%s' stroke-width='2' fill='none'/>",
                k.m("ink_soft"));
    k.bench(170, 880, 150);
    k.lamp(420, 860, 190);
    k.bush(360, 900, 60);
    k.bush(860, 910, 70);
    k.weeds(0, 940, 1280, 90, 5);
    k.weeds(400, 600, 500, 30, 6);
    k.flowers(500, 900, 80, 10, 1);
    k.flowers(720, 880, 100, 12, 2);
    k.flowers(40, 900, 120, 12, 3);
    pigeon(k, 760, 930, true);
    pigeon(k, 540, 940, false);
    k.butterfly(420, 700, 1.0, "gold");
    k.butterfly(860, 640, 0.9, "coral");
    k.birds(600, 230, 3);
}

void marketSquare(H& k) {
    base(k, 420, 2.2);
    static const char* walls[] = {"cream", "coral", "sky", "gold", "jade_light", "cream", "coral", "sky"};
    // Eight houses 150 wide stand 165 apart, from -20 to 1285, so the row runs off both sides of
    // the canvas. walls needs one colour for each of the eight. The hash varies the heights from a
    // base of 110.
    for (int i = 0; i < 8; ++i) {
        double x = -20 + i * 165, h = 110 + 60 * H::hash(i, 4);
        k.house(x, 560, 150, h, walls[i], i % 2 ? "teal_deep" : "coral_dark", 2, i % 3 == 0);
    }
    k.s.add("<rect x='0' y='560' width='1280' height='400' fill='%s'/>",
            k.s.vgrad(k.m.c("cream_dark"), k.m.c("rim")).c_str());
    // The square of r widens the gaps toward the viewer so that the paving looks flat. The lines
    // fall at 600, 648, 732, 852 and 1008, and the last is below the canvas.
    for (int r = 0; r < 5; ++r)
        k.s.add("<path d='M0,%d H1280' stroke='%s' stroke-width='2' opacity='0.35'/>", 600 + r * r * 18 + r * 30,
                k.m("ivory"));
    stall(k, 40, 840, 260, false);
    stall(k, 980, 840, 260, true);
    k.lamp(380, 900, 230);
    k.lamp(900, 900, 230);
    // The two strings meet at 640,420 and read as one line across the square, so that shared point
    // must be changed in both calls.
    k.bunting(0, 380, 640, 420, 30);
    k.bunting(640, 420, 1280, 380, 30);
    k.weeds(300, 850, 700, 40, 7);
    litter(k, 520, 880, 3);
    pigeon(k, 600, 900, false);
    pigeon(k, 700, 905, true);
    k.birds(250, 260, 3);
    k.calm(640, 500, 560, 300, 0.5);
}

void bakeryStreet(H& k) {
    base(k, 480, 3.3);
    // far street end
    k.house(470, 520, 110, 80, "sky", "coral_dark", 2, true);
    k.house(590, 520, 110, 95, "cream", "teal_deep", 2, false);
    k.house(710, 520, 110, 85, "gold", "coral_dark", 2, true);
    // The road narrows from 1080 wide at the bottom to 160 at y 520, where the far houses stand.
    // It is drawn after them and before the near houses, which overlap its sides.
    k.s.add("<path d='M560,520 H720 L1180,960 H100 Z' fill='%s'/>",
            k.s.vgrad(k.m.c("cream_dark"), k.m.c("rim")).c_str());
    // Dividing by 6.0 keeps t fractional; with integers it would be 0 on every pass. Squaring t
    // spreads the lines toward the viewer, at about 540, 552, 587, 645, 727 and 832, while both
    // ends move outward.
    for (int i = 0; i < 6; ++i) {
        double t = i / 6.0, y = 540 + t * t * 420;
        k.s.add("<path d='M%.0f,%.0f H%.0f' stroke='%s' stroke-width='2' opacity='0.4'/>", 560 - t * 460, y,
                720 + t * 460, k.m("ivory"));
    }
    // the bakery, left
    k.house(20, 800, 380, 330, "gold", "coral_dark", 3, true);
    // shop window with shutter or bread
    k.s.add("<rect x='60' y='640' width='140' height='110' rx='4' fill='%s'%s/>",
            k.m.done() ? k.m.palette()["gold"].lighter(0.55).hex().c_str() : k.m("dusk_grey"), k.m.line(2).c_str());
    // Three loaves sit in the lit window, and a striped awning of eight pieces hangs just above
    // it. Each piece is 30 wide in steps of 34, so small gaps stay between them.
    if (k.m.done()) {
        for (int i = 0; i < 3; ++i)
            k.s.add("<ellipse cx='%d' cy='720' rx='20' ry='11' fill='%s'%s/>", 90 + i * 40,
                    k.s.shade(k.m.c("gold_dark"), 0.3).c_str(), k.m.line(1.2).c_str());
        for (int i = 0; i < 8; ++i)
            k.s.add("<path d='M%d,600 h30 l-4,30 h-22 Z' fill='%s'%s/>", 40 + i * 34, k.m(i % 2 ? "ivory" : "coral"),
                    k.m.line(1.2).c_str());
    } else {
        // Nine slats from 650 to 738, spaced 11 apart, turn the grey window into a closed shutter.
        // They stay inside its frame, which runs from 640 to 750.
        for (int i = 0; i < 9; ++i)
            k.s.add("<path d='M62,%d H198' stroke='%s' stroke-width='2'/>", 650 + i * 11, k.m("ink_soft"));
    }
    // the sign: a loaf on a board
    k.s.add("<path d='M400,560 h40' stroke='%s' stroke-width='5'/>", k.m("ink"));
    k.s.add("<rect x='410' y='566' width='60' height='44' rx='8' fill='%s'%s/>", k.m("cream"), k.m.line(2).c_str());
    k.s.add("<ellipse cx='440' cy='590' rx='20' ry='11' fill='%s'%s/>", k.m("gold_dark"), k.m.line(1.2).c_str());
    flowerBox(k, 230, 700, 80);
    // houses on the right
    k.house(900, 800, 360, 300, "sky", "teal_deep", 3, true);
    k.boards(960, 540, 40, 52);
    k.boards(1160, 540, 40, 52);
    flowerBox(k, 1080, 640, 80);
    k.bunting(380, 470, 900, 470, 40);
    k.lamp(840, 880, 220);
    k.weeds(120, 940, 1000, 50, 8);
    k.birds(640, 220, 4);
    k.calm(640, 540, 460, 320, 0.55);
}

void riverbank(H& k) {
    base(k, 400, 4.4);
    k.ground(400, 600, "leaf");
    k.water(560, 780);
    k.ripples(60, 1200, 580, 760, 24, 2);
    // the far bank edge and the near bank
    k.s.add("<path d='%s' fill='%s'/>", ridge(-20, 1300, 560, 575, 8, 3).c_str(), k.m("leaf_dark"));
    k.s.add("<path d='%s' fill='%s'/>", ridge(-20, 1300, 780, 970, 14, 5).c_str(),
            k.s.vgrad(k.m.c("leaf"), k.m.c("leaf_dark")).c_str());
    // a little arched footbridge on the right
    k.s.add("<path d='M880,620 Q1040,470 1200,620 L1200,640 Q1040,500 880,640 Z' fill='%s'%s/>",
            k.s.shade(k.m.c("cream_dark"), 0.2).c_str(), k.m.line(2).c_str());
    for (int i = 0; i < 8; ++i) {
        double t = (i + 0.5) / 8, x = 880 + t * 320, y = 620 - std::sin(t * M_PI) * 110;
        k.s.add("<path d='M%.0f,%.0f v-26' stroke='%s' stroke-width='4'/>", x, y, k.m("rim"));
    }
    k.s.add("<path d='M880,594 Q1040,444 1200,594' stroke='%s' stroke-width='5' fill='none'/>", k.m("rim"));
    // The bridge is already drawn at this point, and the trees, reeds and fish are added in front
    // of the water and the banks.
    k.tree(150, 600, 320, 3);
    k.tree(360, 540, 130, 0);
    k.reeds(20, 800, 14, 90, 1);
    k.reeds(1080, 800, 16, 100, 2);
    k.reeds(500, 570, 8, 50, 3);
    fish(k, 620, 650, -20);
    k.flowers(300, 860, 200, 16, 4);
    k.flowers(800, 880, 200, 16, 5);
    k.weeds(200, 900, 800, 40, 9);
    // The neglected river carries drifting planks and the restored one ducks. The fish above needs
    // no such test, as it checks the mood itself.
    if (!k.m.done())
        k.s.add("<path d='M420,700 l60,-10 l8,6 l-60,12 Z M760,730 l44,6' stroke='%s' stroke-width='3' fill='%s'/>",
                k.m("ink_soft"), k.m("rim"));
    // ducks
    if (k.m.done())
        for (int i = 0; i < 3; ++i) {
            // Each duck sits 50 to the right of the one before and 6 lower. The first gets the
            // green body and the other two the pale one.
            double x = 700 + i * 50, y = 720 + i * 6;
            k.s.add("<path d='M%.0f,%.0f q6,-16 22,-10 q8,-12 14,0 q-4,4 -8,4 q0,10 -10,12 Z' fill='%s'%s/>", x, y,
                    k.m(i == 0 ? "leaf_dark" : "cream_dark"), k.m.line(1.2).c_str());
        }
    k.birds(500, 180, 3);
    k.butterfly(420, 820, 1.0, "sky_deep");
}

void oldMill(H& k) {
    base(k, 430, 5.5);
    k.ground(430, 960, "leaf");
    k.tree(120, 560, 240, 0);
    k.tree(300, 500, 110, 1);
    k.fence(0, 420, 620, 40);
    // mill
    k.house(880, 660, 340, 250, "cream_dark", "coral_dark", 2, true);
    k.s.add("<rect x='1120' y='280' width='40' height='90' fill='%s'%s/>", k.m("rim"), k.m.line(2).c_str());
    // stream
    k.water(660, 820, -10, 1290);
    k.ripples(40, 1240, 680, 800, 20, 6);
    k.s.add("<path d='%s' fill='%s'/>", ridge(-20, 1300, 815, 970, 12, 7).c_str(),
            k.s.vgrad(k.m.c("leaf"), k.m.c("leaf_dark")).c_str());
    // the wheel
    double cx = 820, cy = 600, r = 140;
    // The wooden rim is a stroke 16 wide centred on r, so its edges lie at r - 8 and r + 8, where
    // the next two circles trace the ink lines.
    k.s.add("<circle cx='%.0f' cy='%.0f' r='%.0f' fill='none' stroke='%s' stroke-width='16'/>", cx, cy, r, k.m("rim"));
    k.s.add("<circle cx='%.0f' cy='%.0f' r='%.0f' fill='none'%s/>", cx, cy, r + 8, k.m.line(2).c_str());
    k.s.add("<circle cx='%.0f' cy='%.0f' r='%.0f' fill='none'%s/>", cx, cy, r - 8, k.m.line(2).c_str());
    int paddles = 12;
    // Twelve spokes stand 30 degrees apart, and the extra 0.1 radian keeps them off the exact
    // horizontal and vertical. Neglected, four are skipped and eight remain.
    for (int i = 0; i < paddles; ++i) {
        if (!k.m.done() && (i == 2 || i == 3 || i == 7 || i == 10)) continue; // broken and missing paddles
        double a = i * 2 * M_PI / paddles + 0.1;
        // Neglected, spoke 5 stops at 70, half the radius, while its paddle still spans 136 to
        // 166. The gap between them shows the spoke as snapped.
        double spoke = (!k.m.done() && i == 5) ? 0.5 : 1.0;
        k.s.add("<path d='M%.0f,%.0f L%.1f,%.1f' stroke='%s' stroke-width='7'/>", cx, cy, cx + std::cos(a) * r * spoke,
                cy + std::sin(a) * r * spoke, k.m("rim"));
        k.s.add("<path d='M%.1f,%.1f L%.1f,%.1f' stroke='%s' stroke-width='14' stroke-linecap='round'/>",
                cx + std::cos(a) * (r - 4), cy + std::sin(a) * (r - 4), cx + std::cos(a) * (r + 26),
                cy + std::sin(a) * (r + 26), k.m("coral_dark"));
    }
    // The hub goes last so that it hides the point where the spokes meet.
    k.s.add("<circle cx='%.0f' cy='%.0f' r='20' fill='%s'%s/>", cx, cy, k.m("teal_deep"), k.m.line(2).c_str());
    // Splashes around the wheel show that it turns again. The sacks beside the mill are 36 wide
    // and stand 40 apart, so they do not overlap.
    if (k.m.done()) {
        k.s.add("<path d='M690,700 q-30,-40 -10,-70 M720,720 q-50,-20 -60,-60 M940,700 q40,-30 30,-70' stroke='%s' "
                "stroke-width='6' "
                "fill='none' stroke-linecap='round' opacity='0.9'/>",
                k.m("ivory"));
        // flour sacks by the door
        for (int i = 0; i < 3; ++i)
            k.s.add("<path d='M%d,660 q-4,-40 18,-44 q22,4 18,44 Z' fill='%s'%s/>", 1000 + i * 40, k.m("ivory"),
                    k.m.line(1.5).c_str());
    }
    k.reeds(30, 830, 12, 80, 4);
    k.reeds(1150, 840, 12, 80, 5);
    k.weeds(0, 650, 600, 50, 10);
    k.flowers(60, 900, 300, 20, 6);
    fish(k, 420, 740, 15);
    k.birds(400, 160, 4);
    k.calm(640, 520, 520, 300, 0.5);
}

void orchard(H& k) {
    base(k, 440, 6.6);
    k.ground(440, 960, "leaf");
    // The far row comes first, nine small trees from x 120 to 1160. The later trees grow from 170
    // to 300 in size toward the front and cover parts of it, which gives the orchard its depth.
    for (int i = 0; i < 9; ++i) k.tree(120 + i * 130, 480, 70, 2);
    mountainPath(k, "M640,965 C600,760 660,600 640,490", 110);
    k.tree(120, 700, 260, 2);
    k.tree(330, 600, 170, 2);
    k.tree(960, 600, 170, 2);
    k.tree(1170, 720, 280, 2);
    k.tree(70, 960, 300, 2);
    k.tree(1240, 980, 300, 2);
    k.weeds(0, 700, 1280, 120, 11);
    k.weeds(0, 860, 1280, 80, 12);
    k.flowers(380, 760, 180, 14, 7);
    k.flowers(760, 800, 200, 14, 8);
    // Two baskets of apples appear once the orchard is restored. Here the fruit is drawn after the
    // basket, unlike at the market stall, so the apples are seen whole above its rim.
    if (k.m.done())
        for (int i = 0; i < 2; ++i) {
            double x = 460 + i * 330, y = 900;
            k.s.add("<path d='M%.0f,%.0f h70 l-8,40 h-54 Z' fill='%s'%s/>", x, y,
                    k.s.shade(k.m.c("gold_dark"), 0.2).c_str(), k.m.line(1.5).c_str());
            // Four apples 15 apart, starting 12 in, have their centres between 12 and 57 across a
            // basket 70 wide.
            for (int j = 0; j < 4; ++j)
                k.s.add("<circle cx='%.0f' cy='%.0f' r='10' fill='%s'%s/>", x + 12 + j * 15, y - 4,
                        k.s.shade(k.m.c("coral"), 0.3).c_str(), k.m.line(1).c_str());
        }
    bee(k, 300, 560);
    bee(k, 980, 520);
    bee(k, 1050, 580);
    k.butterfly(540, 640, 1.1, "gold");
    k.butterfly(760, 560, 0.9, "sky_deep");
    k.birds(300, 220, 3);
}

void meadow(H& k) {
    base(k, 470, 7.7);
    // Three more ridges step down the canvas over the pair from base(), each covering the foot of
    // the one before. The last argument keeps falling toward the viewer, from 0.55 in base() to
    // -0.1 here.
    k.hills(560, "leaf", 50, 8.1);
    k.hills(700, "leaf", 40, 9.4, -0.05);
    k.hills(840, "leaf_dark", 30, 2.2, -0.1);
    k.tree(1120, 620, 300, 0);
    k.tree(90, 640, 210, 2); // an old fruit tree, tangled until the meadow is tended
    k.tree(1240, 700, 160, 1);
    k.fence(0, 380, 700, 44);
    k.bush(1010, 880, 60);
    k.bush(1120, 900, 70);
    k.bush(60, 905, 55);
    if (k.m.done())
        for (int i = 0; i < 2; ++i) { // beehives
            // Hives at x 120 and 230, each 70 wide with a domed top and two bands. The entrance
            // starts 28 in and is 14 wide, which centres it. Two of the bees below are placed just
            // above the hives.
            double x = 120 + i * 110;
            k.s.add("<path d='M%.0f,800 h70 v-60 q-35,-40 -70,0 Z' fill='%s'%s/><path d='M%.0f,780 h70 M%.0f,760 h70' "
                    "stroke='%s' "
                    "stroke-width='2'/><rect x='%.0f' y='784' width='14' height='10' rx='3' fill='%s'/>",
                    x, k.s.shade(k.m.c("gold"), 0.25).c_str(), k.m.line(2).c_str(), x, x, k.m("gold_dark"), x + 28,
                    k.m("ink"));
        }
    // Flowers go before the weeds, so in this scene weeds that grow in the same strip are painted
    // in front of them.
    k.flowers(0, 900, 1280, 70, 9);
    k.flowers(200, 760, 300, 20, 10);
    k.flowers(700, 800, 360, 24, 11);
    k.weeds(0, 900, 1280, 120, 13);
    k.weeds(100, 760, 900, 50, 14);
    k.butterfly(480, 600, 1.2, "coral");
    k.butterfly(760, 520, 1.0, "gold");
    k.butterfly(300, 660, 0.9, "sky_deep");
    k.butterfly(900, 700, 1.0, "jade");
    bee(k, 200, 700);
    bee(k, 260, 720);
    k.birds(520, 200, 5);
}

void schoolhouse(H& k) {
    base(k, 450, 8.8);
    k.ground(450, 960, "leaf");
    k.house(40, 740, 420, 250, "coral", "teal_deep", 3, true);
    // bell tower
    k.s.add("<rect x='210' y='340' width='80' height='60' fill='%s'%s/><path d='M196,340 L250,290 L304,340 Z' "
            "fill='%s'%s/>",
            k.s.shade(k.m.c("cream"), 0.15).c_str(), k.m.line(2).c_str(), k.m("teal_deep"), k.m.line(2).c_str());
    k.s.add("<path d='M236,392 q14,-44 28,0 Z' fill='%s'%s/>", k.m("gold"), k.m.line(1.5).c_str());
    // windows: boarded before, children's drawings after
    double wx[] = {92, 372}, wy = 510;
    // wx and wy give the upper left corner of each window, set by hand to suit the house above, so
    // they must move with it. The boards start 4 outside that corner. The drawings are small
    // shapes added on top, and only when restored.
    for (double x : wx) {
        k.boards(x - 4, wy - 4, 46, 58);
        if (k.m.done()) {
            k.s.add("<circle cx='%.0f' cy='%.0f' r='7' fill='%s'/>", x + 12, wy + 12, k.m("gold"));
            k.s.add("<path d='M%.0f,%.0f l9,-10 l9,10 Z' fill='%s'/>", x + 16, wy + 40, k.m("coral"));
        }
    }
    k.fence(480, 1280, 780, 40);
    // swing set
    k.s.add("<path d='M960,780 L1000,560 L1040,780 M1160,780 L1200,560 L1240,780 M1000,560 H1200' stroke='%s' "
            "stroke-width='8' "
            "fill='none'/>",
            k.m("teal"));
    // Four ropes hang from the bar to seats at 690. Neglected, the second one ends at 640, which
    // leaves the left seat held by a single rope.
    k.s.add("<path d='M1060,560 V690 M1100,560 V%d M1130,560 V690 M1170,560 V690' stroke='%s' stroke-width='2.5'/>",
            k.m.done() ? 690 : 640, k.m("ink_soft"));
    k.s.add("<rect x='1052' y='690' width='56' height='8' rx='3' fill='%s'/><rect x='1122' y='690' width='56' "
            "height='8' rx='3' fill='%s'/>",
            k.m("coral_dark"), k.m("coral_dark"));
    k.tree(820, 620, 200, 0);
    // The kite's string starts at the lower tip, 900,250, and ends at 980,700 near the swings.
    if (k.m.done()) { // a kite
        k.s.add("<path d='M900,150 l40,40 l-40,60 l-40,-60 Z' fill='%s'%s/><path d='M900,150 V250 M860,190 H940' "
                "stroke='%s' "
                "stroke-width='2'/><path d='M900,250 q-20,40 10,70 q30,30 -10,70 q-30,40 10,90 T980,700' stroke='%s' "
                "stroke-width='2' fill='none'/>",
                k.m("coral"), k.m.line(2).c_str(), k.m("ivory"), k.m("ink_soft"));
        // Three bows sit on the string every 40 from y 290, at x 894, 906 and 894, so they
        // alternate from side to side.
        for (int i = 0; i < 3; ++i)
            k.s.add("<path d='M%d,%d l-8,-6 l0,12 Z' fill='%s'/>", 900 + (i % 2 ? 6 : -6), 290 + i * 40,
                    k.m(i % 2 ? "gold" : "sky_deep"));
    }
    k.bush(520, 820, 60);
    k.weeds(0, 900, 1280, 100, 15);
    k.weeds(500, 760, 600, 40, 16);
    k.flowers(40, 780, 400, 28, 12);
    k.flowers(600, 880, 300, 20, 13);
    k.birds(500, 220, 3);
}

void libraryGarden(H& k) {
    base(k, 440, 9.9);
    k.ground(440, 960, "leaf");
    // library with columns on the right
    double x0 = 820, base = 700;
    // x0 is the left edge of the front and base its ground line. From its declaration on, the
    // local base hides the function base(), so the backdrop has to be drawn before it.
    k.shadow(1040, base + 6, 260, 14);
    k.s.add("<rect x='%.0f' y='%.0f' width='420' height='230' fill='%s'%s/>", x0, base - 230,
            k.s.shade(k.m.c("ivory"), 0.15).c_str(), k.m.line(2).c_str());
    // The gable reaches 20 past the front on both sides, and its peak is at x0 + 210, the middle
    // of the 420 wide front. The round window below uses the same centre.
    k.s.add("<path d='M%.0f,%.0f L%.0f,%.0f L%.0f,%.0f Z' fill='%s'%s/>", x0 - 20, base - 230, x0 + 210, base - 330,
            x0 + 440, base - 230, k.s.shade(k.m.c("cream_dark"), 0.2).c_str(), k.m.line(2).c_str());
    // Six columns 26 wide every 72 run from 20 inside the left edge to 14 inside the right one.
    // Changing the width of the front means changing this step too.
    for (int i = 0; i < 6; ++i)
        k.s.add("<rect x='%.0f' y='%.0f' width='26' height='200' fill='%s'%s/>", x0 + 20 + i * 72, base - 215,
                k.s.shade(k.m.c("cream"), 0.25).c_str(), k.m.line(1.5).c_str());
    // The lower step is 500 wide and the upper one 460. Their starts at x0 - 40 and x0 - 20 keep
    // both centred under the front.
    k.s.add("<rect x='%.0f' y='%.0f' width='460' height='16' fill='%s'%s/><rect x='%.0f' y='%.0f' width='500' "
            "height='16' fill='%s'%s/>",
            x0 - 20, base - 10, k.m("cream_dark"), k.m.line(1.5).c_str(), x0 - 40, base + 4, k.m("rim"),
            k.m.line(1.5).c_str());
    k.s.add("<circle cx='%.0f' cy='%.0f' r='22' fill='%s'%s/>", x0 + 210, base - 270, k.m("teal_deep"),
            k.m.line(1.5).c_str());
    // hedges and benches
    for (int i = 0; i < 4; ++i) k.bush(60 + i * 110, 720, 70);
    mountainPath(k, "M560,965 C560,800 680,640 820,600", 80);
    k.bench(120, 870, 160);
    k.bench(700, 900, 150);
    // Closed books and an open one lie at the height of the two benches above, so they have to
    // follow the benches if those move.
    if (k.m.done()) {
        k.s.add("<rect x='150' y='832' width='30' height='10' fill='%s'%s/><rect x='190' y='830' width='26' "
                "height='12' fill='%s'%s/>",
                k.m("sky_deep"), k.m.line(1).c_str(), k.m("coral"), k.m.line(1).c_str());
        k.s.add("<path d='M740,860 q15,-10 30,0 q15,-10 30,0 v8 q-15,-8 -30,0 q-15,-8 -30,0 Z' fill='%s'%s/>",
                k.m("ivory"), k.m.line(1).c_str());
        for (int i = 0; i < 3; ++i) { // lanterns on a string
            // Lanterns hang at 400, 520 and 640, the middle one 14 lower than the others. Their
            // gold is taken straight from the palette and lightened. Writing 14.0 keeps the height
            // a double, as %.0f needs.
            double lx = 400 + i * 120;
            k.s.add("<circle cx='%.0f' cy='%.0f' r='26' fill='%s'/><ellipse cx='%.0f' cy='%.0f' rx='12' ry='15' "
                    "fill='%s'%s/>",
                    lx, 560 + (i % 2) * 14.0, k.s.glow(k.m.palette()["gold"], 0.6).c_str(), lx, 560 + (i % 2) * 14.0,
                    k.m.palette()["gold"].lighter(0.4).hex().c_str(), k.m.line(1.2).c_str());
        }
        k.s.add("<path d='M340,540 Q460,580 580,560 Q700,550 740,540' stroke='%s' stroke-width='1.5' fill='none'/>",
                k.m("ink_soft"));
    }
    k.weeds(0, 760, 600, 70, 17);
    k.weeds(0, 930, 1280, 80, 18);
    k.flowers(20, 760, 420, 30, 14);
    k.flowers(880, 760, 360, 24, 15);
    k.tree(480, 560, 160, 0);
    k.birds(360, 200, 3);
    k.calm(640, 520, 520, 300, 0.5);
}

void lakeShore(H& k) {
    base(k, 400, 10.1);
    // The lake starts at the same 400 as the horizon. The dark strip below is drawn over that
    // straight line, and the pale beach then covers the near edge.
    k.water(400, 740);
    k.ripples(40, 1240, 430, 720, 30, 8);
    k.s.add("<path d='%s' fill='%s'/>", ridge(-20, 1300, 405, 425, 6, 2).c_str(), k.m("leaf_dark"));
    k.s.add("<path d='%s' fill='%s'/>", ridge(-20, 1300, 740, 970, 18, 9).c_str(),
            k.s.vgrad(k.m.c("cream_dark"), k.m.c("rim")).c_str());
    // At 70 long, against up to 240 in the harbor, the boat reads as far out on the lake.
    boat(k, 560, 470, 70, "coral", true);
    k.reeds(20, 760, 20, 110, 6);
    k.reeds(1050, 760, 22, 120, 7);
    // Herons and litter are called side by side because each checks the mood: the restored shore
    // gets the birds and the neglected one the litter.
    heron(k, 980, 730, 1.2);
    heron(k, 1180, 720, 1.0);
    litter(k, 200, 820, 4);
    litter(k, 760, 860, 5);
    litter(k, 1000, 800, 6);
    k.tree(120, 760, 260, 1);
    k.tree(260, 740, 180, 0);
    k.s.add("<path d='M420,880 q40,-30 90,-10 q30,20 -10,30 Z M860,900 q30,-20 60,0 Z' fill='%s'%s/>", k.m("dusk_grey"),
            k.m.line(1.5).c_str());
    k.flowers(300, 900, 300, 14, 16);
    k.birds(700, 180, 4);
    // The fog is the last call, so it lies over the shapes beneath it.
    k.fog(430, 80, 0.4);
}

void harbor(H& k) {
    base(k, 460, 11.2);
    // a lighthouse on the far point
    k.s.add("<path d='%s' fill='%s'/>", ridge(-20, 420, 480, 540, 20, 3, 30).c_str(), k.m("faded_green"));
    // The tower, its stripe and its lamp room are stacked from the bottom up. The lamp room is
    // pale gold when restored and grey when not, which shows whether the light is working.
    k.s.add("<path d='M160,480 L172,380 H196 L208,480 Z' fill='%s'%s/><path d='M168,420 h36' stroke='%s' "
            "stroke-width='10'/>"
            "<rect x='170' y='360' width='28' height='22' fill='%s'%s/>",
            k.m("ivory"), k.m.line(1.5).c_str(), k.m("coral"),
            k.m.done() ? k.m.palette()["gold"].lighter(0.3).hex().c_str() : k.m("dusk_grey"), k.m.line(1.5).c_str());
    // The water follows the far point and the lighthouse, so it covers the lower part of the point
    // and forms the shoreline.
    k.water(500, 960);
    k.ripples(40, 1240, 520, 940, 34, 9);
    // the pier
    k.s.add("<rect x='860' y='640' width='440' height='30' fill='%s'%s/>", k.s.shade(k.m.c("rim"), 0.2).c_str(),
            k.m.line(2).c_str());
    // Seven posts 62 apart, alternately 120 and 150 long. They begin at the top of the deck and
    // are drawn after it, so they show in front of it.
    for (int i = 0; i < 7; ++i)
        k.s.add("<rect x='%d' y='640' width='16' height='%d' fill='%s'%s/>", 880 + i * 62, 120 + (i % 2) * 30,
                k.m("ink_soft"), k.m.line(1).c_str());
    for (int i = 0; i < 14; ++i)
        k.s.add("<path d='M%d,640 v30' stroke='%s' stroke-width='1.5'/>", 870 + i * 30, k.m("ink_soft"));
    // The boats are drawn after the pier, so the mast of the third one, which rises to y 550,
    // passes in front of the deck. The boat at y 560 is only 80 long, which sets it far out.
    boat(k, 120, 760, 240, "coral", true);
    boat(k, 420, 860, 190, "teal", true);
    boat(k, 980, 740, 200, "sky_deep", true);
    boat(k, 700, 560, 80, "gold", true);
    litter(k, 560, 700, 7);
    if (k.m.done())
        for (int i = 0; i < 3; ++i) { // gulls on the posts
            // A step of 124 is twice the spacing of the posts, so the gulls stand on every second
            // one. If the posts are moved, the start of 892 has to follow.
            double x = 892 + i * 124;
            k.s.add("<path d='M%.0f,640 q0,-20 14,-22 q10,0 12,8 l10,4 l-10,2 q-4,10 -26,8 Z' fill='%s'%s/>", x - 10,
                    k.m("ivory"), k.m.line(1.2).c_str());
        }
    k.birds(560, 240, 5);
    k.fog(520, 100, 0.45);
}

void hillPath(H& k) {
    // This scene sets up its own sky instead of calling base(), because it wants a higher horizon
    // and a valley in place of the two ridges.
    k.sky(380);
    k.sun(1130, 110, 48);
    k.cloud(300, 140, 0.8);
    k.cloud(760, 120, 0.6);
    // the valley far below on the left, with the town
    k.hills(520, "leaf", 30, 1.2, 0.5);
    // Seven tiny houses, raised by 0, 6 or 12 in turn so that they do not form a straight row.
    // Wall and roof repeat the same position, so both have to be changed together.
    for (int i = 0; i < 7; ++i)
        k.s.add("<rect x='%d' y='%d' width='22' height='16' fill='%s'/><path d='M%d,%d l11,-10 l11,10 Z' fill='%s'/>",
                80 + i * 50, 540 - (i % 3) * 6, k.m("cream"), 80 + i * 50, 540 - (i % 3) * 6, k.m("coral_dark"));
    // the hill rising to the right
    k.s.add("<path d='M-20,980 L-20,760 C300,720 700,560 1300,330 L1300,980 Z' fill='%s'/>",
            k.s.vgrad(k.m.c("leaf"), k.m.c("leaf_dark")).c_str());
    mountainPath(k, "M200,980 C300,850 760,860 700,720 C640,600 1000,560 1020,470 C1040,420 1150,400 1290,380", 60);
    // Eight fence posts climb from 420,850 to 1120,416, each 36 high. Their tops therefore run
    // from 420,814 to 1120,380, exactly the two ends of the rail drawn next.
    for (int i = 0; i < 8; ++i) {
        double x = 420 + i * 100, y = 850 - i * 62;
        k.s.add("<path d='M%.0f,%.0f v-36' stroke='%s' stroke-width='6'/>", x, y, k.m("rim"));
    }
    k.s.add("<path d='M420,814 L1120,380' stroke='%s' stroke-width='3'/>", k.m("rim"));
    // a signpost
    k.s.add("<path d='M1120,620 v-120' stroke='%s' stroke-width='8'/><path d='M1120,510 h70 l14,14 l-14,14 h-70 Z' "
            "fill='%s'%s/>",
            k.m("rim"), k.m("cream"), k.m.line(1.5).c_str());
    k.tree(1200, 760, 220, 1);
    k.tree(80, 900, 200, 0);
    k.bush(980, 880, 70);
    k.flowers(300, 900, 500, 36, 17);
    k.flowers(860, 680, 260, 20, 18);
    k.weeds(300, 920, 800, 70, 19);
    k.butterfly(600, 640, 1.0, "coral");
    k.birds(480, 260, 4);
    // Two bands of fog close the scene, one over the valley and one lower down across the
    // hillside.
    k.fog(420, 200, 0.55);
    k.fog(700, 200, 0.45);
}

void observatory(H& k) {
    // The neglected scene has an overcast sky with no sun: one gradient over the whole canvas, its
    // colours mixed by hand with grey.
    if (k.m.done()) {
        k.sky(420);
        k.sun(1130, 110, 48);
    } else {
        const Palette& p = k.m.palette();
        k.s.add("<rect width='1280' height='960' fill='%s'/>",
                k.s.vgrad(p["fader"].mix(p["dusk_grey"], 0.45), p["dawn_blue"].mix(p["dusk_grey"], 0.3)).c_str());
    }
    // Each band is half an ellipse: its ends are 1200 - 44i apart, twice its radius of 600 - 22i.
    // The radii shrink by 22, the width of the stroke, so the bands touch. The hills come later
    // and hide the feet of the bow.
    if (k.m.done()) { // the rainbow over the valley, kept soft so the tiles stay on top
        static const char* bands[] = {"coral", "gold", "leaf", "sky", "sky_deep"};
        for (int i = 0; i < 5; ++i)
            k.s.add("<path d='M%d,560 A%d,%d 0 0 1 %d,560' stroke='%s' stroke-width='22' fill='none' opacity='0.45'/>",
                    40 + i * 22, 600 - i * 22, 430 - i * 22, 1240 - i * 22, k.m(bands[i]));
    }
    k.cloud(260, 180, 0.8);
    k.hills(520, "leaf", 30, 2.5, 0.45);
    for (int i = 0; i < 8; ++i)
        k.s.add("<rect x='%d' y='%d' width='20' height='14' fill='%s'/><path d='M%d,%d l10,-9 l10,9 Z' fill='%s'/>",
                120 + i * 44, 560 - (i % 3) * 5, k.m("cream"), 120 + i * 44, 560 - (i % 3) * 5, k.m("coral_dark"));
    k.s.add("<path d='M-20,980 L-20,820 C400,800 700,620 1300,520 L1300,980 Z' fill='%s'/>",
            k.s.vgrad(k.m.c("leaf"), k.m.c("leaf_dark")).c_str());
    // the observatory
    double cx = 1040, base = 640;
    // cx is the building's centre line and base its ground line. The wall is 300 wide and 150 high
    // around them.
    k.shadow(cx - 20, base + 6, 190, 14);
    k.s.add("<rect x='%.0f' y='%.0f' width='300' height='150' fill='%s'%s/>", cx - 150, base - 150,
            k.s.shade(k.m.c("cream"), 0.15).c_str(), k.m.line(2).c_str());
    // The ends of the arc are 320 apart, twice the radius of 160, so the dome is a half ellipse
    // with its peak 300 above base. It reaches 10 past the wall on each side.
    k.s.add("<path d='M%.0f,%.0f A160,150 0 0 1 %.0f,%.0f Z' fill='%s'%s/>", cx - 160, base - 150, cx + 160, base - 150,
            k.s.shade(k.m.done() ? k.m.c("teal") : k.m.c("ink_soft"), 0.25).c_str(), k.m.line(2).c_str());
    // Restored, the dome is open: a dark slit, a telescope that sticks out at its upper right, and
    // a flag rising from the peak. The slit goes first so that the telescope lies across it.
    // Neglected, a single line marks the closed slit.
    if (k.m.done()) {
        k.s.add("<path d='M%.0f,%.0f L%.0f,%.0f L%.0f,%.0f L%.0f,%.0f Z' fill='%s'/>", cx - 22, base - 152, cx - 14,
                base - 296, cx + 14, base - 296, cx + 22, base - 152, k.m("fader"));
        k.s.add("<path d='M%.0f,%.0f L%.0f,%.0f' stroke='%s' stroke-width='18' stroke-linecap='round'/>", cx,
                base - 180, cx + 60, base - 320, k.m("gold_dark"));
        k.s.add("<path d='M%.0f,%.0f v-40 l10,-8' stroke='%s' stroke-width='3' fill='none'/><path d='M%.0f,%.0f l16,6 "
                "l-16,6 Z' fill='%s'/>",
                cx, base - 300, k.m("ink"), cx + 10, base - 348, k.m("coral"));
    } else {
        k.s.add("<path d='M%.0f,%.0f V%.0f' stroke='%s' stroke-width='3'/>", cx, base - 152, base - 298, k.m("ink"));
    }
    // Four windows 66 apart span from cx - 120 to cx + 114. The door is narrower at the top than
    // at the ground and ends below their sills.
    for (int i = 0; i < 4; ++i) k.window(cx - 120 + i * 66, base - 110, 36, 48, true);
    k.s.add("<path d='M%.0f,%.0f h30 l-10,-46 h-10 Z' fill='%s'/>", cx - 15, base, k.m("teal_deep"));
    k.tree(160, 900, 240, 1);
    k.tree(330, 860, 180, 0);
    k.bench(620, 800, 140);
    k.flowers(380, 900, 600, 40, 19);
    k.weeds(300, 930, 900, 80, 20);
    k.birds(600, 160, 5);
    k.fog(560, 240, 0.55);
    k.fog(820, 200, 0.4);
}

// The intro's backdrop: the whole valley at evening, the town still warm in memory.
void introValley(H& k) {
    // The scene has no mood test of its own; writeBackgrounds draws it in the restored mood.
    k.sky(460);
    k.sun(1130, 140, 52);
    k.cloud(300, 150, 0.9);
    k.cloud(820, 110, 0.7);
    k.hills(420, "leaf", 40, 3.1, 0.45);
    // the observatory far away on the ridge, where the story will end
    k.s.add("<rect x='1012' y='402' width='36' height='22' fill='%s'/><path d='M1010,403 a20,18 0 0 1 40,0 Z' "
            "fill='%s'/>",
            k.m("cream"), k.m.c("teal").mix(k.m.c("sky"), 0.35).hex().c_str());
    // The nearer ridge comes after the tiny observatory, which keeps that building behind it on
    // the far one.
    k.hills(520, "leaf", 40, 4.2, 0.2);
    k.water(600, 680);
    k.ground(680, 960, "leaf");
    static const char* walls[] = {"cream", "coral", "gold", "sky", "cream", "jade_light", "coral"};
    for (int i = 0; i < 7; ++i)
        k.house(80 + i * 160, 800 + (i % 2) * 20, 120, 90 + (i % 3) * 20, walls[i], "coral_dark", 2, true);
    k.tree(40, 900, 200, 0);
    k.tree(1230, 900, 220, 0);
    k.birds(560, 250, 4);
}

// The main menu: the restored valley, open sky for the title and calm where the buttons sit.
void menuValley(H& k) {
    // Layers go from far to near: the ridge at 640, then the water, then the ridge at 800, which
    // covers the water's near side.
    base(k, 520, 12.3);
    k.ground(520, 960, "leaf");
    k.hills(640, "leaf", 40, 5.5, -0.02);
    k.water(700, 760, 0, 1280);
    k.ripples(0, 1280, 710, 750, 16, 10);
    k.hills(800, "leaf", 30, 7.2, -0.06);
    // Houses and trees keep to the left and right edges, which leaves the middle of the picture
    // open.
    k.house(60, 800, 150, 130, "cream", "coral_dark", 2, true);
    k.house(1070, 800, 160, 140, "gold", "teal_deep", 2, true);
    k.tree(250, 830, 220, 2);
    k.tree(960, 830, 200, 0);
    k.tree(40, 980, 260, 0);
    k.tree(1240, 990, 280, 2);
    k.flowers(200, 900, 900, 60, 20);
    k.butterfly(350, 620, 1.1, "coral");
    k.butterfly(940, 600, 1.0, "gold");
    k.birds(200, 300, 3);
}

// name is both the key placePicture looks for and, for the numbered places, the start of the file
// name.
struct Place {
    const char* name;
    std::function<void(H&)> draw;
};

// The order matters: writeBackgrounds takes the first fourteen entries by index, so the numbered
// places must come before bkg and menu. A new numbered place also needs that loop's count raised.
const Place kPlaces[] = {{"01", stationPlatform}, {"02", stationPark},   {"03", marketSquare}, {"04", bakeryStreet},
                         {"05", riverbank},       {"06", oldMill},       {"07", orchard},      {"08", meadow},
                         {"09", schoolhouse},     {"10", libraryGarden}, {"11", lakeShore},    {"12", harbor},
                         {"13", hillPath},        {"14", observatory},   {"bkg", introValley}, {"menu", menuValley}};

} // namespace

// Compares the names exactly and answers an empty string for an unknown one. The mood is the
// caller's choice for bkg and menu too, although writeBackgrounds saves those two only restored.
std::string placePicture(const Palette& palette, const std::string& place, bool done) {
    for (const Place& p : kPlaces)
        if (place == p.name) {
            // Each call gets a fresh canvas. The drawing made through k lands in svg, which is why
            // the text can be read from svg afterwards.
            Svg svg(kBackWidth, kBackHeight);
            Mood mood(palette, done);
            Scenery k(svg, mood);
            p.draw(k);
            return svg.text();
        }
    return "";
}

// Answers how many files were saved: 14 places in two moods plus 2 extras make 30 when all
// succeed. A failed save is left out of the count and does not stop the rest, so the caller can
// compare the number.
int writeBackgrounds(const Palette& palette, const std::string& artDir) {
    int written = 0;
    for (int i = 0; i < 14; ++i)
        for (bool done : {false, true}) {
            const Place& p = kPlaces[i];
            Svg svg(kBackWidth, kBackHeight);
            Mood mood(palette, done);
            Scenery k(svg, mood);
            p.draw(k);
            // The neglected picture takes the plain name and the restored one adds "done": place
            // 01 gives 01.svg and 01done.svg.
            std::string path = artDir + "/gfx/back/" + p.name + (done ? "done" : "") + ".svg";
            if (svg.save(path)) ++written;
        }
    struct Extra {
        const char* path;
        void (*draw)(H&);
    };
    // The two extras have a single picture each, drawn in the restored mood and saved without the
    // "done" ending. Their paths already hold the folder but not the file type, which is added on
    // saving.
    for (const Extra& e : {Extra{"gfx/back/bkg", introValley}, Extra{"gfx/back/menu", menuValley}}) {
        Svg svg(kBackWidth, kBackHeight);
        Mood mood(palette, true);
        Scenery k(svg, mood);
        e.draw(k);
        if (svg.save(artDir + "/" + e.path + ".svg")) ++written;
    }
    return written;
}

} // namespace illus
