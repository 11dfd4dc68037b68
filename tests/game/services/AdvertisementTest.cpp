/*
 * Checks the static Advertisement entry point and the NoAdImpl provider behind it, which shows no
 * ads and turns provider callbacks into log lines. Calls go through Advertisement::Impl().Ad(),
 * which can be used even before init, while the callback tests build a NoAdImpl directly.
 * Interstitial callbacks also send analytics events about the board that the PlayContext reports.
 * Advertisement and Analytics both keep static state, so the fixture resets the two around a test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/Log.h"
#include "game/services/Advertisement.h"
#include "game/services/Analytics.h"
#include "game/services/NoAdImpl.h"

using common::Log;
using services::Advertisement;
using services::NoAdImpl;

namespace {

// A fixed board for the provider to report: level "05", layout 2, hard mode, which the analytics
// lines print as "05 - 2 : hard".
class Root : public services::PlayContext {
public:
    std::string level = "05";
    std::string currentLevelName() const override { return level; }
    int32_t currentLayoutIndex() const override { return 2; }
    bool isHardMode() const override { return true; }
};

class AdvertisementTest : public ::testing::Test {
protected:
    void SetUp() override {
        Advertisement::resetForTesting();
        services::Analytics::resetForTesting();
        Log::startCapture();
    }
    void TearDown() override {
        Log::stopCapture();
        // init keeps the address of a Root that is local to the test, so the state is reset before
        // another test can see that pointer.
        Advertisement::resetForTesting();
        services::Analytics::resetForTesting();
    }
};

} // namespace

TEST_F(AdvertisementTest, FirstInitWinsAndLogsTheNoAdLines) {
    Root first, second;
    Advertisement::init(&first);
    // This call must change nothing: GameScript stays at the first root, and the start-up lines
    // appear once, not twice.
    Advertisement::init(&second);
    EXPECT_EQ(Advertisement::GameScript(), &first);
    EXPECT_EQ(Log::captured(),
              (std::vector<std::string>{"NoAdImpl: initializing...", "NoAdImpl: initialization complete"}));
    // Drops the start-up lines, so that the final check covers the three ad calls alone. After
    // init those calls are silent.
    Log::clearCapture();
    Advertisement::Impl().Ad().checkCache();
    Advertisement::Impl().Ad().showInterstitial();
    Advertisement::Impl().Ad().showRewarded();
    EXPECT_TRUE(Log::captured().empty());
}

TEST_F(AdvertisementTest, CallsBeforeInitDoNothingAndAreReportedOnce) {
    EXPECT_FALSE(Advertisement::isInitialized());
    // Impl() hands back something callable although init has not run, so callers need no check of
    // their own. Two ignored calls produce a single notice, not one per call.
    Advertisement::Impl().Ad().checkCache();
    Advertisement::Impl().Ad().showInterstitial();
    EXPECT_EQ(Log::captured(), std::vector<std::string>{"Advertisement not initialised: calls are ignored"});
    EXPECT_EQ(Advertisement::GameScript(), nullptr);
}

TEST_F(AdvertisementTest, ProviderCallbacksLogTheirMessages) {
    const Root root;
    NoAdImpl ad(&root);
    // Pairs a callback with the text it must log. Both values of the closed flag of the
    // non-skippable video are listed because it is printed, as True or False. The two rewards show
    // that an amount is written without padding: 2.5 stays 2.5 and 10 gets no decimals.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { ad.onInterstitialLoaded(true); }, "interstitial loaded"},
        {[&] { ad.onInterstitialFailedToLoad(); }, "interstitial failed"},
        {[&] { ad.onInterstitialClosed(); }, "interstitial closed"},
        {[&] { ad.onInterstitialExpired(); }, "interstitial expired"},
        {[&] { ad.onBannerLoaded(false); }, "banner loaded"},
        {[&] { ad.onBannerFailedToLoad(); }, "banner failed"},
        {[&] { ad.onBannerShown(); }, "banner opened"},
        {[&] { ad.onBannerClicked(); }, "banner clicked"},
        {[&] { ad.onBannerExpired(); }, "banner expired"},
        {[&] { ad.onMrecLoaded(true); }, "mrec loaded"},
        {[&] { ad.onMrecFailedToLoad(); }, "mrec failed"},
        {[&] { ad.onMrecShown(); }, "mrec opened"},
        {[&] { ad.onMrecClicked(); }, "mrec clicked"},
        {[&] { ad.onMrecExpired(); }, "mrec expired"},
        {[&] { ad.onNonSkippableVideoLoaded(true); }, "nonskippable video loaded"},
        {[&] { ad.onNonSkippableVideoFailedToLoad(); }, "nonskippable video failed to load"},
        {[&] { ad.onNonSkippableVideoShown(); }, "nonskippable video opened"},
        {[&] { ad.onNonSkippableVideoClosed(true); }, "nonskippable video closed, finished:True"},
        {[&] { ad.onNonSkippableVideoClosed(false); }, "nonskippable video closed, finished:False"},
        {[&] { ad.onNonSkippableVideoFinished(); }, "nonskippable video finished"},
        {[&] { ad.onNonSkippableVideoExpired(); }, "nonskippable video expired"},
        {[&] { ad.onRewardedVideoLoaded(false); }, "rewarded video loaded"},
        {[&] { ad.onRewardedVideoFailedToLoad(); }, "rewarded video failed"},
        {[&] { ad.onRewardedVideoShown(); }, "rewarded video shown"},
        {[&] { ad.onRewardedVideoClosed(true); }, "rewarded video closed"},
        {[&] { ad.onRewardedVideoFinished(2.5, "coins"); }, "rewarded video finished, reward: 2.5 coins"},
        {[&] { ad.onRewardedVideoFinished(10, "gems"); }, "rewarded video finished, reward: 10 gems"},
        {[&] { ad.onRewardedVideoExpired(); }, "rewarded video expired"},
    };
    for (const auto& [fire, message] : cases) {
        // The comparison below is with the whole log, so lines from the previous callback have to
        // go first. It also proves that a callback writes exactly one line.
        Log::clearCapture();
        fire();
        EXPECT_EQ(Log::captured(), std::vector<std::string>{"NoAdImpl: " + message});
    }
}

TEST_F(AdvertisementTest, ShownAndClickedInterstitialsReportTheRootsBoard) {
    // Without this the events would be ignored, and the log would hold a notice in place of the
    // analytics lines.
    services::Analytics::initAnalytics();
    const Root root;
    NoAdImpl ad(&root);
    ad.onInterstitialShown();
    ad.onInterstitialClicked();
    // The order matters: the provider's own line comes before the events it causes. Showing an
    // interstitial sends two events, interstitial_shown and ad_complete, and a click sends
    // ad_clicked.
    EXPECT_EQ(Log::captured(),
              (std::vector<std::string>{"NoAdImpl: interstitial opened", "Analytics interstitial_shown",
                                        "Analytics ad_complete: 05 - 2 : hard", "NoAdImpl: interstitial clicked",
                                        "Analytics ad_clicked: 05 - 2 : hard"}));
}
