#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "common/Log.h"
#include "engine/platform/PictureCodec.h"
#include "engine/render/MipChain.h"
#include "engine/render/TextureAtlas.h"
#include "engine/resources/ResourceRoots.h"

namespace engine::render {

TextureCache::TextureCache(SDL_Renderer* renderer, Locator locator)
    : mRenderer(renderer), mLocator(std::move(locator)) {
    if (const std::string baked = ResourceRoots::buildDefaults().bakedDir; !baked.empty())
        mManifest.loadFile(baked + "/pictures.txt");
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
    const std::vector<std::string> roots = ResourceRoots::buildDefaults().searchOrder();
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
    std::vector<TextureAtlas::Entry> entries;
    for (const std::string& path : mManifest.pathsUnder(folder)) {
        const auto file = mLocator ? mLocator(path) : std::nullopt;
        if (!file) continue;
        auto decoded = platform::PictureCodec::decodeFile(*file);
        if (decoded.picture) entries.push_back({path, std::move(*decoded.picture), *file});
    }
    std::vector<TextureAtlas::Part> parts;
    auto atlas = TextureAtlas::build(mRenderer, std::move(entries), parts);
    if (!atlas) return;
    for (TextureAtlas::Part& part : parts) {
        if (const auto entry = mManifest.find(part.path))
            part.texture->setGameSize(entry->gameWidth(), entry->gameHeight());
        mTextures[part.path] = std::move(part.texture);
    }
    mAtlases.push_back(std::move(atlas));
    mAtlasOf.push_back(folder);
}

void TextureCache::releaseUnder(std::string_view folder) {
    if (folder.empty()) return;
    // The parts view their atlas's sheet: they go first.
    for (auto it = mTextures.lower_bound(folder); it != mTextures.end() && it->first.starts_with(folder);)
        it = mTextures.erase(it);
    for (size_t i = 0; i < mAtlases.size();) {
        if (mAtlasOf[i] == folder) {
            mAtlases.erase(mAtlases.begin() + std::ptrdiff_t(i));
            mAtlasOf.erase(mAtlasOf.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    std::erase(mAtlasesTried, std::string(folder));
}

void TextureCache::noteDrawnSize(const Texture& part, float width, float height, uint32_t tint) {
    for (const auto& atlas : mAtlases)
        if (atlas->owns(part)) return atlas->noteDrawnSize(part, width, height, tint);
}

void TextureCache::endFrame() {
    if (mAtlases.empty()) return;
    const double now = mClock ? mClock() : double(SDL_GetTicks64()) / 1000.0;
    const auto partOf = [this](const std::string& path) -> Texture* {
        const auto it = mTextures.find(path);
        return it == mTextures.end() ? nullptr : it->second.get();
    };
    for (const auto& atlas : mAtlases) atlas->endFrame(now, partOf);
}

bool TextureCache::wantsRepaint() const {
    return std::any_of(mAtlases.begin(), mAtlases.end(), [](const auto& a) { return a->settling(); });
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
