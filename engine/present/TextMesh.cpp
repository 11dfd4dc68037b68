#include "engine/present/TextMesh.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

void TextMesh::describe(ComponentFields<TextMesh>& f) {
    describeBase(f);
    f.field("text", &TextMesh::text);
    f.field("font", &TextMesh::font);
    f.field("size", &TextMesh::size);
    f.field("color", &TextMesh::color);
    f.field("anchor", &TextMesh::anchor);
    f.field("alignment", &TextMesh::alignment);
}

void TextMesh::draw(DrawContext& ctx) {
    if (text.empty() || size <= 0) return;
    const GameObject& o = gameObject();
    const Vec3 scale = o.lossyScale();
    const float lineScale = std::fabs(scale.y);
    const int pixels = int(std::lround(size * lineScale * ctx.pixelsPerUnit));
    if (pixels < 1) return;
    // Cap the raster size: a text zoomed past this is drawn enlarged instead of exhausting
    // texture memory.
    const int raster = std::min(pixels, 512);
    const render::Texture* tex =
        ctx.renderer.text().render(font, raster, text, render::TextRenderer::Align(int(alignment)));
    if (!tex) return;
    const float grow = float(pixels) / float(raster);
    const float xScale = lineScale > 0 ? std::fabs(scale.x) / lineScale : 1.0f;
    render::SpriteDraw d;
    d.texture = tex;
    d.width = float(tex->width()) * grow * xScale;
    d.height = float(tex->height()) * grow;
    const Vec2 at = ctx.toOutput(o.position());
    d.x = at.x;
    d.y = at.y;
    d.pivotX = anchor.x;
    d.pivotY = 1.0f - anchor.y;
    d.rotation = -o.rotation();
    d.flipX = scale.x < 0;
    d.flipY = scale.y < 0;
    d.color = toRenderColor(color);
    ctx.renderer.drawSprite(d);
}

void TextMesh::addToSignature(FrameSignature& sig) const {
    sig.add(gameObject().localToWorld());
    sig.add(text), sig.add(font), sig.add(size), sig.add(color), sig.add(anchor);
    sig.add(int(alignment)), sig.add(sortingOrder);
}

} // namespace engine
