#pragma once
// Draws on a window or on an offscreen picture through one SDL renderer, and owns the caches
// of everything made for it (textures, texts), which must go before it does.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Picture.h"
#include "engine/render/Color.h"
#include "engine/render/CopyBatch.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_FPoint;

namespace engine::render {

class Renderer {
public:
    enum class Kind { Accelerated, Software };

    // Software drawing into a picture of its own: no window, no video driver. Its output is
    // the same on every machine, which makes it the renderer of reference images.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    // A renderer for a window: the accelerated one when asked for and available (a log line
    // when it is not), else the software one; driverName() and kind() say what was taken.
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window, Kind preferred, bool vsync);

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return mRenderer; }
    Kind kind() const { return mKind; }
    const std::string& driverName() const { return mDriver; }
    // The driver really waits for the display (the software renderer claims it and does not).
    bool waitsForVsync() const { return mVsync && mKind == Kind::Accelerated; }
    // The GL driver's renderer string ("llvmpipe (LLVM 15.0.6, 256 bits)", a GPU's name), or ""
    // for a renderer without a GL context.
    std::string glRendererName() const;
    int outputWidth() const;
    int outputHeight() const;

    void clear(Color color);
    void drawSprite(const SpriteDraw& sprite);
    // Triangles of a texture (null: plain colour); an empty mesh draws nothing.
    void drawMesh(const Texture* texture, std::span<const MeshVertex> vertices, std::span<const int> indices);
    void present();
    // Waits until the drawing so far is done (a one-pixel read-back); for timing only.
    void finish();

    // What the output shows now, as a picture.
    platform::Picture readPixels();
    bool writeScreenshot(const std::string& path);

    TextureCache& textures() { return *mTextures; }
    // A pass that draws nothing and only starts reading the pictures it would draw (see
    // TextureCache::setReadAhead).
    void setReadAhead(bool on) {
        mReadAhead = on;
        mTextures->setReadAhead(on);
    }
    TextRenderer& text() { return *mText; }

private:
    Renderer() = default;
    void adopt(SDL_Renderer* renderer);
    void drawOnce(const SpriteDraw& s, float scale, float alphaScale, bool additive);
    void useScaleMode(SDL_Texture* texture, bool nearest);
    // Whether a draw turned by that many degrees about its centre lies wholly off the output.
    bool turnedOffOutput(const SDL_FRect& dst, const SDL_FPoint& center, float degrees) const;
    // Cuts an unturned draw down to the texels that reach the output (a part of a picture, and
    // where it lands); src.w 0 when none does.
    void clipToOutput(SDL_Rect& src, SDL_FRect& dst, SDL_FPoint& center, bool flipX, bool flipY) const;
    // Draws an opaque picture that covers the whole output from the copy kept of it, when it has
    // been drawn alike for a few frames; false when it is to be drawn as it is.
    bool drawFromScreenCopy(const Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, int flip);
    // Draws a part of a picture at its own size, its texels landing from (x, y) on: the opaque
    // middles of its bands copied, the rest blended (see OpaqueBands).
    void drawInBands(const Texture& texture, const SDL_Rect& src, int x, int y);
    // Carries out a clear held back, before anything else is drawn.
    void applyClear();
    // Sends the copies held back to the output (before anything else is drawn, read or shown).
    void flushCopies();

    SDL_Surface* mSurface = nullptr;   // offscreen target, owned
    SDL_Renderer* mRenderer = nullptr; // owned
    Kind mKind = Kind::Software;
    bool mVsync = false;
    bool mReadAhead = false;
    bool mClearPending = false;
    Color mClearColor;
    std::string mDriver;
    std::unique_ptr<TextureCache> mTextures;
    std::unique_ptr<TextRenderer> mText;
    std::vector<SDL_Vertex> mVertexScratch;
    CopyBatch mCopies; // software: the screen copy and the tiles' pieces, in drawing order
    // The software rasteriser scales a level's background anew every frame, the dearest draw of
    // a board by far; while the camera holds still the picture is kept as drawn, in a texture of
    // the output's size, and copied.
    struct ScreenCopy {
        uint64_t texture = 0; // serial
        int src[4] = {0, 0, 0, 0};
        float dst[4] = {0, 0, 0, 0};
        int flip = 0;
        int outputWidth = 0, outputHeight = 0;
        uint64_t frame = 0; // the last frame that drew it
        int frames = 0;     // frames in a row that drew it alike
        bool made = false;
        bool operator==(const ScreenCopy& o) const;
    };
    static constexpr int SCREEN_COPY_AFTER_FRAMES = 3;
    ScreenCopy mScreenCopy;
    std::unique_ptr<Texture> mScreenCopyTexture;
    uint64_t mFrame = 0;
};

} // namespace engine::render
