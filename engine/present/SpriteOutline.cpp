/*
 * Turns the solid pixels of a sprite into closed polygons. The fit that takes a decoded picture
 * marks solid grid cells, collects their border edges, walks those into loops, and uses thinLoop
 * and area to drop needless corners and specks. The fit that takes only a sprite locates and
 * decodes the file, then calls the first with a neutral pivot and scale. It caches that result and
 * moves a copy to the caller's pivot and scale.
 */
#include "engine/present/SpriteOutline.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/platform/PictureCodec.h"

namespace engine {
namespace {

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};

// The clamp measures to the nearer end when p lies beyond the segment. A zero-length segment would
// divide by zero, so t stays 0 and the distance is taken to a.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.dot(ab);
    const float t = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Vec2::distance(p, a + ab * t);
}

// Ramer-Douglas-Peucker on the open run pts[from..to].
void thin(const std::vector<Vec2>& pts, size_t from, size_t to, float tolerance, std::vector<bool>& keep) {
    if (to <= from + 1) return;
    float worst = 0;
    size_t at = from;
    for (size_t i = from + 1; i < to; ++i) {
        const float d = distanceToSegment(pts[i], pts[from], pts[to]);
        if (d > worst) worst = d, at = i;
    }
    // The two ends are marked by the caller, so returning here drops every point between them.
    // Otherwise the farthest point is kept and becomes an end of both halves.
    if (worst <= tolerance) return;
    keep[at] = true;
    thin(pts, from, at, tolerance, keep);
    thin(pts, at, to, tolerance, keep);
}

std::vector<Vec2> thinLoop(const std::vector<Vec2>& loop, float tolerance) {
    // Split the loop at its first point and the point farthest from it, thin both halves.
    size_t far = 0;
    // Starting below zero lets the first point, at distance 0, set the initial choice.
    float best = -1;
    for (size_t i = 0; i < loop.size(); ++i) {
        const float d = Vec2::distance(loop[0], loop[i]);
        if (d > best) best = d, far = i;
    }
    std::vector<Vec2> closed = loop;
    // Repeating the first point at the end gives the second half an end to run to; the last loop
    // below leaves this copy out.
    closed.push_back(loop[0]);
    std::vector<bool> keep(closed.size(), false);
    keep[0] = keep[far] = keep.back() = true;
    thin(closed, 0, far, tolerance, keep);
    thin(closed, far, closed.size() - 1, tolerance, keep);
    std::vector<Vec2> out;
    for (size_t i = 0; i + 1 < closed.size(); ++i)
        if (keep[i]) out.push_back(closed[i]);
    return out;
}

// Shoelace formula. The absolute value makes the result the same for outer borders and holes,
// which are walked in opposite directions.
float area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += (p[j].x * p[i].y - p[i].x * p[j].y);
    return std::fabs(a) / 2;
}

} // namespace

std::vector<std::vector<Vec2>> SpriteOutline::fit(const platform::Picture& pic, const Sprite& sprite,
                                                  const Options& options) {
    std::vector<std::vector<Vec2>> result;
    if (pic.empty() || sprite.empty() || sprite.pixelsPerUnit <= 0) return result;
    const Vec2 gameSize = Sprite::pictureSize(sprite.picture);
    // Picture pixels per game pixel (2 for a picture baked at twice its size).
    const float bake = gameSize.x > 0 ? float(pic.width) / gameSize.x : 1.0f;
    const Rect& r = sprite.rect;
    const int x0 = int(std::floor(r.x * bake));
    // The rect counts from the bottom, pixel rows from the top. With a picture 200 pixels high,
    // bake 2, y 10 and height 30, the first row is (100 - 10 - 30) * 2 = 120.
    const int y0 = int(std::floor((float(pic.height) / bake - r.y - r.height) * bake)); // rows from the top
    const int w = std::max(1, int(std::lround(r.width * bake)));
    const int h = std::max(1, int(std::lround(r.height * bake)));
    // Rounding up keeps the grid within maxCells: 200 by 100 pixels with 48 cells gives ceil(4.17)
    // = 5 pixels per cell, so 40 by 20 cells.
    const int cell = std::max(1, int(std::ceil(float(std::max(w, h)) / float(std::max(1, options.maxCells)))));
    const int cols = (w + cell - 1) / cell, rows = (h + cell - 1) / cell;
    // The default 0.1 becomes 25, so alpha 26 is the lowest solid value. At 1 the threshold is 255
    // and no pixel passes.
    const uint8_t threshold = uint8_t(std::clamp(options.alphaThreshold, 0.0f, 1.0f) * 255);

    std::vector<uint8_t> solid(size_t(cols) * rows, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int px = x0 + x, py = y0 + y;
            // A rect may reach past the picture; the pixels outside count as clear.
            if (px < 0 || py < 0 || px >= pic.width || py >= pic.height) continue;
            if (pic.rgba[(size_t(py) * pic.width + px) * 4 + 3] > threshold)
                solid[size_t(y / cell) * cols + x / cell] = 1;
        }
    // Cells outside the grid read as empty, so solid cells on the rim get border edges too.
    auto at = [&](int cx, int cy) {
        return cx >= 0 && cy >= 0 && cx < cols && cy < rows && solid[size_t(cy) * cols + cx];
    };

    // Border edges of solid cells, clockwise on screen (rows down), keyed by their start corner.
    std::multimap<std::pair<int, int>, Point> edges;
    // Two solid cells that touch only at a corner both start an edge there, hence a container that
    // allows equal keys.
    for (int cy = 0; cy < rows; ++cy)
        for (int cx = 0; cx < cols; ++cx) {
            if (!at(cx, cy)) continue;
            if (!at(cx, cy - 1)) edges.emplace(std::pair{cx, cy}, Point{cx + 1, cy});
            if (!at(cx + 1, cy)) edges.emplace(std::pair{cx + 1, cy}, Point{cx + 1, cy + 1});
            if (!at(cx, cy + 1)) edges.emplace(std::pair{cx + 1, cy + 1}, Point{cx, cy + 1});
            if (!at(cx - 1, cy)) edges.emplace(std::pair{cx, cy + 1}, Point{cx, cy});
        }

    // Every border edge has a successor starting where it ends, so walking them closes loops.
    const float unitsPerCell = float(cell) / bake / sprite.pixelsPerUnit;
    const Vec2 origin{sprite.pivot.x * r.width / sprite.pixelsPerUnit,
                      sprite.pivot.y * r.height / sprite.pixelsPerUnit};
    const float heightUnits = float(h) / bake / sprite.pixelsPerUnit;
    while (!edges.empty()) {
        auto it = edges.begin();
        const Point start{it->first.first, it->first.second};
        std::vector<Vec2> loop;
        Point cur = start;
        while (it != edges.end()) {
            const Point next = it->second;
            // Each edge is removed as it is walked, so it is used once and the outer loop ends.
            edges.erase(it);
            // Grid corners to local units: y up, the pivot at the origin, the last cell cut to
            // the picture's edge.
            loop.push_back({std::min(float(cur.x) * unitsPerCell, float(w) / bake / sprite.pixelsPerUnit) - origin.x,
                            heightUnits - std::min(float(cur.y) * unitsPerCell, heightUnits) - origin.y});
            cur = next;
            if (cur == start) break;
            it = edges.find({cur.x, cur.y});
        }
        if (loop.size() < 3) continue;
        std::vector<Vec2> thinned = thinLoop(loop, options.tolerance * unitsPerCell);
        // Outlines under one cell in area are dropped. With tolerance 0.75 a lone full cell goes
        // even earlier: its side corners lie 0.71 cells from the diagonal, so only two points
        // remain.
        if (thinned.size() >= 3 && area(thinned) >= unitsPerCell * unitsPerCell) result.push_back(std::move(thinned));
    }
    return result;
}

std::vector<std::vector<Vec2>> SpriteOutline::fit(const Sprite& sprite, const Options& options) {
    Engine* e = Engine::current();
    if (!e || sprite.empty()) return {};
    const std::string& file = e->resources().locate(ResourceKind::Picture, sprite.picture);
    if (file.empty()) return {};
    using Key = std::tuple<std::string, float, float, float, float, float, int, float>;
    static std::map<Key, std::vector<std::vector<Vec2>>> cache;
    const Key key{file,
                  sprite.rect.x,
                  sprite.rect.y,
                  sprite.rect.width,
                  sprite.rect.height,
                  options.alphaThreshold,
                  options.maxCells,
                  options.tolerance};
    // The pivot and scale only move the outline: the cache keeps it at pivot (0, 0), 1 unit.
    Sprite plain = sprite;
    plain.pivot = {0, 0};
    plain.pixelsPerUnit = 1;
    auto it = cache.find(key);
    if (it == cache.end()) {
        const auto decoded = platform::PictureCodec::decodeFile(file);
        // A failed decode is not stored, so the next call tries the file again.
        if (!decoded.picture) return {};
        it = cache.emplace(key, fit(*decoded.picture, plain, options)).first;
    }
    // Work on a copy: the cached outline must stay in game pixels for callers with another pivot
    // or scale.
    std::vector<std::vector<Vec2>> out = it->second;
    const Vec2 origin{sprite.pivot.x * sprite.rect.width, sprite.pivot.y * sprite.rect.height};
    // For a rect 200 wide, pivot 0.5 and 100 pixels per unit, x = 200 becomes (200 - 100) / 100 =
    // 1.
    for (auto& path : out)
        for (Vec2& p : path) p = (p - origin) / sprite.pixelsPerUnit;
    return out;
}

} // namespace engine
