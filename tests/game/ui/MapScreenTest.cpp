// The campaign map through its scene file: which levels are open on each device, the regions'
// glow at each visit, the finished campaign's rainbow, the stars of a level, taps that select
// and taps that play, the drag that starts a pan, the achievements' stars of the phone build,
// the first visit's instructions, and the keyboard.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/present/TextMesh.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicScript.h"
#include "game/ui/InstructionsWindow.h"
#include "game/ui/LevelHintScript.h"
#include "game/ui/MapUI.h"
#include "game/ui/SimpleButtonScript.h"
#include "game/ui/StickSelectionScript.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using engine::DeviceKind;

constexpr const char* SEEN = "<param name=\"mapshown\" value=\"1\"/>";

std::string maxLevel(int n) {
    return std::string(SEEN) + "<param name=\"maxlevel\" value=\"" + std::to_string(n) + "\"/>";
}

class MapScreen : public screentest::ScreenTest {
protected:
    ui::MapUI* map() { return get<ui::MapUI>("camera"); }
    float glow(const std::string& path) { return get<engine::SpriteRenderer>(path)->getFloat("_GlowPower", -1); }
    bool active(const std::string& path) {
        engine::GameObject* o = h->find(path);
        return o && o->activeInHierarchy();
    }
    audio::MusicScript* music() { return get<audio::MusicScript>("music"); }
    // Where a level's plaque stands on the screen now.
    engine::Vec2 screenOf(const std::string& level) {
        const engine::Vec3 p = h->find("levels/" + level)->position();
        const engine::Vec3 s = engine::Camera::main()->worldToScreen(p);
        return {s.x, s.y};
    }
    // The camera's opening moves (a phone build looks at the region being reached) are over.
    void settle() {
        ASSERT_TRUE(h->runUntil([&] { return !map()->CameraCtrl->Busy() && h->time().time() > 3.0; }, 8));
    }
};

TEST_F(MapScreen, DesktopsOpenEveryLevelOtherDevicesTheProfilesMaxLevel) {
    const struct {
        DeviceKind device;
        int maxLevel;
    } rows[] = {{DeviceKind::Desktop, 13}, {DeviceKind::Handheld, 3}, {DeviceKind::Console, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.device));
        start({.device = row.device, .profile = maxLevel(3)});
        EXPECT_EQ(map()->MaxLevel, row.maxLevel);
        for (int i = 0; i < 14; ++i) {
            char name[3];
            std::snprintf(name, sizeof name, "%02d", i + 1);
            const std::string level = std::string("levels/") + name;
            const bool open = i <= row.maxLevel;
            // Selected 1, open 0.5, locked 0; a locked level shows neither stars nor hollows.
            EXPECT_FLOAT_EQ(glow(level), i == 0 ? 1.0f : (open ? 0.5f : 0.0f)) << name;
            EXPECT_EQ(active(level + "/stars/starshadow1"), open) << name;
            EXPECT_EQ(get<engine::TextMesh>(level + "ndx")->text, std::to_string(i + 1));
            EXPECT_EQ(get<engine::TextMesh>(level + "ndx")->sortingOrder, 10);
        }
    }
}

TEST_F(MapScreen, TheRegionBeingReachedRisesByHalfAStepAtEachVisit) {
    const struct {
        int maxLevel;
        float from, to; // region 1's glow
        bool effect;    // petals, stinger, and the music chosen when it ends
    } rows[] = {{0, 0, 0, false}, {1, 0, 0.5f, true}, {2, 0.5f, 1, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.maxLevel);
        start({.profile = maxLevel(row.maxLevel)});
        EXPECT_FLOAT_EQ(glow("map/citymap2"), 0);
        if (!row.effect) {
            EXPECT_EQ(music()->CurrentGroup, "game") << "chosen at once";
            h->runFor(2);
            EXPECT_FLOAT_EQ(glow("map/citymap1"), 0);
            continue;
        }
        EXPECT_EQ(music()->CurrentGroup, "");
        h->runFrames(3);
        EXPECT_FLOAT_EQ(glow("map/citymap1"), row.from);
        EXPECT_TRUE(get<engine::ParticleSystem>("map/regparticles1")->isPlaying());
        h->runFor(2.6f);
        EXPECT_FALSE(get<engine::ParticleSystem>("map/regparticles1")->isPlaying());
        EXPECT_EQ(audio::SoundManager::Clips().count(ui::MapUI::STINGER), 1u);
        EXPECT_LT(glow("map/citymap1"), row.to);
        EXPECT_EQ(music()->CurrentGroup, "");
        h->runFor(1.1f);
        EXPECT_FLOAT_EQ(glow("map/citymap1"), row.to);
        EXPECT_EQ(music()->CurrentGroup, "game");
    }
}

TEST_F(MapScreen, AFinishedCampaignLightsTheLastRegionAndTheRainbow) {
    start({.profile =
               std::string(SEEN) + "<param name=\"maxlevel\" value=\"13\"/><param name=\"completed\" value=\"1\"/>"});
    for (int r = 1; r <= 6; ++r) EXPECT_FLOAT_EQ(glow("map/citymap" + std::to_string(r)), 1);
    EXPECT_TRUE(active("map/rainbow"));
    EXPECT_LT(get<engine::SpriteRenderer>("map/rainbow")->color.a, 0.05f);
    h->runFor(1);
    const float half = get<engine::SpriteRenderer>("map/rainbow")->color.a;
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f);
    h->runFor(4.5f);
    EXPECT_FLOAT_EQ(get<engine::SpriteRenderer>("map/rainbow")->color.a, 1);
    EXPECT_FLOAT_EQ(glow("map/citymap7"), 1);

    // A game on its way has no rainbow.
    start({.profile = maxLevel(5)});
    EXPECT_FALSE(active("map/rainbow"));
}

TEST_F(MapScreen, ALevelShowsItsBestResultOverItsBoardsAsStars) {
    // Level 01 has three boards: 3 + 3 + 1 stars are 7 of 9, two stars on the map.
    start({.device = DeviceKind::Desktop, .profile = maxLevel(2) + "<bestresult level=\"0\" results=\"31\"/>"});
    EXPECT_TRUE(active("levels/01/stars/star1"));
    EXPECT_TRUE(active("levels/01/stars/star2"));
    EXPECT_FALSE(active("levels/01/stars/star3"));
    EXPECT_TRUE(active("levels/01/stars/starshadow3"));
    EXPECT_FALSE(active("levels/02/stars/star1"));
    // The desktop pointer resting on the level shows its panel: 7/9 and two stars.
    h->mouseMove(screenOf("01"));
    h->runFrames(20);
    auto* hint = map()->LevelHintScript.get();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->Visible());
    EXPECT_EQ(hint->LevelIndex, 0);
    EXPECT_EQ(hint->ScoreText->text, "7/9");
    EXPECT_EQ(hint->StarCount(), 2);
    EXPECT_EQ(map()->FocusedLevel, "01");
}

TEST_F(MapScreen, AQuickSecondTapPlaysASlowOneOnlySelects) {
    // Levels 01 and 02 open, 03 locked; the phone build has looked at the station meanwhile.
    start({.profile = maxLevel(1)});
    settle();
    // First tap on level 02: selected, its panel shown, nothing played.
    h->tap(screenOf("02"));
    h->runFrames(3);
    EXPECT_EQ(map()->SelectedIndex, 1);
    EXPECT_FLOAT_EQ(glow("levels/02"), 1);
    EXPECT_FLOAT_EQ(glow("levels/01"), 0.5f);
    EXPECT_TRUE(map()->LevelHintScript->Visible());
    EXPECT_FALSE(map()->Leaving());

    // A slow second press (over a second) only keeps the selection.
    h->touchDown(0, screenOf("02"));
    h->runFor(1.2f);
    h->touchUp(0);
    h->runFrames(3);
    EXPECT_FALSE(map()->Leaving());
    EXPECT_EQ(map()->SelectedIndex, 1);

    // A quick one plays: the level becomes the game's, is saved, and the board loads.
    ASSERT_TRUE(map()->LevelHintScript->Visible());
    h->tap(screenOf("02"));
    h->runFrames(3);
    EXPECT_TRUE(map()->Leaving());
    EXPECT_EQ(game->Level.LevelName, "02");
    EXPECT_TRUE(common::Log::contains("SAVING GAME..."));
    EXPECT_TRUE(h->runUntil([&] { return scene() == "mahjong"; }, 1));

    // A tap on a locked level selects nothing.
    start({.profile = maxLevel(1)});
    settle();
    h->tap(screenOf("03"));
    h->runFrames(3);
    EXPECT_EQ(map()->SelectedIndex, 0);
}

TEST_F(MapScreen, ADragPansTheMapOnlyPastADistanceThatShrinksWithTheZoom) {
    // At zoom 2 the threshold is 0.15 map units, at zoom 1.2 about 0.22: a drag of 0.19 units
    // pans the first and not the second.
    const struct {
        float zoom;
        bool scrolls;
    } rows[] = {{2, true}, {1.2f, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.zoom);
        start({.profile = maxLevel(3)});
        settle();
        ui::MapUI* m = map();
        m->CameraCtrl->setZoomValue(row.zoom);
        m->CameraCtrl->updateOrthographicSize();
        const engine::Camera* cam = engine::Camera::main();
        const engine::Vec3 here = cam->worldToScreen({m->CameraCtrl->Position().x, m->CameraCtrl->Position().y + 1, 0});
        const engine::Vec3 there =
            cam->worldToScreen({m->CameraCtrl->Position().x - 0.19f, m->CameraCtrl->Position().y + 1, 0});
        const engine::Vec3 further =
            cam->worldToScreen({m->CameraCtrl->Position().x - 0.6f, m->CameraCtrl->Position().y + 1, 0});
        const engine::Vec2 before = m->CameraCtrl->Position();
        h->touchDown(0, {here.x, here.y});
        h->runFrames(2);
        h->touchMove(0, {there.x, there.y});
        h->runFrames(2);
        EXPECT_EQ(m->InputHandler.State() == board::InputHandler::InputState::Scroll, row.scrolls);
        h->touchMove(0, {further.x, further.y});
        h->runFrames(2);
        h->touchUp(0);
        h->runFrames(2);
        const engine::Vec2 after = m->CameraCtrl->Position();
        EXPECT_EQ(std::fabs(after.x - before.x) > 0.01f, row.scrolls) << "the map follows the finger";
    }
    // A desktop never pans.
    start({.device = DeviceKind::Desktop, .profile = maxLevel(3)});
    EXPECT_FALSE(ui::MapUI::ScrollEnabled());
}

TEST_F(MapScreen, ThePhoneBuildLeavesOutTheHiddenObjectAchievements) {
    for (bool mobile : {true, false}) {
        SCOPED_TRACE(mobile);
        start({.mobile = mobile, .profile = maxLevel(3)});
        h->runFrames(1);
        for (int i = 0; i < 10; ++i) {
            const bool hiddenObject = i == 5 || i == 7 || i == 8;
            EXPECT_EQ(h->find("stellas/stella" + std::to_string(i)) != nullptr, !(mobile && hiddenObject)) << i;
        }
        // The common build's corner buttons where the phone has its own.
        EXPECT_NE(h->find(mobile ? "Canvas/map_buttons_mobile/play_button" : "Canvas/map_buttons_common/play_button"),
                  nullptr);
    }
}

TEST_F(MapScreen, AJustReachedAchievementIsCelebratedOnce) {
    start({.profile = maxLevel(3)});
    game->AchievementMgr.reach("diver", true);
    game->AchievementMgr.reach("winner", false);
    ASSERT_TRUE(h->loadScene("map"));
    h->runFrames(2);
    EXPECT_EQ(get<engine::Animator>("stellas/stella0")->currentState(), "celebrate");
    EXPECT_FALSE(game->AchievementMgr.isJustReached("diver"));
    EXPECT_TRUE(game->AchievementMgr.isReached("diver"));
    EXPECT_EQ(get<engine::Animator>("stellas/stella9")->currentState(), "lit");
    EXPECT_TRUE(active("stellas/stella0/sparkle"));
    EXPECT_FALSE(active("stellas/stella3/sparkle"));
    EXPECT_EQ(get<engine::Animator>("stellas/stella3")->currentState(), "faint");
}

TEST_F(MapScreen, TheFirstVisitOpensTheInstructionsAndTheButtonsWaitForThem) {
    start({.profile = std::string("<param name=\"maxlevel\" value=\"1\"/>")});
    EXPECT_TRUE(game->ProfileMgr.getBool("mapshown"));
    ui::MapUI* m = map();
    h->runFor(0.2f);
    EXPECT_EQ(m->CurrentWindow(), nullptr);
    h->runFor(0.1f);
    ASSERT_NE(m->CurrentWindow(), nullptr);
    EXPECT_EQ(get<engine::Text>("Canvas/dialog_instructions/comment")->text,
              game->Localization.getString("instructions.map"));
    EXPECT_FALSE(m->PlayButton->Button->isInteractable());
    // The region waits too: a second later it has not begun.
    h->runFor(1);
    EXPECT_FLOAT_EQ(glow("map/citymap1"), 0);
    EXPECT_FALSE(get<engine::ParticleSystem>("map/regparticles1")->isPlaying());
    // Closed by a click beside it: the buttons come, then the region's effect.
    h->click({960, 40});
    h->runFrames(3);
    EXPECT_EQ(m->CurrentWindow(), nullptr);
    EXPECT_TRUE(m->PlayButton->Button->isInteractable());
    h->runFor(0.6f);
    EXPECT_TRUE(get<engine::ParticleSystem>("map/regparticles1")->isPlaying());
}

TEST_F(MapScreen, TheKeyboardMovesBetweenOpenLevelsPlaysAndGoesBack) {
    // The keyboard, and a game controller's d-pad, A and B, which mean the same everywhere.
    struct Keys {
        const char* name;
        engine::Key right, play, back;
    };
    using K = engine::Key;
    for (const Keys& k : {Keys{"keyboard", K::Right, K::Enter, K::Escape},
                          Keys{"gamepad", K::GamepadRight, K::GamepadA, K::GamepadB}}) {
        SCOPED_TRACE(k.name);
        start({.device = DeviceKind::Desktop, .profile = maxLevel(3)});
        h->runFor(0.5f);
        ui::MapUI* m = map();
        // The first arrow shows where the keyboard stands; the next one moves right, to level 02.
        h->keyDown(k.right);
        h->runFrames(1);
        h->keyUp(k.right);
        h->runFrames(1);
        EXPECT_EQ(m->KeyboardLevel(), 0);
        EXPECT_TRUE(m->StellaSelection->isVisible());
        h->keyDown(k.right);
        h->runFrames(1);
        h->keyUp(k.right);
        h->runFrames(1);
        EXPECT_EQ(m->SelectedIndex, 1);
        EXPECT_EQ(m->LevelHintScript->LevelIndex, 1);
        h->keyDown(k.play);
        h->runFrames(2);
        EXPECT_TRUE(m->Leaving());
        EXPECT_TRUE(h->runUntil([&] { return scene() == "mahjong"; }, 1));
        EXPECT_EQ(game->Level.LevelName, "02");

        start({.device = DeviceKind::Desktop, .profile = maxLevel(3)});
        h->keyDown(k.back);
        h->runFrames(2);
        EXPECT_TRUE(h->runUntil([&] { return scene() == "mainmenu"; }, 1));
    }
}

TEST_F(MapScreen, TheDifficultyButtonStoresTheChoiceAndNamesIt) {
    start({.device = DeviceKind::Desktop, .profile = maxLevel(3)});
    h->runFor(0.5f);
    ui::MapUI* m = map();
    EXPECT_EQ(m->DifficultyButton->Text->text, game->Localization.getString("difficulty.easy"));
    h->click(centreOf("Canvas/difficulty_button/button"));
    h->runFor(0.5f);
    ASSERT_NE(m->CurrentWindow(), nullptr);
    h->click(centreOf("Canvas/dialog_richdifficulty/hard_toggle"));
    h->runFrames(2);
    h->click(centreOf("Canvas/dialog_richdifficulty/close_button/button"));
    h->runFrames(2);
    EXPECT_EQ(m->CurrentWindow(), nullptr);
    EXPECT_TRUE(game->HardMode());
    EXPECT_EQ(m->DifficultyButton->Text->text, game->Localization.getString("difficulty.hard"));
    EXPECT_EQ(scene(), "map") << "no new game starts on the map";
    EXPECT_FALSE(m->Leaving());
}

TEST_F(MapScreen, TheMenuButtonLeadsBackToTheMainMenu) {
    start({.device = DeviceKind::Desktop, .profile = maxLevel(3)});
    h->runFor(0.5f);
    h->click(centreOf("Canvas/map_buttons_mobile/menu_button/button"));
    EXPECT_TRUE(h->runUntil([&] { return scene() == "mainmenu"; }, 1));
    EXPECT_TRUE(common::Log::contains("Analytics map_shown"));
}

} // namespace
