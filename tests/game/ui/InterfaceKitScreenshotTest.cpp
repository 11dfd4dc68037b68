// The interface kit drawn headless on the software renderer: a window over the dimming fader,
// the level panel beside a point and a button's tooltip, all faded in. Checked at pixels worked
// out from the scene's own objects; the picture is kept in the build tree for people reviewing
// the look ("screenshots/interface_kit.png").
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/present/WorldPainter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LevelHintScript.h"
#include "game/ui/SimpleHintScript.h"
#include "game/ui/UIWindowHost.h"
#include "tests/game/ui/KitFixture.h"

namespace {

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

class InterfaceKitShot : public kittest::KitTest {
protected:
    engine::platform::Picture shot;

    Rgb at(engine::Vec2 p) const {
        const uint32_t v = shot.pixel(int(p.x), 1080 - 1 - int(p.y));
        return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255)};
    }
    engine::Vec2 centreOf(const char* path) {
        const engine::Rect r = get<engine::RectTransform>(path)->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // The last picture painted is kept for review.
    void paint() {
        auto renderer = engine::render::Renderer::createOffscreen(1920, 1080);
        ASSERT_NE(renderer, nullptr);
        engine::WorldPainter painter(*renderer);
        painter.paint();
        shot = renderer->readPixels();
        std::filesystem::create_directories("screenshots");
        renderer->writeScreenshot("screenshots/interface_kit.png");
    }
};

TEST_F(InterfaceKitShot, PanelAndTooltipThenAWindowOverTheFader) {
    ASSERT_TRUE(h->loadScene("kit"));
    auto* levelHint = get<ui::LevelHintScript>("Canvas/level_hint");
    ASSERT_NE(levelHint, nullptr);
    h->runFor(0.5f);
    const engine::Vec2 beside{1700, 900};
    paint();
    const Rgb before = at(beside);

    // The level panel beside a point and the tooltip of the button under the pointer.
    levelHint->show(9, 12, {-6, 2});
    h->mouseMove(centreOf("Canvas/round/button"));
    h->runFor(0.5f);
    ASSERT_EQ(get<ui::SimpleHintScript>("Canvas/round/hint")->State(), ui::HintPanel::HintState::Shown);
    paint();
    const engine::Vec2 score = centreOf("Canvas/level_hint/frame/score");
    EXPECT_GT(at({score.x - 110, score.y - 20}).sum(), 560); // the light frame beside the score
    const Rgb star = at(centreOf("Canvas/level_hint/frame/star2"));
    EXPECT_GT(star.r, star.b + 60); // lit: gold
    const Rgb unlit = at(centreOf("Canvas/level_hint/frame/star3"));
    EXPECT_GT(star.r - star.b, unlit.r - unlit.b + 40); // the third only shows its cool hollow
    const engine::Rect tip = get<engine::RectTransform>("Canvas/round/hint")->screenRect();
    EXPECT_GT(at({tip.x + 16, tip.y + tip.height / 2}).sum(), 560);

    // A window over the fader: the fader dims everything beside it, the cream panel stands out.
    ui::UIWindowHost host;
    host.Fader = engine::Ref<ui::UIFaderScript>(get<ui::UIFaderScript>("Canvas/ui_fader"));
    host.open<kittest::TestWindow>({});
    levelHint->hideInstantly();
    h->runFor(0.5f);
    paint();
    EXPECT_GT(at(beside).sum(), before.sum() + 30);
    EXPECT_GT(at({960, 540 + 40}).sum(), 560);
    // The tooltip's button is under the fader now: the pointer left it.
    EXPECT_EQ(get<ui::SimpleHintScript>("Canvas/round/hint")->State(), ui::HintPanel::HintState::Hidden);
}

} // namespace
