/*
 * Tests points against a set of outlines by the even-odd rule, and reads the first outline from
 * text.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

void PolygonCollider2D::setPath(size_t index, std::vector<Vec2> points) {
    // Skipped indexes become empty paths, which containsLocal passes over.
    if (paths.size() <= index) paths.resize(index + 1);
    paths[index] = std::move(points);
}

void PolygonCollider2D::describe(ComponentFields<PolygonCollider2D>& f) {
    describeBase(f);
    // "points": the first outline, "x y; x y; x y".
    f.custom(
        "points",
        [](PolygonCollider2D& c, std::string_view text, const FieldContext& ctx) {
            std::vector<Vec2> pts;
            if (!FieldTraits<std::vector<Vec2>>::read(text, pts, ctx) || pts.size() < 3) return false;
            c.setPath(0, std::move(pts));
            return true;
        },
        [](PolygonCollider2D& to, const PolygonCollider2D& from, const CloneMap&) { to.paths = from.paths; });
}

bool PolygonCollider2D::containsLocal(Vec2 p) const {
    bool inside = false;
    for (const auto& path : paths) {
        const size_t n = path.size();
        if (n < 3) continue;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 a = path[i];
            const Vec2 b = path[j];
            // Each edge crossed to the right of p flips the result. Comparing y with > on both
            // ends skips horizontal edges, so the divisor is never zero. In the square (0,0) (2,0)
            // (2,2) (0,2), p = (1,1) crosses only the edge at x = 2: inside.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
    }
    return inside;
}

} // namespace engine
