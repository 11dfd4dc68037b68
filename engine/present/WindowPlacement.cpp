/*
 * Reads and writes the window's placement in the key-value store and checks it against the
 * displays present now. A loaded placement goes through fittedSize() first and then
 * positionFits(), because the overlap depends on the final width and height.
 */
#include "engine/present/WindowPlacement.h"

#include <algorithm>

#include "engine/core/KeyValueStore.h"

namespace engine {
namespace {
constexpr const char* kX = "window.x";
constexpr const char* kY = "window.y";
constexpr const char* kWidth = "window.width";
constexpr const char* kHeight = "window.height";
constexpr const char* kMaximised = "window.maximised";
} // namespace

std::optional<WindowPlacement> WindowPlacement::load(const KeyValueStore& store) {
    // A missing or too small size rejects the whole placement; the position is not judged here,
    // since negative coordinates are normal on a display left of or above the main one.
    if (!store.hasKey(kWidth) || !store.hasKey(kHeight)) return std::nullopt;
    WindowPlacement p;
    p.width = store.getInt(kWidth);
    p.height = store.getInt(kHeight);
    if (p.width < MIN_WIDTH || p.height < MIN_HEIGHT) return std::nullopt;
    p.x = store.getInt(kX);
    p.y = store.getInt(kY);
    p.maximised = store.getInt(kMaximised) != 0;
    return p;
}

void WindowPlacement::save(KeyValueStore& store) const {
    store.setInt(kX, x);
    store.setInt(kY, y);
    store.setInt(kWidth, width);
    store.setInt(kHeight, height);
    store.setInt(kMaximised, maximised ? 1 : 0);
}

bool WindowPlacement::positionFits(const std::vector<Area>& displays) const {
    for (const Area& d : displays) {
        // The overlap with this display, negative when they are apart: x 1800 and width 800 on a
        // display 1920 wide leave 120, enough for MIN_VISIBLE.
        const int w = std::min(x + width, d.x + d.width) - std::max(x, d.x);
        const int h = std::min(y + height, d.y + d.height) - std::max(y, d.y);
        // The title bar's row must be reachable: the top edge lies on the display.
        if (w >= MIN_VISIBLE && h >= MIN_VISIBLE && y >= d.y && y < d.y + d.height) return true;
    }
    return false;
}

WindowPlacement WindowPlacement::fittedSize(const std::vector<Area>& displays) const {
    WindowPlacement p = *this;
    int maxW = 0, maxH = 0;
    for (const Area& d : displays) {
        maxW = std::max(maxW, d.width);
        maxH = std::max(maxH, d.height);
    }
    if (maxW > 0 && maxH > 0) {
        // The lower bound gives way on a small display, since std::clamp needs low <= high: a
        // greatest width of 600 gives 600..600. With no displays the size stays as it was.
        p.width = std::clamp(p.width, std::min(MIN_WIDTH, maxW), maxW);
        p.height = std::clamp(p.height, std::min(MIN_HEIGHT, maxH), maxH);
    }
    return p;
}

} // namespace engine
