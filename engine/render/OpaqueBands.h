#pragma once
// Where a picture is fully opaque, in bands of rows. A software rasteriser blends a picture
// texel by texel at about ten times the cost of copying it, and blending an opaque texel gives
// the very texel: so a picture drawn at its own size has the opaque middle of each band copied
// row by row, and only its edges (a tile's rounded corners and rim) blended. The bands are
// chosen for the least work, weighing blended and copied texels and the pieces drawn.
#include <vector>

namespace engine::platform {
struct Picture;
}

namespace engine::render {

class OpaqueBands {
public:
    struct Band {
        int top = 0, bottom = 0;             // rows [top, bottom)
        int left = 0, right = 0;             // the columns not wholly clear in those rows
        int opaqueLeft = 0, opaqueRight = 0; // opaque in every one of those rows (may be empty)
    };

    // A picture's bands; none when copying would gain nothing (no opaque part worth a piece).
    static OpaqueBands of(const platform::Picture& picture);

    const std::vector<Band>& bands() const { return mBands; }
    bool empty() const { return mBands.empty(); }

private:
    std::vector<Band> mBands;
};

} // namespace engine::render
