/*
 * Holds what the interface elements share: the visibility and pointer tests, the textured quad,
 * and the hashing behind the change check. An element needs a RectTransform with an area to be
 * shown or hit. Subclasses draw through drawQuad and extend hashInto with their own values.
 */
#include "engine/ui/Graphic.h"

#include <array>
#include <cstring>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

render::Color toRender(const Color& c) { return {c.r, c.g, c.b, c.a}; }

RectTransform* Graphic::rectTransform() const { return gameObject().getComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

Color Graphic::drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

bool Graphic::isShown() const {
    if (!isActiveAndEnabled()) return false;
    const RectTransform* rt = rectTransform();
    return rt && !rt->rect().empty();
}

bool Graphic::raycast(Vec2 screen) const {
    if (!raycastTarget || !isShown()) return false;
    return rectTransform()->containsScreenPoint(screen);
}

void Graphic::drawQuad(UiDrawContext& ctx, const render::Texture* texture, Rect r, Rect uv, Color c) const {
    if (c.a <= 0 || r.empty()) return;
    const Affine m = gameObject().localToWorld();
    const std::array<Vec2, 4> corners{Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                                      Vec2{r.x + r.width, r.y + r.height}};
    // Texture v runs down from the top; the rectangle's y runs up.
    const std::array<Vec2, 4> uvs{Vec2{uv.x, 1 - uv.y}, Vec2{uv.x + uv.width, 1 - uv.y},
                                  Vec2{uv.x, 1 - uv.y - uv.height}, Vec2{uv.x + uv.width, 1 - uv.y - uv.height}};
    std::array<render::MeshVertex, 4> v;
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 o = ctx.toOutput(m.apply(corners[i]));
        v[i] = {o.x, o.y, uvs[i].x, uvs[i].y, toRender(c)};
    }
    // The two triangles rely on the corner order above: bottom left, bottom right, top left, top
    // right. Positions and texture coordinates must keep the same order.
    static constexpr std::array<int, 6> kQuad{0, 1, 2, 2, 1, 3};
    ctx.renderer.drawMesh(texture, v, kQuad);
}

void Graphic::hashValue(uint64_t& h, float v) {
    // The bit pattern is hashed, not the rounded number, so even the smallest change of a value
    // counts.
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
}

void Graphic::hashText(uint64_t& h, std::string_view s) {
    for (const char ch : s) h = (h ^ uint8_t(ch)) * 1099511628211ull;
    // The closing FF byte cannot occur in UTF-8, so it separates texts hashed in a row: "ab" then
    // "c" differs from "a" then "bc".
    h = (h ^ 0xffu) * 1099511628211ull;
}

void Graphic::hashInto(uint64_t& h) const {
    const Color c = drawColor();
    for (const float v : {c.r, c.g, c.b, c.a}) hashValue(h, v);
    if (const RectTransform* rt = rectTransform()) {
        // World corners are used so that a move or scaling of a parent also changes the hash.
        for (const Vec2 p : rt->worldCorners()) hashValue(h, p.x), hashValue(h, p.y);
    }
}

} // namespace engine
