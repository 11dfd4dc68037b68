/*
 * Draws a picture, or a plain colour when no path is set, over the element's rectangle. draw picks
 * the path and fetches the texture, then either hands over to drawSliced for nine quads or draws a
 * single one, fitted to the picture's aspect if asked. Both routes end in drawQuad, which skips
 * pieces without an area.
 */
#include "engine/ui/Image.h"

#include <array>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

void Image::describe(ComponentFields<Image>& f) {
    describeBase(f);
    f.field("picture", &Image::picture).field("preserveAspect", &Image::preserveAspect).field("type", &Image::type);
    f.custom(
        "border",
        [](Image& i, std::string_view text, const FieldContext&) {
            Rect b;
            // The four numbers are read as a Rect only for parsing: its width and height hold the
            // right and top borders. A negative number rejects the text and leaves the border as
            // it was.
            if (!readRect(text, b) || b.x < 0 || b.y < 0 || b.width < 0 || b.height < 0) return false;
            i.border = {b.x, b.y, b.width, b.height};
            return true;
        },
        [](Image& to, const Image& from, const CloneMap&) { to.border = from.border; });
}

void Image::drawSliced(UiDrawContext& ctx, const render::Texture* tex, Rect r) const {
    const float gw = tex->gameWidth(), gh = tex->gameHeight();
    if (gw <= 0 || gh <= 0 || r.empty()) return;
    float left = border.left, right = border.right, bottom = border.bottom, top = border.top;
    // Corners shrink together when the rectangle is smaller than two of them.
    const float kx = left + right > r.width ? r.width / (left + right) : 1.0f;
    const float ky = bottom + top > r.height ? r.height / (bottom + top) : 1.0f;
    // With left and right at 40 in a rectangle 60 wide, kx is 60 / 80 = 0.75, so each becomes 30
    // and the middle column has no width.
    left *= kx, right *= kx, bottom *= ky, top *= ky;
    const std::array<float, 4> xs{r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const std::array<float, 4> ys{r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // The texture cuts use the border before shrinking, so a small panel shows whole corners
    // scaled down rather than cropped ones.
    const std::array<float, 4> us{0, border.left / gw, 1 - border.right / gw, 1};
    const std::array<float, 4> vs{0, border.bottom / gh, 1 - border.top / gh, 1};
    for (size_t j = 0; j < 3; ++j)
        for (size_t i = 0; i < 3; ++i)
            drawQuad(ctx, tex, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                     {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, drawColor());
}

void Image::draw(UiDrawContext& ctx) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const std::string& path = displayedPicture();
    const render::Texture* tex = nullptr;
    if (!path.empty()) {
        // Not seen yet (a window about to fade in): its file is read on a worker meanwhile.
        if (drawColor().a <= 0) return ctx.renderer.textures().prefetch(path);
        tex = ctx.renderer.textures().get(path);
        if (!tex) return; // a missing picture draws nothing rather than a white box
    }
    // Slicing takes precedence over preserveAspect. A sliced image without a picture goes on to
    // the plain quad below.
    if (type == Type::Sliced && tex) {
        drawSliced(ctx, tex, r);
        return;
    }
    if (preserveAspect && tex && tex->gameWidth() > 0 && tex->gameHeight() > 0 && !r.empty()) {
        const float aspect = tex->gameWidth() / tex->gameHeight();
        const Rect full = r;
        // A square picture in a 200 by 100 rectangle has aspect 1 against 2, so the width drops to
        // 100. With a pivot x of 0.5, half of the spare 100 goes to the left.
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
    hashValue(h, float(type));
    for (const float b : {border.left, border.bottom, border.right, border.top}) hashValue(h, b);
}

} // namespace engine
