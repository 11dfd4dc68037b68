#pragma once
// Pictures of one folder packed into one texture, with its smaller levels: a board of tiles
// with different faces then draws in one batch. The atlas also watches the size its pictures
// are drawn at. A board shows all its tiles at one size, seldom one of the levels; once that
// size has held for a moment, the atlas makes a copy of every picture at exactly that size,
// which is copied texel for texel: sharper than a stretched level, and several times cheaper
// for a software rasteriser. For a software rasteriser it also keeps those copies with the tints
// many of them are drawn with (a board's free and blocked tiles) already applied: a tinted
// blend costs it four times a plain one. With the same reading of the files the atlas makes its
// largest level again at the size the screen needs (TOP_MARGIN times the settled size, at most
// the pictures' own): a board of small tiles does not keep full-size pictures it never draws,
// and a zoom past that margin settles and brings a larger one.
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Picture.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

class TextureAtlas {
public:
    // Seconds a size must hold before the copies at that size are made.
    static constexpr double SETTLE_SECONDS = 0.25;
    // Draws a frame that count as the atlas being shown at a size (or in a tint).
    static constexpr int MIN_DRAWS = 8;
    static constexpr uint32_t WHITE = 0xFFFFFF;
    // Tints kept at once; a new one replaces the oldest. A board draws its tiles in two (free
    // and blocked; one in hard mode), and each tint's copies cost a sheet of the sized copies'
    // size (about 6 MB at 1920 x 1080).
    static constexpr size_t MAX_TINTS = 2;
    // The largest level kept, against the size the pictures settled at; it is made again when it
    // is off by more than SHRINK_AFTER either way.
    static constexpr double TOP_MARGIN = 1.25;
    static constexpr double SHRINK_AFTER = 1.25;

    struct Entry {
        std::string path;
        platform::Picture picture;
        // The file the picture came from: the atlas then lets go of the picture once it is
        // packed and reads the file again when it makes sized copies (on the worker), so the
        // full-size pictures are not held twice. "" keeps the picture.
        std::string file;
        int width = 0, height = 0; // the picture's own size (set by build)
    };
    struct Part {
        std::string path;
        std::unique_ptr<Texture> texture;
    };

    // Packs the pictures (at least two) and fills `parts` with the textures to hand out; null
    // when they do not fit in one texture, and the pictures stay textures of their own.
    static std::unique_ptr<TextureAtlas> build(SDL_Renderer* renderer, std::vector<Entry> entries,
                                               std::vector<Part>& parts);

    // The texture its parts are views of.
    SDL_Texture* sheet() const;
    bool owns(const Texture& part) const;

    // A part is being drawn unturned at this size in output pixels, with this colour (0xRRGGBB);
    // any size: one past the largest level kept asks for a larger one.
    void noteDrawnSize(const Texture& part, float width, float height, uint32_t tint = WHITE);
    // Once a frame after presenting. `partOf` finds a part's texture by path (the cache owns
    // them, and keeps the object when the levels are made anew); copies at a settled size are
    // made here, when nothing drawn is still queued.
    using PartOf = std::function<Texture*(const std::string&)>;
    void endFrame(double now, const PartOf& partOf);
    // A size is waiting to settle: frames must go on being drawn for it to be made.
    bool settling() const;
    // Blocks until copies being made on the worker are ready (the next endFrame takes them).
    void waitForCopies() const {
        if (mMaking.valid()) mMaking.wait();
    }
    // The size of the largest level kept of the first picture, in pixels.
    std::pair<int, int> topSize() const { return mTopSize; }
    // The tints the sized copies have tinted copies in.
    const std::vector<uint32_t>& tints() const { return mTints; }

private:
    using Key = std::pair<int, int>; // drawn output pixels per game pixel, in 1/4096
    // Resampling all the pictures takes a few frames' time: it runs on a worker thread, and
    // only the packing and upload happen on the drawing thread.
    struct Made {
        std::vector<platform::Picture> sized;
        std::vector<std::vector<platform::Picture>> tinted; // one list per tint
        std::vector<std::vector<platform::Picture>> levels; // [level][picture]; none: the levels stay
    };
    void startMaking(Key key, std::vector<uint32_t> tints, const PartOf& partOf);
    void finishMaking(const PartOf& partOf);
    // At a settled size: tints drawn often that have no copies yet settle like a size does.
    void settleTints(double now, const std::vector<uint32_t>& drawn, const PartOf& partOf);
    std::vector<uint32_t> withTints(const std::vector<uint32_t>& more) const;

    SDL_Renderer* mRenderer = nullptr;
    std::vector<Entry> mSources;                   // full size (or their files), to make sized copies from
    std::vector<std::unique_ptr<Texture>> mSheets; // level 0, 1, ...
    std::unique_ptr<Texture> mSizedSheet;
    std::vector<std::unique_ptr<Texture>> mTintSheets;
    std::map<Key, int> mDrawn;           // this frame
    std::map<uint32_t, int> mTintsDrawn; // this frame
    Key mSizedKey{0, 0}, mPendingKey{0, 0}, mMakingKey{0, 0};
    double mPendingSince = 0;
    bool mTintCopies = false; // only a software rasteriser gains by them
    std::vector<uint32_t> mTints, mMakingTints, mPendingTints;
    double mPendingTintsSince = 0;
    std::pair<int, int> mTopSize{0, 0};
    std::future<Made> mMaking; // last: it reads mSources, and waits when destroyed
};

} // namespace engine::render
