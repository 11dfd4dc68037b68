// The more-games window over a menu-like screen, with banners served from the loopback: one
// banner per grid child, the names as plain text, a click opening the game's page through the
// browser launcher; and the window drawn for review ("screenshots/moregames_en.png").
#include <gtest/gtest.h>

#include "PromoFixture.h"
#include "engine/present/WorldPainter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/MoreGamesWindow.h"

namespace {

using services::MoreGamesWindow;
using servicestest::FeedGame;

class MoreGamesTest : public servicestest::PromoTest {
protected:
    std::shared_ptr<MoreGamesWindow> window;

    // count games with banners of their own colours, loaded and shown in the window.
    void open(const std::vector<std::string>& gameNames) {
        std::vector<FeedGame> games;
        for (size_t i = 0; i < gameNames.size(); ++i) {
            const std::string path = "/img/b" + std::to_string(i);
            // Only the .jpg path is routed although the feed names the .png, so a request for the
            // address as the feed spells it would get a 404.
            server.route(path + ".jpg", {200, servicestest::pngOf(banner(i))});
            games.push_back({gameNames[i], server.url(path + ".png"), "https://example.org/game" + std::to_string(i)});
        }
        server.route("/promo2.xml", {200, servicestest::feedXml("1", games)});
        // Every route has to be set by now, because the first load() starts the server's threads
        // and they read the routes without a lock.
        load();
        ASSERT_TRUE(promo->IsReady);
        window = std::make_shared<MoreGamesWindow>();
        window->show();
        h->runFor(0.6f);
    }
    // A banner as a studio would draw one: a coloured field with a lighter band and a dot.
    static engine::platform::Picture banner(size_t i) {
        static const uint32_t fields[] = {0x2f7f7aff, 0xd9634cff, 0x5b8f3eff, 0x3f6fb0ff, 0xc9a03aff};
        auto p = engine::platform::Picture::filled(400, 200, fields[i % 5]);
        for (int y = 130; y < 170; ++y)
            for (int x = 0; x < 400; ++x) p.setPixel(x, y, 0xfff8e8ff);
        // A disc of radius 35 around (75, 75). The comparison is strict: at y 75, x 40 gives 1225
        // and stays field, while x 41 gives 1156 and is painted.
        for (int y = 40; y < 110; ++y)
            for (int x = 40; x < 110; ++x)
                if ((x - 75) * (x - 75) + (y - 75) * (y - 75) < 35 * 35) p.setPixel(x, y, 0xf4cf7aff);
        return p;
    }
    // Grid children count from 1 and games from 0, so cell(2) belongs to the second name given to
    // open().
    engine::GameObject* cell(int n) { return h->find("Canvas/dialog_moregames/grid/banner" + std::to_string(n)); }
    engine::Vec2 centreOf(engine::GameObject* o) {
        const engine::Rect r = o->getComponent<engine::RectTransform>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

struct GridCase {
    const char* what;
    size_t games;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.what; }

class MoreGamesGridTest : public MoreGamesTest, public ::testing::WithParamInterface<GridCase> {};

// Runs with more games than children and with fewer. Of five games the fifth gets no cell; of
// three, the fourth cell must be hidden.
TEST_P(MoreGamesGridTest, EachGridChildShowsOneGameAndTheRestAreHidden) {
    std::vector<std::string> gameNames;
    for (size_t i = 0; i < GetParam().games; ++i) gameNames.push_back("Game " + std::to_string(i + 1));
    open(gameNames);
    ASSERT_NE(h->find("Canvas/dialog_moregames"), nullptr);
    EXPECT_EQ(h->find("Canvas/dialog_moregames/text")->getComponent<engine::Text>()->text,
              "More games from our studio");
    const auto& defs = promo->GameDefinitions;
    // Fatal on a mismatch, since the loop below takes the expected state of each cell from this
    // list.
    ASSERT_EQ(defs.size(), GetParam().games);
    std::map<std::string, std::string> links;
    for (int n = 1; n <= 4; ++n) {
        engine::GameObject* c = cell(n);
        ASSERT_NE(c, nullptr);
        const size_t i = size_t(n - 1);
        EXPECT_EQ(c->activeSelf(), i < defs.size()) << n;
        if (i >= defs.size()) continue;
        EXPECT_EQ(c->getComponent<engine::Image>()->picture, defs[i].PictureKey);
        EXPECT_EQ(c->find("name")->getComponent<engine::Text>()->text, defs[i].Name);
        links[c->name()] = defs[i].Link;
    }
    // Comparing whole maps also catches surplus entries: with five games there must be exactly
    // four links, and with three no entry for the hidden banner4.
    EXPECT_EQ(window->Links, links);
}

INSTANTIATE_TEST_SUITE_P(Grids, MoreGamesGridTest,
                         ::testing::Values(GridCase{"FiveGamesFourChildren", 5}, GridCase{"ThreeGames", 3}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MoreGamesTest, ABannerClickOpensItsPageAndTheCloseButtonCloses) {
    servicestest::BrowserRecorder browser;
    open({"Tea Garden", "Moss Lane", "Night Market"});
    h->click(centreOf(cell(2)));
    h->runFrames(2);
    // The second banner carries index 1, hence game1. The leading 1 shows that the address reached
    // the launcher as a single argument.
    EXPECT_EQ(browser.seen(), "1|https://example.org/game1");

    h->click(centreOf(h->find("Canvas/dialog_moregames/close_button/button")));
    h->runFrames(2);
    EXPECT_TRUE(window->Closed());
}

TEST_F(MoreGamesTest, NamesAreShownAsPlainText) {
    const std::string longName(50, 'W');
    // feedXml writes names unescaped, so the entities here are XML that decodes to markup
    // characters, a line break and a tab. The expected captions keep the tags as literal text,
    // drop both control characters and cut 50 letters to 40 plus an ellipsis.
    open({"&lt;b&gt;Tea &amp; Tiles&lt;/b&gt; &lt;img src=x&gt;", "Line&#10;Break&#9;Tab", longName});
    EXPECT_EQ(cell(1)->find("name")->getComponent<engine::Text>()->text, "<b>Tea & Tiles</b> <img src=x>");
    EXPECT_EQ(cell(2)->find("name")->getComponent<engine::Text>()->text, "LineBreakTab");
    EXPECT_EQ(cell(3)->find("name")->getComponent<engine::Text>()->text, std::string(40, 'W') + "\u2026");
    // A short name outside ASCII must come through caption() unchanged.
    EXPECT_EQ(MoreGamesWindow::caption("Ёлка и Мох"), "Ёлка и Мох");
}

TEST_F(MoreGamesTest, DrawnWithTheServedBanners) {
    open({"Tea Garden", "Moss Lane", "Night Market", "Lantern Bay", "Fifth"});
    auto renderer = engine::render::Renderer::createOffscreen(1920, 1080);
    ASSERT_NE(renderer, nullptr);
    engine::WorldPainter painter(*renderer);
    painter.paint();
    const engine::platform::Picture shot = renderer->readPixels();
    std::filesystem::create_directories("screenshots");
    renderer->writeScreenshot("screenshots/moregames_en.png");
    // Each banner's own field colour at the left of its picture, below the band.
    static const uint32_t fields[] = {0x2f7f7aff, 0xd9634cff, 0x5b8f3eff, 0x3f6fb0ff};
    for (int n = 1; n <= 4; ++n) {
        const engine::Rect r = cell(n)->getComponent<engine::RectTransform>()->screenRect();
        // Nine tenths across and 8% in from an edge is clear of the drawing: on the 400 by 200
        // banner that is column 360, past the disc's last column 109, and 16 rows in, while the
        // band of rows 130 to 169 stays 30 rows off the nearer edge.
        const int x = int(r.x + r.width * 0.9f), y = int(r.y + r.height * 0.08f);
        // The row is flipped because the screen rectangle and the picture count rows from opposite
        // edges: y 100 reads row 979.
        const uint32_t got = shot.pixel(x, 1080 - 1 - y);
        // Compares the one 8-bit channel that shift selects and allows a difference of up to 23,
        // so 0x2f against 0x40, 17 apart, still matches.
        const auto near = [](uint32_t a, uint32_t b, int shift) {
            return std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) < 24;
        };
        // Shifts 24, 16 and 8 pick red, green and blue; alpha in the lowest byte is not compared.
        EXPECT_TRUE(near(got, fields[n - 1], 24) && near(got, fields[n - 1], 16) && near(got, fields[n - 1], 8))
            << "banner" << n << std::hex << " got " << got;
    }
}

} // namespace
