// Every text of the board's HUD and of the windows it opens fits its box in every language of
// the build, measured as the texts wrap without a renderer; and every picture they name is one
// the game has (a missing one would draw nothing).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/present/Sprite.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/story/ClickToContinueScript.h"
#include "game/ui/ProgressButtonScript.h"
#include "game/ui/SimpleButtonScript.h"
#include "game/ui/SimpleHintScript.h"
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
    EXPECT_EQ(tips, 5); // the four corners and the walkthrough
    get<story::ClickToContinueScript>("Canvas/safe_area/click_to_continue")->show(true);
    checkTexts(*canvas, "HUD");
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

} // namespace
