/*
 * Turns game events into log lines and calls on the attached back ends. Each event asks active()
 * for the single instance and stops when there is none, so nothing is logged or forwarded before
 * initAnalytics except one warning. Events with a method of their own in the back-end interface
 * use it; the others go out through customEvent, with the level's data as text or with an empty
 * map.
 */
#include "game/services/Analytics.h"

#include "common/Log.h"
#include "common/PlatformInfo.h"

namespace services {
namespace {

struct State {
    std::unique_ptr<Analytics> instance;
    bool warned = false;
};

State& state() {
    static State s;
    return s;
}

// The level part of a log line: level "forest", layout 2 and hard mode give "forest - 2 : hard".
std::string levelText(const std::string& levelId, int32_t layoutId, bool hardMode) {
    return levelId + " - " + std::to_string(layoutId) + " : " + Analytics::difficulty(hardMode);
}

// The same three values as levelText, but as separate entries for customEvent, which takes only
// strings; hence the layout number becomes text.
std::map<std::string, std::string> levelData(const std::string& levelId, int32_t layoutId, bool hardMode) {
    return {{"level", levelId}, {"layout", std::to_string(layoutId)}, {"difficulty", Analytics::difficulty(hardMode)}};
}

} // namespace

// The device values are read once here, so the active platform must be ready before initAnalytics
// is called.
Analytics::Analytics(std::vector<std::unique_ptr<AnalyticsInterface>> backends) : mAnalytics(std::move(backends)) {
    const common::PlatformInfo& platform = common::PlatformInfo::active();
    mCustomData["deviceid"] = platform.deviceId();
    mCustomData["os"] = platform.operatingSystem();
}

void Analytics::initAnalytics(std::vector<std::unique_ptr<AnalyticsInterface>> backends) {
    State& s = state();
    if (s.instance) return;
    // Plain new, because the constructor is private and std::make_unique could not reach it.
    s.instance.reset(new Analytics(std::move(backends)));
    // The instance is already stored, so a back end's init can find it through Impl. The entries
    // are used without a check here and in each event, so none may be null.
    for (auto& b : s.instance->mAnalytics) b->init();
}

// Unlike active(), gives null before initAnalytics without reporting it or using up the one
// warning.
Analytics* Analytics::Impl() { return state().instance.get(); }

void Analytics::resetForTesting() {
    state().instance.reset();
    state().warned = false;
}

// The warned flag is shared by all events: whichever comes first without an instance writes the
// line, and later ones are dropped silently.
Analytics* Analytics::active() {
    State& s = state();
    if (!s.instance && !s.warned) {
        s.warned = true;
        common::Log::line("Analytics not initialised: events are ignored");
    }
    return s.instance.get();
}

void Analytics::log(const std::string& msg) {
    if (LOGENABLED) common::Log::line(msg);
}

// Only writes the log line; the caller forwards the event to the back ends itself.
void Analytics::levelEvent(const char* name, const std::string& levelId, int32_t layoutId, bool hardMode) {
    log(std::string("Analytics ") + name + ": " + levelText(levelId, layoutId, hardMode));
}

// Logs just the event's name, while the back ends also get level, layout and difficulty. The map
// is built once and passed to each of them.
void Analytics::customLevelEvent(const char* name, const std::string& levelId, int32_t layoutId, bool hardMode) {
    Analytics* a = active();
    if (!a) return;
    log(std::string("Analytics ") + name);
    const auto data = levelData(levelId, layoutId, hardMode);
    for (auto& b : a->mAnalytics) b->customEvent(name, data);
}

void Analytics::plainEvent(const char* name) {
    Analytics* a = active();
    if (!a) return;
    log(std::string("Analytics ") + name);
    for (auto& b : a->mAnalytics) b->customEvent(name, {});
}

void Analytics::levelStarted(const std::string& levelId, int32_t layoutId, bool hardMode) {
    Analytics* a = active();
    if (!a) return;
    levelEvent("level_started", levelId, layoutId, hardMode);
    for (auto& b : a->mAnalytics) b->levelStarted(levelId, layoutId, hardMode);
}

// The score reaches the back ends but is not part of the log line.
void Analytics::levelComplete(const std::string& levelId, int32_t layoutId, int32_t score, bool hardMode) {
    Analytics* a = active();
    if (!a) return;
    levelEvent("level_complete", levelId, layoutId, hardMode);
    for (auto& b : a->mAnalytics) b->levelComplete(levelId, layoutId, score, hardMode);
}

// The back-end interface has no call for a restart, so it is logged like a level start but sent as
// a custom event.
void Analytics::levelRestarted(const std::string& levelId, int32_t layoutId, bool hardMode) {
    Analytics* a = active();
    if (!a) return;
    levelEvent("level_restarted", levelId, layoutId, hardMode);
    const auto data = levelData(levelId, layoutId, hardMode);
    for (auto& b : a->mAnalytics) b->customEvent("level_restarted", data);
}

void Analytics::hintUsed(const std::string& levelId, int32_t layoutId, bool hardMode) {
    customLevelEvent("hint_used", levelId, layoutId, hardMode);
}

void Analytics::shuffleUsed(const std::string& levelId, int32_t layoutId, bool hardMode) {
    customLevelEvent("shuffle_used", levelId, layoutId, hardMode);
}

void Analytics::skippedByShuffle(const std::string& levelId, int32_t layoutId, bool hardMode) {
    customLevelEvent("skipped_by_shuffle", levelId, layoutId, hardMode);
}

void Analytics::introShown() { plainEvent("intro_shown"); }
void Analytics::mapShown() { plainEvent("map_shown"); }
void Analytics::interstitialShown() { plainEvent("interstitial_shown"); }

void Analytics::adStarted(const std::string& levelId, int32_t layoutId, bool hardMode) {
    Analytics* a = active();
    if (!a) return;
    levelEvent("ad_started", levelId, layoutId, hardMode);
    for (auto& b : a->mAnalytics) b->adStarted(levelId, layoutId, hardMode);
}

void Analytics::adComplete(const std::string& levelId, int32_t layoutId, bool hardMode) {
    Analytics* a = active();
    if (!a) return;
    levelEvent("ad_complete", levelId, layoutId, hardMode);
    for (auto& b : a->mAnalytics) b->adComplete(levelId, layoutId, hardMode);
}

void Analytics::adClicked(const std::string& levelId, int32_t layoutId, bool hardMode) {
    Analytics* a = active();
    if (!a) return;
    levelEvent("ad_clicked", levelId, layoutId, hardMode);
    for (auto& b : a->mAnalytics) b->adClicked(levelId, layoutId, hardMode);
}

void Analytics::easyEvent(const std::string& eventId, const std::string& paramKey, const std::string& paramValue) {
    Analytics* a = active();
    if (!a) return;
    log("Analytics easy event: " + eventId + " - " + paramKey + " : " + paramValue);
    for (auto& b : a->mAnalytics) b->easyEvent(eventId, paramKey, paramValue);
}

} // namespace services
