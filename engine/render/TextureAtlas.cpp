#include "engine/render/TextureAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "common/Log.h"
#include "engine/platform/PictureCodec.h"
#include "engine/render/MipChain.h"
#include "engine/render/Resampler.h"

namespace engine::render {
namespace {

struct Sheet {
    std::unique_ptr<Texture> texture;
    std::vector<PixelRect> places;
};

// Shelves, two clear pixels apart so smooth scaling never picks up a neighbour. An empty
// sheet when the pictures do not fit in the largest texture the renderer takes.
Sheet pack(SDL_Renderer* renderer, const std::vector<const platform::Picture*>& pictures) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const int maxSide = std::min(4096, info.max_texture_width > 0 ? info.max_texture_width : 4096);
    const int maxHeight = info.max_texture_height > 0 ? info.max_texture_height : 4096;
    constexpr int GAP = 2;
    Sheet sheet;
    int x = 0, y = 0, shelf = 0, width = 0;
    for (const platform::Picture* p : pictures) {
        if (x + p->width > maxSide) x = 0, y += shelf + GAP, shelf = 0;
        sheet.places.push_back({x, y, p->width, p->height});
        x += p->width + GAP;
        shelf = std::max(shelf, p->height);
        width = std::max(width, x);
    }
    const int height = y + shelf;
    if (width > maxSide || height > maxHeight) return Sheet{};
    platform::Picture all = platform::Picture::filled(width, height, 0);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const platform::Picture& p = *pictures[i];
        const PixelRect& at = sheet.places[i];
        for (int row = 0; row < p.height; ++row)
            std::copy_n(p.rgba.data() + size_t(row) * p.width * 4, size_t(p.width) * 4,
                        all.rgba.data() + (size_t(at.y + row) * width + at.x) * 4);
    }
    sheet.texture = std::make_unique<Texture>(renderer, all);
    if (!sheet.texture->valid()) return Sheet{};
    return sheet;
}

// The colour multiplied as the software rasteriser multiplies a tinted picture's, so a tinted
// copy drawn plain gives the very pixels of the picture drawn tinted.
platform::Picture tintedCopy(const platform::Picture& picture, uint32_t rgb) {
    platform::Picture out = picture;
    const unsigned tint[3] = {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF};
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) out.rgba[i + c] = uint8_t(unsigned(out.rgba[i + c]) * tint[c] / 255);
    return out;
}

std::unique_ptr<Texture> viewOf(const Sheet& sheet, size_t i, const platform::Picture& picture) {
    const PixelRect& at = sheet.places[i];
    auto view = std::make_unique<Texture>(*sheet.texture, at.x, at.y, at.width, at.height);
    view->setVisible(Texture::visibleBounds(picture));
    return view;
}

} // namespace

std::unique_ptr<TextureAtlas> TextureAtlas::build(SDL_Renderer* renderer, std::vector<Entry> entries,
                                                  std::vector<Part>& parts) {
    parts.clear();
    if (entries.size() < 2) return nullptr;
    auto atlas = std::make_unique<TextureAtlas>();
    atlas->mRenderer = renderer;
    SDL_RendererInfo info{};
    atlas->mTintCopies = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Every level packs the pictures' halved copies afresh, so the gap between neighbours
    // stays whole at every size.
    int levels = MipChain::MAX_LEVELS;
    for (const Entry& e : entries) levels = std::min(levels, MipChain::levelsBelow(e.picture.width, e.picture.height));
    std::vector<platform::Picture> current;
    for (const Entry& e : entries) current.push_back(e.picture);
    for (int level = 0; level <= levels; ++level) {
        if (level > 0)
            for (platform::Picture& p : current) p = MipChain::halve(p);
        std::vector<const platform::Picture*> pictures;
        for (const platform::Picture& p : current) pictures.push_back(&p);
        Sheet sheet = pack(renderer, pictures);
        if (!sheet.texture) break;
        for (size_t i = 0; i < entries.size(); ++i) {
            auto view = viewOf(sheet, i, current[i]);
            if (level == 0)
                parts.push_back({entries[i].path, std::move(view)});
            else
                parts[i].texture->addLevel(std::move(view));
        }
        atlas->mSheets.push_back(std::move(sheet.texture));
    }
    if (atlas->mSheets.empty()) return nullptr; // too big: each picture stays its own texture
    for (Entry& e : entries)
        if (!e.file.empty()) e.picture = platform::Picture{}; // read again when needed
    atlas->mSources = std::move(entries);
    return atlas;
}

SDL_Texture* TextureAtlas::sheet() const { return mSheets.front()->sdl(); }

bool TextureAtlas::owns(const Texture& part) const { return part.sdl() == sheet(); }

void TextureAtlas::noteDrawnSize(const Texture& part, float width, float height, uint32_t tint) {
    if (part.width() <= 0 || part.height() <= 0) return;
    const Key key{int(std::lround(width / float(part.width()) * 4096.0f)),
                  int(std::lround(height / float(part.height()) * 4096.0f))};
    ++mDrawn[key];
    if (mTintCopies && tint != WHITE) ++mTintsDrawn[tint];
}

void TextureAtlas::endFrame(double now, const std::function<Texture*(const std::string&)>& partOf) {
    if (mMaking.valid() && mMaking.wait_for(std::chrono::seconds(0)) == std::future_status::ready) finishMaking(partOf);
    Key most{0, 0};
    int count = 0;
    for (const auto& [key, n] : mDrawn)
        if (n > count) most = key, count = n;
    mDrawn.clear();
    std::vector<uint32_t> tints;
    for (const auto& [tint, n] : mTintsDrawn)
        if (n >= MIN_DRAWS) tints.push_back(tint);
    mTintsDrawn.clear();
    if (count < MIN_DRAWS || most == mSizedKey || most == mMakingKey) {
        if (count >= MIN_DRAWS) mPendingKey = Key{0, 0};
        if (most == mSizedKey && count >= MIN_DRAWS && !mMaking.valid()) settleTints(now, tints);
        return;
    }
    if (most != mPendingKey) {
        mPendingKey = most;
        mPendingSince = now;
        return;
    }
    if (now - mPendingSince >= SETTLE_SECONDS && !mMaking.valid()) {
        startMaking(most, withTints(tints)); // the tints in use go on at the new size
        mPendingKey = Key{0, 0};
    }
}

void TextureAtlas::settleTints(double now, const std::vector<uint32_t>& drawn) {
    std::vector<uint32_t> missing;
    for (uint32_t t : drawn)
        if (std::find(mTints.begin(), mTints.end(), t) == mTints.end()) missing.push_back(t);
    if (missing.empty()) {
        mPendingTints.clear();
        return;
    }
    if (missing != mPendingTints) {
        mPendingTints = missing;
        mPendingTintsSince = now;
        return;
    }
    if (now - mPendingTintsSince >= SETTLE_SECONDS) {
        startMaking(mSizedKey, withTints(missing));
        mPendingTints.clear();
    }
}

std::vector<uint32_t> TextureAtlas::withTints(const std::vector<uint32_t>& more) const {
    std::vector<uint32_t> all = mTints;
    for (uint32_t t : more)
        if (std::find(all.begin(), all.end(), t) == all.end()) all.push_back(t);
    if (all.size() > MAX_TINTS) all.erase(all.begin(), all.end() - MAX_TINTS);
    return all;
}

bool TextureAtlas::settling() const {
    return mMaking.valid() || (mPendingKey != Key{0, 0} && mPendingKey != mSizedKey) || !mPendingTints.empty();
}

void TextureAtlas::startMaking(Key key, std::vector<uint32_t> tints) {
    mMakingKey = key;
    mMakingTints = tints;
    mMaking = std::async(std::launch::async, [this, key, tints] {
        const uint64_t started = SDL_GetPerformanceCounter();
        const double sx = key.first / 4096.0, sy = key.second / 4096.0;
        Made made;
        std::vector<platform::Picture>& sized = made.sized;
        for (const Entry& e : mSources) {
            platform::Picture from = e.picture;
            if (!e.file.empty()) {
                auto decoded = platform::PictureCodec::decodeFile(e.file);
                if (!decoded.picture) {
                    // Drawn from the levels, as before any copies were made.
                    common::logf("TextureAtlas: no sized copies: %s: %s", e.file.c_str(), decoded.error.c_str());
                    return Made{};
                }
                from = std::move(*decoded.picture);
            }
            const int w = std::max(1, int(std::lround(from.width * sx)));
            const int h = std::max(1, int(std::lround(from.height * sy)));
            // Halve while that stays at least the size wanted, then average the rest of the way.
            while (MipChain::sideAt(from.width, 1) >= w && MipChain::sideAt(from.height, 1) >= h)
                from = MipChain::halve(from);
            sized.push_back(from.width == w && from.height == h ? std::move(from) : Resampler::resize(from, w, h));
        }
        for (uint32_t tint : tints) {
            std::vector<platform::Picture>& copies = made.tinted.emplace_back();
            for (const platform::Picture& p : sized) copies.push_back(tintedCopy(p, tint));
        }
        const double ms =
            double(SDL_GetPerformanceCounter() - started) * 1000.0 / double(SDL_GetPerformanceFrequency());
        common::logf("TextureAtlas: %zu pictures made at %.3f x %.3f of their size, in %zu tints more, in %.0f ms",
                     sized.size(), sx, sy, tints.size(), ms);
        return made;
    });
}

void TextureAtlas::finishMaking(const std::function<Texture*(const std::string&)>& partOf) {
    Made made = mMaking.get();
    if (made.sized.empty()) { // the pictures could not be read again: the copies made before stay
        mSizedKey = mMakingKey;
        mMakingKey = Key{0, 0};
        return;
    }
    const auto packAll = [this](const std::vector<platform::Picture>& list) {
        std::vector<const platform::Picture*> pictures;
        for (const platform::Picture& p : list) pictures.push_back(&p);
        return pack(mRenderer, pictures);
    };
    Sheet sheet = packAll(made.sized);
    std::vector<Sheet> tintSheets;
    for (const auto& copies : made.tinted) tintSheets.push_back(packAll(copies));
    mSizedKey = mMakingKey;
    mMakingKey = Key{0, 0};
    mTints = mMakingTints;
    for (size_t i = 0; i < mSources.size() && i < made.sized.size(); ++i) {
        Texture* part = partOf(mSources[i].path);
        if (!part) continue;
        std::unique_ptr<Texture> view = sheet.texture ? viewOf(sheet, i, made.sized[i]) : nullptr;
        for (size_t k = 0; view && k < tintSheets.size() && k < mTints.size(); ++k)
            if (tintSheets[k].texture) view->setTinted(mTints[k], viewOf(tintSheets[k], i, made.tinted[k][i]));
        part->setSized(std::move(view));
    }
    // The views of the old copies went above.
    mSizedSheet = std::move(sheet.texture);
    mTintSheets.clear();
    for (Sheet& t : tintSheets) mTintSheets.push_back(std::move(t.texture));
}

} // namespace engine::render
