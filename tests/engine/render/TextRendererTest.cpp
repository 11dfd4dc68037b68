// Texts share page textures, draw from them as they would from textures of their own, and
// give their place back when they expire.
#include "engine/render/TextRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

using engine::platform::Picture;
using namespace engine::render;

namespace {

// Pixels brighter than half: white text on the black the tests clear to.
int inked(const Picture& p) {
    int n = 0;
    // Steps over whole RGBA pixels and reads red alone, which is enough for white on black.
    for (size_t i = 0; i < p.rgba.size(); i += 4) n += p.rgba[i] > 128;
    return n;
}

// The text at three times its size, once as a sprite and once as a mesh, both filtered.
Picture drawEnlarged(Renderer& r, const Texture* t) {
    r.clear(Color::black());
    if (!t) return {};
    SpriteDraw s;
    s.texture = t;
    s.x = 4, s.y = 4;
    s.pivotX = s.pivotY = 0;
    s.width = float(t->width()) * 3, s.height = float(t->height()) * 3;
    r.drawSprite(s);
    // The mesh starts 4 pixels below the sprite and is 0.7 of its size, so 2.1 times the text's
    // own, which tests a second scale as well.
    const float x = 4, y = 8 + s.height, w = s.width * 0.7f, h = s.height * 0.7f;
    // Texture coordinates run from 0 to 1 over the text, not over the page it may lie in, so the
    // same mesh serves both kinds of texture.
    const MeshVertex v[4] = {{x, y, 0, 0, {}}, {x + w, y, 1, 0, {}}, {x, y + h, 0, 1, {}}, {x + w, y + h, 1, 1, {}}};
    const int idx[6] = {0, 1, 2, 2, 1, 3};
    r.drawMesh(t, v, idx);
    return r.readPixels();
}

TEST(TextRendererTest, ManyTextsShareOnePage) {
    auto r = Renderer::createOffscreen(64, 64);
    ASSERT_TRUE(r);
    TextRenderer& text = r->text();
    const Texture* first = text.render("", 16, "Label 0");
    ASSERT_NE(first, nullptr);
    for (int i = 1; i < 60; ++i) {
        // Odd numbers get size 16 and even ones 22, so texts of different heights have to share
        // the page. The number makes each string a new cache entry.
        const Texture* t = text.render("", i % 2 ? 16 : 22, "Label " + std::to_string(i));
        ASSERT_NE(t, nullptr) << i;
        EXPECT_EQ(t->sdl(), first->sdl()) << i;
        EXPECT_EQ(t->sheetWidth(), TextRenderer::PAGE_SIZE);
        EXPECT_GT(t->height(), 10);
    }
    EXPECT_EQ(text.pageCount(), 1u);
    EXPECT_EQ(text.cachedTexts(), 60u);
}

TEST(TextRendererTest, ATextFromAPageDrawsLikeOneOnItsOwn) {
    auto paged = Renderer::createOffscreen(420, 200);
    auto single = Renderer::createOffscreen(420, 200);
    ASSERT_TRUE(paged && single);
    TextRenderer own(single->sdl(), TextRenderer::PAGE_SIZE, 0); // no pages: every text on its own
    // Solid blocks on both sides of the text in the page.
    const Texture* left = paged->text().render("", 20, "\u2588\u2588\u2588\u2588");
    const Texture* mid = paged->text().render("", 20, "Mossbrook");
    const Texture* right = paged->text().render("", 20, "\u2588\u2588\u2588\u2588\u2588");
    const Texture* alone = own.render("", 20, "Mossbrook");
    ASSERT_TRUE(left && mid && right && alone);
    EXPECT_EQ(left->sdl(), mid->sdl());
    EXPECT_EQ(right->sdl(), mid->sdl());
    // Only with all three on one shelf do the solid blocks stand beside the word, where filtering
    // at its edges could pick up their ink.
    EXPECT_EQ(mid->offsetY(), left->offsetY()) << "neighbours on one shelf";
    EXPECT_EQ(own.pageCount(), 0u);
    EXPECT_EQ(alone->sheetWidth(), alone->width());

    const Picture a = drawEnlarged(*paged, mid);
    const Picture b = drawEnlarged(*single, alone);
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    // Two blank pictures would also compare equal, so enough ink has to be there first.
    EXPECT_GT(inked(b), 1500);
    int differing = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) differing += std::abs(int(a.rgba[i]) - int(b.rgba[i])) > 2;
    EXPECT_EQ(differing, 0);
}

TEST(TextRendererTest, ClearMarginsSeparateTextsAlsoWhereExpiredOnesWere) {
    const std::string block = "\u2588";
    auto r = Renderer::createOffscreen(128, 128);
    ASSERT_TRUE(r);
    // A single page of 128 is allowed, so the later texts have to go where the expired ones were.
    TextRenderer text(r->sdl(), 128, 1);
    // Solid ink all over the page, then gone.
    for (int i = 1; i < 40; ++i) {
        // One to five blocks at sizes 20 to 27, so that the ink left behind has many widths and
        // heights.
        std::string s;
        for (int k = 0; k < 1 + i % 5; ++k) s += block;
        text.render("", 20 + i / 5, s);
    }
    // The loop runs KEEP_FRAMES + 1 times without rendering anything, which lets every text
    // expire.
    for (int f = 0; f <= TextRenderer::KEEP_FRAMES; ++f) text.endFrame();
    ASSERT_EQ(text.cachedTexts(), 0u);
    // Smaller texts in the old places, each between solid neighbours.
    std::vector<const Texture*> texts;
    for (int i = 0; i < 12; ++i) {
        const Texture* t = text.render("", 13, i % 2 ? "Moss " + std::to_string(i) : block + block + std::to_string(i));
        ASSERT_NE(t, nullptr);
        texts.push_back(t);
    }
    ASSERT_EQ(text.pageCount(), 1u);
    // Spans the whole sheet from its corner, so that the gaps between texts are drawn too and not
    // just the texts.
    const Texture page(*texts[0], 0, 0, texts[0]->sheetWidth(), texts[0]->sheetHeight());
    r->clear(Color::black());
    SpriteDraw s;
    s.texture = &page;
    s.pivotX = s.pivotY = 0;
    // Drawn at its own size from the corner of a 128 by 128 output, so output pixel (x, y) is page
    // pixel (x, y) and the texts' offsets can be used directly below.
    s.width = float(page.width()), s.height = float(page.height());
    r->drawSprite(s);
    const Picture out = r->readPixels();
    ASSERT_EQ(out.width, 128);
    // Two pixels all round each text hold nothing: no neighbour, nothing left from before.
    for (const Texture* t : texts) {
        EXPECT_GT(t->width() * t->height(), 100);
        for (int y = t->offsetY() - 2; y < t->offsetY() + t->height() + 2; ++y)
            for (int x = t->offsetX() - 2; x < t->offsetX() + t->width() + 2; ++x) {
                const bool inside = x >= t->offsetX() && x < t->offsetX() + t->width() && y >= t->offsetY() &&
                                    y < t->offsetY() + t->height();
                if (inside || x < 0 || y < 0 || x >= 128 || y >= 128) continue;
                // The mask drops alpha. Over the black clear, any ink in a margin would leave a
                // colour other than zero.
                ASSERT_EQ(out.pixel(x, y) & 0xffffff00u, 0u) << x << "," << y;
            }
    }
}

TEST(TextRendererTest, ExpiredTextsGiveTheirPlaceBack) {
    auto r = Renderer::createOffscreen(32, 32);
    ASSERT_TRUE(r);
    TextRenderer text(r->sdl(), 256, 8);
    const Texture* kept = text.render("", 20, "Kept");
    int n = 0;
    while (text.pageCount() < 2 && n < 500) ASSERT_NE(text.render("", 20, "Old " + std::to_string(n++)), nullptr);
    // n is now the number of texts it took to open a second page; the cap of 500 only keeps the
    // loop above from running on.
    ASSERT_EQ(text.pageCount(), 2u);
    for (int i = 0; i < n / 2; ++i) ASSERT_NE(text.render("", 20, "Old more " + std::to_string(i)), nullptr);
    for (int f = 0; f <= TextRenderer::KEEP_FRAMES; ++f) {
        // Asking for the text again in each frame is what keeps it from expiring, and the same
        // pointer shows it was not made anew.
        EXPECT_EQ(text.render("", 20, "Kept"), kept); // drawn every frame: kept, at the same place
        text.endFrame();
    }
    EXPECT_EQ(text.cachedTexts(), 1u);
    for (int i = 0; i < n + n / 2; ++i) ASSERT_NE(text.render("", 20, "New " + std::to_string(i)), nullptr);
    // As many new texts as old ones went in. Eight pages are allowed, so places not given back
    // would show up as a third page.
    EXPECT_EQ(text.pageCount(), 2u);
    EXPECT_EQ(text.cachedTexts(), size_t(n + n / 2 + 1));
}

TEST(TextRendererTest, TextsBeyondThePagesGetTexturesOfTheirOwn) {
    auto r = Renderer::createOffscreen(480, 200);
    ASSERT_TRUE(r);
    // One page of 128 is the limit here, which gives two ways to miss it: a text too wide for any
    // page, and one that comes when the page is full.
    TextRenderer text(r->sdl(), 128, 1);
    const Texture* big = text.render("", 48, "Mossbrook"); // wider than a page
    ASSERT_NE(big, nullptr);
    // A sheet just as wide as the text marks a texture of its own; a text in a page would report
    // the page's width.
    EXPECT_EQ(big->sheetWidth(), big->width());
    EXPECT_EQ(text.pageCount(), 0u);
    EXPECT_GT(inked(drawEnlarged(*r, big)), 3000);

    const Texture* inPage = text.render("", 12, "Page 0");
    ASSERT_NE(inPage, nullptr);
    const Texture* overflow = nullptr;
    for (int i = 1; i < 200 && !overflow; ++i) {
        const Texture* t = text.render("", 12, "Page " + std::to_string(i));
        ASSERT_NE(t, nullptr) << i;
        // The first text on another SDL texture than the page's is the one that found no room. The
        // loop stops there, so just one overflowing text is made.
        if (t->sdl() != inPage->sdl()) overflow = t;
    }
    ASSERT_NE(overflow, nullptr) << "the one page filled up";
    EXPECT_EQ(text.pageCount(), 1u);
    EXPECT_EQ(overflow->sheetWidth(), overflow->width());
    EXPECT_GT(inked(drawEnlarged(*r, overflow)), 100);
}

} // namespace
