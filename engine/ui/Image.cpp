#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

void Image::describe(ComponentFields<Image>& f) {
    describeBase(f);
    f.field("picture", &Image::picture).field("preserveAspect", &Image::preserveAspect);
}

void Image::draw(UiDrawContext& ctx) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const std::string& path = displayedPicture();
    const render::Texture* tex = nullptr;
    if (!path.empty()) {
        tex = ctx.renderer.textures().get(path);
        if (!tex) return; // a missing picture draws nothing rather than a white box
    }
    if (preserveAspect && tex && tex->gameWidth() > 0 && tex->gameHeight() > 0 && !r.empty()) {
        const float aspect = tex->gameWidth() / tex->gameHeight();
        const Rect full = r;
        if (r.width / r.height > aspect) {
            r.width = r.height * aspect;
        } else {
            r.height = r.width / aspect;
        }
        const Vec2 p = rt->pivot;
        r.x = full.x + (full.width - r.width) * p.x;
        r.y = full.y + (full.height - r.height) * p.y;
    }
    drawQuad(ctx, tex, r, {0, 0, 1, 1}, drawColor());
}

void Image::hashInto(uint64_t& h) const {
    Graphic::hashInto(h);
    hashText(h, displayedPicture());
}

} // namespace engine
