/*
 * Produces the town map's pictures and the notes that tell where to place them. writeMap() paints
 * the whole town in the unrestored mood, then paints it again in the restored mood for each
 * region, showing just that region through a soft mask. The small markers follow, each in its own
 * SVG. The tables of places and names drive both the pictures and writeNotes(), so the two agree
 * as long as positions are changed in the tables. Tables describing the same items are matched by
 * index.
 */
#include "tools/illusgen/Map.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "tools/illusgen/Curve.h"
#include "tools/illusgen/Emblems.h"
#include "tools/illusgen/MapPainter.h"
#include "tools/illusgen/Mood.h"
#include "tools/illusgen/Scenery.h"
#include "tools/illusgen/Svg.h"

namespace illus {

namespace {

// Holds two corners in map pixels with y down, so x0 <= x1 and y0 <= y1 are expected.
struct Rect {
    double x0, y0, x1, y1;
    double cx() const { return (x0 + x1) / 2; }
    double cy() const { return (y0 + y1) / 2; }
};

// The seven regions tile the map: the walk through the town starts at the station in the
// lower left, runs right along the bottom, back left through the middle and up to the hill.
const Rect kRegions[7] = {
    {0, 470, 420, 720},    // 1 station
    {420, 470, 850, 720},  // 2 market
    {850, 470, 1280, 720}, // 3 river and mill
    {640, 240, 1280, 470}, // 4 orchard and meadow
    {0, 240, 640, 470},    // 5 school and library
    {0, 0, 600, 240},      // 6 lake and harbour
    {600, 0, 1280, 240},   // 7 hill and observatory
};
// Runs parallel to kRegions and appears in the notes, while the picture files are numbered.
const char* const kRegionNames[7] = {"station", "market", "river", "orchard", "school", "lake", "hill"};

// Centres of the plaques, where index i is level i + 1. They come in pairs by region: levels 1 and
// 2 lie in the station, 3 and 4 in the market, and so on up to the hill.
const Pt kLevels[14] = {{110, 615}, {320, 560}, {540, 630}, {730, 555}, {950, 650}, {1120, 545}, {1150, 395},
                        {860, 335}, {530, 395}, {230, 335}, {120, 205}, {480, 175}, {770, 170},  {1000, 120}};
// Same order as kLevels: index 2 is level 3, the stall at (540, 630) in the market.
const Emblem kLevelEmblems[14] = {Emblem::Clock, Emblem::Fountain, Emblem::Stall,   Emblem::Bread,    Emblem::Fish,
                                  Emblem::Wheel, Emblem::Apple,    Emblem::Blossom, Emblem::Bell,     Emblem::Book,
                                  Emblem::Heron, Emblem::Sail,     Emblem::Path,    Emblem::Telescope};

// Achievement stars, in the order of the achievement list: diver, naturalist, environmentalist,
// detective, intuitive, independent, professional, dashing, watchful, winner.
const Pt kStellas[10] = {{1010, 705}, {1240, 290}, {40, 40},   {640, 700}, {30, 430},
                         {400, 445},  {240, 700},  {760, 445}, {1235, 40}, {640, 30}};
// Same order as kStellas. Reordering one of the three star tables alone would give an achievement
// the wrong sign, place or name.
const Emblem kStellaEmblems[10] = {Emblem::Drop, Emblem::Leaf,      Emblem::Heron, Emblem::Magnifier, Emblem::Bulb,
                                   Emblem::Key,  Emblem::Stopwatch, Emblem::Bolt,  Emblem::Eye,       Emblem::Trophy};
const char* const kStellaNames[10] = {"diver",       "naturalist",   "environmentalist", "detective", "intuitive",
                                      "independent", "professional", "dashing",          "watchful",  "winner"};

// Where the rainbow's sprite is centred: it arcs over the observatory and the valley.
const Pt kRainbowAt = {960, 170};
// The painter takes a vector, so the fixed table is copied for each painting.
std::vector<Pt> levelPlaces() { return std::vector<Pt>(std::begin(kLevels), std::end(kLevels)); }

// Star places over a level plaque, relative to its centre (game pixels, y down).
const Pt kStarOffsets[3] = {{-24, -38}, {0, -46}, {24, -38}};

// The round plaque of a level: cream face, teal ring, the place's sign and a short shadow.
void plaque(Svg& s, const Mood& m, Emblem e) {
    // The face is centred 2 above the sprite's middle, which leaves room for the shadow below.
    const double c = kMapMarker / 2;
    s.add("<ellipse cx='%.1f' cy='%.1f' rx='24' ry='8' fill='%s' opacity='0.3'/>", c - 4, c + 22,
          m.palette()["shadow"].hex().c_str());
    s.add("<circle cx='%.1f' cy='%.1f' r='26' fill='%s'%s/>", c, c - 2, s.shade(m.c("teal"), 0.3).c_str(),
          m.line(2).c_str());
    s.add("<circle cx='%.1f' cy='%.1f' r='20' fill='%s'/>", c, c - 2, s.shade(m.c("ivory"), 0.12).c_str());
    // This highlight follows the ring's upper right edge, about 25 from the face's centre. It
    // matches the shadow, which is shifted 4 to the left.
    s.add("<path d='M%.1f,%.1f a25,25 0 0 1 18,18' stroke='%s' stroke-width='3' fill='none' stroke-linecap='round' "
          "opacity='0.8'/>",
          c + 6, c - 27, m("jade_light"));
    // Radius 16 scales the sign's box to 32 pixels, which sits within the 40 pixel wide ivory
    // disc.
    drawEmblem(s, m, e, c, c - 2, 16);
}

void starPicture(Svg& s, const Mood& m, bool shadow) {
    const double c = kMapStar / 2;
    // One outline serves both pictures, so a shadow and its star have the same shape and position
    // in their sprites.
    std::string d = star(c, c + 1, 11, 5, 5);
    if (shadow) {
        s.add("<path d='%s' fill='%s' opacity='0.45' stroke='%s' stroke-width='1.5' stroke-linejoin='round'/>",
              d.c_str(), m.palette()["shadow"].hex().c_str(), m.palette()["shadow"].darker(0.2).hex().c_str());
        return;
    }
    s.add("<path d='%s' fill='%s' stroke='%s' stroke-width='1.8' stroke-linejoin='round'/>", d.c_str(),
          s.shade(m.c("gold"), 0.3).c_str(), m("gold_dark"));
}

// Layers run from back to front: glow, star, ivory disc, sign. The disc's radius 11 stays below
// the star's inner radius 13, so gold remains visible around it, and the sign at radius 9 shrinks
// to 18 pixels.
void stella(Svg& s, const Mood& m, Emblem e) {
    const double c = kMapStella / 2;
    s.add("<circle cx='%.1f' cy='%.1f' r='24' fill='%s'/>", c, c, s.glow(m.c("gold").lighter(0.4), 0.55).c_str());
    s.add("<path d='%s' fill='%s' stroke='%s' stroke-width='2' stroke-linejoin='round'/>",
          star(c, c + 1, 25, 13, 5).c_str(), s.shade(m.c("gold"), 0.3).c_str(), m("gold_dark"));
    s.add("<circle cx='%.1f' cy='%.1f' r='11' fill='%s' stroke='%s' stroke-width='1.5'/>", c, c + 2, m("ivory"),
          m("gold_dark"));
    drawEmblem(s, m, e, c, c + 2, 9);
}

// Two four-pointed stars turned 45 degrees apart give eight rays, long ones of 19 and diagonal
// ones of 9. The glow's radius of c - 1 keeps it one pixel inside the sprite.
void sparkle(Svg& s, const Mood& m) {
    const double c = kMapSparkle / 2;
    s.add("<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s'/>", c, c, c - 1, s.glow(m.c("light"), 0.7).c_str());
    s.add("<path d='%s' fill='%s'/>", star(c, c, 19, 3, 4, 0).c_str(), m("light"));
    s.add("<path d='%s' fill='%s' opacity='0.8'/>", star(c, c, 9, 2, 4, 45).c_str(), m("gold"));
}

// The dashed ring has radius 34, so it runs clear around an achievement star, whose tips reach 25.
void stellaSel(Svg& s, const Mood& m) {
    const double c = kMapStellaSel / 2;
    s.add("<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s'/>", c, c, c - 1,
          s.glow(m.c("gold").lighter(0.3), 0.6).c_str());
    s.add("<circle cx='%.1f' cy='%.1f' r='34' fill='none' stroke='%s' stroke-width='4' stroke-dasharray='10 6'/>", c, c,
          m("gold"));
}

void rainbow(Svg& s, const Mood& m) {
    const char* bands[] = {"coral", "gold", "leaf", "sky", "sky_deep", "plum"};
    const double cx = kRainbowWidth / 2, base = kRainbowHeight - 4;
    for (int i = 0; i < 6; ++i) {
        // Radii go from 270 down to 210 in steps of 12 while the strokes are 13 wide, so
        // neighbouring bands overlap by one pixel and leave no gap. The loop count must match the
        // number of band names.
        double r = 270 - 12 * i;
        s.add("<path d='M%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f' stroke='%s' stroke-width='13' fill='none' "
              "opacity='0.6'/>",
              cx - r, base, r, r, cx + r, base, m(bands[i]));
    }
}

// Half of this width is added to the mask's rectangle and the other half leaves room for its
// blurred edge.
constexpr double kRegionMargin = 24;

// The picture of a region: its rectangle grown by the soft margin, within the map.
Rect regionPicture(const Rect& r) {
    // The margin is cut at the map's border, so a picture's centre can differ from its region's.
    // The station, 0..420 by 470..720, becomes 0..444 by 446..720, which is 444 x 274 centred at
    // (222, 583) instead of (210, 595).
    return {std::max(0.0, r.x0 - kRegionMargin), std::max(0.0, r.y0 - kRegionMargin),
            std::min(kMapWidth, r.x1 + kRegionMargin), std::min(kMapHeight, r.y1 + kRegionMargin)};
}

// Pads to two digits for level names: 7 gives "07" and 12 gives "12". Expects n >= 0.
std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// World units as the map scene places things: 60 game pixels to a unit, origin in the map's
// middle, y up.
double wx(double x) { return (x - kMapWidth / 2) / 60; }
// The subtraction is reversed compared with wx() to turn y upwards. Level 1 at (110, 615) becomes
// (-8.833, -4.250).
double wy(double y) { return (kMapHeight / 2 - y) / 60; }

// Builds the notes from the same tables and regionPicture() that the drawing uses. Sizes and
// offsets inside the fixed text are typed by hand, so they must be updated there when the
// constants change. Returns false if the file can't be opened or the stream has failed by the end.
bool writeNotes(const std::string& path) {
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    if (!o) return false;
    // Rows are formatted here one at a time; snprintf cuts off a row longer than 255 characters.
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
        // Position and size come from the grown picture p, but the last two columns come from the
        // bare rectangle r, because the camera looks at the region without its margin.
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
        // The plus flag prints a sign on positive numbers and zero too, as in (-24, -38), (+0,
        // -46), (+24, -38). The comma goes before each entry except the first.
        std::snprintf(line, sizeof line, "%s (%+.0f, %+.0f)", i ? "," : "", kStarOffsets[i].x, kStarOffsets[i].y);
        o << line;
    }
    o << " pixels from its centre\n(star1 .. star3); the level number goes to the right of the plaque, 36 pixels "
         "out.\n\n"
         "## Achievement stars (`gfx/map/stellaN`, 56 x 56; `gfx/map/sparkle` 40 x 40 over each, "
         "`gfx/map/stellasel` 88 x 88)\n\n"
         "| marker | achievement | x | y | world x | world y |\n|---|---|---|---|---|---|\n";
    for (int i = 0; i < 10; ++i) {
        // Achievement stars are numbered from 0, unlike regions and levels, and the file names in
        // writeMap() follow the same rule.
        std::snprintf(line, sizeof line, "| stella%d | %s | %.0f | %.0f | %.3f | %.3f |\n", i, kStellaNames[i],
                      kStellas[i].x, kStellas[i].y, wx(kStellas[i].x), wy(kStellas[i].y));
        o << line;
    }
    std::snprintf(line, sizeof line,
                  "\n## Rainbow\n\n`gfx/map/rainbow` (%.0f x %.0f, clear around the arc) is centred at (%.0f, %.0f), "
                  "world (%.3f, %.3f).\n",
                  kRainbowWidth, kRainbowHeight, kRainbowAt.x, kRainbowAt.y, wx(kRainbowAt.x), wy(kRainbowAt.y));
    o << line;
    // A write that failed earlier leaves the stream in a failed state, so one test here covers the
    // rows above.
    return static_cast<bool>(o);
}

} // namespace

// Returns the sum of what the save() calls report. The notes are not part of that count.
int writeMap(const Palette& palette, const std::string& artDir) {
    const std::string dir = artDir + "/gfx/map/";
    int written = 0;
    // The flag separates the unrestored town from the restored one. The base map uses the first
    // mood; the regions and all the small sprites use the second.
    Mood before(palette, false), done(palette, true);
    {
        Svg svg(kMapWidth, kMapHeight);
        MapPainter(svg, before, levelPlaces()).paint();
        written += svg.save(dir + "map.svg");
    }
    for (int i = 0; i < 7; ++i) {
        const Rect& r = kRegions[i];
        // The region is solid up to its border and fades out beyond it, so neighbours that are
        // both lit leave no seam; along the map's own border it stays solid to the edge.
        const double half = kRegionMargin / 2;
        Rect crop = regionPicture(r);
        // The mask's rectangle ends 12 beyond the region, or 60 beyond the map where the region
        // touches its border, so the blur there happens out of sight. The market, 420..850 by
        // 470..720, gets 408..862 by 458..780.
        Rect solid{r.x0 <= 0 ? -60 : r.x0 - half, r.y0 <= 0 ? -60 : r.y0 - half,
                   r.x1 >= kMapWidth ? kMapWidth + 60 : r.x1 + half,
                   r.y1 >= kMapHeight ? kMapHeight + 60 : r.y1 + half};
        Svg svg(crop.x1 - crop.x0, crop.y1 - crop.y0);
        // The painter is told nothing about the region and gets its places in whole-map
        // coordinates, so the window must be set here. Its size equals the picture's, which keeps
        // the scale at 1.
        svg.crop(crop.x0, crop.y0, crop.x1 - crop.x0, crop.y1 - crop.y0);
        char defs[512];
        // A blur with deviation 3.5 spreads about 10 pixels to either side of the rectangle's
        // edge. That edge lies 12 outside the region and 12 inside the crop, so the region stays
        // opaque and the fade is finished at the crop's edge. The filter area is enlarged by 20
        // percent per side to keep the blur from being clipped. Doubled percent signs print as
        // one.
        std::snprintf(defs, sizeof defs,
                      "<filter id='soft' x='-20%%' y='-20%%' width='140%%' height='140%%'><feGaussianBlur "
                      "stdDeviation='3.5'/></filter><mask id='region' maskUnits='userSpaceOnUse' x='%.0f' y='%.0f' "
                      "width='%.0f' height='%.0f'><rect x='%.0f' y='%.0f' width='%.0f' height='%.0f' fill='white' "
                      "filter='url(#soft)'/></mask>",
                      crop.x0, crop.y0, crop.x1 - crop.x0, crop.y1 - crop.y0, solid.x0, solid.y0, solid.x1 - solid.x0,
                      solid.y1 - solid.y0);
        svg.def(defs);
        // The group has to open before paint() and close after it, so that the mask applies to the
        // whole painting and not to its shapes one by one.
        svg.add("<g mask='url(#region)'>");
        MapPainter(svg, done, levelPlaces()).paint();
        svg.add("</g>");
        // Index 0 is written as citymap1, matching the numbers in the notes.
        written += svg.save(dir + "citymap" + std::to_string(i + 1) + ".svg");
    }
    for (int i = 0; i < 14; ++i) {
        Svg svg(kMapMarker, kMapMarker);
        plaque(svg, done, kLevelEmblems[i]);
        written += svg.save(dir + "level" + two(i + 1) + ".svg");
    }
    // Both star pictures come from one function and differ in the flag, which also picks the file
    // name.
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
    // Failing to write the notes is reported on stderr but doesn't change the result, so a caller
    // can't detect it from the returned count.
    if (!writeNotes(dir + "README.md")) std::fprintf(stderr, "illusgen: cannot write the map notes\n");
    return written;
}

} // namespace illus
