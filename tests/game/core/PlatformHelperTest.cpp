/*
 * Checks that PlatformHelper passes on what the running engine reports, and that isMobile()
 * follows the build settings of the live GameScript.
 */
#include <gtest/gtest.h>

#include "engine/headless/Harness.h"
#include "game/app/GameComponents.h"
#include "game/core/GameScript.h"
#include "game/core/PlatformHelper.h"
#include "game/services/Analytics.h"

using core::PlatformHelper;
using Kind = common::PlatformInfo::DeviceKind;

TEST(PlatformHelperTest, DeviceKindAndIdComeFromThePlatform) {
    const std::vector<std::pair<engine::DeviceKind, Kind>> cases = {{engine::DeviceKind::Handheld, Kind::Handheld},
                                                                    {engine::DeviceKind::Console, Kind::Console},
                                                                    {engine::DeviceKind::Desktop, Kind::Desktop}};
    for (const auto& [engineKind, kind] : cases) {
        engine::HarnessConfig c;
        c.device = engineKind;
        // The id differs per round, so one left over from an earlier harness would be noticed.
        c.deviceId = "id-" + std::to_string(static_cast<int>(kind));
        // Lives for one round only, so after the loop there is no engine and the kind is Unknown.
        engine::Harness h(c);
        EXPECT_EQ(PlatformHelper::DeviceType(), kind);
        EXPECT_EQ(PlatformHelper::getDeviceId(), c.deviceId);
    }
    EXPECT_EQ(PlatformHelper::DeviceType(), Kind::Unknown); // no engine
}

TEST(PlatformHelperTest, TheMobileFlagIsTheBuildSettingsOne) {
    services::Analytics::resetForTesting();
    EXPECT_TRUE(PlatformHelper::isMobile()); // the phone build by default
    {
        engine::HarnessConfig c;
        c.registerComponents = game::registerComponents;
        engine::Harness h(c);
        auto& game = h.world().createObject("game").addComponent<core::GameScript>();
        h.runFrames(1);
        EXPECT_TRUE(PlatformHelper::isMobile());
        // Changed on the running component: the next call must see it, so the flag cannot be
        // remembered from an earlier call.
        game.BuildSettings.MobileBuild = false;
        EXPECT_FALSE(PlatformHelper::isMobile());
    }
    services::Analytics::resetForTesting();
}
