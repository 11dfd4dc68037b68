/*
 * Feeds small in-memory XML tables to the campaign, dialog and snapshot readers, then checks what
 * they keep and the log lines they write for entries they reject. The readers share one contract:
 * a bad entry is skipped with a message that counts it from 1, and the rest of the table still
 * loads. Tests that need a named resource or the log hold a Resources object, which sets up both
 * and undoes that at the end. Several tests plant a stale entry before loading, to show that a
 * load replaces old contents instead of adding to them.
 */
#include <gtest/gtest.h>

#include "common/Log.h"
#include "common/TextResources.h"
#include "common/Xml.h"
#include "game/model/DialogMgr.h"
#include "game/model/GamePlay.h"
#include "game/model/IspyData.h"

using model::DialogMgr;
using model::GamePlay;
using model::IspyData;
using model::Layout;

namespace {

// Installs a resource table for one test, and captures the log.
struct Resources {
    Resources() {
        common::TextResources::setActive(&texts);
        // Lines left over from an earlier test could satisfy a contains() check here, so the
        // capture starts empty.
        common::Log::clearCapture();
        common::Log::startCapture();
    }
    ~Resources() {
        common::Log::stopCapture();
        common::Log::clearCapture();
        // The active table is a pointer to the member texts. The destructor body runs before
        // members are destroyed, so the pointer is gone before the table is.
        common::TextResources::setActive(nullptr);
    }
    common::MemoryTextResources texts;
};

} // namespace

TEST(GamePlay, ReadsLevelsInCampaignOrderAndSkipsBadEntries) {
    Resources res;
    // Positions in the messages count level elements alone: the comment and the bonus element take
    // no number. The nameless level is therefore 3, "03" is 4, "04" is 5, the second "01" is 6 and
    // the empty name is 7.
    res.texts.set("gameplaymobile", R"(<gameplay>
        <level name="01" mahjongs="2"/>
        <!-- a comment -->
        <level name="02" mahjongs="3"/>
        <level mahjongs="1"/>
        <level name="03" mahjongs="many"/>
        <level name="04" mahjongs="0"/>
        <bonus name="x" mahjongs="1"/>
        <level name="01" mahjongs="4"/>
        <level name="" mahjongs="2"/>
      </gameplay>)");
    GamePlay game;
    ASSERT_TRUE(game.load());
    // The survivors are "01", "02" and the second "01" with 4 mahjongs. A repeated level name is
    // allowed in this table, unlike a repeated dialog name.
    ASSERT_EQ(game.Levels.size(), 3u);
    EXPECT_EQ(game.Levels[1].Name, "02");
    EXPECT_EQ(game.Levels[1].Mahjongs, 3);
    EXPECT_EQ(game.Levels[2].Mahjongs, 4);
    // With two entries named "01", the lookup returns the first, so the later one can be reached
    // by index but not by name.
    EXPECT_EQ(game.getLevelIndex("01"), 0);
    EXPECT_EQ(game.getLevelIndex("02"), 1);
    // Names are compared as text, not as numbers: "2" does not match "02". "03" was skipped while
    // loading, so it gives -1 as well.
    EXPECT_EQ(game.getLevelIndex("2"), -1);
    EXPECT_EQ(game.getLevelIndex("03"), -1);
    EXPECT_TRUE(common::Log::contains("gameplaymobile: level 3: missing \"name\", skipped"));
    EXPECT_TRUE(common::Log::contains("gameplaymobile: level 7: missing \"name\", skipped"))
        << "an empty name names no level resource";
    EXPECT_TRUE(common::Log::contains(
        "gameplaymobile: level 4 (\"03\"): \"mahjongs\" is not a positive number: \"many\", skipped"));
    EXPECT_TRUE(common::Log::contains(
        "gameplaymobile: level 5 (\"04\"): \"mahjongs\" is not a positive number: \"0\", skipped"));
}

TEST(GamePlay, AMissingOrBrokenCampaignLeavesNoLevels) {
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "gameplaymobile: campaign resource missing"},
        {"<gameplay><level name=\"01\" mahjongs=\"1\">", "gameplaymobile: not well-formed XML: *"},
        {"<campaign/>", "gameplaymobile: no root element \"gameplay\""}};
    for (const auto& [text, line] : cases) {
        Resources res;
        // A null text means the resource is not set at all, which has its own message, apart from
        // text that fails to parse.
        if (text) res.texts.set("gameplaymobile", text);
        GamePlay game;
        // A failed load must also drop the levels of an earlier one, or the game would go on with
        // an outdated campaign.
        game.Levels.push_back({"old", 1});
        EXPECT_FALSE(game.load());
        EXPECT_TRUE(game.Levels.empty());
        const std::string expected(line);
        // A trailing * asks for a prefix match, because the rest of that line is the XML parser's
        // own wording. The star is cut off before comparing.
        if (expected.back() == '*') {
            EXPECT_TRUE(common::Log::containsPrefix(expected.substr(0, expected.size() - 1))) << expected;
        } else {
            EXPECT_TRUE(common::Log::contains(expected)) << expected;
        }
    }
}

TEST(DialogMgr, ReadsDialogsWithTheirSpeechesInOrder) {
    Resources res;
    // "silent" has no speech, and "d2" has a note element between its attributes and its speech;
    // the first is left out and the second loads as if the note were absent.
    res.texts.set("dialog", R"(<dialogs>
        <dialog name="d1" character="granny" sound="">
          <speech str="d1_a"/><speech str="d1_b"/>
        </dialog>
        <dialog name="silent" character="granny" sound="hum"/>
        <dialog name="d2" character="fox" sound="bark"><note/><speech str="d2_a"/></dialog>
        <dialog name="d3" sound=""><speech str="x"/></dialog>
        <dialog name="d4" character="fox" sound=""><speech str="x"/><speech/></dialog>
        <dialog name="d1" character="other" sound=""><speech str="late"/></dialog>
      </dialogs>)");
    DialogMgr dialogs;
    dialogs.Dialogs["stale"] = {};
    ASSERT_TRUE(dialogs.load());
    // Two of the six survive. One speech without str rejects all of "d4", even though its first
    // speech is good, and the second "d1" loses to the first.
    ASSERT_EQ(dialogs.Dialogs.size(), 2u);
    const DialogMgr::Dialog& d1 = dialogs.Dialogs.at("d1");
    EXPECT_EQ(d1.Character, "granny");
    // An empty sound is a valid value and keeps the dialog, whereas a missing character drops it.
    EXPECT_EQ(d1.Sound, "");
    EXPECT_EQ(d1.Speeches, (std::vector<std::string>{"d1_a", "d1_b"}));
    EXPECT_EQ(dialogs.Dialogs.at("d2").Sound, "bark");
    EXPECT_EQ(dialogs.Dialogs.at("d2").Speeches, std::vector<std::string>{"d2_a"});
    EXPECT_TRUE(common::Log::contains("dialog: dialog 4 (\"d3\"): missing \"character\", skipped"));
    EXPECT_TRUE(common::Log::contains("dialog: dialog 5 (\"d4\"): speech 2 missing \"str\", skipped"));
    EXPECT_TRUE(common::Log::contains("dialog: dialog 6: the name \"d1\" is taken, skipped"));
}

TEST(DialogMgr, AMissingTableLeavesNoDialogs) {
    Resources res;
    DialogMgr dialogs;
    dialogs.Dialogs["stale"] = {};
    EXPECT_FALSE(dialogs.load());
    EXPECT_TRUE(dialogs.Dialogs.empty());
    EXPECT_TRUE(common::Log::contains("dialog: dialog resource missing"));
}

TEST(IspyData, ObjectNameMarks) {
    struct Case {
        const char* name;
        const char* base;
        bool second;
        bool identical;
    };
    // The marks are read from the end: a "-" means identical, and before it a "1" or "2" is cut
    // off, with "2" meaning second. "apple2-" loses "-", then "2", and leaves "apple" with both
    // flags set. Other digits belong to the name, as in "apple3".
    const Case cases[] = {{"apple2-", "apple", true, true}, {"apple1-", "apple", false, true},
                          {"apple2", "apple", true, false}, {"apple1", "apple", false, false},
                          {"apple-", "apple", false, true}, {"apple", "apple", false, false},
                          {"", "", false, false},           {"-", "", false, true},
                          {"2", "", true, false},           {"apple3", "apple3", false, false}};
    for (const Case& c : cases) {
        // The flags start opposite to the expected values, so the check fails if the parser leaves
        // either of them unwritten.
        bool second = !c.second;
        bool identical = !c.identical;
        EXPECT_EQ(IspyData::parseObjectName(c.name, second, identical), c.base) << c.name;
        EXPECT_EQ(second, c.second) << c.name;
        EXPECT_EQ(identical, c.identical) << c.name;
    }
}

TEST(IspyData, SnapshotRoundTripsThroughTheSavedText) {
    IspyData data;
    data.GameMode = Layout::IspyMode::PairsIdentical;
    // The values are hard to write as text: six fixed decimals would turn 1e-7 into 0, and the
    // comparison below is exact, with no tolerance.
    data.Objects = {{"apple1", {0.1f, -2.5f}, 359.99f},
                    {"apple2-", {1e-7f, 12345.678f}, 0.0f},
                    {"kettle", {-0.3333333f, 7.0f}, 90.5f}};
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("ispydata");
    data.saveToXml(node);
    // Going through text, not straight from the node, puts the number formatting and the parsing
    // both under test.
    const std::string text = common::xml::toText(doc);

    pugi::xml_document back;
    ASSERT_TRUE(common::xml::parse(back, text, "test"));
    IspyData read;
    read.Objects.push_back({"stale", {}, 0.0f});
    ASSERT_TRUE(read.loadFromXml(back.child("ispydata")));
    EXPECT_EQ(read.GameMode, data.GameMode);
    // Must be an ASSERT: the loop below indexes read.Objects by the size of the original list.
    ASSERT_EQ(read.Objects.size(), data.Objects.size());
    for (size_t i = 0; i < data.Objects.size(); ++i) {
        EXPECT_EQ(read.Objects[i].Name, data.Objects[i].Name);
        EXPECT_EQ(read.Objects[i].Position, data.Objects[i].Position);
        EXPECT_EQ(read.Objects[i].Rotation, data.Objects[i].Rotation);
    }
}

TEST(IspyData, ASnapshotWithoutUsableObjectsReadsAsNone) {
    Resources res; // for the log capture
    pugi::xml_document doc;
    ASSERT_TRUE(common::xml::parse(doc, R"(<a><ispydata mode="pairs_normal"/>
        <ispydata mode="single_silhouette"><obj name="pear1" px="x" py="0" rot="0"/><obj px="1" py="2" rot="3"/>
        <obj name="pear2" px="1.5" py="2e1" rot="3"/></ispydata></a>)",
                                   "test"));
    IspyData data;
    EXPECT_FALSE(data.loadFromXml(doc.child("a").child("ispydata")));
    // The mode is stored even though the load reports false, so a false result does not mean that
    // data is unchanged.
    EXPECT_EQ(data.GameMode, Layout::IspyMode::PairsNormal);
    // Picks the second ispydata node. One good object out of three is enough for the load to
    // succeed, and "2e1" shows that exponents are accepted, giving 20.
    ASSERT_TRUE(data.loadFromXml(doc.child("a").last_child()));
    ASSERT_EQ(data.Objects.size(), 1u);
    EXPECT_EQ(data.Objects[0].Position, (model::Float2{1.5f, 20.0f}));
    EXPECT_TRUE(common::Log::contains("ispydata: obj 1 (\"pear1\"): \"px\" missing or not a number, skipped"));
    EXPECT_TRUE(common::Log::contains("ispydata: obj 2: missing \"name\", skipped"));
}
