#include "engine/render/ShelfPacker.h"

#include <algorithm>

namespace engine::render {

namespace {

// New shelves are a little taller than the picture that opens them, so texts of nearby sizes
// share them; a free shelf is split only when the rest can still hold a small text.
constexpr int SHELF_STEP = 4;
constexpr int MIN_SPLIT = 8;

} // namespace

ShelfPacker::ShelfPacker(int width, int height, int gap)
    : mWidth(std::max(width, 0)), mHeight(std::max(height, 0)), mGap(std::max(gap, 0)) {}

ShelfPacker::Rect ShelfPacker::place(Shelf& shelf, int slotWidth, int width, int height) {
    const Rect r{shelf.used + mGap, shelf.y + mGap, width, height};
    shelf.used += slotWidth;
    ++shelf.live;
    ++mLive;
    return r;
}

std::optional<ShelfPacker::Rect> ShelfPacker::insert(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const int sw = width + 2 * mGap, sh = height + 2 * mGap;
    if (sw > mWidth || sh > mHeight) return std::nullopt;
    const int rounded = std::min((sh + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP, mHeight);
    const auto fits = [&](const Shelf& s) { return s.height >= sh && s.used + sw <= mWidth; };
    const auto smallest = [&](auto&& accept) {
        Shelf* best = nullptr;
        for (Shelf& s : mShelves)
            if (fits(s) && accept(s) && (!best || s.height < best->height)) best = &s;
        return best;
    };
    const auto isFree = [](const Shelf& s) { return s.used == 0; };

    // A shelf in use whose height suits the picture: the common case, texts of one size.
    if (Shelf* s = smallest([&](const Shelf& s) { return !isFree(s) && sh * 4 >= s.height * 3; }))
        return place(*s, sw, width, height);
    // A freed shelf inside the sheet, cut down to the picture when the rest is still useful.
    if (Shelf* s = smallest(isFree)) {
        const size_t i = size_t(s - mShelves.data());
        if (s->height - rounded >= MIN_SPLIT) {
            const Shelf rest{s->y + rounded, s->height - rounded, 0, 0};
            s->height = rounded;
            mShelves.insert(mShelves.begin() + std::ptrdiff_t(i) + 1, rest);
        }
        return place(mShelves[i], sw, width, height);
    }
    // A new shelf below the others.
    const int top = mShelves.empty() ? 0 : mShelves.back().y + mShelves.back().height;
    if (top + sh <= mHeight) {
        mShelves.push_back(Shelf{top, std::min(rounded, mHeight - top), 0, 0});
        return place(mShelves.back(), sw, width, height);
    }
    // The sheet is nearly full: any shelf with room, however much taller than the picture.
    if (Shelf* s = smallest([](const Shelf&) { return true; })) return place(*s, sw, width, height);
    return std::nullopt;
}

void ShelfPacker::remove(const Rect& picture) {
    const auto it = std::find_if(mShelves.begin(), mShelves.end(), [&](const Shelf& s) {
        return s.live > 0 && s.y == picture.y - mGap && picture.x - mGap < s.used;
    });
    if (it == mShelves.end()) return;
    --mLive;
    if (--it->live > 0) return;
    it->used = 0;
    joinFreeShelves();
}

void ShelfPacker::joinFreeShelves() {
    std::vector<Shelf> joined;
    for (const Shelf& s : mShelves) {
        if (s.used == 0 && !joined.empty() && joined.back().used == 0)
            joined.back().height += s.height;
        else
            joined.push_back(s);
    }
    // Free space at the bottom is simply the sheet's unused rest.
    if (!joined.empty() && joined.back().used == 0) joined.pop_back();
    mShelves = std::move(joined);
}

ShelfPacker::Rect ShelfPacker::slotOf(const Rect& picture) const {
    return Rect{picture.x - mGap, picture.y - mGap, picture.width + 2 * mGap, picture.height + 2 * mGap};
}

} // namespace engine::render
