// The window's size, position and maximised state between runs, through the key-value store.
#include "engine/present/WindowPlacement.h"

#include <gtest/gtest.h>

#include "../TempFolder.h"
#include "engine/core/KeyValueStore.h"

using engine::KeyValueStore;
using engine::WindowPlacement;

TEST(WindowPlacement, GoesThroughTheStoreFileAndBack) {
    enginetest::TempFolder folder("placement");
    const std::string file = (folder.path() / "prefs.xml").string();
    KeyValueStore empty(file);
    empty.load();
    EXPECT_FALSE(WindowPlacement::load(empty)); // a first start keeps the defaults

    const WindowPlacement kept{140, 90, 1400, 860, true};
    {
        KeyValueStore store(file);
        kept.save(store);
        ASSERT_TRUE(store.save());
    }
    KeyValueStore next(file);
    next.load();
    const auto read = WindowPlacement::load(next);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, kept);

    // A size too small to play in is a damaged value, not a choice.
    next.setInt("window.width", 20);
    EXPECT_FALSE(WindowPlacement::load(next));
}

TEST(WindowPlacement, APositionOffEveryDisplayIsDroppedAndTheSizeFitsTheLargest) {
    const std::vector<WindowPlacement::Area> two = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1000}};
    struct Case {
        WindowPlacement p;
        bool fits;
    };
    for (const Case& c : {
             Case{{100, 100, 1280, 720, false}, true},
             Case{{2000, 50, 1000, 700, false}, true},    // on the second display
             Case{{3300, 50, 1000, 700, false}, false},   // beyond the second display
             Case{{-1250, 100, 1280, 720, false}, false}, // less than a hand's width on screen
             Case{{100, -200, 1280, 720, false}, false},  // the title bar above the top
         })
        EXPECT_EQ(c.p.positionFits(two), c.fits) << c.p.x << "," << c.p.y;
    const WindowPlacement big{0, 0, 4000, 3000, false};
    EXPECT_EQ(big.fittedSize(two).width, 1920);
    EXPECT_EQ(big.fittedSize(two).height, 1050);
    const WindowPlacement normal{0, 0, 1280, 720, false};
    EXPECT_EQ(normal.fittedSize(two), normal);
}
