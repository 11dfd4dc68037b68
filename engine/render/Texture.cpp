/*
 * Uploads decoded pictures as SDL textures and keeps what drawing asks about them later: visible
 * bounds, opacity, smaller levels, tinted copies and game size. orderFor chooses a texel order,
 * reorder and coverageOf prepare the pixels without touching the renderer, and the uploading
 * constructor then creates the texture, converting only when the given and wanted formats differ.
 * An object either owns its SDL texture or views a part of an atlas's. A failed creation leaves it
 * with no texture and zero sizes.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string_view>

#include "engine/platform/Picture.h"

namespace engine::render {

uint64_t Texture::nextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

void Texture::Deleter::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }

// The picture must be in Rgba order here, since `given` keeps its default. An empty picture is not
// scanned, as a scan of no texels would report it opaque.
Texture::Texture(SDL_Renderer* renderer, const platform::Picture& picture, PixelOrder order)
    : Texture(renderer, picture, picture.empty() ? Coverage{} : coverageOf(picture), order) {}

Texture::Coverage Texture::coverageOf(const platform::Picture& picture) {
    return Coverage{visibleBounds(picture), [&picture] {
                        for (size_t i = 3; i < picture.rgba.size(); i += 4)
                            if (picture.rgba[i] != 255) return false;
                        return true;
                    }()};
}

Texture::PixelOrder Texture::orderFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return PixelOrder::Rgba;
    // The name may be null, and a string_view must not be built from a null pointer.
    const bool software =
        (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::string_view(info.name ? info.name : "") == "software";
    return software ? PixelOrder::Argb : PixelOrder::Rgba;
}

void Texture::reorder(platform::Picture& picture, PixelOrder order) {
    if (order != PixelOrder::Argb) return;
    // B, G, R, A in memory: the output's ARGB8888 on a little-endian machine (uploaded as BGRA32,
    // which is that order on any machine).
    uint8_t* p = picture.rgba.data();
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        // On a little-endian machine the bytes 11 22 33 44 read as 0x44332211; green and alpha
        // stay, red and blue trade places, and 0x44112233 is written back as 33 22 11 44. A second
        // pass would undo the first.
        uint32_t texel;
        std::memcpy(&texel, p + i, 4);
        // Whole texels at a time (the compiler makes it a few vector instructions a row): a
        // screen-sized picture is swapped in about a millisecond on the decoding worker.
        texel = (texel & 0xFF00FF00u) | ((texel >> 16) & 0xFFu) | ((texel & 0xFFu) << 16);
        std::memcpy(p + i, &texel, 4);
    }
}

Texture::Texture(SDL_Renderer* renderer, const platform::Picture& picture, const Coverage& coverage, PixelOrder order,
                 PixelOrder given) {
    if (!renderer || picture.empty()) return;
    const Uint32 format = order == PixelOrder::Argb ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
    const Uint32 from = given == PixelOrder::Argb ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32;
    SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
    if (!t) return;
    const int pitch = picture.width * 4;
    if (format == from) {
        SDL_UpdateTexture(t, nullptr, picture.rgba.data(), pitch);
    } else {
        // Converted a few rows at a time: no second copy of a whole sheet.
        constexpr int ROWS = 32;
        // One strip is reused: a height of 70 goes up as 32, 32 and 6 rows, and `part` moves down
        // while the strip is refilled from its start.
        std::vector<uint8_t> rows(size_t(pitch) * ROWS);
        for (int y = 0; y < picture.height; y += ROWS) {
            const int n = std::min(ROWS, picture.height - y);
            SDL_ConvertPixels(picture.width, n, from, picture.rgba.data() + size_t(y) * size_t(pitch), pitch, format,
                              rows.data(), pitch);
            const SDL_Rect part{0, y, picture.width, n};
            SDL_UpdateTexture(t, &part, rows.data(), pitch);
        }
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    mTexture.reset(t);
    mWidth = mSheetWidth = picture.width;
    mHeight = mSheetHeight = picture.height;
    mVisible = coverage.visible;
    mOpaque = coverage.opaque;
}

const Texture* Texture::tinted(uint32_t rgb) const {
    for (const auto& [tint, copy] : mTinted)
        if (tint == rgb) return copy.get();
    return nullptr;
}

void Texture::setTinted(uint32_t rgb, std::unique_ptr<Texture> copy) {
    for (auto& [tint, existing] : mTinted)
        if (tint == rgb) {
            // The old copy is destroyed here, so a pointer tinted() gave out for this colour
            // dangles afterwards.
            existing = std::move(copy);
            return;
        }
    mTinted.emplace_back(rgb, std::move(copy));
}

PixelRect Texture::visibleBounds(const platform::Picture& picture) {
    // Starts inside out, so the first texel with any alpha sets all four edges; maxX still at -1
    // means none was found.
    int minX = picture.width, minY = picture.height, maxX = -1, maxY = -1;
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = picture.rgba.data() + size_t(y) * picture.width * 4;
        for (int x = 0; x < picture.width; ++x)
            if (row[x * 4 + 3] != 0) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = y;
            }
    }
    if (maxX < 0) return PixelRect{};
    // Both edges are inclusive, hence the 1: columns 2 to 5 are 4 wide.
    return PixelRect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// x and y count from the corner of the whole sheet; an offset of `atlas` itself is not added. The
// whole part counts as visible until setVisible narrows it.
Texture::Texture(const Texture& atlas, int x, int y, int width, int height)
    : mView(atlas.sdl()), mOffsetX(x), mOffsetY(y), mSheetWidth(atlas.sheetWidth()), mSheetHeight(atlas.sheetHeight()),
      mWidth(width), mHeight(height), mVisible{0, 0, width, height} {}

Texture::Texture(SDL_Texture* texture) : mTexture(texture) {
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &mWidth, &mHeight);
    mSheetWidth = mWidth;
    mSheetHeight = mHeight;
    mVisible = PixelRect{0, 0, mWidth, mHeight};
}

const Texture* Texture::level(int n) const {
    if (n <= 0 || mLevels.empty()) return this;
    // With two levels made, asking for 5 gives index 1, the smaller one.
    return mLevels[size_t(std::min(n, int(mLevels.size()))) - 1].get();
}

void Texture::dropLargest() {
    if (mLevels.empty()) return;
    const float gw = gameWidth(), gh = gameHeight();
    // Moved out first, because the assignment to *this below replaces mLevels and would destroy
    // the remaining levels.
    std::vector<std::unique_ptr<Texture>> levels = std::move(mLevels);
    Texture first = std::move(*levels.front());
    *this = std::move(first);
    for (size_t i = 1; i < levels.size(); ++i) mLevels.push_back(std::move(levels[i]));
    // The assignment also took over the level's bake scale, serial and reduced flag, so the game
    // size and the flag are set after it. A picture 200 wide shown at 100 has scale 2; its 100
    // wide level gets scale 1.
    setGameSize(gw, gh);
    mReduced = true;
}

// Height is used only when the width cannot be; if neither is positive, the scale stays as it was.
void Texture::setGameSize(float gameWidth, float gameHeight) {
    // One scale for both sides: the bake scales uniformly.
    if (gameWidth > 0 && mWidth > 0)
        mBakeScale = mWidth / gameWidth;
    else if (gameHeight > 0 && mHeight > 0)
        mBakeScale = mHeight / gameHeight;
}

} // namespace engine::render
