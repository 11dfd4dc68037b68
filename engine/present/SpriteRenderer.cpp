/*
 * Draws a sprite at its object's transform, either as one quad or, in sliced mode, as a mesh of
 * nine parts whose corners keep their size. The material has two layers, a shared one and a
 * private copy made by material(), and activeMaterial prefers the private one. draw multiplies the
 * renderer's colour by the material's and hands sliced sprites to drawSliced. localBounds supplies
 * the box for both worldBounds and the sliced mesh, so the measured and the drawn box agree.
 */
#include "engine/present/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

void SpriteRenderer::describe(ComponentFields<SpriteRenderer>& f) {
    describeBase(f);
    f.field("color", &SpriteRenderer::color);
    f.field("flipX", &SpriteRenderer::flipX);
    f.field("flipY", &SpriteRenderer::flipY);
    f.field("drawMode", &SpriteRenderer::drawMode);
    f.field("size", &SpriteRenderer::size);
    f.custom(
        "border",
        [](SpriteRenderer& r, std::string_view text, const FieldContext&) {
            Rect b;
            // The Rect only carries four numbers here; each is a border thickness, so none may be
            // negative.
            if (!readRect(text, b) || b.x < 0 || b.y < 0 || b.width < 0 || b.height < 0) return false;
            r.border = {b.x, b.y, b.width, b.height};
            return true;
        },
        [](SpriteRenderer& to, const SpriteRenderer& from, const CloneMap&) { to.border = from.border; });
    // Only the picture: rect, pivot and scale may stand before or after it in the file.
    f.custom(
        "sprite",
        [](SpriteRenderer& r, std::string_view text, const FieldContext&) {
            if (text.empty()) {
                r.sprite = Sprite{};
                return true;
            }
            const Sprite loaded = Sprite::load(text);
            if (loaded.empty()) return false;
            // Remember whether a rect was already read, because the loaded sprite brings the full
            // picture's rect, which must not replace an explicit one.
            const bool hadRect = !r.sprite.rect.empty();
            r.sprite.picture = loaded.picture;
            if (!hadRect) r.sprite.rect = loaded.rect;
            return true;
        },
        [](SpriteRenderer& to, const SpriteRenderer& from, const CloneMap&) { to.sprite = from.sprite; });
    // The sprite copier above copies the whole Sprite, so the copiers of rect, pivot and
    // pixelsPerUnit have nothing left to do.
    f.custom(
        "rect",
        [](SpriteRenderer& r, std::string_view text, const FieldContext&) { return readRect(text, r.sprite.rect); },
        [](SpriteRenderer&, const SpriteRenderer&, const CloneMap&) {});
    f.custom(
        "pivot",
        [](SpriteRenderer& r, std::string_view text, const FieldContext&) { return readVec2(text, r.sprite.pivot); },
        [](SpriteRenderer&, const SpriteRenderer&, const CloneMap&) {});
    f.custom(
        "pixelsPerUnit",
        [](SpriteRenderer& r, std::string_view text, const FieldContext&) {
            return readFloat(text, r.sprite.pixelsPerUnit) && r.sprite.pixelsPerUnit > 0;
        },
        [](SpriteRenderer&, const SpriteRenderer&, const CloneMap&) {});
    f.custom(
        "material",
        [](SpriteRenderer& r, std::string_view text, const FieldContext&) {
            auto m = text.empty() ? nullptr : Material::load(text);
            if (!text.empty() && !m) return false;
            r.setSharedMaterial(std::move(m));
            return true;
        },
        [](SpriteRenderer& to, const SpriteRenderer& from, const CloneMap&) {
            to.mShared = from.mShared;
            // The shared material stays shared between clones, but the private one is duplicated,
            // so that changing one clone's values does not change the other's.
            to.mOwn = from.mOwn ? std::make_shared<Material>(*from.mOwn) : nullptr;
        });
    // Per-renderer values over the material's: "_GlowPower 1; _Other 0.5".
    f.custom(
        "floats",
        [](SpriteRenderer& r, std::string_view text, const FieldContext&) {
            for (std::string_view item : splitList(text)) {
                // The first space parts the key from its number: "_GlowPower 1" sets _GlowPower to
                // 1. An item without a space fails the read.
                const size_t gap = item.find(' ');
                float v = 0;
                if (gap == std::string_view::npos || !readFloat(item.substr(gap + 1), v)) return false;
                r.setFloat(item.substr(0, gap), v);
            }
            return true;
        },
        [](SpriteRenderer&, const SpriteRenderer&, const CloneMap&) {});
}

// Drops the private copy, and with it any values written through material(). Set the shared
// material first and the individual values afterwards; references from an earlier material() call
// must not be kept across this.
void SpriteRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    mShared = std::move(m);
    mOwn.reset();
}

// The first call copies the shared material, or makes a default one if there is none. From then on
// this renderer no longer follows changes to the shared material, so use activeMaterial for mere
// reading.
Material& SpriteRenderer::material() {
    if (!mOwn) mOwn = mShared ? std::make_shared<Material>(*mShared) : std::make_shared<Material>();
    return *mOwn;
}

// Null when neither layer is set; callers have to check.
const Material* SpriteRenderer::activeMaterial() const { return mOwn ? mOwn.get() : mShared.get(); }

float SpriteRenderer::getFloat(std::string_view key, float fallback) const {
    const Material* m = activeMaterial();
    return m ? m->getFloat(key, fallback) : fallback;
}

Rect SpriteRenderer::localBounds() const {
    // Simple sprites take their size from the rect and scale, sliced ones from the size field; the
    // pivot is a fraction of the box in both cases.
    if (drawMode != DrawMode::Sliced) return sprite.localBounds();
    return {-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
}

Rect SpriteRenderer::worldBounds() const {
    const Rect local = localBounds();
    const Affine m = gameObject().localToWorld();
    // All four corners are transformed because rotation can make any of them the extreme: a unit
    // square turned by 45 degrees has a box about 1.41 wide. The huge starting values give way to
    // the first corner.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec2 corner :
         {Vec2{local.x, local.y}, Vec2{local.x + local.width, local.y}, Vec2{local.x, local.y + local.height},
          Vec2{local.x + local.width, local.y + local.height}}) {
        const Vec2 p = m.apply(corner);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::draw(DrawContext& ctx) {
    if (sprite.empty()) return;
    // Not seen yet (the finished picture before its fade): its file is read on a worker meanwhile.
    if (color.a <= 0) return ctx.renderer.textures().prefetch(sprite.picture);
    const render::Texture* tex = ctx.texture(sprite.picture);
    if (!tex) return;
    const GameObject& o = gameObject();
    const Vec3 scale = o.lossyScale();
    const Material* mat = activeMaterial();
    if (drawMode == DrawMode::Sliced) {
        Color c = color;
        if (mat) c = {c.r * mat->color.r, c.g * mat->color.g, c.b * mat->color.b, c.a * mat->color.a};
        drawSliced(ctx, tex, c);
        return;
    }
    // Texture pixels per game pixel: 2 for a picture baked at twice its size.
    const float bake = tex->gameWidth() > 0 ? float(tex->width()) / tex->gameWidth() : 1.0f;
    const Rect& r = sprite.rect;
    render::SpriteDraw d;
    d.texture = tex;
    d.srcX = int(std::lround(r.x * bake));
    // Rows count from the top while the rect counts from the bottom. With game height 50, y 0,
    // height 20 and bake 2, the source starts at row (50 - 0 - 20) * 2 = 60.
    d.srcY = int(std::lround((tex->gameHeight() - r.y - r.height) * bake));
    d.srcWidth = int(std::lround(r.width * bake));
    d.srcHeight = int(std::lround(r.height * bake));
    const Vec2 size = sprite.boundsSize();
    // Width and height use the scale without its sign; a negative scale is expressed by the flips
    // below.
    d.width = size.x * std::fabs(scale.x) * ctx.pixelsPerUnit;
    d.height = size.y * std::fabs(scale.y) * ctx.pixelsPerUnit;
    const Vec2 at = ctx.toOutput(o.position());
    d.x = at.x;
    d.y = at.y;
    d.pivotX = sprite.pivot.x;
    // The sprite's pivot is measured from the bottom, the draw's from the top: 0.25 becomes 0.75.
    d.pivotY = 1.0f - sprite.pivot.y;
    d.rotation = -o.rotation(); // the world turns counter-clockwise, SDL clockwise
    // The flag and a negative scale cancel each other, so a flipped sprite on a mirrored object
    // appears unflipped.
    d.flipX = flipX != (scale.x < 0);
    d.flipY = flipY != (scale.y < 0);
    Color c = color;
    if (mat) c = {c.r * mat->color.r, c.g * mat->color.g, c.b * mat->color.b, c.a * mat->color.a};
    d.glowPower = mat ? mat->getFloat(GLOW_POWER, 0) : 0;
    // In Reveal mode the glow power acts as opacity: 0.4 multiplies alpha by 0.4, and 1.5 counts
    // as 1. It is then set to zero so that the same value does not also act as glow.
    if (mat && mat->glow == Material::Glow::Reveal) {
        c.a *= std::clamp(d.glowPower, 0.0f, 1.0f);
        d.glowPower = 0;
    }
    d.color = toRenderColor(c);
    d.additive = mat && mat->blend == Material::Blend::Additive;
    ctx.renderer.drawSprite(d);
}

void SpriteRenderer::drawSliced(DrawContext& ctx, const render::Texture* tex, const Color& c) {
    const Rect& r = sprite.rect;
    const float ppu = sprite.pixelsPerUnit;
    // Besides skipping invisible boxes, this keeps the divisors below, the pixel scale and the
    // texture's game size, above zero.
    if (c.a <= 0 || size.x <= 0 || size.y <= 0 || r.empty() || ppu <= 0 || tex->gameWidth() <= 0 ||
        tex->gameHeight() <= 0)
        return;
    const Rect box = localBounds();
    // Corners shrink together when the box is smaller than two of them.
    float left = border.left / ppu, right = border.right / ppu, bottom = border.bottom / ppu, top = border.top / ppu;
    // Borders of 0.6 each in a box 0.9 wide get the factor 0.9 / 1.2 = 0.75, so both become 0.45
    // and the middle column has no width. Borders of zero never reach the division, as the box is
    // wider than 0.
    const float kx = left + right > box.width ? box.width / (left + right) : 1.0f;
    const float ky = bottom + top > box.height ? box.height / (bottom + top) : 1.0f;
    left *= kx, right *= kx, bottom *= ky, top *= ky;
    const std::array<float, 4> xs{box.x, box.x + left, box.x + box.width - right, box.x + box.width};
    const std::array<float, 4> ys{box.y, box.y + bottom, box.y + box.height - top, box.y + box.height};
    // Texture u runs right, v down from the picture's top edge.
    const float gw = tex->gameWidth(), gh = tex->gameHeight();
    // The texture cuts use the full borders even when the corners were shrunk, so a small box
    // shows whole corners squeezed rather than cropped.
    const std::array<float, 4> us{r.x / gw, (r.x + border.left) / gw, (r.x + r.width - border.right) / gw,
                                  (r.x + r.width) / gw};
    // Listed bottom to top to match ys, so v falls. A full picture 100 high with borders of 20
    // gives 1, 0.8, 0.2, 0.
    const std::array<float, 4> vs{(gh - r.y) / gh, (gh - r.y - border.bottom) / gh,
                                  (gh - r.y - r.height + border.top) / gh, (gh - r.y - r.height) / gh};
    const Affine m = gameObject().localToWorld();
    const render::Color rc = toRenderColor(c);
    std::array<render::MeshVertex, 16> v;
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            // A flip mirrors the picture inside the same box.
            const float x = flipX ? box.x + box.x + box.width - xs[size_t(i)] : xs[size_t(i)];
            // Mirrors around the middle of the box: with y from -1 to 3, the cut at -1 moves to 3.
            // Texture coordinates keep their index, so the borders move along with the picture.
            const float y = flipY ? box.y + box.y + box.height - ys[size_t(j)] : ys[size_t(j)];
            const Vec2 w = m.apply(Vec2{x, y});
            // On whole pixels: the software rasteriser leaves a hairline between two rows of
            // triangles that meet between pixels.
            const Vec2 exact = ctx.toOutput(Vec3{w.x, w.y, 0});
            const Vec2 out{std::round(exact.x), std::round(exact.y)};
            v[size_t(j * 4 + i)] = {out.x, out.y, us[size_t(i)], vs[size_t(j)], rc};
        }
    }
    // Nine cells of two triangles with three corners each make 54 indices.
    std::array<int, 54> idx{};
    size_t n = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // The vertices lie in rows of four, so a + 4 is the same column in the next row. The
            // first cell yields 0, 1, 4 and 4, 1, 5.
            const int a = j * 4 + i, b = a + 1, cc = a + 4, d = a + 5;
            for (const int k : {a, b, cc, cc, b, d}) idx[n++] = k;
        }
    }
    ctx.renderer.drawMesh(tex, v, idx);
}

void SpriteRenderer::addToSignature(FrameSignature& sig) const {
    const GameObject& o = gameObject();
    sig.add(o.localToWorld());
    sig.add(sprite.picture);
    sig.add(sprite.rect);
    sig.add(sprite.pivot);
    sig.add(sprite.pixelsPerUnit);
    sig.add(color);
    sig.add(flipX), sig.add(flipY), sig.add(sortingOrder);
    sig.add(int(drawMode)), sig.add(size);
    // The Rect is just a holder for the four border values.
    sig.add(Rect{border.left, border.bottom, border.right, border.top});
    // The active material's values are added rather than its identity, so editing a material in
    // place changes the signature too.
    if (const Material* m = activeMaterial()) {
        sig.add(m->color);
        sig.add(int(m->blend));
        for (const auto& [k, v] : m->floats()) sig.add(k), sig.add(v);
    }
}

} // namespace engine
