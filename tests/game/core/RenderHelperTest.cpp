/*
 * Runs a headless engine per screen size and dpi, and checks the diagonal in inches and the
 * small-screen verdict.
 */
#include "game/core/RenderHelper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/headless/Harness.h"

TEST(RenderHelperTest, ScreenDiagonalDecidesSmallScreens) {
    struct Case {
        int w, h;
        float dpi;
        float inches;
        bool small;
    };
    // sqrt(1080² + 1920²) is about 2203 px, so 326 dpi gives 6.757 inches and 264 dpi 8.344. A dpi
    // of 0 must give 0 inches, yet not count as small.
    const std::vector<Case> cases = {{1080, 1920, 326, 6.757f, true},
                                     {1080, 1920, 264, 8.344f, false},
                                     {1920, 1080, 96, 22.95f, false},
                                     {1920, 1080, 0, 0.0f, false}};
    for (const Case& c : cases) {
        engine::HarnessConfig cfg;
        cfg.screenWidth = c.w;
        cfg.screenHeight = c.h;
        cfg.dpi = c.dpi;
        engine::Harness h(cfg);
        EXPECT_NEAR(core::RenderHelper::getScreenDiagonal(), c.inches, 0.01f) << c.dpi;
        EXPECT_EQ(core::RenderHelper::isSmallScreen(), c.small) << c.dpi;
    }
}
