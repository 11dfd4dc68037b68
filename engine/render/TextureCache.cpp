#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "common/Log.h"
#include "engine/platform/PictureCodec.h"
#include "engine/render/MipChain.h"

namespace engine::render {

TextureCache::TextureCache(SDL_Renderer* renderer, Locator locator)
    : mRenderer(renderer), mLocator(std::move(locator)) {
#ifdef GAME_BAKED_DIR
    mManifest.loadFile(std::string(GAME_BAKED_DIR) + "/pictures.txt");
#endif
}

std::optional<std::string> TextureCache::findIn(const std::vector<std::string>& roots, std::string_view resourcePath) {
    // Resource paths never climb out of their folder.
    if (resourcePath.empty() || resourcePath.find("..") != std::string_view::npos || resourcePath[0] == '/')
        return std::nullopt;
    for (const std::string& root : roots) {
        for (const char* ext : {".png", ".jpg"}) {
            std::string file = root + "/" + std::string(resourcePath) + ext;
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    }
    return std::nullopt;
}

TextureCache::Locator TextureCache::defaultLocator() {
    std::vector<std::string> roots;
#if defined(GAME_OVERRIDE_DIR) && defined(GAME_BAKED_DIR) && defined(GAME_CONTENT_DIR)
    roots = {GAME_OVERRIDE_DIR, GAME_BAKED_DIR, GAME_CONTENT_DIR};
#endif
    return [roots](std::string_view path) { return findIn(roots, path); };
}

std::unique_ptr<Texture> TextureCache::loadOne(std::string_view resourcePath) {
    std::unique_ptr<Texture> texture;
    const auto file = mLocator ? mLocator(resourcePath) : std::nullopt;
    if (!file) {
        common::logf("TextureCache: no picture \"%.*s\"", int(resourcePath.size()), resourcePath.data());
        return texture;
    }
    auto decoded = platform::PictureCodec::decodeFile(*file);
    if (!decoded.picture) {
        common::logf("TextureCache: \"%.*s\": %s", int(resourcePath.size()), resourcePath.data(),
                     decoded.error.c_str());
        return texture;
    }
    texture = upload(*decoded.picture);
    if (!texture->valid()) {
        common::logf("TextureCache: \"%.*s\": cannot make a texture", int(resourcePath.size()), resourcePath.data());
        texture.reset();
    } else if (const auto entry = mManifest.find(resourcePath)) {
        texture->setGameSize(entry->gameWidth(), entry->gameHeight());
    }
    return texture;
}

std::unique_ptr<Texture> TextureCache::upload(const platform::Picture& picture) const {
    auto texture = std::make_unique<Texture>(mRenderer, picture);
    if (!texture->valid()) return texture;
    platform::Picture smaller = picture;
    for (int n = MipChain::levelsBelow(picture.width, picture.height); n > 0; --n) {
        smaller = MipChain::halve(smaller);
        auto level = std::make_unique<Texture>(mRenderer, smaller);
        if (!level->valid()) break; // out of texture memory: the levels made so far still serve
        texture->addLevel(std::move(level));
    }
    return texture;
}

void TextureCache::buildAtlas(const std::string& folder) {
    mAtlasesTried.push_back(folder);
    struct Item {
        std::string path;
        platform::Picture picture;
        int x = 0, y = 0;
        std::unique_ptr<Texture> part;
    };
    std::vector<Item> items;
    for (const std::string& path : mManifest.pathsUnder(folder)) {
        const auto file = mLocator ? mLocator(path) : std::nullopt;
        if (!file) continue;
        auto decoded = platform::PictureCodec::decodeFile(*file);
        if (decoded.picture) items.push_back({path, std::move(*decoded.picture), 0, 0, nullptr});
    }
    if (items.size() < 2) return;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(mRenderer, &info);
    const int maxSide = std::min(4096, info.max_texture_width > 0 ? info.max_texture_width : 4096);
    const int maxHeight = info.max_texture_height > 0 ? info.max_texture_height : 4096;
    // Every level of the atlas packs the pictures' halved copies afresh, so the gap between
    // neighbours stays whole at every size.
    int levels = MipChain::MAX_LEVELS;
    for (const Item& it : items) levels = std::min(levels, MipChain::levelsBelow(it.picture.width, it.picture.height));
    std::vector<std::unique_ptr<Texture>> sheets;
    for (int level = 0; level <= levels; ++level) {
        if (level > 0)
            for (Item& it : items) it.picture = MipChain::halve(it.picture);
        // Shelves, two clear pixels apart so smooth scaling never picks up a neighbour.
        constexpr int GAP = 2;
        int x = 0, y = 0, shelf = 0, width = 0;
        for (Item& it : items) {
            if (x + it.picture.width > maxSide) x = 0, y += shelf + GAP, shelf = 0;
            it.x = x, it.y = y;
            x += it.picture.width + GAP;
            shelf = std::max(shelf, it.picture.height);
            width = std::max(width, x);
        }
        const int height = y + shelf;
        if (width > maxSide || height > maxHeight) break; // too big: each picture stays its own texture
        platform::Picture sheet = platform::Picture::filled(width, height, 0);
        for (const Item& it : items)
            for (int row = 0; row < it.picture.height; ++row)
                std::copy_n(it.picture.rgba.data() + size_t(row) * it.picture.width * 4, size_t(it.picture.width) * 4,
                            sheet.rgba.data() + (size_t(it.y + row) * width + it.x) * 4);
        auto atlas = std::make_unique<Texture>(mRenderer, sheet);
        if (!atlas->valid()) break;
        for (Item& it : items) {
            auto view = std::make_unique<Texture>(*atlas, it.x, it.y, it.picture.width, it.picture.height);
            view->setVisible(Texture::visibleBounds(it.picture));
            if (level == 0)
                it.part = std::move(view);
            else
                it.part->addLevel(std::move(view));
        }
        sheets.push_back(std::move(atlas));
    }
    if (sheets.empty()) return;
    for (Item& it : items) {
        if (const auto entry = mManifest.find(it.path)) it.part->setGameSize(entry->gameWidth(), entry->gameHeight());
        mTextures[it.path] = std::move(it.part);
    }
    mAtlases.push_back(std::move(sheets.front()));
    for (size_t i = 1; i < sheets.size(); ++i) mAtlasLevels.push_back(std::move(sheets[i]));
}

const Texture* TextureCache::get(std::string_view resourcePath) {
    if (const auto it = mTextures.find(resourcePath); it != mTextures.end()) return it->second.get();
    for (const std::string& folder : mAtlasFolders) {
        if (!resourcePath.starts_with(folder) ||
            std::find(mAtlasesTried.begin(), mAtlasesTried.end(), folder) != mAtlasesTried.end())
            continue;
        buildAtlas(folder);
        if (const auto it = mTextures.find(resourcePath); it != mTextures.end()) return it->second.get();
    }
    std::unique_ptr<Texture> texture = loadOne(resourcePath);
    const Texture* result = texture.get();
    mTextures.emplace(std::string(resourcePath), std::move(texture));
    return result;
}

const Texture* TextureCache::put(const std::string& key, const platform::Picture& picture, float bakeScale) {
    auto texture = upload(picture);
    if (!texture->valid()) return nullptr;
    if (bakeScale > 0) texture->setGameSize(picture.width / bakeScale, 0);
    const Texture* result = texture.get();
    mTextures[key] = std::move(texture);
    return result;
}

void TextureCache::remove(std::string_view key) {
    if (const auto it = mTextures.find(key); it != mTextures.end()) mTextures.erase(it);
}

} // namespace engine::render
