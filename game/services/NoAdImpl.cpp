/*
 * Stands where an advertising provider would be, writing a log line for each callback. Three
 * interstitial callbacks do more: shown and clicked are passed to Analytics with the current
 * level, and closed asks for a cache check. The level is read from the play context at the moment
 * of the callback, and without a context those level events are left out.
 */
#include "game/services/NoAdImpl.h"

#include <charconv>

#include "common/Log.h"
#include "game/services/Analytics.h"

namespace services {
namespace {

// Gives the shortest text that reads back as the same number, whatever the locale: 2.5 becomes
// "2.5" and 10.0 becomes "10". to_chars writes no terminating zero, so the string is built from
// the range up to p.
std::string formatAmount(double amount) {
    char buf[64];
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, amount);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

} // namespace

NoAdImpl::NoAdImpl(const PlayContext* gameScript) : mGameScript(gameScript) {}

// There is nothing to set up, so both lines are written at once.
void NoAdImpl::init() {
    log("initializing...");
    log("initialization complete");
}

void NoAdImpl::log(const std::string& msg) const {
    if (LOGENABLED) common::Log::line("NoAdImpl: " + msg);
}

void NoAdImpl::onInterstitialLoaded(bool) { log("interstitial loaded"); }
void NoAdImpl::onInterstitialFailedToLoad() { log("interstitial failed"); }

// The advert counts as complete when it opens, not when it closes. The plain shown event is sent
// even without a play context; the level event needs one.
void NoAdImpl::onInterstitialShown() {
    log("interstitial opened");
    Analytics::interstitialShown();
    if (mGameScript)
        Analytics::adComplete(mGameScript->currentLevelName(), mGameScript->currentLayoutIndex(),
                              mGameScript->isHardMode());
}

// The point at which the next advert would be fetched; checkCache is empty in this class, so only
// the log line results.
void NoAdImpl::onInterstitialClosed() {
    log("interstitial closed");
    checkCache();
}

void NoAdImpl::onInterstitialClicked() {
    log("interstitial clicked");
    if (mGameScript)
        Analytics::adClicked(mGameScript->currentLevelName(), mGameScript->currentLayoutIndex(),
                             mGameScript->isHardMode());
}

void NoAdImpl::onInterstitialExpired() { log("interstitial expired"); }
void NoAdImpl::onBannerLoaded(bool) { log("banner loaded"); }
void NoAdImpl::onBannerFailedToLoad() { log("banner failed"); }
void NoAdImpl::onBannerShown() { log("banner opened"); }
void NoAdImpl::onBannerClicked() { log("banner clicked"); }
void NoAdImpl::onBannerExpired() { log("banner expired"); }
void NoAdImpl::onMrecLoaded(bool) { log("mrec loaded"); }
void NoAdImpl::onMrecFailedToLoad() { log("mrec failed"); }
void NoAdImpl::onMrecShown() { log("mrec opened"); }
void NoAdImpl::onMrecClicked() { log("mrec clicked"); }
void NoAdImpl::onMrecExpired() { log("mrec expired"); }
void NoAdImpl::onNonSkippableVideoLoaded(bool) { log("nonskippable video loaded"); }
void NoAdImpl::onNonSkippableVideoFailedToLoad() { log("nonskippable video failed to load"); }
void NoAdImpl::onNonSkippableVideoShown() { log("nonskippable video opened"); }

// The log line ends in "finished:True" or "finished:False", with no space after the colon.
void NoAdImpl::onNonSkippableVideoClosed(bool isFinished) {
    log(std::string("nonskippable video closed, finished:") + (isFinished ? "True" : "False"));
}

void NoAdImpl::onNonSkippableVideoFinished() { log("nonskippable video finished"); }
void NoAdImpl::onNonSkippableVideoExpired() { log("nonskippable video expired"); }
void NoAdImpl::onRewardedVideoLoaded(bool) { log("rewarded video loaded"); }
void NoAdImpl::onRewardedVideoFailedToLoad() { log("rewarded video failed"); }
void NoAdImpl::onRewardedVideoShown() { log("rewarded video shown"); }
void NoAdImpl::onRewardedVideoClosed(bool) { log("rewarded video closed"); }

// An amount of 10 and the name "coins" end the line with "reward: 10 coins".
void NoAdImpl::onRewardedVideoFinished(double amount, const std::string& name) {
    log("rewarded video finished, reward: " + formatAmount(amount) + " " + name);
}

void NoAdImpl::onRewardedVideoExpired() { log("rewarded video expired"); }

} // namespace services
