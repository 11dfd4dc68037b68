// Every text of the board's HUD and of the windows it opens fits its box in every language of
// the build, measured as the texts wrap without a renderer; and every picture they name is one
// the game has (a missing one would draw nothing). Below, the same for every window of the
// menus on three screen shapes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/present/Sprite.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/SmartHintsScript.h"
#include "game/story/ClickToContinueScript.h"
#include "game/ui/AlertQuitWindow.h"
#include "game/ui/AlertRemoveProfile.h"
#include "game/ui/DifficultyWindow.h"
#include "game/ui/InstructionsWindow.h"
#include "game/ui/LanguageWindow.h"
#include "game/ui/NameRequestWindow.h"
#include "game/ui/OptionsWindow.h"
#include "game/ui/ProfileSelectWindow.h"
#include "game/ui/ProgressButtonScript.h"
#include "game/ui/RichDifficultyWindow.h"
#include "game/ui/SimpleButtonScript.h"
#include "game/ui/SimpleHintScript.h"
#include "tests/game/ui/GalleryFixture.h"
#include "tests/game/ui/HudFixture.h"

namespace {

using GameState = core::GameFlow::GameState;

class TextFit : public hudtest::HudTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { start({.language = GetParam()}); }

    // Each shown text of the tree: no line wider than its box, all lines within its height.
    void checkText(const engine::Text& t, const std::string& where) {
        engine::FontLibrary& fonts = engine::FontLibrary::shared();
        ++checked;
        const engine::Rect box = t.rectTransform()->rect();
        const std::vector<std::string> lines = t.lines();
        const std::string what = where + ": \"" + t.text + "\" (" + t.gameObject().name() + ")";
        for (const std::string& line : lines)
            EXPECT_LE(fonts.lineWidth(t.font, t.fontSize, line), box.width + 0.5f) << what;
        EXPECT_LE(float(lines.size()) * fonts.lineHeight(t.font, t.fontSize), box.height + 0.5f)
            << what << ", " << lines.size() << " lines";
    }
    void checkTexts(const engine::GameObject& root, const std::string& where) {
        for (const engine::Text* t : root.getComponentsInChildren<engine::Text>())
            if (t->enabled() && !t->text.empty()) checkText(*t, where);
        for (const engine::Image* i : root.getComponentsInChildren<engine::Image>(true))
            if (!i->picture.empty()) pictures.insert(i->picture);
        for (const engine::RawImage* i : root.getComponentsInChildren<engine::RawImage>(true))
            if (!i->texture.empty()) pictures.insert(i->texture);
    }
    void checkWindow(const char* panel, const std::string& what) {
        h->runFor(0.4f); // faded in and laid out
        engine::GameObject* p = h->find(panel);
        ASSERT_NE(p, nullptr) << what;
        checkTexts(*p, what);
        if (engine::GameObject* stars = h->world().findRoot("stars")) checkTexts(*stars, what);
        hud->CurrentWindow()->hide(false);
        h->runFor(0.4f);
    }
    std::string text(const std::string& key) { return game->Localization.getString(key); }

    int checked = 0;
    std::set<std::string> pictures;
};

TEST_P(TextFit, HudAndWindowTextsFitTheirBoxes) {
    ASSERT_EQ(game->Localization.CurrentLanguage(), GetParam());
    // The widest label: the last level's last board, and its hidden-object step after it.
    ASSERT_TRUE(game->selectLevel(int32_t(game->GamePlay.Levels.size()) - 1));
    game->Level.CurrentLayoutIndex = int32_t(game->Level.Layouts.size()) - 1;
    game->State = GameState::Ispy;
    game->ProfileMgr.addBestResult(int32_t(game->GamePlay.Levels.size()) - 1, game->Level.CurrentLayoutIndex, 3);
    hud->showButtons(true);
    h->runFor(0.4f);
    game->State = GameState::Mahjong;
    hud->showButtons(true);
    h->runFor(0.4f);
    // Every tooltip of the corner, shown as the pointer would show it; the shuffle's also as
    // the instructions' during a hidden-object scene.
    engine::GameObject* canvas = h->find("Canvas");
    ASSERT_NE(canvas, nullptr);
    int tips = 0;
    for (ui::SimpleHintScript* tip : canvas->getComponentsInChildren<ui::SimpleHintScript>(true)) {
        engine::GameObject* o = tip->gameObject().findChild("text");
        engine::Text* t = o ? o->getComponent<engine::Text>() : nullptr;
        ASSERT_NE(t, nullptr);
        ++tips;
        for (const std::string& k : {tip->LocKey, std::string(tip->LocKey == "shuffle" ? "instructions" : "")}) {
            if (k.empty()) continue;
            t->setText(text(k));
            checkText(*t, "tooltip");
        }
    }
    // The four corners, the walkthrough, the undo, Smart hints' moves left and the notice's
    // undo and close.
    EXPECT_EQ(tips, 9);
    get<story::ClickToContinueScript>("Canvas/safe_area/click_to_continue")->show(true);
    // Smart hints' plate and notice, as a board in play shows them.
    for (const char* part : {"Canvas/safe_area/movesleft", "Canvas/safe_area/lost_notice"}) {
        ASSERT_NE(h->find(part), nullptr) << part;
        h->find(part)->setActive(true);
    }
    checkTexts(*canvas, "HUD");
    // The notice's two texts, each in the room its buttons leave it.
    auto* noticeText = get<engine::Text>("Canvas/safe_area/lost_notice/text");
    ASSERT_NE(noticeText, nullptr);
    for (const bool undo : {false, true}) {
        using board::SmartHintsScript;
        const float right = undo ? SmartHintsScript::NOTICETEXTRIGHTWITHUNDO : SmartHintsScript::NOTICETEXTRIGHT;
        engine::RectTransform* rt = noticeText->rectTransform();
        rt->sizeDelta.x = -(SmartHintsScript::NOTICETEXTLEFT + right);
        rt->anchoredPosition.x = (SmartHintsScript::NOTICETEXTLEFT - right) / 2;
        noticeText->setText(text(undo ? "lost_position.undo" : "lost_position"));
        checkText(*noticeText, undo ? "notice with the undo" : "notice");
    }
    hud->showAlertHint();
    checkWindow("Canvas/dialog_alerthint", "hint question");
    hud->showAlertShuffle();
    checkWindow("Canvas/dialog_alertshuffle", "shuffle question");
    hud->showAlertSkip();
    checkWindow("Canvas/dialog_alertquit", "skip question");
    hud->showLevelComplete();
    checkWindow("Canvas/dialog_levelcomplete", "level complete");
    for (int result = 0; result <= 3; ++result) {
        hud->showMahjongComplete(result, 3);
        checkWindow("Canvas/dialog_mahjongcomplete", "board result " + std::to_string(result));
    }
    hud->showOptions();
    checkWindow("Canvas/dialog_soundoptions", "options");
    for (const char* key : {"instructions.mahjong", "instructions.single_normal", "instructions.single_silhouette",
                            "instructions.pairs_normal", "instructions.pairs_identical"}) {
        hud->showInstructions(key);
        checkWindow("Canvas/dialog_instructions", key);
    }
    EXPECT_GE(checked, 50);
    for (const std::string& picture : pictures) {
        const engine::Vec2 size = engine::Sprite::pictureSize(picture);
        EXPECT_TRUE(size.x > 0 && size.y > 0) << picture << " is not a picture of the game";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::Values("en", "fr", "de", "ru", "es"));

// Every window of the menus, the map and the board's options on the gallery scene, filled with
// its longest real content (four players with the widest names allowed, every error line,
// both difficulty descriptions), in every language, on a wide, a 4:3 and a phone screen: each
// text inside its box, none shrunk below 18 units (pixels on a 1280 x 720 screen, where the
// canvas is drawn at its own size), and each panel on the screen. Later screens add a row to
// kWindows.
struct FitScreen {
    const char* name;
    int width, height;
};

class WindowTextFit : public gallerytest::GalleryTest,
                      public ::testing::WithParamInterface<std::tuple<const char*, FitScreen>> {
protected:
    void SetUp() override {
        start({.language = std::get<0>(GetParam()),
               .width = std::get<1>(GetParam()).width,
               .height = std::get<1>(GetParam()).height});
    }
    void checkPanel(const char* path, const std::string& what) {
        h->runFor(0.4f); // faded in and laid out
        const engine::GameObject* panel = h->find(path);
        ASSERT_NE(panel, nullptr) << what;
        engine::FontLibrary& fonts = engine::FontLibrary::shared();
        for (const engine::Text* t : panel->getComponentsInChildren<engine::Text>()) {
            if (!t->enabled() || t->text.empty()) continue;
            ++checked;
            const int size = t->shownFontSize();
            const engine::Rect box = t->rectTransform()->rect();
            const std::string where = what + ": \"" + t->text + "\" (" + t->gameObject().name() + ")";
            EXPECT_GE(size, 18) << where;
            const std::vector<std::string> lines = t->lines();
            for (const std::string& line : lines)
                EXPECT_LE(fonts.lineWidth(t->font, size, line), box.width + 0.5f) << where;
            EXPECT_LE(float(lines.size()) * fonts.lineHeight(t->font, size), box.height + 0.5f) << where;
        }
        const engine::Rect r = panel->getComponent<engine::RectTransform>()->screenRect();
        const auto& screen = std::get<1>(GetParam());
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= float(screen.width) + 0.5f &&
                    r.y + r.height <= float(screen.height) + 0.5f)
            << what << " leaves the screen";
    }
    int checked = 0;
};

struct FitWindow {
    const char* what;
    const char* panel;
    std::function<void(gallerytest::GalleryTest&, ui::UIWindowHost&, core::GameScript&)> open;
};

const std::vector<FitWindow> kWindows = {
    {"options", "Canvas/dialog_options",
     [](auto&, ui::UIWindowHost& host, auto&) {
         host.open<ui::OptionsWindow>({}, true, true, ui::OptionsWindow::DialogMode::CommonOptions);
     }},
    {"options, main menu only", "Canvas/dialog_options",
     [](auto&, ui::UIWindowHost& host, auto&) {
         host.open<ui::OptionsWindow>({}, true, false, ui::OptionsWindow::DialogMode::CommonOptions);
     }},
    {"sound options", "Canvas/dialog_soundoptions",
     [](auto&, ui::UIWindowHost& host, auto&) {
         host.open<ui::OptionsWindow>({}, true, true, ui::OptionsWindow::DialogMode::SoundOptions);
     }},
    {"profiles", "Canvas/dialog_profileselect",
     [](auto&, ui::UIWindowHost& host, core::GameScript& game) {
         for (const char* name : {"WWWWWWWWWWWWWWW1", "WWWWWWWWWWWWWWW2", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", "WWWWWWWWWWWWWWW4"})
             game.ProfileMgr.createProfile(name);
         host.open<ui::ProfileSelectWindow>({});
     }},
    {"name, longest", "Canvas/dialog_namerequest",
     [](auto&, ui::UIWindowHost& host, auto&) { host.open<ui::NameRequestWindow>({}, std::string(16, 'W'), false); }},
    {"name, empty", "Canvas/dialog_namerequest",
     [](auto&, ui::UIWindowHost& host, auto&) {
         host.open<ui::NameRequestWindow>({}, std::string(), false)->tryEndEdit();
     }},
    {"name, taken", "Canvas/dialog_namerequest",
     [](auto&, ui::UIWindowHost& host, core::GameScript& game) {
         // The list may be full: the first of the widest names above, or a new one.
         if (game.ProfileMgr.getProfileCount() == 0) game.ProfileMgr.createProfile("WWWWWWWWWWWWWWW1");
         host.open<ui::NameRequestWindow>({}, game.ProfileMgr.getProfile(0)->Name, false)->tryEndEdit();
     }},
    {"name, letters", "Canvas/dialog_namerequest",
     [](auto&, ui::UIWindowHost& host, auto&) {
         host.open<ui::NameRequestWindow>({}, std::string("\xE6\xBC\xA2"), false)->tryEndEdit();
     }},
    {"language", "Canvas/dialog_language",
     [](auto&, ui::UIWindowHost& host, auto&) { host.open<ui::LanguageWindow>({}); }},
    {"difficulty", "Canvas/dialog_difficulty",
     [](auto&, ui::UIWindowHost& host, auto&) { host.open<ui::DifficultyWindow>({}); }},
    {"rich difficulty, phone", "Canvas/dialog_richdifficulty",
     [](auto&, ui::UIWindowHost& host, core::GameScript& game) {
         game.BuildSettings.MobileBuild = true;
         host.open<ui::RichDifficultyWindow>({});
     }},
    {"rich difficulty, desktop", "Canvas/dialog_richdifficulty",
     [](auto&, ui::UIWindowHost& host, core::GameScript& game) {
         game.BuildSettings.MobileBuild = false;
         host.open<ui::RichDifficultyWindow>({});
     }},
    {"quit", "Canvas/dialog_alertquit",
     [](auto&, ui::UIWindowHost& host, auto&) { host.open<ui::AlertQuitWindow>({}); }},
    {"remove player", "Canvas/dialog_alertquit",
     [](auto&, ui::UIWindowHost& host, auto&) { host.open<ui::AlertRemoveProfile>({}); }},
    {"map instructions", "Canvas/dialog_instructions",
     [](auto&, ui::UIWindowHost& host, auto&) {
         auto w = std::make_shared<ui::InstructionsWindow>();
         w->Caption = "instructions";
         w->TextData = "instructions.map";
         host.show({}, w);
     }},
};

TEST_P(WindowTextFit, EveryWindowTextFitsItsBox) {
    ASSERT_EQ(game->Localization.CurrentLanguage(), std::get<0>(GetParam()));
    for (const FitWindow& w : kWindows) {
        w.open(*this, host(), *game);
        checkPanel(w.panel, w.what);
        while (host().CurrentWindow) host().handleFaderClicked();
        h->runFor(0.4f);
    }
    gallery->showExhibit(0);
    checkPanel("Canvas/kit", "the kit");
    checkPanel("Canvas/level_hint", "the level panel");
    checkPanel("Canvas/achievement_hint", "the achievement panel");
    EXPECT_GE(checked, 70);
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndScreens, WindowTextFit,
    ::testing::Combine(::testing::Values("en", "fr", "de", "ru", "es"),
                       ::testing::Values(FitScreen{"wide", 1920, 1080}, FitScreen{"four_three", 1440, 1080},
                                         FitScreen{"phone", 2436, 1125})),
    [](const auto& info) { return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name; });

} // namespace
