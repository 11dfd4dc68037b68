/*
 * Measures, breaks and draws a string inside its element's rectangle. shownFontSize settles the
 * size first; line breaking, measuring, the caret and drawing then all use that size, so they
 * agree with each other. Positions are in the element's own units with y growing upwards, and only
 * draw converts to output pixels. The last best fit is kept between calls and redone when one of
 * its inputs differs.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {
namespace {

// Both helpers rely on the enum running row by row in threes: MiddleRight is 5, giving column 5 %
// 3 = 2 and row 5 / 3 = 1.
int column(Text::Alignment a) { return int(a) % 3; } // 0 left, 1 centre, 2 right
int row(Text::Alignment a) { return int(a) / 3; }    // 0 upper, 1 middle, 2 lower

} // namespace

void Text::describe(ComponentFields<Text>& f) {
    describeBase(f);
    f.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("bestFit", &Text::bestFit)
        .field("minFontSize", &Text::minFontSize);
}

// Takes the size as an argument because shownFontSize calls this during its search; calling
// lines() there would recurse without end.
std::vector<std::string> Text::linesAt(int size) const {
    float width = 0;
    if (wrap) {
        if (const RectTransform* rt = rectTransform()) width = rt->rect().width;
    }
    return FontLibrary::shared().wrap(font, size, text, width);
}

int Text::shownFontSize() const {
    if (!bestFit || text.empty() || minFontSize >= fontSize) return fontSize;
    const RectTransform* rt = rectTransform();
    if (!rt) return fontSize;
    const Rect box = rt->rect();
    // A new setting that affects wrapping or measuring must join both this test and Fit, or a
    // stale size is returned.
    if (mFit.text == text && mFit.font == font && mFit.fontSize == fontSize && mFit.minFontSize == minFontSize &&
        mFit.width == box.width && mFit.height == box.height && mFit.wrap == wrap)
        return mFit.shown;
    FontLibrary& fonts = FontLibrary::shared();
    int shown = std::max(1, minFontSize);
    // With fontSize 24 and minFontSize 18 this tries 24 down to 19; 18 is not measured, being the
    // answer left when the others fail.
    for (int size = fontSize; size > minFontSize; --size) {
        const std::vector<std::string> ls = linesAt(size);
        bool fits = float(ls.size()) * fonts.lineHeight(font, size) <= box.height + 0.5f;
        for (size_t i = 0; fits && i < ls.size(); ++i) fits = fonts.lineWidth(font, size, ls[i]) <= box.width + 0.5f;
        if (fits) {
            shown = size;
            break;
        }
    }
    mFit = {text, font, fontSize, minFontSize, box.width, box.height, wrap, shown};
    return shown;
}

std::vector<std::string> Text::lines() const { return linesAt(shownFontSize()); }

float Text::preferredWidth() const {
    const int size = shownFontSize();
    float w = 0;
    // Passes width 0, as linesAt does with wrap off, so the result can exceed the box even when
    // wrap is on.
    for (const std::string& l : FontLibrary::shared().wrap(font, size, text, 0))
        w = std::max(w, FontLibrary::shared().lineWidth(font, size, l));
    return w;
}

float Text::preferredHeight() const {
    if (text.empty()) return 0;
    return float(lines().size()) * FontLibrary::shared().lineHeight(font, shownFontSize());
}

float Text::lineStartX(float lineWidth) const {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    // For a box at x 10, 100 wide, a line of 40 starts at 40 centred and at 70 on the right.
    switch (column(alignment)) {
    case 1: return r.x + (r.width - lineWidth) / 2;
    case 2: return r.x + r.width - lineWidth;
    default: return r.x;
    }
}

float Text::caretX() const {
    const std::vector<std::string> ls = lines();
    const std::string first = ls.empty() ? std::string() : ls.front();
    FontLibrary& fonts = FontLibrary::shared();
    // An offset beyond the first line, even one on a later line, puts the caret at that line's
    // end.
    const size_t cut = std::min<size_t>(size_t(std::max(mCaret, 0)), first.size());
    const int size = shownFontSize();
    return lineStartX(fonts.lineWidth(font, size, first)) + fonts.lineWidth(font, size, first.substr(0, cut));
}

void Text::draw(UiDrawContext& ctx) {
    const RectTransform* rt = rectTransform();
    if (!rt || fontSize <= 0) return;
    const Rect r = rt->rect();
    const int size = shownFontSize();
    const float screenScale = std::fabs(gameObject().lossyScale().y) * ctx.outputPerScreen;
    const int pixels = int(std::lround(float(size) * screenScale));
    if (pixels < 1) return;
    // Taken from the rounded pixel count, not from screenScale: size 24 at scale 1.3 gives 31
    // pixels, so k is 31/24 and the texture maps back to local units exactly.
    const float k = float(pixels) / float(size); // output pixels per local unit of the raster
    FontLibrary& fonts = FontLibrary::shared();
    const float lineH = fonts.lineHeight(font, size);
    const std::vector<std::string> ls = lines();
    float blockTop = r.y + r.height;
    const float blockH = float(ls.size()) * lineH;
    if (row(alignment) == 1) blockTop = r.y + (r.height + blockH) / 2;
    if (row(alignment) == 2) blockTop = r.y + blockH;

    if (!text.empty()) {
        if (const auto file = fonts.fontFile(font)) {
            std::string joined;
            for (size_t i = 0; i < ls.size(); ++i) joined += (i ? "\n" : "") + ls[i];
            const auto align = render::TextRenderer::Align(column(alignment));
            if (const render::Texture* tex = ctx.renderer.text().render(*file, pixels, joined, align)) {
                const float w = float(tex->width()) / k, h = float(tex->height()) / k;
                float top = r.y + r.height;
                if (row(alignment) == 1) top = r.y + (r.height + h) / 2;
                if (row(alignment) == 2) top = r.y + h;
                drawQuad(ctx, tex, {lineStartX(w), top - h, w, h}, {0, 0, 1, 1}, drawColor());
            }
        }
    }
    // Outside the text check, so an empty text still shows its caret.
    if (mCaret >= 0) {
        const float width = std::max(2.0f, float(size) / 14);
        drawQuad(ctx, nullptr, {caretX(), blockTop - lineH, width, lineH}, {0, 0, 1, 1}, drawColor().withAlpha(1));
    }
}

void Text::hashInto(uint64_t& h) const {
    Graphic::hashInto(h);
    hashText(h, text);
    hashText(h, font);
    hashValue(h, float(shownFontSize()));
    // Doubling the alignment leaves the lowest bit for wrap, so each pair has its own number:
    // MiddleCenter with wrap gives 9.
    hashValue(h, float(int(alignment) * 2 + (wrap ? 1 : 0)));
    hashValue(h, float(mCaret));
}

} // namespace engine
