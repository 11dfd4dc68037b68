#include "engine/render/OpaqueBands.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/platform/Picture.h"

namespace engine::render {
namespace {

// The software rasteriser's costs, in tenths of a nanosecond on this game's machines: a
// blended texel, a copied one, and the work of one piece drawn apart (clipping, set-up).
constexpr int64_t BLEND_COST = 14;
constexpr int64_t COPY_COST = 1;
constexpr int64_t PIECE_COST = 1300;

struct Row {
    int left = 0, right = 0;             // not wholly clear; left == right when the row is
    int opaqueLeft = 0, opaqueRight = 0; // the row's longest run of opaque texels
};

} // namespace

OpaqueBands OpaqueBands::of(const platform::Picture& picture) {
    OpaqueBands result;
    const int w = picture.width, h = picture.height;
    if (w <= 0 || h <= 0 || picture.rgba.size() < size_t(w) * size_t(h) * 4) return result;
    std::vector<Row> rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uint8_t* alpha = picture.rgba.data() + size_t(y) * size_t(w) * 4 + 3;
        Row& r = rows[size_t(y)];
        int first = -1, last = -1, runStart = 0;
        for (int x = 0; x < w; ++x) {
            const uint8_t a = alpha[size_t(x) * 4];
            if (a != 0) {
                if (first < 0) first = x;
                last = x;
            }
            if (a != 255) {
                runStart = x + 1;
            } else if (x + 1 - runStart > r.opaqueRight - r.opaqueLeft) {
                r.opaqueLeft = runStart, r.opaqueRight = x + 1;
            }
        }
        if (first >= 0) r.left = first, r.right = last + 1;
    }
    // The cheapest split of the rows into bands: best[e] for rows [0, e), its last band
    // starting at best[e].from.
    struct Choice {
        int64_t cost = std::numeric_limits<int64_t>::max();
        int from = 0;
        Band band;
    };
    std::vector<Choice> best(static_cast<size_t>(h) + 1);
    best[0].cost = 0;
    for (int e = 1; e <= h; ++e) {
        int left = w, right = 0, opaqueLeft = 0, opaqueRight = w;
        for (int s = e - 1; s >= 0; --s) {
            const Row& r = rows[size_t(s)];
            if (r.left < r.right) left = std::min(left, r.left), right = std::max(right, r.right);
            opaqueLeft = std::max(opaqueLeft, r.opaqueLeft), opaqueRight = std::min(opaqueRight, r.opaqueRight);
            const int64_t height = e - s;
            int64_t cost = 0;
            Band here{s, e, 0, 0, 0, 0};
            if (left < right) {
                here.left = left, here.right = right;
                const int opaque = std::max(0, opaqueRight - opaqueLeft);
                if (opaque > 0) here.opaqueLeft = opaqueLeft, here.opaqueRight = opaqueRight;
                const int pieces =
                    (opaque > 0) + (opaque == 0 || left < opaqueLeft) + (opaque > 0 && opaqueRight < right);
                cost = (BLEND_COST * (right - left - opaque) + COPY_COST * opaque) * height + PIECE_COST * pieces;
            }
            if (best[size_t(s)].cost + cost < best[size_t(e)].cost)
                best[size_t(e)] = Choice{best[size_t(s)].cost + cost, s, here};
        }
    }
    bool copies = false;
    for (int e = h; e > 0; e = best[size_t(e)].from) {
        const Band& b = best[size_t(e)].band;
        if (b.left >= b.right) continue; // clear rows: nothing to draw
        copies = copies || b.opaqueRight > b.opaqueLeft;
        result.mBands.push_back(b);
    }
    if (!copies) result.mBands.clear(); // blending it whole is as cheap
    std::reverse(result.mBands.begin(), result.mBands.end());
    return result;
}

} // namespace engine::render
