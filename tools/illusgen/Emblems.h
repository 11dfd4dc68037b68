#pragma once

#include "tools/illusgen/Mood.h"
#include "tools/illusgen/Svg.h"

namespace illus {

// Small signs drawn inside the map's level plaques and achievement stars. Each fits a circle
// of radius r around (cx, cy) and uses the tile faces' bold strokes so it reads at 40 pixels.
enum class Emblem {
    Clock,
    Fountain,
    Stall,
    Bread,
    Fish,
    Wheel,
    Apple,
    Blossom,
    Bell,
    Book,
    Heron,
    Sail,
    Path,
    Telescope,
    Drop,
    Leaf,
    Magnifier,
    Bulb,
    Key,
    Stopwatch,
    Bolt,
    Eye,
    Trophy,
};

void drawEmblem(Svg& s, const Mood& m, Emblem e, double cx, double cy, double r);

} // namespace illus
