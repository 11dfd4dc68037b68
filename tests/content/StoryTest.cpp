// The dialog table against the levels: every dialog a board names exists, has lines and is
// spoken by one of the story's characters in that character's voice.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "game/model/DialogMgr.h"
#include "tests/content/ContentFixture.h"

namespace {

class Story : public contenttest::ContentResources {};

TEST_F(Story, EveryDialogABoardNamesExistsAndEveryLevelHasOne) {
    model::DialogMgr dialogs;
    ASSERT_TRUE(dialogs.load());
    model::GamePlay campaign;
    const auto levels = loadCampaign(campaign);
    ASSERT_FALSE(levels.empty());

    std::set<std::string> named = {"intro1", "intro2"};
    for (size_t l = 0; l < levels.size(); ++l) {
        int inLevel = 0;
        for (const auto& layout : levels[l]->Layouts) {
            for (const std::string& name : {layout->DialogBefore, layout->DialogAfter}) {
                if (name.empty()) continue;
                ++inLevel;
                named.insert(name);
                const auto it = dialogs.Dialogs.find(name);
                ASSERT_NE(it, dialogs.Dialogs.end()) << "level " << campaign.Levels[l].Name << " names " << name;
                EXPECT_FALSE(it->second.Speeches.empty()) << name;
            }
        }
        EXPECT_GE(inLevel, 1) << "level " << campaign.Levels[l].Name << " has no dialog";
    }
    // Nothing in the table is left unplayed.
    for (const auto& [name, dialog] : dialogs.Dialogs) EXPECT_TRUE(named.count(name)) << name << " is never played";
    for (const char* intro : {"intro1", "intro2"}) {
        ASSERT_TRUE(dialogs.Dialogs.count(intro)) << intro;
        EXPECT_FALSE(dialogs.Dialogs.at(intro).Speeches.empty()) << intro;
    }
}

TEST_F(Story, EachDialogIsSpokenByACharacterInTheirOwnVoice) {
    model::DialogMgr dialogs;
    ASSERT_TRUE(dialogs.load());
    const std::regex picture("00_character_dialog_0([1-6])");
    std::set<std::string> speakers;
    std::set<std::string> lines;
    for (const auto& [name, dialog] : dialogs.Dialogs) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(dialog.Character, m, picture)) << name << ": " << dialog.Character;
        EXPECT_EQ(dialog.Sound, "voice_0" + m[1].str()) << name;
        speakers.insert(dialog.Character);
        for (const std::string& key : dialog.Speeches)
            EXPECT_TRUE(lines.insert(key).second) << key << " is spoken twice";
    }
    // All six people of the story have their say, the two on the left included.
    EXPECT_EQ(speakers.size(), 6u);
}

} // namespace
