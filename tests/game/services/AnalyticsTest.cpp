/*
 * Fires the analytics events from one shared table and checks both of their outputs: a log line,
 * and a call on the back ends given to initAnalytics. The table is run with a recording back end,
 * with none, and before initialisation, when events are dropped with a single notice. Analytics is
 * a static singleton in which the first init wins, so the fixture resets it around a test to let
 * the next one initialise it anew.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/Log.h"
#include "common/PlatformInfo.h"
#include "game/services/Analytics.h"

using common::Log;
using services::Analytics;

namespace {

// Records every call as one line of text.
class RecordingBackend : public services::AnalyticsInterface {
public:
    // Writes into a vector owned by the test, which can then still read the calls after the back
    // end itself has been moved into Analytics.
    explicit RecordingBackend(std::vector<std::string>& calls) : mCalls(calls) {}
    void init() override { mCalls.push_back("init"); }
    void easyEvent(const std::string& id, const std::string& key, const std::string& value) override {
        mCalls.push_back("easyEvent " + id + " " + key + " " + value);
    }
    void customEvent(const std::string& id, const std::map<std::string, std::string>& data) override {
        std::string line = "customEvent " + id;
        // A std::map iterates in key order, so the text comes out as difficulty, layout, level,
        // whatever order the event filled them in.
        for (const auto& [k, v] : data) line += " " + k + "=" + v;
        mCalls.push_back(line);
    }
    void adStarted(const std::string& l, int32_t i, bool h) override { level("adStarted", l, i, h); }
    void adComplete(const std::string& l, int32_t i, bool h) override { level("adComplete", l, i, h); }
    void adClicked(const std::string& l, int32_t i, bool h) override { level("adClicked", l, i, h); }
    void levelStarted(const std::string& l, int32_t i, bool h) override { level("levelStarted", l, i, h); }
    void levelComplete(const std::string& l, int32_t i, int32_t score, bool h) override {
        level("levelComplete", l, i, h);
        // Extends the line that level() has just pushed, so it has to come after that call.
        mCalls.back() += " score=" + std::to_string(score);
    }

private:
    void level(const char* op, const std::string& l, int32_t i, bool h) {
        mCalls.push_back(std::string(op) + " " + l + " " + std::to_string(i) + " " + (h ? "hard" : "easy"));
    }
    std::vector<std::string>& mCalls;
};

// One row of the table: the call to make, the exact log line and the exact text that
// RecordingBackend notes for it.
struct Event {
    std::function<void()> fire;
    std::string logLine;
    std::string call;
};

const std::vector<Event>& events() {
    // The two outputs differ in detail. The third argument of levelComplete is the score, which
    // reaches the back end but not the log line. The hint and shuffle lines name no board,
    // although the back end receives it. Restart, hint, shuffle and screen events have no method
    // of their own in the interface and arrive as customEvent.
    static const std::vector<Event> table = {
        {[] { Analytics::levelStarted("05", 2, true); }, "Analytics level_started: 05 - 2 : hard",
         "levelStarted 05 2 hard"},
        {[] { Analytics::levelComplete("05", 3, 2, false); }, "Analytics level_complete: 05 - 3 : easy",
         "levelComplete 05 3 easy score=2"},
        {[] { Analytics::levelRestarted("01", 0, false); }, "Analytics level_restarted: 01 - 0 : easy",
         "customEvent level_restarted difficulty=easy layout=0 level=01"},
        {[] { Analytics::hintUsed("05", 2, true); }, "Analytics hint_used",
         "customEvent hint_used difficulty=hard layout=2 level=05"},
        {[] { Analytics::shuffleUsed("07", 1, false); }, "Analytics shuffle_used",
         "customEvent shuffle_used difficulty=easy layout=1 level=07"},
        {[] { Analytics::skippedByShuffle("07", 4, true); }, "Analytics skipped_by_shuffle",
         "customEvent skipped_by_shuffle difficulty=hard layout=4 level=07"},
        {[] { Analytics::introShown(); }, "Analytics intro_shown", "customEvent intro_shown"},
        {[] { Analytics::mapShown(); }, "Analytics map_shown", "customEvent map_shown"},
        {[] { Analytics::interstitialShown(); }, "Analytics interstitial_shown", "customEvent interstitial_shown"},
        {[] { Analytics::adStarted("02", 1, false); }, "Analytics ad_started: 02 - 1 : easy", "adStarted 02 1 easy"},
        {[] { Analytics::adComplete("02", 1, true); }, "Analytics ad_complete: 02 - 1 : hard", "adComplete 02 1 hard"},
        {[] { Analytics::adClicked("02", 0, false); }, "Analytics ad_clicked: 02 - 0 : easy", "adClicked 02 0 easy"},
        {[] { Analytics::easyEvent("tap", "button", "play"); }, "Analytics easy event: tap - button : play",
         "easyEvent tap button play"},
    };
    return table;
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Needed before as well as after: initAnalytics would keep an existing instance and ignore
        // the back ends of this test.
        Analytics::resetForTesting();
        Log::startCapture();
    }
    void TearDown() override {
        Log::stopCapture();
        Analytics::resetForTesting();
    }
};

} // namespace

TEST_F(AnalyticsTest, EachEventLogsItsLineAndReachesTheBackEnds) {
    std::vector<std::string> calls;
    std::vector<std::unique_ptr<services::AnalyticsInterface>> backends;
    backends.push_back(std::make_unique<RecordingBackend>(calls));
    Analytics::initAnalytics(std::move(backends));
    // The back end is set up during initAnalytics itself, before the first event can reach it.
    EXPECT_EQ(calls, std::vector<std::string>{"init"});
    for (const Event& e : events()) {
        SCOPED_TRACE(e.logLine);
        Log::clearCapture();
        // Both records are emptied between rows, since the checks compare them whole. That also
        // catches an event that is logged or sent twice.
        calls.clear();
        e.fire();
        EXPECT_EQ(Log::captured(), std::vector<std::string>{e.logLine});
        EXPECT_EQ(calls, std::vector<std::string>{e.call});
    }
}

TEST_F(AnalyticsTest, WithoutBackEndsEachEventWritesOnlyItsLine) {
    // With no back ends passed in, Analytics still counts as initialised, so events are logged and
    // not reported as ignored.
    Analytics::initAnalytics();
    for (const Event& e : events()) {
        Log::clearCapture();
        e.fire();
        EXPECT_EQ(Log::captured(), std::vector<std::string>{e.logLine});
    }
}

TEST_F(AnalyticsTest, EventsBeforeInitAreIgnoredAndReportedOnce) {
    for (const Event& e : events()) e.fire();
    // Thirteen events were fired and one notice is logged. None of them is kept for later: after
    // the init below, the back end sees the map event alone.
    EXPECT_EQ(Log::captured(), std::vector<std::string>{"Analytics not initialised: events are ignored"});

    // A second init keeps the first instance and its back ends.
    std::vector<std::string> first, second;
    std::vector<std::unique_ptr<services::AnalyticsInterface>> a, b;
    a.push_back(std::make_unique<RecordingBackend>(first));
    b.push_back(std::make_unique<RecordingBackend>(second));
    Analytics::initAnalytics(std::move(a));
    Analytics::initAnalytics(std::move(b));
    Analytics::mapShown();
    EXPECT_EQ(first, (std::vector<std::string>{"init", "customEvent map_shown"}));
    // The refused back end does not even get its init call.
    EXPECT_TRUE(second.empty());
}

TEST_F(AnalyticsTest, CustomDataNamesTheDevice) {
    class Phone : public common::PlatformInfo {
    public:
        std::string deviceId() const override { return "abc-123"; }
        std::string operatingSystem() const override { return "Android"; }
    } phone;
    // The object is local to this test, so the static pointer to it is cleared again before the
    // test ends.
    common::PlatformInfo::setActive(&phone);
    Analytics::initAnalytics();
    common::PlatformInfo::setActive(nullptr);
    const std::map<std::string, std::string> expected = {{"deviceid", "abc-123"}, {"os", "Android"}};
    // No platform is active by now, so the expected values can come only from what was read and
    // kept during initAnalytics.
    EXPECT_EQ(Analytics::Impl()->CustomData(), expected);
}
