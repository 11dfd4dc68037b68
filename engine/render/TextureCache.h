#pragma once
// Pictures by resource path ("gfx/tile/01"), loaded once and kept until cleared. A path that
// does not load is remembered as missing, so a broken reference costs one log line, not one
// file search a frame. Pointers handed out stay valid until that entry is removed or cleared.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PictureManifest.h"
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
    void endFrame();
    bool wantsRepaint() const;
    void waitForCopies() const {
        for (const auto& atlas : mAtlases) atlas->waitForCopies();
    }
    // Seconds for the settling (SDL's clock unless set; tests set their own).
    void setClock(std::function<double()> clock) { mClock = std::move(clock); }

private:
    std::unique_ptr<Texture> loadOne(std::string_view resourcePath);
    // The texture of a picture with its smaller levels.
    std::unique_ptr<Texture> upload(const platform::Picture& picture) const;
    void buildAtlas(const std::string& folder);

    SDL_Renderer* mRenderer;
    Locator mLocator;
    PictureManifest mManifest;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> mTextures; // null = known missing
    std::vector<std::string> mAtlasFolders;
    std::vector<std::string> mAtlasesTried;
    std::vector<std::unique_ptr<TextureAtlas>> mAtlases; // outlive the entries that view them
    std::vector<std::string> mAtlasOf;                   // the folder of each atlas
    std::function<double()> mClock;
};

} // namespace engine::render
