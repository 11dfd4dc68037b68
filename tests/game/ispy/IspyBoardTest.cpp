// The hidden-object scene in the board scene "mahjong", reached as the game reaches it: from a
// saved game in state "ispy", and after a board once hidden-object steps are switched on. Touches
// go through the board's routing, as a player's do.
#include <cmath>

#include "common/AtomicFile.h"
#include "common/DataFile.h"
#include "common/Log.h"
#include "engine/present/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/app/AutoplayScript.h"
#include "game/ispy/IspyScript.h"
#include "tests/game/board/BoardFixture.h"

namespace {

class IspyBoardTest : public boardtest::BoardFixture {
protected:
    // The saved game: level 07's boards with the one followed by a hidden-object scene current, in state "ispy", with
    // this snapshot.
    int ispyLayout = -1;
    void writeIspyGame(const std::string& state, const std::string& ispydata) {
        const auto text = common::readWholeFile(std::string(TEST_CONTENT_DIR) + "/levelmobile/07.xml");
        ASSERT_TRUE(text);
        const size_t from = text->find('>', text->find("<level")) + 1;
        const size_t to = text->rfind("</level>");
        const std::string layouts = text->substr(from, to - from);
        const size_t ispyAt = layouts.find("ispy=\"07\"");
        ASSERT_NE(ispyAt, std::string::npos);
        ispyLayout = 0;
        for (size_t at = layouts.find("<layout "); at < ispyAt; at = layouts.find("<layout ", at + 1)) ++ispyLayout;
        --ispyLayout;
        ASSERT_TRUE(common::AtomicFile::write((dataDir / "0000102").string(),
                                              "<?xml version=\"1.0\"?>\n<game state=\"" + state +
                                                  "\"><level currentlayout=\"" + std::to_string(ispyLayout) +
                                                  "\" background=\"07\" cutscene=\"\">" + layouts +
                                                  "</level><achievements/>" + ispydata + "</game>\n"));
    }
    ispy::IspyScript* ispy() { return board() ? board()->IspyScript.get() : nullptr; }
    engine::Vec2 screen(engine::Vec2 world) const {
        const engine::Vec3 s = engine::Camera::main()->worldToScreen({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // A point of the object that shows on the screen and is not under the interface.
    std::optional<engine::Vec2> screenPointOf(const engine::GameObject& o) {
        const auto p = ispy()->tapPointOf(o, [&](engine::Vec2 w) {
            const engine::Vec2 s = screen(w);
            return s.x > 0 && s.y > 0 && s.x < 1920 && s.y < 1080 && !engine::EventSystem::current()->raycast(s);
        });
        if (!p) return std::nullopt;
        return screen(*p);
    }
    // Waits until the scene has faded in and any window over it (its instructions) is closed.
    void settle() {
        ASSERT_TRUE(h->runUntil([&] { return ispy() != nullptr; }, 10));
        h->runFor(2.5f);
        if (hud() && hud()->CurrentWindow()) hud()->CurrentWindow()->hide(false);
        h->runFor(0.5f);
    }
};

TEST_F(IspyBoardTest, ASavedGameInStateIspyResumesWithItsObjectsWhereTheyWereAndIsPlayedThroughTheBoard) {
    writeIspyGame("ispy", "<ispydata mode=\"single_silhouette\">"
                          "<obj name=\"apple1\" px=\"-4\" py=\"1\" rot=\"30\"/>"
                          "<obj name=\"banjo2\" px=\"0\" py=\"1.5\" rot=\"300\"/>"
                          "<obj name=\"drum1\" px=\"4\" py=\"1\" rot=\"0\"/>"
                          "<obj name=\"gift2\" px=\"-2\" py=\"-1\" rot=\"90\"/>"
                          "</ispydata>");
    start();
    settle();
    ASSERT_NE(ispy(), nullptr);
    EXPECT_EQ(ispy()->GameMode, model::Layout::IspyMode::SingleSilhouette);
    ASSERT_EQ(ispy()->ObjectsCount(), 4);
    struct Where {
        const char* name;
        float x, y, rot;
    };
    for (const Where& w : {Where{"apple1", -4, 1, 30}, Where{"banjo2", 0, 1.5f, 300}, Where{"drum1", 4, 1, 0},
                           Where{"gift2", -2, -1, 90}}) {
        const engine::GameObject* o = ispy()->gameObject().findChild(w.name);
        ASSERT_NE(o, nullptr) << w.name;
        EXPECT_NEAR(o->position().x, w.x, 1e-4f) << w.name;
        EXPECT_NEAR(o->position().y, w.y, 1e-4f) << w.name;
        EXPECT_NEAR(std::fmod(o->rotation() + 360.0f, 360.0f), w.rot, 1e-3f) << w.name;
    }

    // A drag through the board moves an object and finds nothing.
    engine::GameObject* apple = ispy()->gameObject().findChild("apple1");
    const auto from = screenPointOf(*apple);
    ASSERT_TRUE(from);
    const float x0 = apple->position().x;
    h->touchDown(0, *from);
    h->runFrames(2);
    h->touchMove(0, *from + engine::Vec2{60, 0});
    h->runFrames(2);
    h->touchMove(0, *from + engine::Vec2{120, 0});
    h->runFrames(2);
    h->touchUp(0);
    h->runFrames(2);
    EXPECT_GT(apple->position().x, x0 + 0.5f);
    EXPECT_EQ(ispy()->ObjectsCount(), 4);

    // Each wanted object is found by a tap on it; the last one hands the level back to the board.
    for (int guard = 0; guard < 10 && ispy() && ispy()->ObjectsCount() > 0; ++guard) {
        const auto findable = ispy()->findableObjects();
        ASSERT_FALSE(findable.empty());
        const int32_t before = ispy()->ObjectsCount();
        const auto p = screenPointOf(*findable.front());
        ASSERT_TRUE(p) << findable.front()->name();
        h->tap(*p);
        h->runFrames(3);
        if (ispy()) {
            EXPECT_EQ(ispy()->ObjectsCount(), before - 1);
        }
    }
    EXPECT_EQ(ispy(), nullptr) << "the board took over";
    EXPECT_TRUE(runPressingOn([&] { return game()->State != core::GameFlow::GameState::Ispy; }, 15));
}

TEST_F(IspyBoardTest, ASnapshotOfUnknownObjectsEndsOnItsFirstTap) {
    writeIspyGame(
        "ispy", "<ispydata mode=\"single_silhouette\"><obj name=\"nosuch1\" px=\"0\" py=\"0\" rot=\"0\"/></ispydata>");
    start();
    settle();
    ASSERT_NE(ispy(), nullptr);
    EXPECT_EQ(ispy()->ObjectsCount(), 0);
    EXPECT_TRUE(common::Log::containsPrefix("IspyScript: 1 saved objects left out"));
    EXPECT_FALSE(common::Log::containsPrefix("IspyScript: the saved scene is of mode"));
    h->tap({960, 540});
    h->runFrames(3);
    EXPECT_EQ(ispy(), nullptr);
}

TEST_F(IspyBoardTest, WithHiddenObjectStepsOnABoardIsFollowedByANewSavedScene) {
    writeIspyGame("mahjong", "");
    start();
    ASSERT_NE(game(), nullptr);
    ASSERT_FALSE(game()->IspyEnabled) << "the shipped game passes them over";
    game()->IspyEnabled = true;
    h->runFor(4);
    board()->skip();
    ASSERT_TRUE(runPressingOn([&] { return ispy() != nullptr; }, 30));
    settle();
    EXPECT_EQ(ispy()->GameMode, model::Layout::IspyMode::SingleSilhouette);
    EXPECT_EQ(ispy()->ObjectsCount(), 50);
    EXPECT_FALSE(game()->ProfileMgr.getBool("hintused"));
    // Saved as soon as it was laid out.
    EXPECT_NE(savedGame().find("state=\"ispy\""), std::string::npos);
    EXPECT_NE(savedGame().find("<ispydata mode=\"single_silhouette\""), std::string::npos);
    // The finished picture's ring round the field; the skip sends everything away.
    EXPECT_EQ(ispy()->gameObject().findChild("outmesh")->getComponent<engine::MeshRenderer>()->activeTexture(),
              "gfx/back/07done");
    board()->skip();
    h->runFrames(2);
    EXPECT_EQ(ispy(), nullptr);
    EXPECT_TRUE(runPressingOn([&] { return game()->State != core::GameFlow::GameState::Ispy; }, 15));
}

TEST_F(IspyBoardTest, AutoplayFindsThePairsByTapsAndDragsAsideWhatHidesOne) {
    // apple1 lies under four larger objects without partners; the banjos lie apart.
    writeIspyGame("ispy", "<ispydata mode=\"pairs_normal\">"
                          "<obj name=\"apple1\" px=\"0\" py=\"0\" rot=\"0\"/>"
                          "<obj name=\"apple2\" px=\"4\" py=\"-1\" rot=\"0\"/>"
                          "<obj name=\"banjo1\" px=\"-4\" py=\"1\" rot=\"0\"/>"
                          "<obj name=\"banjo2\" px=\"-4\" py=\"-2\" rot=\"0\"/>"
                          "<obj name=\"yatch1\" px=\"0\" py=\"0\" rot=\"0\"/>"
                          "<obj name=\"piano1\" px=\"0\" py=\"0\" rot=\"45\"/>"
                          "<obj name=\"case1\" px=\"0\" py=\"0\" rot=\"90\"/>"
                          "<obj name=\"bear1\" px=\"0\" py=\"0\" rot=\"20\"/>"
                          "</ispydata>");
    start(engine::DeviceKind::Desktop);
    settle();
    ASSERT_NE(ispy(), nullptr);
    ASSERT_EQ(ispy()->ObjectsCount(), 6);
    const engine::GameObject* apple = ispy()->gameObject().findChild("apple1");
    ASSERT_FALSE(ispy()->tapPointOf(*apple)) << "the fixture hides apple1";

    engine::GameObject& driver = h->world().createObject("autoplay");
    h->world().keepAlive(driver);
    driver.addComponent<core::AutoplayScript>().Inject = [this](const engine::InputEvent& e) {
        h->platform().queue([e](engine::Engine& en) { en.input().feed(e); });
    };
    // Both pairs go; the objects without partners stay, as nothing can be done with them.
    EXPECT_TRUE(h->runUntil([&] { return ispy() && ispy()->ObjectsCount() == 4; }, 30));
    EXPECT_TRUE(common::Log::containsPrefix("Autoplay: ispy_uncover at "));
    EXPECT_TRUE(common::Log::containsPrefix("Autoplay: ispy_object at "));
    EXPECT_FALSE(ispy()->Finished()) << "no skip";
    // The top one of the heap was dragged aside.
    ASSERT_NE(ispy()->gameObject().findChild("bear1"), nullptr);
    EXPECT_GT(std::fabs(ispy()->gameObject().findChild("bear1")->position().x), 2.0f) << "dragged aside";
}

} // namespace
