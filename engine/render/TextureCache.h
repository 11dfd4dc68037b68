#pragma once
// Pictures by resource path ("gfx/tile/01"), loaded once and kept until cleared. A path that
// does not load is remembered as missing, so a broken reference costs one log line, not one
// file search a frame. Pointers handed out stay valid until that entry is removed or cleared.
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/platform/PictureCodec.h"
#include "engine/render/PictureManifest.h"
#include "engine/render/SizedCopies.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"

struct SDL_Renderer;

namespace engine::platform {
struct Picture;
}

namespace engine::render {

class TextureCache {
public:
    // Finds the file of a picture resource; nullopt when there is none.
    using Locator = std::function<std::optional<std::string>(std::string_view resourcePath)>;

    TextureCache(SDL_Renderer* renderer, Locator locator);

    // The search the game uses: the override folder, the baked pictures, then the content folder,
    // each with ".png" then ".jpg".
    static Locator defaultLocator();
    static std::optional<std::string> findIn(const std::vector<std::string>& roots, std::string_view resourcePath);

    // The picture's texture; null (logged once) when it cannot be loaded.
    const Texture* get(std::string_view resourcePath);
    // Puts a picture made at run time (a downloaded banner, a test picture) under a key.
    const Texture* put(const std::string& key, const platform::Picture& picture, float bakeScale = 1.0f);
    void remove(std::string_view key);
    // Where pictures are found from now on (what is cached stays).
    void setLocator(Locator locator) { mLocator = std::move(locator); }
    void clear() {
        mPrefetches.clear();                            // each waits for its worker
        if (mMakingLevels.valid()) mMakingLevels.get(); // levels of pictures about to go
        if (mSizedCopies) mSizedCopies->clear();
        mLevelsWanted.clear();
        mLevelsLater.clear();
        mReduced.clear();
        mKeptWhole.clear();
        mUsed.clear();
        mPut.clear();
        mTextures.clear();
        mAtlases.clear();
        mAtlasOf.clear();
        mAtlasesTried.clear();
    }
    // Lets go of every picture under a folder ("gfx/tile/") and of the folder's atlas; drawn
    // again, they are loaded (and packed) again.
    void releaseUnder(std::string_view folder);
    size_t size() const { return mTextures.size(); }

    PictureManifest& manifest() { return mManifest; }

    // Folders ("gfx/tile/") whose baked pictures are packed into one texture the first time any
    // of them is asked for: a board of tiles with different faces then draws in one batch.
    void setAtlasFolders(std::vector<std::string> folders) { mAtlasFolders = std::move(folders); }
    size_t atlasCount() const { return mAtlases.size(); }

    // The renderer tells which atlas pictures it draws at which size (see TextureAtlas), and
    // ends each frame after presenting; while a size settles, frames must go on being drawn.
    void noteDrawnSize(const Texture& part, float width, float height, uint32_t tint = 0xFFFFFF);
    // A picture of its own (not an atlas part) drawn whole and unturned at width x height output
    // pixels, other than its own size: on a software rasteriser, the copy at that size to draw
    // texel for texel once it has settled (see SizedCopies); null meanwhile, and elsewhere.
    const Texture* sizedCopy(const Texture& picture, float width, float height) {
        return mSizedCopies ? mSizedCopies->copyOf(picture, width, height) : nullptr;
    }
    size_t sizedCopyCount() const { return mSizedCopies ? mSizedCopies->count() : 0; }
    void endFrame();
    bool wantsRepaint() const;
    void waitForCopies() const {
        for (const auto& atlas : mAtlases) atlas->waitForCopies();
        if (mSizedCopies) mSizedCopies->waitForCopies();
        if (mMakingLevels.valid()) mMakingLevels.wait();
        for (const auto& [path, p] : mPrefetches) p.read.wait();
    }

    // A picture loaded from its file gets its smaller levels (MipChain) only when a drawing
    // first needs one, made from the file on a worker; until they come, the picture itself is
    // drawn. Most pictures are drawn near their own size and never need them. Off: every
    // picture gets its levels when it loads (an offscreen picture, drawn once, needs them then).
    void setLevelsOnDemand(bool on) { mLevelsOnDemand = on; }
    // A drawing wants this level of a picture, drawn at `shrink` of its pixels per output pixel:
    // the level made that serves it now. A level not made yet is asked for; a picture that was
    // drawn only smaller until its levels came keeps them alone (its first level in its place),
    // and is read again at its full size once a drawing needs more pixels than that.
    int levelToDraw(const Texture& texture, int level, float shrink) {
        texture.noteLevelDrawn(level);
        if (level <= texture.madeLevels() && !texture.reduced()) return level;
        return levelToDrawSlow(texture, level, shrink);
    }
    // Every REDUCE_AFTER_FRAMES frames, a picture with levels that every drawing since the last
    // look took from a smaller level lets go of its largest size (a button baked for a 4K screen
    // drawn at half its size; the title): only pictures whose levels were made on demand.
    static constexpr int REDUCE_AFTER_FRAMES = 30;
    // A new scene is shown: once it has drawn FORGET_AFTER_FRAMES frames, the pictures that no
    // drawing has asked for since are let go (the last scene's background, its windows, a folder
    // atlas no longer drawn); one asked for later loads again.
    static constexpr int FORGET_AFTER_FRAMES = 30;
    void sceneChanged() {
        mUsed.clear();
        mForgetIn = FORGET_AFTER_FRAMES;
    }
    // A picture drawn fully transparent for now (a window about to fade in): its file is
    // decoded on a worker, so the frame that first shows it need not wait for the file. get()
    // takes it, ready or not.
    void prefetch(std::string_view resourcePath);
    bool prefetching() const { return !mPrefetches.empty(); }
    // While on, get() only starts reading a picture it does not have (and answers null): a
    // new screen's pictures are then decoded side by side. A folder atlas is packed as ever.
    void setReadAhead(bool on) { mReadAhead = on; }
    // Seconds for the settling (SDL's clock unless set; tests set their own).
    void setClock(std::function<double()> clock) { mClock = std::move(clock); }

private:
    const Texture* find(std::string_view resourcePath);
    std::unique_ptr<Texture> loadOne(std::string_view resourcePath);
    // A picture decoded on a worker, with what the upload needs to know of its pixels, put in
    // the order of the textures there.
    struct Read {
        platform::PictureCodec::Decoded decoded;
        Texture::Coverage coverage;
        Texture::PixelOrder order = Texture::PixelOrder::Rgba; // the decoded texels'
        OpaqueBands bands;                                     // for a software rasteriser
    };
    static Read readFile(const std::string& file, Texture::PixelOrder order);
    static constexpr int64_t BANDS_UP_TO_TEXELS = 1024 * 1024;
    std::unique_ptr<Texture> textureOf(std::string_view resourcePath, const std::string& file,
                                       platform::PictureCodec::Decoded decoded, const Read* read);
    void takePrefetched();
    // The texture of a picture (its texels in `given` order) with its smaller levels (or, with
    // `later`, none yet).
    std::unique_ptr<Texture> upload(const platform::Picture& picture, bool later = false,
                                    const Texture::Coverage* coverage = nullptr,
                                    Texture::PixelOrder given = Texture::PixelOrder::Rgba) const;
    struct LevelWork {
        std::string path, file;
        const Texture* texture = nullptr;
        int width = 0, height = 0, levels = 0;
        bool whole = false; // the picture itself again, with its levels
        std::vector<platform::Picture> made;
    };
    int levelToDrawSlow(const Texture& texture, int level, float shrink);
    void reduceUndersized();
    void takeLevels();
    void forgetUnused();
    // What is kept about a texture besides itself, before it goes.
    void forgetTexture(const Texture* texture);
    void buildAtlas(const std::string& folder);

    SDL_Renderer* mRenderer;
    // The order textures are uploaded in: the output's for a software rasteriser.
    Texture::PixelOrder mOrder = Texture::PixelOrder::Rgba;
    Locator mLocator;
    PictureManifest mManifest;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> mTextures; // null = known missing
    std::vector<std::string> mAtlasFolders;
    std::vector<std::string> mAtlasesTried;
    std::vector<std::unique_ptr<TextureAtlas>> mAtlases; // outlive the entries that view them
    std::vector<std::string> mAtlasOf;                   // the folder of each atlas
    std::function<double()> mClock;
    bool mLevelsOnDemand = false;
    bool mReadAhead = false;
    std::unordered_set<const Texture*> mUsed; // asked for since the scene changed
    std::unordered_set<const Texture*> mPut;  // made at run time: no file to load them again
    int mForgetIn = 0;
    std::map<const Texture*, LevelWork> mLevelsLater; // loaded without levels, none wanted yet
    std::vector<LevelWork> mLevelsWanted;
    std::map<const Texture*, LevelWork> mReduced;  // to be read whole again when drawn larger
    std::unordered_set<const Texture*> mKeptWhole; // read whole again once: not reduced again
    int mReduceIn = REDUCE_AFTER_FRAMES;
    struct Prefetch {
        std::string file;
        std::future<Read> read;
    };
    std::map<std::string, Prefetch, std::less<>> mPrefetches;
    std::unique_ptr<SizedCopies> mSizedCopies;         // a software rasteriser's
    std::future<std::vector<LevelWork>> mMakingLevels; // last: waits when destroyed
};

} // namespace engine::render
