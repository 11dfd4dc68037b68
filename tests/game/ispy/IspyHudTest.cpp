// The hidden-object scene in the board scene "mahjong" with its HUD: the icon bar goes into the
// board's canvas, and the shuffle button, which is the instructions button here, opens the
// scene's instructions.
#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ispy/IspyScript.h"
#include "tests/game/ui/HudFixture.h"

namespace {

class IspyHudTest : public hudtest::HudTest {};

TEST_F(IspyHudTest, TheShuffleButtonOpensTheInstructionsAndTheBarSitsInTheCanvas) {
    ASSERT_TRUE(game->Level.loadFromFile("07")); // its last board is followed by silhouettes
    auto& layouts = game->Level.Layouts;
    const auto it = std::find_if(layouts.begin(), layouts.end(), [](const auto& l) { return !l->Ispy.empty(); });
    ASSERT_NE(it, layouts.end());
    game->Level.CurrentLayoutIndex = static_cast<int32_t>(it - layouts.begin());
    game->State = core::GameFlow::GameState::Ispy;
    game->IspyData.reset();
    engine::GameObject* o = h->world().instantiate("prefabs/scene/ispy_pref");
    ASSERT_NE(o, nullptr);
    auto* ispy = o->getComponent<ispy::IspyScript>();
    ispy->GameMode = (*it)->IspyGameMode;
    hud->onIspyLaunched();
    h->runFor(1.5f);
    EXPECT_EQ(ispy->ObjectsCount(), 50);

    // Six icons, side by side at the bottom of the screen, clear of the corner buttons.
    const auto* bar = get<engine::RectTransform>("Canvas/safe_area/ispy_slots");
    ASSERT_NE(bar, nullptr);
    const engine::Rect r = bar->screenRect();
    EXPECT_GE(r.y, 0.0f);
    EXPECT_LT(r.y + r.height, 1080 * 0.15f);
    for (const char* corner :
         {"Canvas/mahjong_buttons_mobile/shuffle_button/button", "Canvas/mahjong_buttons_mobile/skip_button"}) {
        const auto* c = get<engine::RectTransform>(corner);
        ASSERT_NE(c, nullptr) << corner;
        const engine::Rect b = c->screenRect();
        const bool apart =
            b.x + b.width <= r.x || b.x >= r.x + r.width || b.y >= r.y + r.height || b.y + b.height <= r.y;
        EXPECT_TRUE(apart) << corner;
    }
    for (const auto& slot : ispy->IspyIcons) EXPECT_TRUE(slot.Icon) << slot.Name;

    const auto* shuffle = get<engine::Image>("Canvas/mahjong_buttons_mobile/shuffle_button/button");
    ASSERT_NE(shuffle, nullptr);
    EXPECT_EQ(shuffle->displayedPicture(), "gfx/ui/01_help");
    clickButton("Canvas/mahjong_buttons_mobile/shuffle_button");
    EXPECT_EQ(hud->State(), ui::MahjongUI::WindowState::Instructions);
}

} // namespace
