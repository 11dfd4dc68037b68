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

constexpr int GAP = 2;

// Shelves of at most `limit` pixels, two clear pixels apart so smooth scaling never picks up a
// neighbour; the sheet's size.
std::pair<int, int> shelve(const std::vector<const platform::Picture*>& pictures, int limit,
                           std::vector<PixelRect>* places) {
    int x = 0, y = 0, shelf = 0, width = 0;
    for (const platform::Picture* p : pictures) {
        if (x > 0 && x + p->width > limit) x = 0, y += shelf + GAP, shelf = 0;
        if (places) places->push_back({x, y, p->width, p->height});
        x += p->width + GAP;
        shelf = std::max(shelf, p->height);
        width = std::max(width, x);
    }
    return {width, y + shelf};
}

// The pictures on one sheet, its shelves as long as makes the sheet smallest (a board's tiles are
// one size: a last shelf half empty costs a sheet's memory for nothing). An empty sheet when
// they do not fit in the largest texture the renderer takes.
Sheet pack(SDL_Renderer* renderer, const std::vector<const platform::Picture*>& pictures) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // For a software rasteriser, in its output's pixel order: a part drawn at its own size is
    // copied row by row where it is opaque, and one scaled or turned is not first converted
    // texel by texel.
    const Texture::PixelOrder order = Texture::orderFor(renderer);
    const int maxSide = std::min(4096, info.max_texture_width > 0 ? info.max_texture_width : 4096);
    const int maxHeight = info.max_texture_height > 0 ? info.max_texture_height : 4096;
    Sheet sheet;
    if (pictures.empty()) return sheet;
    int limit = maxSide;
    int64_t best = -1;
    for (size_t n = 1; n <= pictures.size(); ++n) {
        // A shelf of n pictures of the first's width.
        const int candidate = std::min(maxSide, int(n) * (pictures.front()->width + GAP));
        const auto [w, h] = shelve(pictures, candidate, nullptr);
        if (w > maxSide || h > maxHeight) continue;
        const int64_t area = int64_t(w) * h;
        if (best < 0 || area < best) best = area, limit = candidate;
        if (candidate == maxSide) break;
    }
    const auto [width, height] = shelve(pictures, limit, &sheet.places);
    if (width > maxSide || height > maxHeight) return Sheet{};
    platform::Picture all = platform::Picture::filled(width, height, 0);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const platform::Picture& p = *pictures[i];
        const PixelRect& at = sheet.places[i];
        for (int row = 0; row < p.height; ++row)
            std::copy_n(p.rgba.data() + size_t(row) * p.width * 4, size_t(p.width) * 4,
                        all.rgba.data() + (size_t(at.y + row) * width + at.x) * 4);
    }
    sheet.texture = std::make_unique<Texture>(renderer, all, order);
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

// Packs one level of the pictures into a sheet of its own (every level packs afresh, so the
// gap between neighbours stays whole at every size): the first level gives the views, a further
// level their smaller copies. False when it does not fit.
bool addLevel(SDL_Renderer* renderer, const std::vector<platform::Picture>& pictures,
              std::vector<std::unique_ptr<Texture>>& sheets, std::vector<std::unique_ptr<Texture>>& views) {
    std::vector<const platform::Picture*> all;
    for (const platform::Picture& p : pictures) all.push_back(&p);
    Sheet sheet = pack(renderer, all);
    if (!sheet.texture) return false;
    const bool first = sheets.empty();
    for (size_t i = 0; i < pictures.size(); ++i) {
        auto view = viewOf(sheet, i, pictures[i]);
        if (first)
            views.push_back(std::move(view));
        else
            views[i]->addLevel(std::move(view));
    }
    sheets.push_back(std::move(sheet.texture));
    return true;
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
    int levels = MipChain::MAX_LEVELS;
    std::vector<platform::Picture> current;
    for (Entry& e : entries) {
        e.width = e.picture.width, e.height = e.picture.height;
        levels = std::min(levels, MipChain::levelsBelow(e.width, e.height));
        // A picture read from a file is read again when needed: its pixels go into the levels.
        current.push_back(e.file.empty() ? e.picture : std::move(e.picture));
        if (!e.file.empty()) e.picture = platform::Picture{};
    }
    std::vector<std::unique_ptr<Texture>> views;
    for (int level = 0; level <= levels; ++level) {
        if (level > 0)
            for (platform::Picture& p : current) p = MipChain::halve(p);
        if (!addLevel(renderer, current, atlas->mSheets, views)) break;
    }
    if (atlas->mSheets.empty()) return nullptr; // too big: each picture stays its own texture
    atlas->mTopSize = {entries.front().width, entries.front().height};
    for (size_t i = 0; i < entries.size(); ++i) parts.push_back({entries[i].path, std::move(views[i])});
    atlas->mSources = std::move(entries);
    return atlas;
}

SDL_Texture* TextureAtlas::sheet() const { return mSheets.front()->sdl(); }

bool TextureAtlas::owns(const Texture& part) const { return part.sdl() == sheet(); }

void TextureAtlas::noteDrawnSize(const Texture& part, float width, float height, uint32_t tint) {
    if (part.gameWidth() <= 0 || part.gameHeight() <= 0) return;
    // Per game pixel, not per texel: the same drawing keeps its key when the levels are made anew.
    const Key key{int(std::lround(width / part.gameWidth() * 4096.0f)),
                  int(std::lround(height / part.gameHeight() * 4096.0f))};
    ++mDrawn[key];
    if (mTintCopies && tint != WHITE) ++mTintsDrawn[tint];
}

void TextureAtlas::endFrame(double now, const PartOf& partOf) {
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
        if (most == mSizedKey && count >= MIN_DRAWS && !mMaking.valid()) settleTints(now, tints, partOf);
        return;
    }
    if (most != mPendingKey) {
        mPendingKey = most;
        mPendingSince = now;
        return;
    }
    if (now - mPendingSince >= SETTLE_SECONDS && !mMaking.valid()) {
        startMaking(most, withTints(tints), partOf); // the tints in use go on at the new size
        mPendingKey = Key{0, 0};
    }
}

void TextureAtlas::settleTints(double now, const std::vector<uint32_t>& drawn, const PartOf& partOf) {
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
        startMaking(mSizedKey, withTints(missing), partOf);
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

void TextureAtlas::startMaking(Key key, std::vector<uint32_t> tints, const PartOf& partOf) {
    // The sizes are worked out here, where the parts' game sizes may be read.
    struct Target {
        int width = 0, height = 0;
    };
    std::vector<Target> sized(mSources.size());
    for (size_t i = 0; i < mSources.size(); ++i) {
        const Entry& e = mSources[i];
        const Texture* part = partOf(e.path);
        const float gw = part ? part->gameWidth() : float(e.width), gh = part ? part->gameHeight() : float(e.height);
        // Drawn at their own size or larger, the copies are the pictures themselves.
        sized[i] = {std::min(e.width, std::max(1, int(std::lround(gw * float(key.first) / 4096.0f)))),
                    std::min(e.height, std::max(1, int(std::lround(gh * float(key.second) / 4096.0f))))};
    }
    const Entry& first = mSources.front();
    const double want = std::min(
        1.0, TOP_MARGIN * std::max(double(sized[0].width) / first.width, double(sized[0].height) / first.height));
    const double drawn = double(sized[0].width) / first.width;
    const double have = double(mTopSize.first) / first.width;
    const bool newLevels = (have < 1.0 && (have < drawn || have < want / SHRINK_AFTER)) || have > want * SHRINK_AFTER;
    mMakingKey = key;
    mMakingTints = tints;
    mMaking = std::async(std::launch::async, [this, sized, want, newLevels, tints] {
        const uint64_t started = SDL_GetPerformanceCounter();
        Made made;
        int levels = MipChain::MAX_LEVELS;
        std::vector<Target> tops;
        for (const Entry& e : mSources) {
            tops.push_back(
                {std::max(1, int(std::lround(e.width * want))), std::max(1, int(std::lround(e.height * want)))});
            levels = std::min(levels, MipChain::levelsBelow(tops.back().width, tops.back().height));
        }
        if (newLevels) made.levels.resize(size_t(levels) + 1);
        for (size_t i = 0; i < mSources.size(); ++i) {
            const Entry& e = mSources[i];
            platform::Picture from = e.picture;
            if (!e.file.empty()) {
                auto decoded = platform::PictureCodec::decodeFile(e.file);
                if (!decoded.picture || decoded.picture->width != e.width || decoded.picture->height != e.height) {
                    // Drawn from the levels there are, as before any copies were made.
                    common::logf("TextureAtlas: no sized copies: %s: %s", e.file.c_str(),
                                 decoded.picture ? "the picture changed its size" : decoded.error.c_str());
                    return Made{};
                }
                from = std::move(*decoded.picture);
            }
            made.sized.push_back(Resampler::shrink(from, sized[i].width, sized[i].height));
            if (!newLevels) continue;
            made.levels[0].push_back(Resampler::shrink(std::move(from), tops[i].width, tops[i].height));
            for (size_t level = 1; level < made.levels.size(); ++level)
                made.levels[level].push_back(MipChain::halve(made.levels[level - 1].back()));
        }
        for (uint32_t tint : tints) {
            std::vector<platform::Picture>& copies = made.tinted.emplace_back();
            for (const platform::Picture& p : made.sized) copies.push_back(tintedCopy(p, tint));
        }
        const double ms =
            double(SDL_GetPerformanceCounter() - started) * 1000.0 / double(SDL_GetPerformanceFrequency());
        const double sx = double(sized[0].width) / mSources[0].width, sy = double(sized[0].height) / mSources[0].height;
        if (newLevels)
            common::logf("TextureAtlas: %zu pictures made at %.3f x %.3f of their size, in %zu tints more, their "
                         "largest level at %.3f, in %.0f ms",
                         made.sized.size(), sx, sy, tints.size(), want, ms);
        else
            common::logf("TextureAtlas: %zu pictures made at %.3f x %.3f of their size, in %zu tints more, in %.0f ms",
                         made.sized.size(), sx, sy, tints.size(), ms);
        return made;
    });
}

void TextureAtlas::finishMaking(const PartOf& partOf) {
    Made made = mMaking.get();
    mSizedKey = mMakingKey;
    mMakingKey = Key{0, 0};
    if (made.sized.empty()) return; // the pictures could not be read again: what was made before stays
    if (!made.levels.empty()) {
        // The new levels first: a part's texture is made anew over them (the cache keeps the
        // object, so what holds it stays valid), then the old sheets go.
        std::vector<std::unique_ptr<Texture>> sheets, views;
        for (const auto& level : made.levels)
            if (!addLevel(mRenderer, level, sheets, views)) break;
        if (!sheets.empty()) {
            for (size_t i = 0; i < mSources.size(); ++i) {
                Texture* part = partOf(mSources[i].path);
                if (!part) continue;
                const float gw = part->gameWidth(), gh = part->gameHeight();
                *part = std::move(*views[i]);
                part->setGameSize(gw, gh);
            }
            mSheets = std::move(sheets);
            mTopSize = {made.levels[0][0].width, made.levels[0][0].height};
        }
    }
    const auto packAll = [this](const std::vector<platform::Picture>& list) {
        std::vector<const platform::Picture*> pictures;
        for (const platform::Picture& p : list) pictures.push_back(&p);
        return pack(mRenderer, pictures);
    };
    mTints = mMakingTints;
    // Copies at a part's own size would only repeat it, unless tinted copies come with them.
    const bool repeat =
        mTints.empty() && made.sized[0].width == mTopSize.first && made.sized[0].height == mTopSize.second;
    Sheet sheet = repeat ? Sheet{} : packAll(made.sized);
    std::vector<Sheet> tintSheets;
    if (sheet.texture)
        for (const auto& copies : made.tinted) tintSheets.push_back(packAll(copies));
    for (size_t i = 0; i < mSources.size() && i < made.sized.size(); ++i) {
        Texture* part = partOf(mSources[i].path);
        if (!part) continue;
        std::unique_ptr<Texture> view = sheet.texture ? viewOf(sheet, i, made.sized[i]) : nullptr;
        // The copies are only ever drawn at their own size: for a software rasteriser, with
        // their opaque bands, so most of a tile is copied, not blended.
        const OpaqueBands bands = mTintCopies && view ? OpaqueBands::of(made.sized[i]) : OpaqueBands{};
        if (view) view->setOpaqueBands(bands);
        for (size_t k = 0; view && k < tintSheets.size() && k < mTints.size(); ++k)
            if (tintSheets[k].texture) {
                auto inTint = viewOf(tintSheets[k], i, made.tinted[k][i]);
                inTint->setOpaqueBands(bands); // a tint keeps the alpha
                view->setTinted(mTints[k], std::move(inTint));
            }
        part->setSized(std::move(view));
    }
    // The views of the old copies went above.
    mSizedSheet = std::move(sheet.texture);
    mTintSheets.clear();
    for (Sheet& t : tintSheets) mTintSheets.push_back(std::move(t.texture));
}

} // namespace engine::render
