// The four looks of every button must tell the player what the button will do: each differs
// from the normal look, hover is lighter, pressed darker, disabled greyer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BakedImage.h"
#include "PictureTable.h"

namespace {

TEST(ButtonLooks, HoverPressedAndDisabledReadAsSuch) {
    PictureTable table;
    std::vector<std::string> errors;
    ASSERT_TRUE(table.load(std::string(TEST_CONTENT_DIR) + "/art/README.md", errors));
    const std::string suffix = "_normal";
    int buttons = 0;
    for (const auto& [name, row] : table.pictures()) {
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        const std::string stem = name.substr(0, name.size() - suffix.size());
        SCOPED_TRACE(stem);
        auto load = [&](const std::string& look, BakedImage& img) {
            EXPECT_TRUE(table.pictures().count(stem + "_" + look)) << "no " << look << " look named";
            return img.load(std::string(TEST_BAKED_DIR) + "/" + stem + "_" + look + ".png");
        };
        BakedImage normal, hover, pressed, disabled;
        ASSERT_TRUE(load("normal", normal) && load("hover", hover) && load("pressed", pressed) &&
                    load("disabled", disabled));
        ++buttons;
        for (const BakedImage* other : {&hover, &pressed, &disabled}) {
            EXPECT_GT(normal.difference(*other), 4.0);
        }
        EXPECT_GT(hover.meanLuminance(), normal.meanLuminance() + 8);
        EXPECT_LT(pressed.meanLuminance(), normal.meanLuminance() - 8);
        EXPECT_LT(disabled.meanSaturation(), normal.meanSaturation() * 0.5);
    }
    EXPECT_GE(buttons, 10) << "the README names fewer buttons than the game has";
}

// The cool-down fill is revealed over the empty button from the left; where it lies, it must
// stand out from the empty face, or the player cannot see how far the wait has come.
TEST(ButtonLooks, CooldownFillStandsOutFromTheEmptyButton) {
    BakedImage back, fill;
    ASSERT_TRUE(back.load(std::string(TEST_BAKED_DIR) + "/gfx/ui/cooldown_back.png"));
    ASSERT_TRUE(fill.load(std::string(TEST_BAKED_DIR) + "/gfx/ui/cooldown_fill.png"));
    ASSERT_EQ(back.width(), fill.width());
    ASSERT_EQ(back.height(), fill.height());
    double sum = 0;
    int n = 0;
    for (int y = 0; y < fill.height(); ++y) {
        for (int x = 0; x < fill.width(); ++x) {
            const auto f = fill.at(x, y);
            const auto b = back.at(x, y);
            if (f.a < 250 || b.a < 250) continue;
            sum += (std::abs(f.r - b.r) + std::abs(f.g - b.g) + std::abs(f.b - b.b)) / 3;
            ++n;
        }
    }
    ASSERT_GT(n, fill.width() * fill.height() / 4) << "the fill covers too little of the button";
    EXPECT_GT(sum / n, 25.0);
}

} // namespace
