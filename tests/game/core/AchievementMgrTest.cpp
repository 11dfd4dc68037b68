/*
 * Exercises the achievement table by raising states by name, asking for them, clearing them and
 * passing them through XML. A state is a number: 0 is not reached, 1 is reached just now and 2 is
 * reached earlier. The size of ten is checked again after unknown names, because neither a call
 * nor an XML element may add an entry.
 */
#include <gtest/gtest.h>

#include "common/Log.h"
#include "common/Xml.h"
#include "game/core/AchievementMgr.h"

using core::AchievementMgr;

TEST(AchievementMgr, ReachOnlyRaisesKnownStates) {
    AchievementMgr mgr;
    ASSERT_EQ(mgr.Reached().size(), 10u);
    mgr.reach(AchievementMgr::Winner, true);
    EXPECT_TRUE(mgr.isJustReached("winner"));
    EXPECT_TRUE(mgr.isReached("winner"));
    // Passing false moves the state from 1 to 2. The later call with true must leave it at 2, so
    // that an old achievement does not count as just reached again.
    mgr.reach("winner", false);
    EXPECT_EQ(mgr.state("winner"), 2);
    EXPECT_FALSE(mgr.isJustReached("winner"));
    mgr.reach("winner", true);
    EXPECT_EQ(mgr.state("winner"), 2);
    mgr.reach("champion", true);
    EXPECT_EQ(mgr.Reached().size(), 10u);
    EXPECT_FALSE(mgr.isReached("champion"));
    EXPECT_FALSE(mgr.isReached("diver"));
    mgr.clear();
    EXPECT_EQ(mgr.state("winner"), 0);
}

TEST(AchievementMgr, LoadReadsBooleansAndNumbers) {
    struct Case {
        const char* reached;
        int state;
    };
    const Case cases[] = {{"True", 1}, {"FALSE", 0}, {"2", 2},   {"1", 1}, {" 0 ", 0},
                          {"7", 0},    {"-1", 0},    {"yes", 0}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached);
        AchievementMgr mgr;
        // Detective starts at 2 and diver at 1. A 0 for detective after loading "7" or "yes"
        // therefore proves that unusable text resets the state instead of keeping the old one.
        mgr.reach("detective", false);
        mgr.reach("diver", true);
        pugi::xml_document doc;
        const std::string text = std::string("<achievements><achievement name=\"detective\" reached=\"") + c.reached +
                                 "\"/><achievement name=\"nobody\" reached=\"2\"/>" +
                                 "<achievement name=\"winner\"/><other name=\"winner\" reached=\"2\"/>" +
                                 "</achievements>";
        ASSERT_TRUE(common::xml::parse(doc, text, "test"));
        mgr.loadFromXml(doc.child("achievements"));
        EXPECT_EQ(mgr.state("detective"), c.state);
        EXPECT_EQ(mgr.state("diver"), 1); // not mentioned: unchanged
        EXPECT_EQ(mgr.state("winner"), 0);
        EXPECT_EQ(mgr.Reached().size(), 10u);
    }
}

TEST(AchievementMgr, SavedFormRoundTrips) {
    AchievementMgr mgr;
    mgr.reach("naturalist", true);
    mgr.reach("watchful", false);
    pugi::xml_document doc;
    pugi::xml_node parent = doc.append_child("achievements");
    mgr.saveToXml(parent);
    std::vector<std::string> names;
    // Names are compared in file order, so saving has to follow the order of Achievements and
    // include entries that were not reached.
    for (const pugi::xml_node e : parent.children("achievement")) names.push_back(e.attribute("name").value());
    EXPECT_EQ(names,
              std::vector<std::string>(AchievementMgr::Achievements.begin(), AchievementMgr::Achievements.end()));
    EXPECT_STREQ(parent.find_child_by_attribute("achievement", "name", "watchful").attribute("reached").value(), "2");

    pugi::xml_document back;
    ASSERT_TRUE(common::xml::parse(back, common::xml::toText(doc), "test"));
    AchievementMgr loaded;
    loaded.loadFromXml(back.child("achievements"));
    EXPECT_EQ(loaded.Reached(), mgr.Reached());
}
