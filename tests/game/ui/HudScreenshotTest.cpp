// The board's HUD and its windows drawn headless on the software renderer, in English and in
// Russian: the corner buttons and star groups, the counted result window, the level complete
// window and a question over the fader. Checked at pixels worked out from the scene's own
// objects; the pictures are kept in the build tree for people reviewing the look
// ("screenshots/hud_<what>_<language>.png").
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/present/WorldPainter.h"
#include "engine/render/Renderer.h"
#include "game/ui/MahjongCompleteWindow.h"
#include "tests/game/ui/HudFixture.h"

namespace {

using GameState = core::GameFlow::GameState;

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

class HudShot : public hudtest::HudTest, public ::testing::WithParamInterface<const char*> {
protected:
    engine::platform::Picture shot;

    void SetUp() override { start({.language = GetParam()}); }
    Rgb at(engine::Vec2 p) const {
        const uint32_t v = shot.pixel(int(p.x), 1080 - 1 - int(p.y));
        return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255)};
    }
    void paint(const std::string& what) {
        auto renderer = engine::render::Renderer::createOffscreen(1920, 1080);
        ASSERT_NE(renderer, nullptr);
        engine::WorldPainter painter(*renderer);
        painter.paint();
        shot = renderer->readPixels();
        std::filesystem::create_directories("screenshots");
        renderer->writeScreenshot("screenshots/hud_" + what + "_" + GetParam() + ".png");
    }
};

TEST_P(HudShot, CornersResultLevelCompleteAndAQuestion) {
    game->State = GameState::Mahjong;
    game->ProfileMgr.addBestResult(0, game->Level.CurrentLayoutIndex, 2);
    hud->showButtons(true);
    h->runFor(0.6f);
    paint("board");
    const Rgb beside = at({160, 540});
    // The gold of an earned star in the current-result group; the teal of a corner button.
    const Rgb star = at(centreOf("Canvas/safe_area/yourstars/star2"));
    EXPECT_GT(star.r, star.b + 60);
    const Rgb menu = at(centreOf("Canvas/mahjong_buttons_mobile/menu_button/button"));
    EXPECT_GT(menu.g, menu.r + 20);

    hud->showMahjongComplete(2, 1);
    auto w = std::dynamic_pointer_cast<ui::MahjongCompleteWindow>(hud->CurrentWindow());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(h->runUntil([&] { return !w->ShowStarsCoroutine; }, 5));
    h->runFor(0.4f);
    paint("result");
    // Two stars lit on the plaque over the panel, the third still dark.
    const Rgb lit = at(centreOf("stars/plaque/stars/star2"));
    const Rgb dark = at(centreOf("stars/plaque/darkstar3"));
    EXPECT_GT(lit.r, lit.b + 60);
    EXPECT_GT(lit.r - lit.b, dark.r - dark.b + 40);
    clickButton("Canvas/dialog_mahjongcomplete/next_button");
    h->runFor(0.5f);

    hud->showLevelComplete();
    h->runFor(0.5f);
    paint("levelcomplete");
    const Rgb cream = at(centreOf("Canvas/dialog_levelcomplete/comment"));
    EXPECT_GT(cream.sum(), 600);
    clickButton("Canvas/dialog_levelcomplete/ok_button");
    h->runFor(0.5f);

    hud->showAlertHint();
    h->runFor(0.5f);
    paint("alerthint");
    EXPECT_LT(at({160, 540}).sum(), beside.sum() - 30); // dimmed beside the window
    const engine::Rect panel = get<engine::RectTransform>("Canvas/dialog_alerthint")->screenRect();
    EXPECT_GT(at({panel.x + 60, panel.y + panel.height / 2}).sum(), 600); // the cream panel over it
    hud->CurrentWindow()->hide(false);
    h->runFor(0.5f);

    hud->showOptions();
    h->runFor(0.5f);
    paint("options");
    hud->CurrentWindow()->hide(false);
    hud->showMahjongInstructions();
    h->runFor(0.5f);
    paint("instructions");
}

INSTANTIATE_TEST_SUITE_P(Languages, HudShot, ::testing::Values("en", "ru"));

} // namespace
