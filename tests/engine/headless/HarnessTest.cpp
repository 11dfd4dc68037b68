/*
 * Checks that a Harness runs an engine on the screen, device and language of its HarnessConfig,
 * and that it steps frames until a predicate holds or a span of game time is over. While it lives,
 * the active platform info and services answer with the configured values, and its end puts the
 * former state back. Screen changes made through setScreen are read both from the services and
 * from the engine's screen, which must agree.
 */
#include <gtest/gtest.h>

#include "common/PlatformInfo.h"
#include "engine/core/PlatformServices.h"
#include "tests/engine/Probe.h"

using namespace engine;
using namespace enginetest;

TEST(HarnessTest, TheConfiguredDeviceIsWhatEveryLayerSees) {
    struct Case {
        int width, height;
        float dpi;
        DeviceKind kind;
        bool small;
    };
    for (const Case& c :
         {Case{1920, 1080, 96, DeviceKind::Desktop, false}, Case{1080, 2340, 400, DeviceKind::Handheld, true}}) {
        HarnessConfig cfg = fixtureConfig();
        cfg.screenWidth = c.width;
        cfg.screenHeight = c.height;
        cfg.dpi = c.dpi;
        cfg.device = c.kind;
        cfg.deviceId = "dev-42";
        cfg.systemLanguage = "de";
        {
            // The enclosing scope ends the Harness before the checks that follow it, which look at
            // what its destructor leaves behind.
            Harness h(cfg);
            const common::PlatformInfo& info = common::PlatformInfo::active();
            EXPECT_EQ(int(info.deviceKind()), int(c.kind));
            EXPECT_EQ(info.isSmallScreen(), c.small) << c.width;
            EXPECT_EQ(info.deviceId(), "dev-42");
            EXPECT_EQ(info.systemLanguage(), "de");
            platform::PlatformServices* s = platform::PlatformServices::active();
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->screenWidth(), c.width);
            EXPECT_EQ(s->deviceKind(), c.kind);
            EXPECT_EQ(h.engine().screen().aspect(), float(c.width) / float(c.height));
        }
        EXPECT_EQ(common::PlatformInfo::active().deviceId(), "unknown-device") << "restored afterwards";
        EXPECT_EQ(platform::PlatformServices::active(), nullptr);
    }
}

TEST(HarnessTest, RunUntilStopsWhenThePredicateHoldsOrTimeIsUp) {
    // Frames of 0.1 s make the counts exact: 4 frames until the predicate holds, 5 for the half
    // second that runs out, and 10 for runFor(1), so the counter reads 4, 9 and 19.
    Harness h(fixtureConfig(0.1f));
    Probe& p = h.world().createObject("counter").addComponent<Probe>();
    p.onUpdate = [](Probe& self) { ++self.value; };
    EXPECT_TRUE(h.runUntil([&] { return p.value == 4; }, 10));
    EXPECT_EQ(p.value, 4);
    EXPECT_EQ(h.time().frameCount(), 4u);
    EXPECT_FALSE(h.runUntil([] { return false; }, 0.5f));
    EXPECT_EQ(h.time().frameCount(), 9u) << "half a second is five frames of 0.1 s";
    h.runFor(1.0f);
    EXPECT_EQ(h.time().frameCount(), 19u);
}

TEST(HarnessTest, ScreenChangesReachEveryReaderOfTheOneScreen) {
    using O = Orientation;
    struct Case {
        int width, height;
        Rect safeArea;
        O asked, seen;
        Rect seenSafeArea;
    };
    // An empty safe area stands for the whole screen, and an Unknown orientation is worked out
    // from the size: 2340 by 1080 is wider than high, so LandscapeLeft. The last row has the same
    // size but asks for LandscapeRight, which must win over the size.
    const Case cases[] = {
        {2340, 1080, {}, O::Unknown, O::LandscapeLeft, {0, 0, 2340, 1080}},
        {1080, 2340, {}, O::Unknown, O::Portrait, {0, 0, 1080, 2340}},
        {2340, 1080, {80, 0, 2180, 1040}, O::LandscapeRight, O::LandscapeRight, {80, 0, 2180, 1040}},
    };
    HarnessConfig cfg = fixtureConfig();
    cfg.orientation = O::PortraitUpsideDown;
    cfg.safeArea = {0, 50, 1920, 1000};
    Harness h(cfg);
    // Taken once and read after each setScreen, so the test also shows that a change reaches those
    // who already hold this pointer.
    const platform::PlatformServices* s = platform::PlatformServices::active();
    ASSERT_EQ(s, &h.engine().services());
    EXPECT_EQ(s->orientation(), O::PortraitUpsideDown) << "the configured orientation, not one from the size";
    EXPECT_EQ(s->safeArea(), (Rect{0, 50, 1920, 1000}));
    for (const Case& c : cases) {
        h.setScreen(c.width, c.height, c.safeArea, c.asked);
        EXPECT_EQ(s->screenWidth(), c.width);
        EXPECT_EQ(h.engine().screen().height, c.height);
        EXPECT_EQ(s->orientation(), c.seen) << c.width;
        EXPECT_EQ(h.engine().screen().safeArea, c.seenSafeArea) << c.width;
        EXPECT_FLOAT_EQ(s->dpi(), cfg.dpi) << "a resize keeps the dpi";
    }
}
