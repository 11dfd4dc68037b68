#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <optional>

#include "common/Log.h"
#include "engine/platform/PictureCodec.h"
#include "engine/render/TextureAtlas.h"

namespace engine::render {
namespace {

// How far a drawing's size may be from its picture's for the picture to be copied texel for
// texel: a little over half a pixel, so a size of n + 0.5 still counts as n.
constexpr float EXACT_SLACK = 0.51f;

// A mesh that is a whole picture on an unturned rectangle in one colour (a UI image): two
// triangles over its four corners, meeting on a diagonal, each corner at a corner of the picture.
struct WholeQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool flipX = false, flipY = false;
    Color color;
};

std::optional<WholeQuad> wholeQuadOf(std::span<const MeshVertex> v, std::span<const int> indices) {
    if (v.size() != 4 || indices.size() != 6) return std::nullopt;
    WholeQuad q{v[0].x, v[0].y, v[0].x, v[0].y, false, false, v[0].color};
    for (const MeshVertex& m : v) {
        q.x0 = std::min(q.x0, m.x), q.x1 = std::max(q.x1, m.x);
        q.y0 = std::min(q.y0, m.y), q.y1 = std::max(q.y1, m.y);
    }
    if (!(q.x1 > q.x0) || !(q.y1 > q.y0)) return std::nullopt;
    const auto byte = [](const Color& c) {
        return std::array<uint8_t, 4>{Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b), Color::toByte(c.a)};
    };
    int corners = 0;
    float uLeft = -1, vTop = -1;
    for (const MeshVertex& m : v) {
        const bool right = m.x == q.x1, bottom = m.y == q.y1;
        if ((!right && m.x != q.x0) || (!bottom && m.y != q.y0) || (m.u != 0 && m.u != 1) || (m.v != 0 && m.v != 1) ||
            byte(m.color) != byte(q.color))
            return std::nullopt;
        // u follows x alone and v follows y alone: a flip at most, never a turn.
        const float u = right ? 1 - m.u : m.u, w = bottom ? 1 - m.v : m.v;
        if ((uLeft >= 0 && u != uLeft) || (vTop >= 0 && w != vTop)) return std::nullopt;
        uLeft = u, vTop = w;
        corners |= 1 << (int(right) + 2 * int(bottom));
    }
    if (corners != 15) return std::nullopt;
    int first = 0, second = 0;
    for (size_t i = 0; i < 6; ++i) {
        if (indices[i] < 0 || indices[i] > 3) return std::nullopt;
        int& mask = i < 3 ? first : second;
        if (mask & (1 << indices[i])) return std::nullopt;
        mask |= 1 << indices[i];
    }
    // The two corners both triangles have lie across from each other.
    const int shared = first & second;
    if (std::popcount(unsigned(shared)) != 2) return std::nullopt;
    const int a = std::countr_zero(unsigned(shared)), b = 31 - std::countl_zero(unsigned(shared));
    if (v[size_t(a)].x == v[size_t(b)].x || v[size_t(a)].y == v[size_t(b)].y) return std::nullopt;
    q.flipX = uLeft == 1;
    q.flipY = vTop == 1;
    return q;
}

} // namespace

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        common::logf("Renderer: no offscreen picture of %d x %d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        common::logf("Renderer: no software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<Renderer> result(new Renderer());
    result->mSurface = surface;
    result->adopt(r);
    return result;
}

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, Kind preferred, bool vsync) {
    SDL_Renderer* r = nullptr;
    if (preferred == Kind::Accelerated) {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        if (!r) common::logf("Renderer: no accelerated renderer (%s); drawing in software", SDL_GetError());
    }
    if (!r) {
        // Without this hint SDL shows a software window through a GL texture, which costs more
        // than the drawing itself.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        common::logf("Renderer: no renderer at all: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Renderer> result(new Renderer());
    result->adopt(r);
    result->mVsync = vsync;
    result->mTextures->setLevelsOnDemand(true);
    return result;
}

void Renderer::adopt(SDL_Renderer* renderer) {
    mRenderer = renderer;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // Asking for a driver is only a wish: what counts is what we got.
    mDriver = info.name ? info.name : "unknown";
    mKind = (info.flags & SDL_RENDERER_SOFTWARE) || mDriver == "software" ? Kind::Software : Kind::Accelerated;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    mTextures = std::make_unique<TextureCache>(renderer, TextureCache::defaultLocator());
    mText = std::make_unique<TextRenderer>(renderer);
}

Renderer::~Renderer() {
    mText.reset();
    mTextures.reset();
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mSurface) SDL_FreeSurface(mSurface);
}

std::string Renderer::glRendererName() const {
    if (mKind != Kind::Accelerated || !SDL_GL_GetCurrentContext()) return "";
    // GL_RENDERER; the context SDL made for this renderer is the current one.
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

int Renderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    return w;
}

int Renderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    return h;
}

void Renderer::clear(Color c) {
    if (mReadAhead) return;
    // Held back until something is drawn: a level's background covering the whole output makes
    // it needless (on a software rasteriser, a fill of the whole output).
    mClearPending = true;
    mClearColor = c;
}

void Renderer::applyClear() {
    if (!mClearPending) return;
    flushCopies(); // a clear asked for after them goes over them
    mClearPending = false;
    const Color& c = mClearColor;
    SDL_SetRenderDrawColor(mRenderer, Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b), Color::toByte(c.a));
    SDL_RenderClear(mRenderer);
}

void Renderer::useScaleMode(SDL_Texture* t, bool nearest) {
    SDL_ScaleMode have = SDL_ScaleModeLinear;
    const SDL_ScaleMode want = nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(t, &have);
    if (have == want) return;
    // SDL applies a texture's scale mode when the queued draws are carried out, not when they
    // were asked for: draws already queued with the old mode go out first.
    SDL_RenderFlush(mRenderer);
    SDL_SetTextureScaleMode(t, want);
}

bool Renderer::turnedOffOutput(const SDL_FRect& dst, const SDL_FPoint& center, float degrees) const {
    const double a = double(degrees) * std::numbers::pi / 180.0;
    const float c = float(std::cos(a)), n = float(std::sin(a));
    const float cx = dst.x + center.x, cy = dst.y + center.y;
    float minX = cx, maxX = cx, minY = cy, maxY = cy;
    for (const float x : {-center.x, dst.w - center.x})
        for (const float y : {-center.y, dst.h - center.y}) {
            const float tx = cx + x * c - y * n, ty = cy + x * n + y * c;
            minX = std::min(minX, tx), maxX = std::max(maxX, tx);
            minY = std::min(minY, ty), maxY = std::max(maxY, ty);
        }
    // A pixel to spare: smooth sampling reaches past the turned edges.
    return maxX < -1 || maxY < -1 || minX > float(outputWidth()) + 1 || minY > float(outputHeight()) + 1;
}

void Renderer::clipToOutput(SDL_Rect& src, SDL_FRect& dst, SDL_FPoint& center, bool flipX, bool flipY) const {
    // A picture scaled onto the screen is only partly on it when the camera is close (a level's
    // background reaches far past the edges): the software renderer scales the whole of it before
    // it clips, several times the work of what shows. Only the texels that reach the screen go,
    // whole ones and one more each side, so the sampling at the screen's edge stays as it was.
    const float width = float(outputWidth()), height = float(outputHeight());
    if (dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= width && dst.y + dst.h <= height) return;
    const float sx = dst.w / float(src.w), sy = dst.h / float(src.h);
    if (!(sx > 0) || !(sy > 0)) return;
    // Texel columns (rows) from the picture's own left (top) edge as it lands on the screen.
    auto span = [](float start, float scale, float limit, int texels, int& first, int& last) {
        first = std::clamp(int(std::floor((0 - start) / scale)) - 1, 0, texels);
        last = std::clamp(int(std::ceil((limit - start) / scale)) + 1, 0, texels);
    };
    int c0, c1, r0, r1;
    span(dst.x, sx, width, src.w, c0, c1);
    span(dst.y, sy, height, src.h, r0, r1);
    if (c1 <= c0 || r1 <= r0) {
        src.w = src.h = 0;
        return;
    }
    // Flipped, the screen's left shows the picture's right.
    const int srcX = flipX ? src.x + src.w - c1 : src.x + c0;
    const int srcY = flipY ? src.y + src.h - r1 : src.y + r0;
    const SDL_FRect clipped{dst.x + float(c0) * sx, dst.y + float(r0) * sy, float(c1 - c0) * sx, float(r1 - r0) * sy};
    center = SDL_FPoint{center.x - (clipped.x - dst.x), center.y - (clipped.y - dst.y)};
    src = SDL_Rect{srcX, srcY, c1 - c0, r1 - r0};
    dst = clipped;
}

bool Renderer::ScreenCopy::operator==(const ScreenCopy& o) const {
    return texture == o.texture && std::equal(src, src + 4, o.src) && std::equal(dst, dst + 4, o.dst) &&
           flip == o.flip && outputWidth == o.outputWidth && outputHeight == o.outputHeight;
}

bool Renderer::drawFromScreenCopy(const Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, int flip) {
    const int width = outputWidth(), height = outputHeight();
    if (dst.x > 0 || dst.y > 0 || dst.x + dst.w < float(width) || dst.y + dst.h < float(height)) return false;
    ScreenCopy key;
    key.texture = texture.serial();
    key.src[0] = src.x, key.src[1] = src.y, key.src[2] = src.w, key.src[3] = src.h;
    key.dst[0] = dst.x, key.dst[1] = dst.y, key.dst[2] = dst.w, key.dst[3] = dst.h;
    key.flip = flip;
    key.outputWidth = width;
    key.outputHeight = height;
    if (!(key == mScreenCopy)) {
        key.frame = mFrame;
        key.frames = 1;
        mScreenCopy = key;
        return false;
    }
    if (mScreenCopy.frame != mFrame) {
        mScreenCopy.frame = mFrame;
        ++mScreenCopy.frames;
    }
    if (!mScreenCopy.made) {
        // A camera on the move draws it differently every frame: copying would only add work.
        if (mScreenCopy.frames < SCREEN_COPY_AFTER_FRAMES) return false;
        flushCopies(); // they go to the output, not into the copy
        // A texel wider than the output when that makes its rows a whole number of 16 bytes:
        // SDL copies such rows with streaming stores, which send every row of the output past
        // the cache to memory, where the tiles blended over it next must fetch it again.
        const int copyWidth = width % 4 == 0 ? width + 1 : width;
        if (!mScreenCopyTexture || mScreenCopyTexture->width() != copyWidth || mScreenCopyTexture->height() != height) {
            mScreenCopyTexture.reset();
            SDL_Texture* t =
                SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, copyWidth, height);
            if (!t) return false;
            mScreenCopyTexture = std::make_unique<Texture>(t);
        }
        SDL_Texture* picture = texture.sdl();
        SDL_Texture* previous = SDL_GetRenderTarget(mRenderer);
        if (SDL_SetRenderTarget(mRenderer, mScreenCopyTexture->sdl()) != 0) return false;
        useScaleMode(picture, false);
        SDL_SetTextureColorMod(picture, 255, 255, 255);
        SDL_SetTextureAlphaMod(picture, 255);
        // Opaque: blending would give the same texels.
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_RenderCopyExF(mRenderer, picture, &src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(mRenderer, previous);
        mScreenCopy.made = true;
    }
    mCopies.add(CopyBatch::Copy{mScreenCopyTexture->sdl(), 0, 0, 0, 0, width, height, false});
    mClearPending = false; // every pixel is set
    return true;
}

void Renderer::drawOnce(const SpriteDraw& s, float scale, float alphaScale, bool additive) {
    const float w = s.width * scale, h = s.height * scale;
    SDL_Rect src{s.srcX, s.srcY, s.srcWidth, s.srcHeight};
    if (s.srcWidth <= 0 || s.srcHeight <= 0) src = SDL_Rect{0, 0, s.texture->width(), s.texture->height()};
    const bool whole = src.x == 0 && src.y == 0 && src.w == s.texture->width() && src.h == s.texture->height();
    // The smaller copy that is still at least as large as the drawing: sharp, and without the
    // skipped texels of sampling the full picture far below its size. A part of a picture
    // takes a level only where its edges fall on whole texels of that level.
    const float shrink =
        std::min(float(src.w) / std::max(std::fabs(w), 1e-3f), float(src.h) / std::max(std::fabs(h), 1e-3f));
    int level = 0;
    while (level + 1 < s.texture->levelCount() && shrink >= float(2 << level)) {
        const int unit = 2 << level;
        if (!whole && (src.x % unit || src.y % unit || src.w % unit || src.h % unit)) break;
        ++level;
    }
    // Drawn from the largest copy there is until the smaller ones are made.
    level = mTextures->levelToDraw(*s.texture, level, shrink);
    const Texture* tex = s.texture->level(level);
    if (level > 0)
        src = whole ? SDL_Rect{0, 0, tex->width(), tex->height()}
                    : SDL_Rect{src.x >> level, src.y >> level, src.w >> level, src.h >> level};
    uint32_t tint = uint32_t(Color::toByte(s.color.r)) << 16 | uint32_t(Color::toByte(s.color.g)) << 8 |
                    uint32_t(Color::toByte(s.color.b));
    const float turn = std::fmod(std::fabs(s.rotation), 360.0f);
    const bool unturned = turn < 0.01f || turn > 359.99f;
    if (whole && unturned) {
        // Atlas pictures: the atlas learns the size, and once it has made copies at that size
        // they are drawn texel for texel (at their own size too, for the tinted copies a software
        // rasteriser draws faster); a size past its largest level brings a larger one.
        mTextures->noteDrawnSize(*s.texture, w, h, tint);
        const Texture* sized = s.texture->sized();
        if (sized && std::fabs(w - float(sized->width())) <= EXACT_SLACK &&
            std::fabs(h - float(sized->height())) <= EXACT_SLACK) {
            tex = sized;
            if (const Texture* inTint = tint != TextureAtlas::WHITE ? sized->tinted(tint) : nullptr) {
                tex = inTint;
                tint = TextureAtlas::WHITE;
            }
            src = SDL_Rect{0, 0, tex->width(), tex->height()};
        }
    }
    src.x += tex->offsetX();
    src.y += tex->offsetY();
    const float px = s.flipX ? 1.0f - s.pivotX : s.pivotX;
    const float py = s.flipY ? 1.0f - s.pivotY : s.pivotY;
    SDL_FRect dst{s.x - px * w, s.y - py * h, w, h};
    // A picture drawn unturned at its own size is copied texel for texel onto whole pixels:
    // what smooth sampling would give there anyway, at a fraction of its cost on a software
    // rasteriser.
    const bool exact =
        unturned && std::fabs(w - float(src.w)) <= EXACT_SLACK && std::fabs(h - float(src.h)) <= EXACT_SLACK;
    if (exact) dst = SDL_FRect{std::round(dst.x), std::round(dst.y), float(src.w), float(src.h)};
    SDL_FPoint center{px * dst.w, py * dst.h};
    // The software renderer turns a picture through a temporary one of its whole size before it
    // clips: a tile flying in from past the screen's edge would cost that for nothing.
    if (!unturned && turnedOffOutput(dst, center, s.rotation)) return;
    // Only the visible part goes to the rasteriser; the turning centre stays where it was.
    // (The software renderer stretches a part without looking past its edge, so there a
    // scaled picture keeps its margin to fade into, as it did when it was made.)
    PixelRect seen =
        exact || mKind == Kind::Accelerated ? tex->visible() : PixelRect{0, 0, tex->width(), tex->height()};
    if (!exact && seen.width > 0) {
        // Smooth sampling fades the outermost visible texels into the clear one beside them.
        const int x0 = std::max(0, seen.x - 1), y0 = std::max(0, seen.y - 1);
        seen = PixelRect{x0, y0, std::min(tex->width(), seen.x + seen.width + 1) - x0,
                         std::min(tex->height(), seen.y + seen.height + 1) - y0};
    }
    const int fromX = std::max(src.x, tex->offsetX() + seen.x),
              toX = std::min(src.x + src.w, tex->offsetX() + seen.x + seen.width);
    const int fromY = std::max(src.y, tex->offsetY() + seen.y),
              toY = std::min(src.y + src.h, tex->offsetY() + seen.y + seen.height);
    if (fromX >= toX || fromY >= toY) return; // nothing but clear pixels
    if (fromX != src.x || fromY != src.y || toX != src.x + src.w || toY != src.y + src.h) {
        const float sx = dst.w / float(src.w), sy = dst.h / float(src.h);
        // A flipped picture shows its left margin on the right.
        const float left = float(s.flipX ? src.x + src.w - toX : fromX - src.x) * sx;
        const float top = float(s.flipY ? src.y + src.h - toY : fromY - src.y) * sy;
        dst = SDL_FRect{dst.x + left, dst.y + top, float(toX - fromX) * sx, float(toY - fromY) * sy};
        center = SDL_FPoint{center.x - left, center.y - top};
        src = SDL_Rect{fromX, fromY, toX - fromX, toY - fromY};
    }
    if (!exact && unturned) clipToOutput(src, dst, center, s.flipX, s.flipY);
    if (src.w <= 0 || src.h <= 0) return;
    const int flip = (s.flipX ? SDL_FLIP_HORIZONTAL : 0) | (s.flipY ? SDL_FLIP_VERTICAL : 0);
    if (mKind == Kind::Software && !exact && unturned && tex->opaque() && !additive && tint == TextureAtlas::WHITE &&
        Color::toByte(s.color.a * alphaScale) == 255 && drawFromScreenCopy(*tex, src, dst, flip))
        return;
    if (mKind == Kind::Software && exact && flip == 0 && !additive && tint == TextureAtlas::WHITE &&
        Color::toByte(s.color.a * alphaScale) == 255 && !tex->opaqueBands().empty()) {
        drawInBands(*tex, src, int(dst.x), int(dst.y));
        return;
    }
    flushCopies();
    applyClear();
    SDL_Texture* t = tex->sdl();
    useScaleMode(t, exact);
    SDL_SetTextureColorMod(t, uint8_t(tint >> 16), uint8_t(tint >> 8), uint8_t(tint));
    SDL_SetTextureAlphaMod(t, Color::toByte(s.color.a * alphaScale));
    SDL_SetTextureBlendMode(t, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(mRenderer, t, &src, &dst, exact ? 0.0 : s.rotation, &center, SDL_RendererFlip(flip));
}

void Renderer::drawInBands(const Texture& tex, const SDL_Rect& src, int x, int y) {
    applyClear();
    SDL_Texture* t = tex.sdl();
    // The part drawn, in the picture's own texels.
    const int fromX = src.x - tex.offsetX(), fromY = src.y - tex.offsetY();
    const int toX = fromX + src.w, toY = fromY + src.h;
    const auto piece = [&](int left, int right, int top, int bottom, bool blend) {
        left = std::max(left, fromX), right = std::min(right, toX);
        top = std::max(top, fromY), bottom = std::min(bottom, toY);
        if (left >= right || top >= bottom) return;
        mCopies.add(CopyBatch::Copy{t, tex.offsetX() + left, tex.offsetY() + top, x + left - fromX, y + top - fromY,
                                    right - left, bottom - top, blend});
    };
    // Opaque texels blended give themselves: copied, they give the same pixels.
    const std::vector<OpaqueBands::Band>& bands = tex.opaqueBands().bands();
    for (const OpaqueBands::Band& b : bands) {
        if (b.opaqueLeft >= b.opaqueRight) {
            piece(b.left, b.right, b.top, b.bottom, true);
            continue;
        }
        piece(b.opaqueLeft, b.opaqueRight, b.top, b.bottom, false);
        piece(b.left, b.opaqueLeft, b.top, b.bottom, true);
        piece(b.opaqueRight, b.right, b.top, b.bottom, true);
    }
}

void Renderer::flushCopies() {
    if (mCopies.empty()) return;
    SDL_Texture* last = nullptr;
    bool lastBlend = false;
    for (const CopyBatch::Copy& c : mCopies.take(outputWidth(), outputHeight())) {
        if (c.texture != last) {
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
        }
        if (c.texture != last || c.blend != lastBlend)
            SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        last = c.texture, lastBlend = c.blend;
        const SDL_Rect src{c.srcX, c.srcY, c.width, c.height}, dst{c.x, c.y, c.width, c.height};
        SDL_RenderCopy(mRenderer, c.texture, &src, &dst);
    }
}

void Renderer::drawSprite(const SpriteDraw& s) {
    if (mReadAhead || !s.texture || !s.texture->valid() || s.color.a <= 0.0f || s.width == 0 || s.height == 0) return;
    drawOnce(s, 1.0f, 1.0f, s.additive);
    if (s.glowPower > 0.0f) {
        // The glow: the picture added over itself and in two slightly larger copies, so it
        // brightens and spreads a halo past its outline, both growing with the power.
        const float g = std::min(s.glowPower, 4.0f);
        drawOnce(s, 1.0f, 0.35f * g, true);
        drawOnce(s, 1.1f, 0.25f * g, true);
        drawOnce(s, 1.25f, 0.15f * g, true);
    }
}

void Renderer::drawMesh(const Texture* texture, std::span<const MeshVertex> vertices, std::span<const int> indices) {
    if (mReadAhead) return;
    // SDL refuses an empty geometry call with an error; there is simply nothing to draw.
    if (vertices.empty() || (indices.empty() && vertices.size() < 3)) return;
    const Texture* picture = texture;
    if (texture && texture->levelCount() > 1) {
        // Texels per output pixel, from the areas the triangles cover on the picture and on
        // the output; the level is picked as for a sprite.
        const float tw = float(texture->width()), th = float(texture->height());
        double onPicture = 0, onOutput = 0;
        const size_t corners = indices.empty() ? vertices.size() : indices.size();
        for (size_t i = 0; i + 2 < corners; i += 3) {
            const auto at = [&](size_t k) -> const MeshVertex& {
                const size_t n = indices.empty() ? k : size_t(indices[k]);
                return vertices[n < vertices.size() ? n : 0];
            };
            const MeshVertex &a = at(i), &b = at(i + 1), &c = at(i + 2);
            onOutput += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
            onPicture += std::fabs((b.u - a.u) * tw * (c.v - a.v) * th - (c.u - a.u) * tw * (b.v - a.v) * th);
        }
        const double shrink = onOutput > 0 ? std::sqrt(onPicture / onOutput) : 1.0;
        int level = 0;
        while (level + 1 < texture->levelCount() && shrink >= double(2 << level)) ++level;
        texture = texture->level(mTextures->levelToDraw(*texture, level, float(shrink)));
    }
    // A whole picture on an unturned rectangle in one colour (a UI image) on a software rasteriser
    // is drawn here, from its rectangle onto whole pixels (SDL's two triangles land it a pixel to
    // the right of and below it). At its own size it is copied texel for texel, its opaque middle
    // not even blended. At another size SDL scales it anew every frame through temporary
    // pictures: once it has been drawn at one size for a moment, the copy made at that size (see
    // SizedCopies) is copied instead.
    const std::optional<WholeQuad> quad =
        mKind == Kind::Software && picture ? wholeQuadOf(vertices, indices) : std::nullopt;
    if (quad && texture->valid()) {
        const float w = quad->x1 - quad->x0, h = quad->y1 - quad->y0;
        const bool ownSize = std::fabs(w - float(picture->width())) <= EXACT_SLACK &&
                             std::fabs(h - float(picture->height())) <= EXACT_SLACK;
        const bool part = picture->sheetWidth() != picture->width() || picture->sheetHeight() != picture->height();
        const Texture* copy = ownSize || part ? nullptr : mTextures->sizedCopy(*picture, w, h);
        const Texture& tex = ownSize ? *picture : copy ? *copy : *texture;
        const bool exact = ownSize || copy;
        const Color& c = quad->color;
        const uint8_t r = Color::toByte(c.r), g = Color::toByte(c.g), b = Color::toByte(c.b), a = Color::toByte(c.a);
        const int flip = (quad->flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad->flipY ? SDL_FLIP_VERTICAL : 0);
        const int x = int(std::lround(quad->x0)), y = int(std::lround(quad->y0));
        if (exact && flip == 0 && (r & g & b & a) == 255 && !tex.opaqueBands().empty()) {
            drawInBands(tex, SDL_Rect{tex.offsetX(), tex.offsetY(), tex.width(), tex.height()}, x, y);
            return;
        }
        flushCopies(); // they go first, and set their textures' colours as they go
        SDL_Texture* t = tex.sdl();
        if (!exact) useScaleMode(t, false);
        SDL_SetTextureColorMod(t, r, g, b);
        SDL_SetTextureAlphaMod(t, a);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        applyClear();
        if (exact) {
            // Only the texels that are not clear; flipped, the left margin lies on the right.
            const PixelRect& seen = tex.visible();
            if (seen.width <= 0 || seen.height <= 0) return;
            const SDL_Rect src{tex.offsetX() + seen.x, tex.offsetY() + seen.y, seen.width, seen.height};
            const SDL_Rect at{x + (quad->flipX ? tex.width() - seen.x - seen.width : seen.x),
                              y + (quad->flipY ? tex.height() - seen.y - seen.height : seen.y), seen.width,
                              seen.height};
            SDL_RenderCopyEx(mRenderer, t, &src, &at, 0.0, nullptr, SDL_RendererFlip(flip));
        } else {
            // The size its copy will have: nothing moves when the copy comes.
            const SDL_Rect src{tex.offsetX(), tex.offsetY(), tex.width(), tex.height()};
            const SDL_FRect at{float(x), float(y), std::round(w), std::round(h)};
            SDL_RenderCopyExF(mRenderer, t, &src, &at, 0.0, nullptr, SDL_RendererFlip(flip));
        }
        return;
    }
    mVertexScratch.resize(vertices.size());
    // A picture inside an atlas: its 0..1 maps onto its own part of the sheet.
    const bool part = texture && texture->sheetWidth() > 0 &&
                      (texture->sheetWidth() != texture->width() || texture->sheetHeight() != texture->height());
    const float u0 = part ? float(texture->offsetX()) / float(texture->sheetWidth()) : 0.0f;
    const float v0 = part ? float(texture->offsetY()) / float(texture->sheetHeight()) : 0.0f;
    const float us = part ? float(texture->width()) / float(texture->sheetWidth()) : 1.0f;
    const float vs = part ? float(texture->height()) / float(texture->sheetHeight()) : 1.0f;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const MeshVertex& v = vertices[i];
        mVertexScratch[i] = SDL_Vertex{SDL_FPoint{v.x, v.y},
                                       SDL_Color{Color::toByte(v.color.r), Color::toByte(v.color.g),
                                                 Color::toByte(v.color.b), Color::toByte(v.color.a)},
                                       SDL_FPoint{u0 + v.u * us, v0 + v.v * vs}};
    }
    SDL_Texture* t = texture && texture->valid() ? texture->sdl() : nullptr;
    if (t) {
        useScaleMode(t, false);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    flushCopies();
    applyClear();
    SDL_RenderGeometry(mRenderer, t, mVertexScratch.data(), int(mVertexScratch.size()),
                       indices.empty() ? nullptr : indices.data(), int(indices.size()));
}

void Renderer::present() {
    flushCopies();
    applyClear();
    SDL_RenderPresent(mRenderer);
    ++mFrame;
    mText->endFrame();
    mTextures->endFrame();
}

void Renderer::finish() {
    flushCopies();
    applyClear();
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(mRenderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

platform::Picture Renderer::readPixels() {
    flushCopies();
    applyClear();
    platform::Picture pic;
    const int w = outputWidth(), h = outputHeight();
    if (w <= 0 || h <= 0) return pic;
    pic.width = w;
    pic.height = h;
    pic.rgba.resize(size_t(w) * h * 4);
    if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, pic.rgba.data(), w * 4) != 0) {
        common::logf("Renderer: cannot read the picture back: %s", SDL_GetError());
        return platform::Picture{};
    }
    return pic;
}

bool Renderer::writeScreenshot(const std::string& path) {
    const platform::Picture pic = readPixels();
    if (pic.empty() || !platform::PictureCodec::writePng(pic, path)) {
        common::logf("Renderer: cannot write the screenshot %s", path.c_str());
        return false;
    }
    common::logf("Renderer: screenshot written to %s", path.c_str());
    return true;
}

} // namespace engine::render
