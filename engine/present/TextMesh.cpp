/*
 * Lays out a text in world units and draws it as one picture on its object. layout() breaks the
 * text into lines and shrinks them to the box; draw() joins those lines, has them rasterised at
 * the pixel height they cover on the output and places the result by the object's transform. The
 * layout is cached in mutable members and made again when one of its inputs has changed.
 */
#include "engine/present/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/FontLibrary.h"

namespace engine {

void TextMesh::describe(ComponentFields<TextMesh>& f) {
    describeBase(f);
    f.field("text", &TextMesh::text);
    f.field("font", &TextMesh::font);
    f.field("size", &TextMesh::size);
    f.field("color", &TextMesh::color);
    f.field("anchor", &TextMesh::anchor);
    f.field("alignment", &TextMesh::alignment);
    f.field("width", &TextMesh::width);
    f.field("height", &TextMesh::height);
    f.field("minSize", &TextMesh::minSize);
}

namespace {

// Texts are measured at this pixel size and scaled: a world text has no pixel size of its own.
constexpr int MEASURE = 64;
// How much smaller each try of a text that does not fit is.
constexpr float SHRINK_STEP = 0.95f;

} // namespace

const TextMesh::Layout& TextMesh::layout() const {
    std::string key = text;
    key += '\0' + font;
    // The raw bytes of the four floats complete the key. A new field that affects the layout has
    // to be added here, or a change of it returns the old lines.
    for (const float v : {size, width, height, minSize}) key.append(reinterpret_cast<const char*>(&v), sizeof v);
    if (key == mLaidOut) return mLayout;
    mLaidOut = std::move(key);
    FontLibrary& fonts = FontLibrary::shared();
    const float lineUnits = fonts.lineHeight(font, MEASURE) / float(MEASURE);
    float s = size;
    for (;;) {
        Layout l;
        l.size = s;
        // Turns the world width into measuring pixels: at size 0.4 one unit is 160 pixels, so a
        // width of 5.5 wraps at 880.
        const float perUnit = s > 0 ? float(MEASURE) / s : 0;
        l.lines = fonts.wrap(font, MEASURE, text, width > 0 ? width * perUnit : 0);
        for (const std::string& line : l.lines)
            l.widest = std::max(l.widest, fonts.lineWidth(font, MEASURE, line) / float(MEASURE) * s);
        l.blockHeight = float(l.lines.size()) * lineUnits * s;
        mLayout = std::move(l);
        const bool fits = (width <= 0 || mLayout.widest <= width) && (height <= 0 || mLayout.blockHeight <= height);
        // Without a height the first try stands. From 0.5 with minSize 0.4 the tries end at about
        // 0.407, as 0.387 would be too small; that last layout is kept even if it does not fit.
        if (fits || height <= 0 || s * SHRINK_STEP < minSize || s <= 0) break;
        s *= SHRINK_STEP;
    }
    return mLayout;
}

void TextMesh::draw(DrawContext& ctx) {
    if (text.empty() || size <= 0) return;
    const Layout& l = layout();
    const GameObject& o = gameObject();
    const Vec3 scale = o.lossyScale();
    const float lineScale = std::fabs(scale.y);
    const int pixels = int(std::lround(l.size * lineScale * ctx.pixelsPerUnit));
    if (pixels < 1) return;
    // Cap the raster size: a text zoomed past this is drawn enlarged instead of exhausting
    // texture memory.
    const int raster = std::min(pixels, 512);
    std::string joined;
    for (size_t i = 0; i < l.lines.size(); ++i) joined += (i ? "\n" : "") + l.lines[i];
    const render::Texture* tex =
        ctx.renderer.text().render(font, raster, joined, render::TextRenderer::Align(int(alignment)));
    if (!tex) return;
    // Makes up for the cap: 800 pixels rasterised at 512 are drawn 1.5625 times larger.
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
    // The anchor counts from the bottom, the pivot from the top.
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
    sig.add(width), sig.add(height), sig.add(minSize);
}

} // namespace engine
