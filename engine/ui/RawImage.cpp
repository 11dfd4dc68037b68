/*
 * Draws one quad over the element's rectangle, using the uvRect part of a texture looked up by key
 * at each draw.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

void RawImage::describe(ComponentFields<RawImage>& f) {
    describeBase(f);
    f.field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect);
}

void RawImage::draw(UiDrawContext& ctx) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const render::Texture* tex = nullptr;
    if (!texture.empty()) {
        tex = ctx.renderer.textures().get(texture);
        // A key the cache can't supply draws nothing, while an empty key goes on to drawQuad with
        // a null texture.
        if (!tex) return;
    }
    drawQuad(ctx, tex, rt->rect(), uvRect, drawColor());
}

void RawImage::hashInto(uint64_t& h) const {
    Graphic::hashInto(h);
    hashText(h, texture);
    for (const float v : {uvRect.x, uvRect.y, uvRect.width, uvRect.height}) hashValue(h, v);
}

} // namespace engine
