// The main menu's more-games button: on desktops it loads the feed and shows the button once
// there are games (again on a later visit, without a second load) and opens the window; on
// other devices it asks for nothing.
#include <gtest/gtest.h>

#include "PromoFixture.h"
#include "engine/present/WorldPainter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/MoreGamesWindow.h"
#include "game/ui/MainMenuUI.h"

namespace {

class MainMenuPromoTest : public servicestest::PromoTest, public ::testing::WithParamInterface<engine::DeviceKind> {
protected:
    MainMenuPromoTest() { deviceKind = GetParam(); }

    // The menu of a build without the phone flag, for a player who has a profile.
    void openMenu() {
        game->BuildSettings.MobileBuild = false;
        if (game->ProfileMgr.getProfileCount() == 0) {
            ASSERT_NE(game->ProfileMgr.createProfile("Ann"), nullptr);
        }
        ASSERT_TRUE(h->loadScene("mainmenu"));
        h->runFrames(1);
        finish();
        h->runFor(5.5f); // a fresh game shows the button after its greeting has had its time
    }
    bool buttonShown() {
        engine::GameObject* b = h->find("Canvas/safe_area/moregames_button/button");
        return b && b->getComponent<engine::Image>()->enabled();
    }
};

TEST_P(MainMenuPromoTest, TheButtonComesWithTheFeedOnDesktopsAndOpensTheWindow) {
    const bool desktop = GetParam() == engine::DeviceKind::Desktop;
    server.route("/img/tea.jpg", {200, servicestest::png(0x2f7f7aff)});
    server.route(
        "/promo2.xml",
        {200, servicestest::feedXml("1", {{"Tea Garden", server.url("/img/tea.png"), "https://example.org/tea"}})});
    serve();
    openMenu();
    EXPECT_EQ(server.hits("/promo2.xml"), desktop ? 1 : 0);
    EXPECT_EQ(buttonShown(), desktop);
    if (!desktop) return;

    // Back to the menu later: the button is there again and the feed is not asked for again.
    ASSERT_TRUE(h->loadScene("mainmenu"));
    h->runFrames(1);
    h->runFor(5.5f);
    EXPECT_TRUE(buttonShown());
    EXPECT_EQ(server.hits("/promo2.xml"), 1);

    auto* menu = h->find("camera")->getComponent<ui::MainMenuUI>();
    ASSERT_NE(menu, nullptr);
    const engine::Rect r =
        h->find("Canvas/safe_area/moregames_button/button")->getComponent<engine::RectTransform>()->screenRect();
    {
        // Drawn for review ("screenshots/mainmenu_moregames_en.png"): the teal round button.
        auto renderer = engine::render::Renderer::createOffscreen(1920, 1080);
        ASSERT_NE(renderer, nullptr);
        engine::WorldPainter(*renderer).paint();
        std::filesystem::create_directories("screenshots");
        renderer->writeScreenshot("screenshots/mainmenu_moregames_en.png");
        const uint32_t v = renderer->readPixels().pixel(int(r.x + r.width / 2), 1080 - 1 - int(r.y + r.height * 0.3f));
        EXPECT_GT(int((v >> 16) & 255), int(v >> 24) + 20) << std::hex << v;
    }
    h->click({r.x + r.width / 2, r.y + r.height / 2});
    h->runFor(0.5f);
    EXPECT_EQ(menu->State(), ui::MainMenuUI::WindowState::MoreGames);
    EXPECT_NE(std::dynamic_pointer_cast<services::MoreGamesWindow>(menu->CurrentWindow()), nullptr);
    EXPECT_NE(h->find("Canvas/dialog_moregames/grid/banner1"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Devices, MainMenuPromoTest,
                         ::testing::Values(engine::DeviceKind::Desktop, engine::DeviceKind::Handheld),
                         [](const auto& info) {
                             return std::string(info.param == engine::DeviceKind::Desktop ? "Desktop" : "Handheld");
                         });

} // namespace
