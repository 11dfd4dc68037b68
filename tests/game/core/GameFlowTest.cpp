/*
 * Drives GameFlow against a three-level campaign held in memory and a data folder supplied by
 * StorageFixture. SetUp makes the level texts the active TextResources. Most tests then take a
 * flow from withProfile() and call onProfileSelected(), which restores the profile's saved game or
 * starts a new one, before checking the state, the files and the log. A second GameFlow built in
 * the same test stands for the next program start, since it shares nothing with the first but the
 * disk. The log capture outlives a single flow, so it is cleared where only later lines count.
 */
#include <algorithm>

#include "StorageFixture.h"
#include "common/TextResources.h"
#include "game/core/GameFlow.h"
#include "game/services/Analytics.h"

using common::Log;
using core::GameFlow;
using State = core::GameFlow::GameState;

namespace {

// One layout of a generated level. The strings are pasted into XML attributes without escaping, so
// they must not hold quotes, ampersands or angle brackets.
struct LayoutSpec {
    std::string before;
    std::string after;
    std::string ispy;
    int tiles = 4;
};

// A level document with a row of tiles on layer 0 per layout.
std::string levelXml(const std::vector<LayoutSpec>& layouts, int current = 0) {
    // The text opens with an XML declaration, which may stand only at the start of a document.
    // Whoever nests this level in another element has to cut that part off first.
    std::string s = "<?xml version=\"1.0\"?>\n<level currentlayout=\"" + std::to_string(current) +
                    "\" background=\"b\" cutscene=\"\">";
    for (const LayoutSpec& l : layouts) {
        s += "<layout dialog_before=\"" + l.before + "\" dialog_after=\"" + l.after + "\" ispy=\"" + l.ispy + "\">";
        // Four tiles land at x 0, 6, 12 and 18. With tiles = 0 the layout is still written, just
        // without tile elements.
        for (int i = 0; i < l.tiles; ++i) s += "<tile layer=\"0\" x=\"" + std::to_string(i * 6) + "\" y=\"0\"/>";
        s += "</layout>";
    }
    return s + "</level>";
}

// count tiles on one spot, each a layer above the last.
std::string stackedTiles(int count) {
    std::string s;
    // The index is the layer, so stackedTiles(17) fills layers 0 to 16.
    for (int i = 0; i < count; ++i) s += "<tile layer=\"" + std::to_string(i) + "\" x=\"0\" y=\"0\"/>";
    return s;
}

// Opens on a dialog and closes its second layout with one. The tile counts 4 and 6 differ so that
// a test can tell by size which layout was restored.
const std::vector<LayoutSpec> kLevelA = {{"hello", "", "", 4}, {"", "bye", "", 6}};
// Without a dialog before it, the board is the first step of this level.
const std::vector<LayoutSpec> kLevelB = {{"", "", "", 4}};
// Two tiles are the fewest with which a board is still played, so both layouts count as steps.
const std::vector<LayoutSpec> kLevelC = {{"", "", "", 2}, {"", "", "", 2}};

// Holds the campaign texts for the length of one test and resets the analytics state around it.
// Tests that loop over cases must empty dataDir themselves, because SetUp runs once per test and
// not once per round.
class GameFlowTest : public StorageFixture {
protected:
    // SetUp passes on its address rather than a copy, so it must stay alive for as long as the
    // flows of a test read levels.
    common::MemoryTextResources resources;

    void SetUp() override {
        StorageFixture::SetUp();
        // The order here gives the indices used with selectLevel(): a is 0, b is 1, c is 2. Each
        // mahjongs number equals the number of layouts in the matching level text, so change them
        // together.
        resources.set("gameplaymobile", "<gameplay><level name=\"a\" mahjongs=\"2\"/><level name=\"b\" mahjongs=\"1\"/>"
                                        "<level name=\"c\" mahjongs=\"2\"/></gameplay>");
        resources.set("levelmobile/a", levelXml(kLevelA));
        resources.set("levelmobile/b", levelXml(kLevelB));
        resources.set("levelmobile/c", levelXml(kLevelC));
        common::TextResources::setActive(&resources);
        // Reset both before and after a test, because startUp() leaves an analytics implementation
        // installed that the next test would otherwise find.
        services::Analytics::resetForTesting();
    }
    void TearDown() override {
        services::Analytics::resetForTesting();
        // The base goes down last, the reverse of SetUp.
        StorageFixture::TearDown();
    }

    // A flow with the campaign loaded and one profile "Anna" selected and stored.
    std::unique_ptr<GameFlow> withProfile(const std::string& name = "Anna") {
        auto g = std::make_unique<GameFlow>();
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile
        // in a function that returns a pointer.
        EXPECT_TRUE(g->GamePlay.load());
        EXPECT_NE(g->ProfileMgr.createProfile(name), nullptr);
        EXPECT_TRUE(g->ProfileMgr.save());
        return g;
    }
    // Lists the copies made of damaged files. They are told by the ".corrupt-" in their names, so
    // an intact data folder gives an empty list.
    std::vector<std::string> keptAside() const {
        std::vector<std::string> out;
        for (const std::string& f : dataFiles())
            if (f.find(".corrupt-") != std::string::npos) out.push_back(f);
        return out;
    }
};

} // namespace

// Each case puts a flow into a start state, calls nextStep() once per expected entry and compares
// the whole path.
TEST_F(GameFlowTest, NextStepWalksEachLayoutThroughItsSteps) {
    struct Case {
        const char* name;
        std::vector<LayoutSpec> layouts;
        bool ispyEnabled;
        State start;
        std::vector<std::pair<State, int>> expected; // state and layout index after each call
    };
    // In the second case layout 1 has a single tile, so its two dialogs are shown but its board is
    // not. Layout 2 has neither dialogs nor tiles and drops out whole, which takes the walk from
    // DialogAfter on 1 straight to Mahjong on 3. The first case calls once more after the end and
    // expects state and index to stay put.
    const std::vector<Case> cases = {
        {"dialogs and a plain layout",
         {{"a", "b", "", 4}, {"", "", "", 4}},
         false,
         State::DialogBefore,
         {{State::Mahjong, 0},
          {State::DialogAfter, 0},
          {State::Mahjong, 1},
          {State::Finished, 1},
          {State::Finished, 1}}},
        {"boards with fewer than two tiles are passed over",
         {{"", "", "", 4}, {"c", "d", "", 1}, {"", "", "", 0}, {"", "", "", 2}},
         false,
         State::Mahjong,
         {{State::DialogBefore, 1}, {State::DialogAfter, 1}, {State::Mahjong, 3}, {State::Finished, 3}}},
        {"hidden-object steps switched off",
         {{"", "", "x", 4}, {"", "", "y", 4}},
         false,
         State::Mahjong,
         {{State::Mahjong, 1}, {State::Finished, 1}}},
        {"hidden-object steps switched on",
         {{"", "", "x", 4}, {"", "", "y", 4}},
         true,
         State::Mahjong,
         {{State::Ispy, 0}, {State::Mahjong, 1}, {State::Ispy, 1}, {State::Finished, 1}}},
        {"from the hidden-object step of the last layout",
         {{"", "", "x", 4}},
         false,
         State::Ispy,
         {{State::Finished, 0}}},
        {"a last board without tiles ends the level",
         {{"a", "", "", 1}},
         false,
         State::DialogBefore,
         {{State::Finished, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFlow g;
        // The level is loaded straight from text, so this test needs neither campaign nor profile.
        ASSERT_TRUE(g.Level.loadFromXmlData(levelXml(c.layouts)));
        g.IspyEnabled = c.ispyEnabled;
        // Set by hand so that a case can begin in the middle of a layout, as the one starting from
        // Ispy does.
        g.State = c.start;
        std::vector<std::pair<State, int>> got;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const State s = g.nextStep();
            // The returned step and the member must agree, since callers may use either.
            EXPECT_EQ(s, g.State);
            got.emplace_back(s, g.Level.CurrentLayoutIndex);
        }
        // Comparing the collected path at once makes a failure print all steps instead of the
        // first wrong one.
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(GameFlowTest, StateTextsRoundTripAndUnknownTextsAreFinished) {
    for (State s : {State::DialogBefore, State::Mahjong, State::DialogAfter, State::Ispy, State::Finished})
        EXPECT_EQ(GameFlow::string2state(GameFlow::state2string(s)), s);
    EXPECT_EQ(GameFlow::state2string(State::Ispy), "ispy");
    EXPECT_EQ(GameFlow::state2string(static_cast<State>(7)), "finished");
    // Matching is exact: a capital letter or a trailing blank is enough to make a text unknown,
    // and an unknown text gives Finished rather than an error.
    for (const char* t : {"", "Mahjong", "ispy ", "other"}) EXPECT_EQ(GameFlow::string2state(t), State::Finished) << t;
}

TEST_F(GameFlowTest, NewGameIsSavedAndRestoredWithStateAchievementsAndHiddenObjects) {
    auto g = withProfile();
    g->onProfileSelected();
    EXPECT_TRUE(Log::contains("STARTING NEW GAME..."));
    EXPECT_EQ(g->Level.LevelName, "a");
    EXPECT_EQ(g->State, State::DialogBefore);
    // CurrentProfile is both the selection and the name of the saved game's file, which is why it
    // can be passed to readData().
    const std::string file = g->ProfileMgr.CurrentProfile;
    // No saveGame() has been called yet: starting the new game has to write the file by itself.
    const std::string saved = readData(file);
    // rfind with position 0 can match only at the very start, so this is a prefix check.
    EXPECT_EQ(saved.rfind("<?xml", 0), 0u) << saved;
    EXPECT_NE(saved.find("state=\"dialogbefore\""), std::string::npos);

    // Layout 0 of level a has no dialog after its board, so these calls give Mahjong on layout 0,
    // Mahjong on layout 1 and DialogAfter on layout 1. The index 1 is what the restored game must
    // show.
    g->nextStep();
    g->nextStep();
    g->nextStep(); // layout 1, board
    g->AchievementMgr.reach(core::AchievementMgr::Diver, false);
    model::IspyData ispy;
    // Both coordinates are exact in binary, so writing them as text and reading them back need not
    // lose anything. The negative one also checks the sign.
    ispy.Objects.push_back({"vase1", {1.5f, -2.25f}, 90.0f});
    g->IspyData = ispy;
    // Forced, because the layouts of level a carry no ispy text and stepping is not meant to lead
    // here.
    g->State = State::Ispy;
    ASSERT_TRUE(g->saveGame());
    const std::string written = readData(file);
    // The cast matters: where char is signed, a byte above 127 would be negative and slip through
    // the comparison.
    EXPECT_TRUE(
        std::all_of(written.begin(), written.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));

    auto back = std::make_unique<GameFlow>();
    ASSERT_TRUE(back->GamePlay.load());
    ASSERT_TRUE(back->ProfileMgr.load());
    // The first flow has logged "STARTING NEW GAME..." too, and that line would spoil the check
    // below.
    Log::clearCapture();
    back->onProfileSelected();
    EXPECT_TRUE(Log::contains("LOADING GAME..."));
    EXPECT_FALSE(Log::contains("STARTING NEW GAME..."));
    EXPECT_EQ(back->State, State::Ispy);
    EXPECT_EQ(back->Level.LevelName, "a");
    EXPECT_EQ(back->Level.CurrentLayoutIndex, 1);
    ASSERT_NE(back->Level.currentLayout(), nullptr);
    // Six tiles belong to the second layout of level a; the first has four.
    EXPECT_EQ(back->Level.currentLayout()->Tiles.size(), 6u);
    EXPECT_TRUE(back->AchievementMgr.isReached(core::AchievementMgr::Diver));
    ASSERT_TRUE(back->IspyData.has_value());
    ASSERT_EQ(back->IspyData->Objects.size(), 1u);
    EXPECT_EQ(back->IspyData->Objects[0].Name, "vase1");
    EXPECT_FLOAT_EQ(back->IspyData->Objects[0].Position.y, -2.25f);
    EXPECT_TRUE(keptAside().empty());
}

// Writes a saved game by hand with different state attributes and checks where the flow resumes.
TEST_F(GameFlowTest, SavedStateAttributeDecidesTheRestoredStep) {
    const std::string level = "<level currentlayout=\"0\" background=\"a\" cutscene=\"\"><layout dialog_before=\"\">"
                              "<tile layer=\"0\" x=\"0\" y=\"0\"/><tile layer=\"0\" x=\"6\" y=\"0\"/></layout></level>";
    struct Case {
        std::string stateAttr;
        // The state held before loading. It shows through only when the file has no state
        // attribute, as in the third case.
        State before;
        State expected;
    };
    const std::vector<Case> cases = {
        {" state=\"ispy\"", State::Mahjong, State::Ispy},
        {" state=\"somewhere\"", State::Mahjong, State::Finished},
        {"", State::DialogAfter, State::DialogAfter},
        // no dialog before this layout: opens on the board
        {" state=\"dialogbefore\"", State::Mahjong, State::Mahjong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stateAttr);
        auto g = withProfile();
        // Takes the place of the selected profile's saved game, so onProfileSelected() reads this
        // text.
        writeData(g->ProfileMgr.CurrentProfile, "<game" + c.stateAttr + ">" + level + "</game>");
        g->State = c.before;
        g->onProfileSelected();
        EXPECT_FALSE(Log::contains("STARTING NEW GAME..."));
        EXPECT_EQ(g->State, c.expected);
        EXPECT_EQ(g->Level.currentLayout()->Tiles.size(), 2u);
        // Gives the next round an empty data folder, so its profile and files do not depend on
        // this one.
        std::filesystem::remove_all(dataDir);
    }
}

// Whatever is wrong with the saved game, the player ends up in a new game on level a. The cases
// differ in whether the old file is first set aside under another name.
TEST_F(GameFlowTest, UnreadableSavedGamesStartANewGameAndDamagedOnesAreKeptAside) {
    struct Case {
        const char* name;
        std::optional<std::string> text; // nullopt: no file
        // True where exactly one ".corrupt-" file is expected afterwards.
        bool keptAside;
    };
    // An empty file counts as missing and is not set aside. The binary case passes its length, 6,
    // because the text holds a zero byte at which a plain C string would end. The stack of 17
    // tiles reaches layer 16, one layer more than is accepted.
    const std::vector<Case> cases = {
        {"missing", std::nullopt, false},
        {"empty", "", false},
        {"not well-formed", "<game state=\"mahjong\"><level>", true},
        {"binary", std::string("\x01\xff\xfe<\0>", 6), true},
        {"no game element", "<level currentlayout=\"0\"/>", true},
        {"no level element", "<game state=\"mahjong\"><achievements/></game>", true},
        // what the game itself saves once the campaign is over: a new game, nothing kept aside
        {"a level without layouts", "<game state=\"mahjong\"><level currentlayout=\"0\"/></game>", false},
        {"a current layout past the layouts",
         "<game><level currentlayout=\"3\"><layout><tile layer=\"0\" x=\"0\" y=\"0\"/></layout></level></game>", true},
        {"a tile outside the board",
         "<game><level currentlayout=\"0\"><layout><tile layer=\"0\" x=\"4000000000\" "
         "y=\"0\"/></layout></level></game>",
         true},
        {"a tile on a negative layer",
         "<game><level currentlayout=\"0\"><layout><tile layer=\"-5\" x=\"0\" y=\"0\"/></layout></level></game>", true},
        {"more layers than a board holds",
         "<game><level currentlayout=\"0\"><layout>" + stackedTiles(17) + "</layout></level></game>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = withProfile();
        const std::string file = g->ProfileMgr.CurrentProfile;
        // In the missing case nothing is written: withProfile() has stored the profile list but no
        // saved game.
        if (c.text) writeData(file, *c.text);
        Log::clearCapture();
        g->onProfileSelected();
        // Loading is tried first in each case, so both log lines appear, even when there is no
        // file.
        EXPECT_TRUE(Log::contains("LOADING GAME..."));
        EXPECT_TRUE(Log::contains("STARTING NEW GAME..."));
        EXPECT_EQ(Log::contains("ERROR file " + file + " does not exist!"), !c.text || c.text->empty());
        EXPECT_EQ(keptAside().size(), c.keptAside ? 1u : 0u);
        EXPECT_EQ(g->Level.LevelName, "a");
        EXPECT_EQ(g->State, State::DialogBefore);
        // The new game replaced the damaged file and reads back.
        GameFlow again;
        // The file name is all loadGame() needs here; this flow has loaded neither the campaign
        // nor the profile list.
        again.ProfileMgr.CurrentProfile = file;
        EXPECT_TRUE(again.loadGame());
        std::filesystem::remove_all(dataDir);
    }
}

TEST_F(GameFlowTest, ASelectionTheProfileListDoesNotHoldStillOpensItsSavedGame) {
    // The current attribute names a file that belongs to no listed profile. The selection is kept
    // all the same, and the saved game is looked up by that name.
    writeData("data", "<data counter=\"102\" current=\"0000999\"><profile name=\"A\" filename=\"0000102\"/></data>");
    // The declaration at the head of levelXml() is cut off by starting at "<level", as it would
    // make the nested text malformed.
    writeData("0000999",
              "<game state=\"mahjong\">" + levelXml(kLevelB).substr(levelXml(kLevelB).find("<level")) + "</game>");
    GameFlow g;
    ASSERT_TRUE(g.GamePlay.load());
    ASSERT_TRUE(g.ProfileMgr.load());
    g.onProfileSelected();
    EXPECT_FALSE(Log::contains("STARTING NEW GAME..."));
    EXPECT_EQ(g.Level.LevelName, "b");
    EXPECT_EQ(g.State, State::Mahjong);
}

TEST_F(GameFlowTest, WithoutAProfileTheNewGameIsPlayedButNotSaved) {
    GameFlow g;
    ASSERT_TRUE(g.GamePlay.load());
    g.onProfileSelected();
    EXPECT_EQ(g.Level.LevelName, "a");
    // Not even the profile list is written.
    EXPECT_TRUE(dataFiles().empty());
    // The two blanks are where the empty file name would stand. The message must be absent, so no
    // load may be reported under an empty name.
    EXPECT_FALSE(Log::contains("ERROR file  does not exist!"));
}

// The save made after the last level holds a level without layouts, yet still carries the
// achievements. The next start has to begin at level a and keep them.
TEST_F(GameFlowTest, AFinishedCampaignsSaveStartsANewGameWithTheProfilesAchievements) {
    auto g = withProfile();
    g->onProfileSelected();
    const std::string anna = g->ProfileMgr.CurrentProfile;
    g->AchievementMgr.reach(core::AchievementMgr::Winner, false);
    // Index 2 is the last level, so the loadNextLevel() that follows finds no other and returns
    // true.
    ASSERT_TRUE(g->selectLevel(2));
    ASSERT_TRUE(g->loadNextLevel()); // the campaign is over
    ASSERT_TRUE(g->saveGame());

    auto next = std::make_unique<GameFlow>(); // the next start
    ASSERT_TRUE(next->GamePlay.load());
    ASSERT_TRUE(next->ProfileMgr.load());
    Log::clearCapture();
    next->onProfileSelected();
    EXPECT_TRUE(Log::contains("STARTING NEW GAME..."));
    EXPECT_EQ(next->Level.LevelName, "a");
    EXPECT_TRUE(next->AchievementMgr.isReached(core::AchievementMgr::Winner));
    EXPECT_TRUE(keptAside().empty());
    // Another profile's new game starts without them; the first profile's game still has them.
    ASSERT_NE(next->ProfileMgr.createProfile("Bob"), nullptr);
    // Bob has no saved game. Winner is still set in this flow from Anna's game and has to be
    // cleared for him.
    next->onProfileSelected();
    EXPECT_FALSE(next->AchievementMgr.isReached(core::AchievementMgr::Winner));
    // Assigning the file name is enough to switch back. Anna's achievements then come from the
    // save that her new game wrote above.
    next->ProfileMgr.CurrentProfile = anna;
    next->onProfileSelected();
    EXPECT_TRUE(next->AchievementMgr.isReached(core::AchievementMgr::Winner));
}

TEST_F(GameFlowTest, ANewGameCarriesNothingOverFromThePreviousProfile) {
    auto g = withProfile();
    g->onProfileSelected();
    g->AchievementMgr.reach(core::AchievementMgr::Winner, false);
    // Even an IspyData without objects gives the optional a value, so the check at the end shows
    // that the optional itself was reset.
    g->IspyData = model::IspyData{};
    ASSERT_NE(g->ProfileMgr.createProfile("Bob"), nullptr);
    g->onProfileSelected();
    EXPECT_FALSE(g->AchievementMgr.isReached(core::AchievementMgr::Winner));
    EXPECT_FALSE(g->IspyData.has_value());
}

TEST_F(GameFlowTest, IsStartedOnlyOnceTheFirstLevelHasMovedOn) {
    struct Case {
        const char* name;
        // Applied to a game that has just started on level a, in its opening dialog.
        std::function<void(GameFlow&)> change;
        bool started;
    };
    // Each change alone is enough to count as started, except the last: with the level cleared, a
    // maxlevel of 3 no longer makes a difference.
    const std::vector<Case> cases = {
        {"fresh", [](GameFlow&) {}, false},
        {"state moved on", [](GameFlow& g) { g.nextStep(); }, true},
        {"second layout", [](GameFlow& g) { g.Level.CurrentLayoutIndex = 1; }, true},
        {"other level", [](GameFlow& g) { g.selectLevel(1); }, true},
        {"maxlevel", [](GameFlow& g) { g.ProfileMgr.set("maxlevel", int32_t{1}); }, true},
        {"no level",
         [](GameFlow& g) {
             g.Level.clear();
             g.ProfileMgr.set("maxlevel", int32_t{3});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = withProfile();
        g->onProfileSelected();
        // The cases mean something only from this step, because any other state would already
        // count as moved on.
        ASSERT_EQ(g->State, State::DialogBefore);
        c.change(*g);
        EXPECT_EQ(g->IsStarted(), c.started);
        std::filesystem::remove_all(dataDir);
    }
}

TEST_F(GameFlowTest, CheaterHardModeAndCompletedReadTheProfile) {
    // Letter case and outer blanks do not matter when the name is compared, but a blank inside it
    // does.
    const std::vector<std::pair<std::string, bool>> names = {
        {"ZEBRAPLUMBUS", true}, {"  zebraPlumbus ", true}, {"zebra plumbus", false}, {"Anna", false}};
    for (const auto& [name, cheater] : names) {
        auto g = withProfile(name);
        EXPECT_EQ(g->Cheater(), cheater) << name;
        // A name set here replaces the built-in one instead of adding to it: now Anna matches,
        // again without regard to case, and the names that matched before do not.
        g->BuildSettings.TestProfileName = "anna";
        EXPECT_EQ(g->Cheater(), name == "Anna") << name;
        g->BuildSettings.TestProfileName = "";
        EXPECT_FALSE(g->Cheater()) << name;
        std::filesystem::remove_all(dataDir);
    }
    auto g = withProfile();
    EXPECT_FALSE(g->HardMode());
    g->setHardMode(true);
    EXPECT_TRUE(g->HardMode());
    EXPECT_EQ(g->ProfileMgr.getStr("hardmode"), "1");
    g->setHardMode(false);
    EXPECT_EQ(g->ProfileMgr.getStr("hardmode"), "0");
    EXPECT_EQ(readData("data").find("hardmode"), std::string::npos); // not saved by the setter
    EXPECT_FALSE(g->IsCompleted());
    g->ProfileMgr.set("completed", int32_t{1});
    EXPECT_TRUE(g->IsCompleted());
}

// loadNextLevel() returns false while there is another level to play and true once the campaign is
// over.
TEST_F(GameFlowTest, NextLevelRaisesMaxLevelAndTheLastLevelEndsTheCampaign) {
    auto g = withProfile();
    g->onProfileSelected();
    g->IspyData = model::IspyData{};
    EXPECT_FALSE(g->loadNextLevel());
    EXPECT_FALSE(g->IspyData.has_value());
    EXPECT_EQ(g->Level.LevelName, "b");
    EXPECT_EQ(g->State, State::Mahjong); // "b" has no dialog before its board
    EXPECT_EQ(g->ProfileMgr.getInt("maxlevel"), 1);
    // A separate manager reads the list from disk, which shows that loadNextLevel() has saved the
    // raised value itself.
    core::ProfileMgr stored;
    ASSERT_TRUE(stored.load());
    EXPECT_EQ(stored.getInt("maxlevel"), 1);

    ASSERT_TRUE(g->selectLevel(0));
    // maxlevel holds the highest index reached. Replaying from level 0 leads to index 1 again,
    // which neither raises nor lowers it.
    EXPECT_FALSE(g->loadNextLevel()); // back to "b": maxlevel stays 1
    EXPECT_FALSE(g->loadNextLevel());
    EXPECT_EQ(g->Level.LevelName, "c");
    EXPECT_EQ(g->ProfileMgr.getInt("maxlevel"), 2);
    EXPECT_TRUE(g->loadNextLevel());
    // Past the end the level is left empty, with index -1. maxlevel stays at 2, the last real
    // index, and does not become 3.
    EXPECT_EQ(g->Level.CurrentLayoutIndex, -1);
    EXPECT_TRUE(g->Level.Layouts.empty());
    EXPECT_EQ(g->ProfileMgr.getInt("maxlevel"), 2);
}

TEST_F(GameFlowTest, SelectLevelTakesValidIndicesOnly) {
    auto g = withProfile();
    ASSERT_TRUE(g->selectLevel(0));
    EXPECT_EQ(g->State, State::DialogBefore);
    ASSERT_TRUE(g->selectLevel(2));
    EXPECT_EQ(g->Level.LevelName, "c");
    EXPECT_EQ(g->State, State::Mahjong);
    // Valid indices are 0 to 2, so 3 is the first one past the end. A refused index must leave the
    // loaded level as it was.
    for (int bad : {-1, 3, 1000}) {
        EXPECT_FALSE(g->selectLevel(bad));
        EXPECT_EQ(g->Level.LevelName, "c");
    }
}

TEST_F(GameFlowTest, StartUpRunsInItsFixedOrder) {
    {
        // This flow only prepares the disk and is gone before startUp() runs.
        auto g = withProfile();
        g->onProfileSelected();
        // A new game on level a would open in DialogBefore, so Mahjong afterwards proves that the
        // save was read.
        g->State = State::Mahjong;
        ASSERT_TRUE(g->saveGame());
    }
    Log::clearCapture();
    // Removes the file system in place, leaving startUp() to work with the one it is handed.
    core::FileSystem::setImpl(nullptr);
    GameFlow g;
    int keptAlive = 0;
    g.startUp(std::make_unique<core::GenericFileSystem>(dataDir.string(), contentDir.string()), "fr",
              [&] { ++keptAlive; });
    EXPECT_EQ(keptAlive, 1);
    EXPECT_FALSE(g.IspyEnabled);
    EXPECT_EQ(g.State, State::Mahjong);
    EXPECT_NE(services::Analytics::Impl(), nullptr);
    // These lines must appear in this order, but others may stand between them.
    const std::vector<std::string> order = {"GameScript: start-up: storage",
                                            "GameScript: start-up: analytics",
                                            "GameScript: start-up: storage init",
                                            "GenericFileSystem: mounting",
                                            "GameScript: start-up: campaign",
                                            "GameScript: start-up: build settings",
                                            "GameScript: start-up: string tables",
                                            "GameScript: start-up: profiles",
                                            "GameScript: start-up: system language",
                                            "GameScript: start-up: dialogs",
                                            "GameScript: start-up: keep alive",
                                            "GameScript: start-up: profile's game",
                                            "LOADING GAME...",
                                            "GameScript: start-up: done"};
    const std::vector<std::string> lines = Log::captured();
    auto at = lines.begin();
    for (const std::string& want : order) {
        // The search resumes at the last match without stepping past it. That works because no two
        // entries in the list are equal.
        at = std::find(at, lines.end(), want);
        ASSERT_NE(at, lines.end()) << "missing or out of order: " << want;
    }
}

TEST_F(GameFlowTest, SystemLanguagesMapToTheGamesLanguages) {
    // Letter case is ignored, and any language without a table entry of its own, the empty text
    // included, falls back to English.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"fr", "fr"}, {"DE", "de"}, {"ru", "ru"}, {"es", "es"}, {"it", "en"}, {"", "en"}, {"pt", "en"}};
    for (const auto& [system, game] : cases) EXPECT_EQ(GameFlow::languageFor(system), game) << system;
}
