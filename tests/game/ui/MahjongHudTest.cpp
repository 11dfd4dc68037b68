// The board's HUD in the real board scene: the cool-downs of each difficulty, the first-use
// questions of hint and shuffle, a click beside a window, the corner buttons' slide, the star
// groups and the level label, and the result window's counting of the stars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MahjongCompleteWindow.h"
#include "game/ui/ProgressButtonScript.h"
#include "game/ui/SimpleButtonScript.h"
#include "game/ui/UIFaderScript.h"
#include "tests/game/ui/HudFixture.h"

namespace {

using State = ui::MahjongUI::WindowState;
using Progress = ui::ProgressButtonScript::ProgressState;
using GameState = core::GameFlow::GameState;

// Drives the board's HUD by calling its handlers and clicking its panels, lets game time run, then
// reads the scene's buttons, texts and images back. MahjongHud holds the tests of cool-downs,
// windows, sliding and labels; ResultWindow, further down, samples the result window frame by
// frame. The tests share the inherited hud, game and h. Difficulty and game state are set before
// the HUD call that depends on them, and time has to run before a panel can be clicked or a slide
// has ended.
class MahjongHud : public hudtest::HudTest {
protected:
    ui::ProgressButtonScript* hintButton() { return hud->HintButton.get(); }
    ui::ProgressButtonScript* skipButton() { return hud->SkipButton.get(); }
    // Test mode goes by name: it is on while TestProfileName equals the current profile's name.
    // Both settings are written on each call, so a row of a table inherits nothing from the row
    // before. Call it before resetting a duration, because the tests read the waits after the
    // reset.
    void setMode(bool hard, bool cheater) {
        game->setHardMode(hard);
        game->BuildSettings.TestProfileName = cheater ? game->ProfileMgr.CurrentProfileName() : "";
    }
};

TEST_F(MahjongHud, CoolDownsOfEachDifficultyAndTheTestMode) {
    struct Row {
        bool hard, cheater;
        float hints[3]; // the wait before the first hint, after one and after two
        float skip;     // on a board and during a hidden-object scene alike
    };
    // Hard mode multiplies the normal waits by four: 30, 40, 50 and 120 become 120, 160, 200 and
    // 480. In test mode the waits are flat, 5 seconds on easy and 10 on hard, however many hints
    // were taken.
    const std::vector<Row> rows{
        {false, false, {30, 40, 50}, 120},
        {true, false, {120, 160, 200}, 480},
        {false, true, {5, 5, 5}, 5},
        {true, true, {10, 10, 10}, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.hard ? "hard" : "easy") + (row.cheater ? ", test mode" : ""));
        setMode(row.hard, row.cheater);
        game->State = GameState::Mahjong;
        // The rows share one HUD, so the hint count and both durations are reset after the new
        // mode is set; otherwise the row would still show the previous row's waits.
        hud->resetHintDuration();
        hud->resetSkipDuration();
        EXPECT_EQ(hud->HintCounter, 0);
        EXPECT_FLOAT_EQ(hintButton()->Duration(), row.hints[0]);
        EXPECT_EQ(hintButton()->State(), Progress::InProgress);
        EXPECT_FLOAT_EQ(skipButton()->Duration(), row.skip);
        // doHint is called directly, without waiting for the button to fill. On easy the duration
        // goes 30, then 40 after the first hint and 50 after the second.
        for (int i = 1; i < 3; ++i) {
            hud->doHint();
            EXPECT_FLOAT_EQ(hintButton()->Duration(), row.hints[i]);
            EXPECT_EQ(hintButton()->State(), Progress::InProgress);
        }
        // A new board starts again from the first wait.
        hud->resetHintDuration();
        EXPECT_FLOAT_EQ(hintButton()->Duration(), row.hints[0]);

        // The skip restarts from empty when a hidden-object scene starts and when it ends.
        skipButton()->setState(Progress::Enabled);
        // The button was just set to Enabled, so finding it InProgress with no progress afterwards
        // proves that onIspyLaunched restarted it. The state changes first, as the HUD is told
        // about a scene that is already current.
        game->State = GameState::Ispy;
        hud->onIspyLaunched();
        EXPECT_FLOAT_EQ(skipButton()->Duration(), row.skip);
        EXPECT_EQ(skipButton()->State(), Progress::InProgress);
        EXPECT_FLOAT_EQ(skipButton()->Progress, 0);
        hud->resetSkipDuration();
        EXPECT_FLOAT_EQ(skipButton()->Duration(), row.skip);
        // Enabled once more, so that the restart seen below can only come from onIspyFinished and
        // not be left over from the reset above.
        skipButton()->setState(Progress::Enabled);
        game->State = GameState::Mahjong;
        hud->onIspyFinished();
        EXPECT_FLOAT_EQ(skipButton()->Duration(), row.skip);
        EXPECT_EQ(skipButton()->State(), Progress::InProgress);
    }
}

TEST_F(MahjongHud, TheHintFillsOverItsWaitOnlyWhileNoWindowPausesIt) {
    setMode(false, false);
    game->State = GameState::Mahjong;
    hud->showButtons(true);
    hud->resetHintDuration();
    // Half of the 30 seconds that an easy board's first hint takes, hence a progress of 0.5.
    h->runFor(15);
    EXPECT_NEAR(hintButton()->Progress, 0.5f, 0.01f);
    hud->showAlertHint();
    // The hint's own question holds back only the skip; the hint goes on filling. The options
    // window below pauses both.
    EXPECT_TRUE(hintButton()->Paused == false && skipButton()->Paused);
    hud->showOptions();
    EXPECT_TRUE(hintButton()->Paused && skipButton()->Paused);
    // Unpaused, these 20 seconds would bring the hint to 35 of its 30 seconds and enable it, so an
    // unchanged 0.5 shows that the pause holds.
    h->runFor(20);
    EXPECT_NEAR(hintButton()->Progress, 0.5f, 0.01f);
    hud->CurrentWindow()->hide(false);
    EXPECT_FALSE(hintButton()->Paused || skipButton()->Paused);
    // The remaining 15 seconds and a small margin for the frame in which the button becomes
    // enabled.
    h->runFor(15.1f);
    EXPECT_EQ(hintButton()->State(), Progress::Enabled);
}

// The hint's and the shuffle's first use ask first; the answer yes is remembered for the profile.
TEST_F(MahjongHud, FirstUseAsksOnceAndYesIsRememberedForTheProfile) {
    struct Row {
        const char* name;
        State asks;
        const char* panel;
        const char* onceKey;
        bool hints; // the answer yes gives a hint at once
    };
    const std::vector<Row> rows{
        {"hint", State::AlertHint, "Canvas/dialog_alerthint", "hintused_once", true},
        {"shuffle", State::AlertShuffle, "Canvas/dialog_alertshuffle", "shuffleused_once", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Calls the click handler itself rather than clicking the button, so the cool-down that
        // was just restarted does not stand in the way of the question.
        auto press = [&] { row.hints ? hud->handleHintClick() : hud->handleShuffleClick(); };
        game->State = GameState::Mahjong;
        // Also puts HintCounter back to 0. The hint row ends with two hints given, and the shuffle
        // row expects to start from none.
        hud->resetHintDuration();
        press();
        EXPECT_EQ(hud->State(), row.asks);
        h->runFor(0.3f);
        ASSERT_NE(h->find(row.panel), nullptr);
        EXPECT_EQ(get<engine::Text>(std::string(row.panel) + "/no_button/button/text")->text, "No");
        clickButton(std::string(row.panel) + "/no_button");
        EXPECT_EQ(hud->State(), State::None);
        EXPECT_FALSE(game->ProfileMgr.getBool(row.onceKey));
        EXPECT_EQ(hud->HintCounter, 0); // no: no hint

        // The answer no stored nothing, so the same question comes again. Yes sets the key, and
        // for the hint it also gives the first one, taking HintCounter from 0 to 1.
        press();
        h->runFor(0.3f);
        clickButton(std::string(row.panel) + "/yes_button");
        EXPECT_EQ(hud->State(), State::None);
        EXPECT_TRUE(game->ProfileMgr.getBool(row.onceKey));
        EXPECT_EQ(hud->HintCounter, row.hints ? 1 : 0);
        // Saved with the profile list.
        core::ProfileMgr reread;
        // A second manager reads the saved list, so the answer cannot come from the first one's
        // memory. Loading is followed by choosing the same profile by hand, since getBool is asked
        // about the current one.
        ASSERT_TRUE(reread.load());
        reread.CurrentProfile = game->ProfileMgr.CurrentProfile;
        EXPECT_TRUE(reread.getBool(row.onceKey));

        // Gives the closed panel time to go before the next press. That press acts at once: the
        // hint count rises from 1 to 2, while a shuffle leaves it at 0.
        h->runFor(0.5f);
        press();
        EXPECT_EQ(hud->State(), State::None); // never asks again
        EXPECT_EQ(hud->CurrentWindow(), nullptr);
        EXPECT_EQ(hud->HintCounter, row.hints ? 2 : 0);
    }
}

TEST_F(MahjongHud, AClickBesideAWindowClosesItCancelledExceptTheLevelComplete) {
    auto* fader = get<ui::UIFaderScript>("Canvas/ui_fader");
    ASSERT_NE(fader, nullptr);
    // Near the left edge at half height, clear of both panels this test opens.
    const engine::Vec2 beside{120, 540};
    hud->showAlertSkip();
    EXPECT_EQ(hud->State(), State::Skip);
    EXPECT_FLOAT_EQ(fader->MaxAlpha(), 0.5f);
    h->runFor(0.5f);
    // The wait is noted and the button enabled before the click, so a skip accepted by mistake
    // would show up as a restarted cool-down.
    const float skipWait = skipButton()->Duration();
    skipButton()->setState(Progress::Enabled);
    h->click(beside);
    h->runFrames(2);
    EXPECT_EQ(hud->State(), State::None);
    EXPECT_EQ(fader->State(), ui::UIFaderScript::FaderState::Hiding);
    // Cancelled: no skip, the cool-down stands as it was.
    EXPECT_EQ(skipButton()->State(), Progress::Enabled);
    EXPECT_FLOAT_EQ(skipButton()->Duration(), skipWait);

    hud->showLevelComplete();
    // The fader darkens half as much behind the level-complete window as behind the skip question.
    EXPECT_FLOAT_EQ(fader->MaxAlpha(), 0.25f);
    h->runFor(0.5f);
    h->click(beside);
    h->runFrames(2);
    // The click beside it was ignored, so the window is still open and has to be closed with its
    // own button.
    EXPECT_EQ(hud->State(), State::LevelComplete);
    clickButton("Canvas/dialog_levelcomplete/ok_button");
    EXPECT_EQ(hud->State(), State::None);
}

TEST_F(MahjongHud, AnAcceptedSkipKeepsTheButtonsHiddenAndRestartsTheCoolDown) {
    setMode(true, false);
    game->State = GameState::Mahjong;
    hud->showButtons(true);
    h->runFor(0.5f);
    // Enabled by hand instead of waiting out the 480 seconds of a hard board. The InProgress state
    // below is then the work of the accepted skip.
    skipButton()->setState(Progress::Enabled);
    hud->handleSkipClick();
    h->runFor(0.5f);
    clickButton("Canvas/dialog_alertquit/yes_button");
    EXPECT_EQ(hud->State(), State::None);
    EXPECT_FLOAT_EQ(skipButton()->Duration(), 480);
    EXPECT_EQ(skipButton()->State(), Progress::InProgress);
    // Longer than a slide takes, so buttons on their way back would have arrived by now.
    h->runFor(0.5f);
    EXPECT_FALSE(hud->MenuButton->Button->interactable);
    EXPECT_FALSE(skipButton()->isVisible());
}

TEST_F(MahjongHud, CornerButtonsSlideOutThroughTheirCornersAndBack) {
    hud->showButtons(true);
    // A slide has twenty steps, a third of a second at sixty frames, so after 0.4 seconds the
    // positions read below are the resting places.
    h->runFor(0.4f);
    auto anchored = [&](const char* name) {
        return get<engine::RectTransform>(std::string("Canvas/mahjong_buttons_mobile/") + name)->anchoredPosition;
    };
    const engine::Vec2 menu = anchored("menu_button"), shuffle = anchored("shuffle_button");
    const engine::Vec2 hint = anchored("hint_button"), skip = anchored("skip_button");
    const engine::Vec2 stars = get<engine::RectTransform>("Canvas/safe_area/yourstars")->anchoredPosition;
    EXPECT_TRUE(hud->MenuButton->Button->interactable);
    EXPECT_TRUE(skipButton()->isVisible());

    hud->showButtons(false);
    // The first step is taken at once, then one a frame, each a twentieth of the way.
    h->runFrames(10);
    // The whole way is 180, so a step is 9. One step at once and ten frames make eleven steps, 99
    // in all.
    EXPECT_NEAR(anchored("menu_button").x, menu.x + 11 * 9, 0.01f);
    // Eighteen more frames would make 29 steps, but the slide stops after twenty, at exactly 180.
    // Each button leaves diagonally towards its own corner, and the stars go straight up.
    h->runFor(0.3f);
    EXPECT_NEAR(anchored("menu_button").x, menu.x + 180, 0.01f);
    EXPECT_NEAR(anchored("menu_button").y, menu.y + 180, 0.01f);
    EXPECT_NEAR(anchored("shuffle_button").x, shuffle.x - 180, 0.01f);
    EXPECT_NEAR(anchored("shuffle_button").y, shuffle.y + 180, 0.01f);
    EXPECT_NEAR(anchored("hint_button").x, hint.x - 180, 0.01f);
    EXPECT_NEAR(anchored("hint_button").y, hint.y - 180, 0.01f);
    EXPECT_NEAR(anchored("skip_button").x, skip.x + 180, 0.01f);
    EXPECT_NEAR(anchored("skip_button").y, skip.y - 180, 0.01f);
    EXPECT_NEAR(get<engine::RectTransform>("Canvas/safe_area/yourstars")->anchoredPosition.y, stars.y + 180, 0.01f);
    EXPECT_FALSE(hud->MenuButton->Button->interactable);
    EXPECT_FALSE(skipButton()->isVisible());
    EXPECT_FALSE(h->find("Canvas/mahjong_buttons_mobile/menu_button/info_text")->activeSelf());

    // A show that starts half way through a hide takes over from where the buttons are.
    hud->showButtons(true);
    // One frame of showing, then a hide and a show with no frame between them. Ending exactly at
    // the first positions proves that interrupted slides leave no offset behind.
    h->runFrames(1);
    hud->showButtons(false);
    hud->showButtons(true);
    h->runFor(0.4f);
    EXPECT_NEAR(anchored("menu_button").x, menu.x, 0.01f);
    EXPECT_NEAR(anchored("skip_button").y, skip.y, 0.01f);
    EXPECT_TRUE(hud->MenuButton->Button->interactable);
}

TEST_F(MahjongHud, StarGroupsAndTheLevelLabel) {
    // Counts the enabled star images of a group; a star that is not earned stays in the scene with
    // its image disabled.
    auto lit = [&](const char* group) {
        int n = 0;
        for (int k = 1; k <= 3; ++k)
            n += get<engine::Image>(std::string("Canvas/safe_area/") + group + "/star" + std::to_string(k))->enabled();
        return n;
    };
    auto captionShown = [&](const char* group) {
        return get<engine::Text>(std::string("Canvas/safe_area/") + group + "/caption")->enabled();
    };
    // Level and layout indices count from zero while the label counts from one, so level 2 with
    // layout 0 reads "3.1".
    ASSERT_TRUE(game->selectLevel(2));
    game->Level.CurrentLayoutIndex = 0;
    game->State = GameState::Mahjong;
    game->ProfileMgr.set("hintused", false);
    game->ProfileMgr.set("shuffleused", false);

    hud->showButtons(true);
    h->runFor(0.4f);
    EXPECT_EQ(get<engine::Text>("Canvas/mahjong_buttons_mobile/menu_button/info_text/text")->text, "3.1");
    EXPECT_EQ(lit("yourstars"), 3);
    EXPECT_EQ(get<engine::Text>("Canvas/safe_area/yourstars/caption")->text, "This board");
    // No best result yet: no best-result group.
    EXPECT_FALSE(captionShown("topstars"));
    EXPECT_EQ(lit("topstars"), 0);

    // Stores a best result of two stars for this board. The player's own stars start at three and
    // lose one for a used shuffle and one for a used hint: 3, 2, 1. The groups are shown again
    // after each change so that they pick up the new profile values.
    game->ProfileMgr.addBestResult(2, 0, 2);
    game->ProfileMgr.set("shuffleused", true);
    hud->showTopStars(true);
    hud->showYourStars(true);
    EXPECT_TRUE(captionShown("topstars"));
    EXPECT_EQ(lit("topstars"), 2);
    EXPECT_EQ(lit("yourstars"), 2);
    game->ProfileMgr.set("hintused", true);
    hud->showYourStars(true);
    EXPECT_EQ(lit("yourstars"), 1);

    // The hidden-object step counts as the next number and shows neither group.
    game->State = GameState::Ispy;
    // CurrentLayoutIndex is still 0 here; the game state alone turns "3.1" into "3.2".
    hud->showInfoText(true);
    hud->showTopStars(true);
    hud->showYourStars(true);
    EXPECT_EQ(get<engine::Text>("Canvas/mahjong_buttons_mobile/menu_button/info_text/text")->text, "3.2");
    EXPECT_FALSE(captionShown("topstars") || captionShown("yourstars"));
    EXPECT_EQ(lit("topstars") + lit("yourstars"), 0);

    // A level outside the campaign: its name in the label, no best result.
    game->State = GameState::Mahjong;
    game->Level.LevelName = "custom";
    // The name replaces only the level's number, and the board's number stays. The best result
    // stored above for level 2 must not appear under the custom name.
    hud->showInfoText(true);
    hud->showTopStars(true);
    EXPECT_EQ(get<engine::Text>("Canvas/mahjong_buttons_mobile/menu_button/info_text/text")->text, "custom.1");
    EXPECT_FALSE(captionShown("topstars"));
}

TEST_F(MahjongHud, DuringAHiddenObjectSceneTheShuffleButtonOpensItsInstructions) {
    game->State = GameState::Ispy;
    hud->onIspyLaunched();
    EXPECT_EQ(hud->ShuffleButton->ButtonImage->picture, "gfx/ui/01_help");
    EXPECT_EQ(hud->ShuffleButton->Hint->LocKey, "instructions");
    // The same handler that shuffles on a board opens the instructions here, because it goes by
    // the game state.
    hud->handleShuffleClick();
    EXPECT_EQ(hud->State(), State::Instructions);
    h->runFor(0.3f);
    EXPECT_EQ(get<engine::Text>("Canvas/dialog_instructions/caption")->text, "How to Play");
    // The text is looked up by the hidden-object mode of the current layout, so each mode can have
    // its own instructions.
    EXPECT_EQ(get<engine::Text>("Canvas/dialog_instructions/comment")->text,
              game->Localization.getString("instructions." +
                                           model::Layout::mode2str(game->Level.currentLayout()->IspyGameMode)));
    EXPECT_TRUE(hintButton()->Paused && skipButton()->Paused);
    clickButton("Canvas/dialog_instructions/close_button");
    EXPECT_EQ(hud->State(), State::None);
    // The board after it has its shuffle button back.
    game->State = GameState::Mahjong;
    hud->onIspyFinished();
    EXPECT_EQ(hud->ShuffleButton->ButtonImage->picture, "gfx/ui/button/shuffle_normal");
    EXPECT_EQ(hud->ShuffleButton->Hint->LocKey, "shuffle");
}

TEST_F(MahjongHud, OptionsOutsideABoardCentreTheMainMenuButtonWhichLeavesForTheMap) {
    // A state without a board to replay, which is why the replay button is missing from the panel.
    game->State = GameState::DialogBefore;
    hud->handleMenuClick();
    EXPECT_EQ(hud->State(), State::Options);
    h->runFor(0.3f);
    EXPECT_EQ(h->find("Canvas/dialog_soundoptions/replay_button"), nullptr);
    // Centred between the places of the two buttons in the panel.
    EXPECT_NEAR(get<engine::RectTransform>("Canvas/dialog_soundoptions/mainmenu_button")->anchoredPosition.x, 1, 0.01f);
    clickButton("Canvas/dialog_soundoptions/mainmenu_button");
    EXPECT_EQ(hud->State(), State::None);
    // Leaving takes time: the board scene must still be active after 0.9 seconds, and the map must
    // follow within the next 0.3.
    h->runFor(0.9f);
    EXPECT_EQ(h->world().activeSceneName(), "mahjong");
    EXPECT_TRUE(h->runUntil([&] { return h->world().activeSceneName() == "map"; }, 0.3f));
}

// Watches the result window one frame at a time and notes when things appear, so that the tests
// can compare the times afterwards.
class ResultWindow : public hudtest::HudTest {
protected:
    // Game time since the panel finished fading in when each plaque star lit, the buttons showed.
    std::vector<float> starTimes;
    // Negative until the buttons become clickable; countStars uses this as its sign to stop.
    float buttonsTime = -1;
    bool jingleBeforeFirstStar = false;

    // Call it once per test, as it adds to starTimes and never clears it. A failed ASSERT in here
    // leaves only this function, not the test that called it, so callers check the number of times
    // before indexing.
    void countStars(int result, int best) {
        hud->showMahjongComplete(result, best);
        ASSERT_EQ(hud->State(), State::MahjongComplete);
        auto w = std::dynamic_pointer_cast<ui::MahjongCompleteWindow>(hud->CurrentWindow());
        ASSERT_NE(w, nullptr);
        engine::GameObject* panel = h->find("Canvas/dialog_mahjongcomplete");
        ASSERT_NE(panel, nullptr);
        float fadedIn = -1;
        const double t0 = h->time().time();
        // Ends when the buttons can be clicked, or after five seconds of game time if they never
        // can.
        while (h->time().time() - t0 < 5 && buttonsTime < 0) {
            h->runFrames(1);
            const float now = float(h->time().time());
            // The panel grows while it appears, and full scale marks the end of that. It is
            // checked before the stars and buttons because without stars the buttons come in about
            // the same frame.
            if (fadedIn < 0 && panel->localScale().x >= 1) fadedIn = now;
            // Starts at the first star not yet noted and stops at the first unlit one, so the
            // times stay in star order and no star is noted twice.
            for (int i = int(starTimes.size()) + 1; i <= 3; ++i) {
                engine::GameObject* star = w->plaqueStar(i);
                if (!star || !star->activeSelf()) break;
                // Looked up in the frame where the first star is found lit; the jingle's clip must
                // be loaded by then.
                if (i == 1) jingleBeforeFirstStar = audio::SoundManager::Clips().count("QV_Mission Complete_02") > 0;
                starTimes.push_back(now - fadedIn);
            }
            if (buttonsTime < 0 && w->NextButton->Button->interactable) buttonsTime = now - fadedIn;
        }
    }
};

TEST_F(ResultWindow, StarsLightOneSecondAfterTheFadeInThenEveryHalfSecond) {
    countStars(3, 2);
    ASSERT_EQ(starTimes.size(), 3u);
    const float frame = 1.0f / 60;
    // States are sampled once a frame, so a time can be off by about a frame; one and a half
    // frames allow for that.
    EXPECT_NEAR(starTimes[0], 1.0f, 1.5f * frame);
    EXPECT_NEAR(starTimes[1], 1.5f, 1.5f * frame);
    EXPECT_NEAR(starTimes[2], 2.0f, 1.5f * frame);
    EXPECT_TRUE(jingleBeforeFirstStar);
    // Half a second after the third star.
    EXPECT_NEAR(buttonsTime, 2.5f, 1.5f * frame);
    // The best result shown is the new one.
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(h->find("Canvas/dialog_mahjongcomplete/star" + std::to_string(k))->activeSelf());
    EXPECT_EQ(get<engine::Text>("Canvas/dialog_mahjongcomplete/result_text")->text, "You earned three stars!");
}

TEST_F(ResultWindow, NoStarsMeansNoJingleAndTheButtonsAtOnce) {
    countStars(0, 2);
    EXPECT_TRUE(starTimes.empty());
    EXPECT_EQ(audio::SoundManager::Clips().count("QV_Mission Complete_02"), 0u);
    EXPECT_NEAR(buttonsTime, 0, 1.5f / 60);
    // The result of 0 does not replace the better 2, so the second best-result star is lit and the
    // third is not.
    EXPECT_TRUE(h->find("Canvas/dialog_mahjongcomplete/star2")->activeSelf());
    EXPECT_FALSE(h->find("Canvas/dialog_mahjongcomplete/star3")->activeSelf());
}

TEST_F(ResultWindow, NextAndReplayWaitForTheStarsThenNextClosesWithTheStars) {
    hud->showMahjongComplete(2, 0);
    auto w = std::dynamic_pointer_cast<ui::MahjongCompleteWindow>(hud->CurrentWindow());
    ASSERT_NE(w, nullptr);
    // Still before the first star, which lights a second after the panel has appeared, so the
    // count is sure to be running.
    h->runFor(0.8f);
    // Pressed while the stars are counted (made clickable by hand): ignored.
    w->NextButton->setVisible(true);
    w->ReplayButton->setVisible(true);
    clickButton("Canvas/dialog_mahjongcomplete/next_button");
    clickButton("Canvas/dialog_mahjongcomplete/replay_button");
    EXPECT_EQ(hud->State(), State::MahjongComplete);
    EXPECT_EQ(h->world().activeSceneName(), "mahjong");
    // The coroutine handle becomes empty when the count is over, and from then on the same click
    // on next is accepted.
    ASSERT_TRUE(h->runUntil([&] { return !w->ShowStarsCoroutine; }, 3));
    clickButton("Canvas/dialog_mahjongcomplete/next_button");
    EXPECT_EQ(hud->State(), State::None);
    EXPECT_TRUE(common::Log::contains("CompleteWindow: OnHide called"));
    EXPECT_TRUE(
        h->runUntil([&] { return !h->find("Canvas/dialog_mahjongcomplete") && !h->world().findRoot("stars"); }, 1));
    // No fader was shown for it, and the buttons stay for the board to bring back.
    EXPECT_FALSE(hud->MenuButton->Button->interactable);
}

} // namespace
