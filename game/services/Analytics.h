#pragma once
// The analytics facade: every game event becomes a log line and is forwarded to each attached
// back end. Created once at start-up and never destroyed; an event before initAnalytics (a
// scene started on its own for testing) does nothing and is reported once.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/services/AnalyticsInterface.h"

namespace services {

class Analytics {
public:
    static constexpr bool LOGENABLED = true;

    // Creates the single instance with these back ends (when there is none yet) and calls
    // init on each; a later call does nothing.
    static void initAnalytics(std::vector<std::unique_ptr<AnalyticsInterface>> backends = {});
    static Analytics* Impl();

    static void levelStarted(const std::string& levelId, int32_t layoutId, bool hardMode);
    static void levelComplete(const std::string& levelId, int32_t layoutId, int32_t score, bool hardMode);
    static void levelRestarted(const std::string& levelId, int32_t layoutId, bool hardMode);
    static void hintUsed(const std::string& levelId, int32_t layoutId, bool hardMode);
    static void shuffleUsed(const std::string& levelId, int32_t layoutId, bool hardMode);
    static void skippedByShuffle(const std::string& levelId, int32_t layoutId, bool hardMode);
    static void introShown();
    static void mapShown();
    static void interstitialShown();
    static void adStarted(const std::string& levelId, int32_t layoutId, bool hardMode);
    static void adComplete(const std::string& levelId, int32_t layoutId, bool hardMode);
    static void adClicked(const std::string& levelId, int32_t layoutId, bool hardMode);
    static void easyEvent(const std::string& eventId, const std::string& paramKey, const std::string& paramValue);

    static std::string difficulty(bool hardMode) { return hardMode ? "hard" : "easy"; }
    static void log(const std::string& msg);

    // "deviceid" and "os" of the device, filled at creation.
    const std::map<std::string, std::string>& CustomData() const { return mCustomData; }

    // Tests start each case without an instance.
    static void resetForTesting();

private:
    explicit Analytics(std::vector<std::unique_ptr<AnalyticsInterface>> backends);
    // The instance to report to; null (reported once) before initAnalytics.
    static Analytics* active();
    static void levelEvent(const char* name, const std::string& levelId, int32_t layoutId, bool hardMode);
    static void customLevelEvent(const char* name, const std::string& levelId, int32_t layoutId, bool hardMode);
    static void plainEvent(const char* name);

    std::vector<std::unique_ptr<AnalyticsInterface>> mAnalytics;
    std::map<std::string, std::string> mCustomData;
};

} // namespace services
