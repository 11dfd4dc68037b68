#pragma once
// Where the window was and how large, kept in the key-value store between runs: the size and
// position it has when neither maximised nor full screen, and whether it was maximised. Full
// screen is the game's own setting and not kept here.
#include <optional>
#include <vector>

namespace engine {

class KeyValueStore;

struct WindowPlacement {
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    static constexpr int MIN_WIDTH = 640; // smaller is taken for a damaged value
    static constexpr int MIN_HEIGHT = 360;
    // Of the window, this much must lie on a display for its position to be used again.
    static constexpr int MIN_VISIBLE = 64;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximised = false;

    // Nothing when the store holds no size.
    static std::optional<WindowPlacement> load(const KeyValueStore& store);
    void save(KeyValueStore& store) const;

    // Whether the kept position still lies on one of the displays (their usable areas, in
    // screen points), and the size made to fit on the largest of them.
    bool positionFits(const std::vector<Area>& displays) const;
    WindowPlacement fittedSize(const std::vector<Area>& displays) const;

    bool operator==(const WindowPlacement&) const = default;
};

} // namespace engine
