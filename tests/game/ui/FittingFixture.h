#pragma once
// A headless run for the screen-fitting tests: the fixture scenes of tests/fixtures/game/ui
// over the game's content, a configurable screen, and the class-wide fitting state, the fake
// frame switch and the analytics facade reset around each test.
#include <gtest/gtest.h>

#include <memory>

#include "engine/headless/Harness.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameComponents.h"
#include "game/core/GameScript.h"
#include "game/core/PlatformHelper.h"
#include "game/services/Analytics.h"
#include "game/ui/SafeAreaScript.h"

namespace fittingtest {

struct Screen {
    int width = 0, height = 0;
    engine::Rect safeArea{}; // empty: the whole screen
    engine::Orientation orientation = engine::Orientation::Unknown;
};

class FittingTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Harness> h;

    void SetUp() override { reset(); }
    void TearDown() override {
        h.reset();
        reset();
    }
    static void reset() {
        ui::SafeAreaScript::resetForTesting();
        core::PlatformHelper::FakeIPhoneXFrame = false;
        services::Analytics::resetForTesting();
    }

    // mobile false: a root whose build settings say it is not the phone build.
    void start(Screen s, bool mobile = true) {
        engine::HarnessConfig c;
        c.roots.overrideDir = TEST_FIXTURE_DIR "/game/ui";
        c.registerComponents = game::registerComponents;
        h = std::make_unique<engine::Harness>(c);
        h->setScreen(s.width, s.height, s.safeArea, s.orientation);
        if (!mobile) {
            auto& game = h->world().createObject("game").addComponent<core::GameScript>();
            h->runFrames(1); // the root's start-up reads the build settings first
            game.BuildSettings.MobileBuild = false;
        }
        ASSERT_EQ(core::PlatformHelper::isMobile(), mobile);
    }

    engine::RectTransform* rt(const char* path) { return h->find(path)->getComponent<engine::RectTransform>(); }
};

inline ::testing::AssertionResult near(engine::Vec2 a, engine::Vec2 b, float tolerance = 1e-4f) {
    if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << a.x << ", " << a.y << "), expected (" << b.x << ", " << b.y
                                         << ")";
}

inline ::testing::AssertionResult near(engine::Rect a, engine::Rect b, float tolerance = 0.01f) {
    if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
        std::abs(a.width - b.width) <= tolerance && std::abs(a.height - b.height) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << a.x << ", " << a.y << ", " << a.width << ", " << a.height
                                         << "), expected (" << b.x << ", " << b.y << ", " << b.width << ", " << b.height
                                         << ")";
}

} // namespace fittingtest
