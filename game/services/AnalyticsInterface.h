/*
 * The contract between the analytics facade and a back end: init comes once, right after the
 * facade is created, and events follow through the dedicated calls or, where an event has none,
 * through customEvent.
 */
#pragma once
// An analytics back end that receives the game's events. The game attaches none.
#include <cstdint>
#include <map>
#include <string>

namespace services {

class AnalyticsInterface {
public:
    // The facade owns back ends through pointers to this base and destroys them through it.
    virtual ~AnalyticsInterface() = default;

    virtual void init() = 0;
    virtual void easyEvent(const std::string& eventId, const std::string& paramKey, const std::string& paramValue) = 0;
    // data is empty for events without a level, such as "intro_shown".
    virtual void customEvent(const std::string& eventId, const std::map<std::string, std::string>& data) = 0;
    virtual void adStarted(const std::string& levelId, int32_t layoutId, bool hardMode) = 0;
    virtual void adComplete(const std::string& levelId, int32_t layoutId, bool hardMode) = 0;
    virtual void adClicked(const std::string& levelId, int32_t layoutId, bool hardMode) = 0;
    virtual void levelStarted(const std::string& levelId, int32_t layoutId, bool hardMode) = 0;
    virtual void levelComplete(const std::string& levelId, int32_t layoutId, int32_t score, bool hardMode) = 0;
};

} // namespace services
