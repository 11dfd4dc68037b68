#pragma once
// Harness set-up for the interface tests: the fixture scenes of tests/fixtures/engine/ui on a
// 1920 x 1080 screen with frames of a sixtieth of a second.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/headless/Harness.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

inline engine::HarnessConfig uiConfig(int width = 1920, int height = 1080) {
    engine::HarnessConfig c;
    c.screenWidth = width;
    c.screenHeight = height;
    c.safeArea = {0, 0, float(width), float(height)};
    c.frameSeconds = 1.0f / 60.0f;
    c.roots = engine::ResourceRoots::contentOnly(TEST_FIXTURE_DIR "/engine/ui");
    return c;
}

inline ::testing::AssertionResult rectNear(engine::Rect actual, engine::Rect expected, float tolerance = 0.01f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.width - expected.width) <= tolerance && std::abs(actual.height - expected.height) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                         << actual.height << "), expected (" << expected.x << ", " << expected.y << ", "
                                         << expected.width << ", " << expected.height << ")";
}

// The screen point in the middle of an element.
inline engine::Vec2 centreOf(engine::Harness& h, const char* path) {
    const engine::Rect r = h.find(path)->getComponent<engine::RectTransform>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

} // namespace uitest
