/*
 * An advertising implementation whose show and cache calls are empty, so callers can use
 * AdInterface without testing whether adverts exist. The callbacks below it go through log, and
 * some interstitial ones also report to Analytics.
 */
#pragma once
// Shows no adverts; only logs. The provider callbacks are what an advertising provider would
// call back; none is attached, so the game never calls them.
#include <string>

#include "game/services/AdInterface.h"
#include "game/services/PlayContext.h"

namespace services {

class NoAdImpl : public AdInterface {
public:
    // Switches off this class's log lines only; the Analytics calls do not depend on it.
    static constexpr bool LOGENABLED = true;
    static constexpr bool TESTING = false;

    explicit NoAdImpl(const PlayContext* gameScript);

    void init() override;
    // Also called by onInterstitialClosed, so code added here would run after each closed
    // interstitial.
    void checkCache() override {}
    void showInterstitial() override {}
    void showRewarded() override {}
    void log(const std::string& msg) const;

    // The precache flags of the loaded callbacks are ignored.
    void onInterstitialLoaded(bool isPrecache);
    void onInterstitialFailedToLoad();
    void onInterstitialShown();
    void onInterstitialClosed();
    void onInterstitialClicked();
    void onInterstitialExpired();
    void onBannerLoaded(bool precache);
    void onBannerFailedToLoad();
    void onBannerShown();
    void onBannerClicked();
    void onBannerExpired();
    void onMrecLoaded(bool precache);
    void onMrecFailedToLoad();
    void onMrecShown();
    void onMrecClicked();
    void onMrecExpired();
    void onNonSkippableVideoLoaded(bool isPrecache);
    void onNonSkippableVideoFailedToLoad();
    void onNonSkippableVideoShown();
    void onNonSkippableVideoClosed(bool isFinished);
    void onNonSkippableVideoFinished();
    void onNonSkippableVideoExpired();
    void onRewardedVideoLoaded(bool isPrecache);
    void onRewardedVideoFailedToLoad();
    void onRewardedVideoShown();
    // finished is ignored here, unlike in onNonSkippableVideoClosed, which logs it.
    void onRewardedVideoClosed(bool finished);
    void onRewardedVideoFinished(double amount, const std::string& name);
    void onRewardedVideoExpired();

private:
    // Not owned, and must outlive this object. Null is allowed and drops the level events.
    const PlayContext* mGameScript;
};

} // namespace services
