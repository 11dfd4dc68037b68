#pragma once
// One picture on the graphics card. Owns its SDL texture; the renderer that made it must
// outlive it (the texture cache and text cache live inside the renderer for that reason).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/OpaqueBands.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace engine::platform {
struct Picture;
}

namespace engine::render {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class Texture {
public:
    // How the texels lie in memory. Argb is the order of the software renderer's outputs (the
    // offscreen picture, and the window on this platform): a copy onto them is a row copy and a
    // blend takes SDL's fast path, where any other order is converted texel by texel.
    enum class PixelOrder { Rgba, Argb };

    Texture() = default;
    // What drawing needs to know of a picture's pixels (see visible() and opaque()), worked out
    // where it can be: a worker that decodes a picture passes it to the upload, which then only
    // copies the pixels.
    struct Coverage {
        PixelRect visible;
        bool opaque = false;
    };
    static Coverage coverageOf(const platform::Picture& picture);
    // The order pictures for this renderer are best kept in: Argb on a software rasteriser (its
    // output's), where a copy is a row copy and a blend takes SDL's fast path; Rgba elsewhere.
    static PixelOrder orderFor(SDL_Renderer* renderer);
    // Puts a picture's texels in that order in place (red and blue swap places for Argb; the
    // alpha stays last, so coverageOf, MipChain and Resampler read it as before). A worker that
    // decodes a picture does it, and the upload is a plain copy.
    static void reorder(platform::Picture& picture, PixelOrder order);
    // Uploads the picture, whose texels are in `given` order, as a texture in `order`; an empty
    // texture (valid() false) when that fails.
    Texture(SDL_Renderer* renderer, const platform::Picture& picture, PixelOrder order = PixelOrder::Rgba);
    Texture(SDL_Renderer* renderer, const platform::Picture& picture, const Coverage& coverage,
            PixelOrder order = PixelOrder::Rgba, PixelOrder given = PixelOrder::Rgba);
    // Takes ownership of an SDL texture.
    explicit Texture(SDL_Texture* texture);
    // A part of a larger texture (an atlas the cache owns and keeps longer than this). Drawing
    // many pictures of one atlas in a row costs the accelerated renderer one batch, not one
    // draw call each.
    Texture(const Texture& atlas, int x, int y, int width, int height);

    bool valid() const { return sdl() != nullptr; }
    SDL_Texture* sdl() const { return mTexture ? mTexture.get() : mView; }
    // Where the picture lies in sdl(), and that texture's whole size (for texture coordinates).
    int offsetX() const { return mOffsetX; }
    int offsetY() const { return mOffsetY; }
    int sheetWidth() const { return mSheetWidth; }
    int sheetHeight() const { return mSheetHeight; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }

    // The size the game places the picture at: the pixel size divided by the bake scale, so a
    // picture baked at twice the size is drawn at the same place and size, only sharper.
    float gameWidth() const { return mWidth / mBakeScale; }
    float gameHeight() const { return mHeight / mBakeScale; }
    float bakeScale() const { return mBakeScale; }
    void setGameSize(float gameWidth, float gameHeight);

    // Smaller copies of the picture for drawing it far below its size (see MipChain): level 0
    // is this texture, each further level half the size of the one before. A level past the
    // last answers the last.
    const Texture* level(int n) const;
    // The part of the picture that is not fully transparent, in its own pixels: drawing skips
    // the clear margin around it (a tile's shadow room is a sixth of its area).
    const PixelRect& visible() const { return mVisible; }
    // Every texel is fully opaque (a background photograph): blending it is copying it.
    bool opaque() const { return mOpaque; }
    // Unique to this texture in the run (an address may be taken again by a later one).
    uint64_t serial() const { return mSerial; }
    void setVisible(const PixelRect& r) { mVisible = r; }
    static PixelRect visibleBounds(const platform::Picture& picture);
    // A copy of the whole picture made at the size it is being drawn at (an atlas makes
    // them, see TextureAtlas); null when there is none.
    const Texture* sized() const { return mSized.get(); }
    void setSized(std::unique_ptr<Texture> copy) { mSized = std::move(copy); }
    // The same copy with its colour already multiplied by a tint (0xRRGGBB), for a software
    // rasteriser, where blending a tinted picture costs several times a plain one; null when
    // there is none.
    const Texture* tinted(uint32_t rgb) const;
    void setTinted(uint32_t rgb, std::unique_ptr<Texture> copy);
    // Where the picture is opaque, for drawing it at its own size (see OpaqueBands); empty
    // when not known, and the picture is blended whole.
    const OpaqueBands& opaqueBands() const { return mOpaqueBands; }
    void setOpaqueBands(OpaqueBands bands) { mOpaqueBands = std::move(bands); }
    // Levels counts those still to be made too (a picture whose smaller copies are made once a
    // drawing needs them, see TextureCache); level() answers the largest one made.
    int levelCount() const { return 1 + std::max(int(mLevels.size()), mLevelsToMake); }
    int madeLevels() const { return int(mLevels.size()); }
    void setLevelsToMake(int levels) { mLevelsToMake = levels; }
    // The largest level drawings have asked for (0 the picture itself) since forgetLevelsDrawn;
    // NOT_DRAWN when none.
    static constexpr int NOT_DRAWN = 1 << 20;
    int finestLevelDrawn() const { return mFinestLevel; }
    void noteLevelDrawn(int level) const { mFinestLevel = std::min(mFinestLevel, level); }
    void forgetLevelsDrawn() const { mFinestLevel = NOT_DRAWN; }
    // Lets go of the picture itself: its first level takes its place (same game size), for a
    // picture drawn only smaller; reduced() says so.
    void dropLargest();
    bool reduced() const { return mReduced; }
    void addLevel(std::unique_ptr<Texture> level) { mLevels.push_back(std::move(level)); }

private:
    struct Deleter {
        void operator()(SDL_Texture* t) const;
    };
    std::unique_ptr<SDL_Texture, Deleter> mTexture;
    SDL_Texture* mView = nullptr; // an atlas's, not owned
    int mOffsetX = 0, mOffsetY = 0;
    int mSheetWidth = 0, mSheetHeight = 0;
    int mWidth = 0;
    int mHeight = 0;
    float mBakeScale = 1.0f;
    PixelRect mVisible;
    bool mOpaque = false;
    OpaqueBands mOpaqueBands;
    uint64_t mSerial = nextSerial();
    static uint64_t nextSerial();
    std::unique_ptr<Texture> mSized;
    std::vector<std::pair<uint32_t, std::unique_ptr<Texture>>> mTinted;
    int mLevelsToMake = 0;
    mutable int mFinestLevel = NOT_DRAWN;
    bool mReduced = false;
    std::vector<std::unique_ptr<Texture>> mLevels; // 1, 2, ...; views into an atlas's levels for a part
};

} // namespace engine::render
