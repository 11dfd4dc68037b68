#include "engine/render/TextureCache.h"

#include <filesystem>

#include "common/Log.h"
#include "engine/platform/PictureCodec.h"

namespace engine::render {

TextureCache::TextureCache(SDL_Renderer* renderer, Locator locator)
    : mRenderer(renderer), mLocator(std::move(locator)) {
#ifdef GAME_BAKED_DIR
    mManifest.loadFile(std::string(GAME_BAKED_DIR) + "/pictures.txt");
#endif
}

std::optional<std::string> TextureCache::findIn(const std::vector<std::string>& roots,
                                                std::string_view resourcePath) {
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

const Texture* TextureCache::get(std::string_view resourcePath) {
    if (const auto it = mTextures.find(resourcePath); it != mTextures.end()) return it->second.get();
    std::unique_ptr<Texture> texture;
    const auto file = mLocator ? mLocator(resourcePath) : std::nullopt;
    if (!file) {
        common::logf("TextureCache: no picture \"%.*s\"", int(resourcePath.size()), resourcePath.data());
    } else {
        auto decoded = platform::PictureCodec::decodeFile(*file);
        if (!decoded.picture) {
            common::logf("TextureCache: \"%.*s\": %s", int(resourcePath.size()), resourcePath.data(),
                         decoded.error.c_str());
        } else {
            texture = std::make_unique<Texture>(mRenderer, *decoded.picture);
            if (!texture->valid()) {
                common::logf("TextureCache: \"%.*s\": cannot make a texture", int(resourcePath.size()),
                             resourcePath.data());
                texture.reset();
            } else if (const auto entry = mManifest.find(resourcePath)) {
                texture->setGameSize(entry->gameWidth(), entry->gameHeight());
            }
        }
    }
    const Texture* result = texture.get();
    mTextures.emplace(std::string(resourcePath), std::move(texture));
    return result;
}

const Texture* TextureCache::put(const std::string& key, const platform::Picture& picture, float bakeScale) {
    auto texture = std::make_unique<Texture>(mRenderer, picture);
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
