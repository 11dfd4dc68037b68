#pragma once

#include <utility>
#include <vector>

#include "tools/illusgen/Curve.h"
#include "tools/illusgen/Mood.h"
#include "tools/illusgen/Scenery.h"
#include "tools/illusgen/Svg.h"

namespace illus {

// The town seen from above, drawn in one mood. Light comes from the upper right, so every
// shadow falls a little to the lower left.
class MapPainter {
public:
    // `levels` are the level places the road runs through, in campaign order.
    MapPainter(Svg& svg, const Mood& mood, std::vector<Pt> levels)
        : s(svg), m(mood), k(svg, mood), mLevels(std::move(levels)) {}
    void paint();

private:
    void shadowBlob(double x, double y, double rx, double ry);
    void ground();
    void lake();
    void river();
    void hill();
    void rails();
    void road();
    std::vector<Pt> roadPoints() const;

    // A house seen from above and the south: front wall, roof above it, a door and windows.
    void house(double x, double y, double w, const char* wall, const char* roof, bool lit);
    void treeTop(double x, double y, double r, bool fruit);
    void station();
    void market();
    void mill();
    void orchard();
    void school();
    void harbour();
    void observatory();
    void life();

    Svg& s;
    const Mood& m;
    Scenery k;
    std::vector<Pt> mLevels;
};

} // namespace illus
