/*
 * Runs the game's real scenes in the headless engine and follows them from start-up through the
 * menu and map. A test may first write a profile into a temporary data folder; start() then builds
 * the engine over that folder, and frames are run until the expected scene, music, cursor or log
 * line appears. The order matters because start-up reads the profile. Some objects outlive scene
 * changes, and services, sound clips and storage are static, so they are reset between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/AtomicFile.h"
#include "common/Log.h"
#include "engine/core/PlatformServices.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/app/GameComponents.h"
#include "game/audio/MusicScript.h"
#include "game/audio/SoundManager.h"
#include "game/core/FileSystem.h"
#include "game/core/GameScript.h"
#include "game/services/Advertisement.h"
#include "game/services/Analytics.h"
#include "game/ui/CursorScript.h"

using common::Log;

namespace {

// Creating the engine is left to start() and not done in SetUp, so that a test can put a profile
// on disk first.
class FirstSceneTest : public ::testing::Test {
protected:
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Harness> h;

    void SetUp() override {
        services::Analytics::resetForTesting();
        services::Advertisement::resetForTesting();
        std::string tmpl = (std::filesystem::temp_directory_path() / "mossbrook-scene-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself, so it needs a writable buffer,
        // and tmpl holds the real folder name only after this call.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dataDir = tmpl;
    }
    void TearDown() override {
        // The engine goes first, so its objects are gone before the clips and service state they
        // use are dropped and the data folder is deleted.
        h.reset();
        audio::SoundManager::releaseClips();
        services::Analytics::resetForTesting();
        services::Advertisement::resetForTesting();
        std::filesystem::remove_all(dataDir);
    }
    void start() {
        engine::HarnessConfig c;
        c.dataDir = dataDir.string();
        c.registerComponents = game::registerComponents;
        h = std::make_unique<engine::Harness>(c);
    }
    // A profile list with one selected profile "Anna" whose values are given.
    void writeProfile(const std::string& params) {
        // The current attribute and the profile's filename are both "0000102", which is what
        // selects Anna. The given params become child elements of her profile; an empty string
        // gives a profile without stored values.
        ASSERT_TRUE(common::AtomicFile::write(
            (dataDir / "data").string(),
            "<?xml version=\"1.0\"?>\n<data language=\"en\" counter=\"102\" current=\"0000102\">"
            "<profile name=\"Anna\" filename=\"0000102\">" +
                params + "</profile></data>\n"));
    }
    int rootsNamed(const std::string& name) {
        const auto roots = h->world().roots();
        // Counting is needed because findRoot returns a single object and would not reveal a
        // second root of the same name.
        return static_cast<int>(std::count_if(roots.begin(), roots.end(), [&](auto* o) { return o->name() == name; }));
    }
    std::string scene() { return h->world().activeSceneName(); }
};

} // namespace

TEST_F(FirstSceneTest, AFreshInstallationStartsUpInOrderAndGoesToTheMainMenu) {
    start();
    ASSERT_TRUE(h->loadScene("init"));
    h->runFrames(1);
    EXPECT_TRUE(core::GameScript::sInitialized);
    const std::vector<std::string> order = {"GameScript: start-up: storage",        "GenericFileSystem: mounting",
                                            "GameScript: start-up: profile's game", "STARTING NEW GAME...",
                                            "GameScript: start-up: done",           "NoAdImpl: initializing...",
                                            "InitScript: loading mainmenu"};
    const auto lines = Log::captured();
    auto at = lines.begin();
    for (const std::string& want : order) {
        // Each search starts where the last one matched, so other log lines may stand in between,
        // but a wanted line that came too early is not found.
        at = std::find(at, lines.end(), want);
        ASSERT_NE(at, lines.end()) << "missing or out of order: " << want;
    }
    EXPECT_TRUE(services::Advertisement::isInitialized());
    EXPECT_EQ(services::Advertisement::GameScript(), core::GameScript::find());
    // The first frame only asks for the main menu; the scene is active after the next one.
    h->runFrames(1);
    EXPECT_EQ(scene(), "mainmenu");
    EXPECT_FALSE(core::GameScript::find()->IspyEnabled);
}

TEST_F(FirstSceneTest, AStartedOrCompletedGameGoesToTheMap) {
    struct Case {
        const char* name;
        std::string params;
        std::string next;
    };
    // Either value alone is enough to lead to the map: a maxlevel of 2, or completed set to 1
    // without any maxlevel.
    const std::vector<Case> cases = {
        {"fresh profile", "", "mainmenu"},
        {"a later level reached", "<param name=\"maxlevel\" value=\"2\"/>", "map"},
        {"campaign completed", "<param name=\"completed\" value=\"1\"/>", "map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeProfile(c.params);
        start();
        ASSERT_TRUE(h->loadScene("init"));
        h->runFrames(2);
        EXPECT_EQ(scene(), c.next);
        // Called by hand so that each case gets a new engine and an empty data folder. The closing
        // SetUp leaves the fixture ready for the TearDown that the test framework runs at the end.
        TearDown();
        SetUp();
    }
}

TEST_F(FirstSceneTest, PersistentObjectsSurviveSceneLoadsAndEachScenesCopiesRemoveThemselves) {
    // A game on its way: init -> map; Esc on the map -> the main menu, which the phone build
    // leaves by itself for the map again.
    writeProfile("<param name=\"maxlevel\" value=\"1\"/><param name=\"mapshown\" value=\"1\"/>");
    start();
    ASSERT_TRUE(h->loadScene("init"));
    h->runFrames(1);
    // These refer to the first scene's objects. They are checked again after three scene changes,
    // so a root that was destroyed and made anew would be noticed even though its name is the
    // same.
    const engine::ObjectRef game(h->world().findRoot("game"));
    const engine::ObjectRef music(h->world().findRoot("music"));
    const engine::ObjectRef canvas(h->world().findRoot("CanvasTop"));
    const engine::ObjectRef promo(h->world().findRoot("promo"));
    ASSERT_TRUE(game && music && canvas && promo);
    EXPECT_TRUE(game->isPersistent() && music->isPersistent() && canvas->isPersistent() && promo->isPersistent());
    ASSERT_TRUE(h->runUntil([&] { return scene() == "map"; }, 1.0f));
    h->runFrames(1);
    // The key is held for one whole frame, so that a frame sees it go down before it is released.
    h->keyDown(engine::Key::Escape);
    h->runFrames(1);
    h->keyUp(engine::Key::Escape);
    ASSERT_TRUE(h->runUntil([&] { return scene() == "mainmenu"; }, 1.0f));
    ASSERT_TRUE(h->runUntil([&] { return scene() == "map"; }, 3.0f));
    h->runFrames(1);
    EXPECT_TRUE(game && music && canvas && promo);
    EXPECT_EQ(h->world().findRoot("game"), game.get());
    EXPECT_EQ(rootsNamed("game"), 1);
    EXPECT_EQ(rootsNamed("music"), 1);
    EXPECT_EQ(rootsNamed("CanvasTop"), 1);
    // Three scenes were loaded after init: map, mainmenu and map again. Each brought its own copy
    // of the root and of the music player, which gives 3, while start-up ran once and the map was
    // shown twice.
    EXPECT_EQ(Log::count("GameScript: the game root already runs; this scene's copy removes itself"), 3);
    EXPECT_EQ(Log::count("MusicScript: the music player already runs; this scene's copy removes itself"), 3);
    EXPECT_EQ(Log::count("GameScript: start-up: done"), 1);
    EXPECT_EQ(Log::count("Analytics map_shown"), 2);
    // Enter on the map plays the current level; the root is still the first one.
    h->keyDown(engine::Key::Enter);
    h->runFrames(1);
    h->keyUp(engine::Key::Enter);
    ASSERT_TRUE(h->runUntil([&] { return scene() == "mahjong"; }, 1.0f));
    EXPECT_EQ(h->world().findRoot("game"), game.get());
}

TEST_F(FirstSceneTest, AnySceneCanStartAloneWithItsOwnRootAndMusic) {
    start();
    ASSERT_TRUE(h->loadScene("map"));
    h->runFrames(1);
    core::GameScript* root = core::GameScript::find();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->gameObject().isPersistent());
    // The first level is current by default, and an empty level list has to give an empty name.
    EXPECT_EQ(root->Level.LevelName, root->GamePlay.Levels.empty() ? "" : root->GamePlay.Levels.front().Name);
    EXPECT_TRUE(audio::MusicScript::sInitialized);
    EXPECT_FALSE(Log::contains("GameScript: the game root already runs; this scene's copy removes itself"));
    // The system cursor is hidden first, so that its being visible afterwards can only come from
    // the check.
    engine::platform::PlatformServices::active()->setSystemCursorVisible(false);
    ui::CursorScript::checkCursorVisible(root); // no "CanvasTop" outside the first scene
    EXPECT_TRUE(engine::platform::PlatformServices::active()->systemCursorVisible());
}

TEST_F(FirstSceneTest, TheCursorFollowsTheProfileAndTheMouse) {
    writeProfile("<param name=\"customcursor\" value=\"1\"/>");
    start();
    ASSERT_TRUE(h->loadScene("init"));
    h->runFrames(1);
    engine::GameObject* cursor = h->find("CanvasTop/cursor");
    ASSERT_NE(cursor, nullptr);
    auto* image = cursor->getComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    auto* services = engine::platform::PlatformServices::active();
    EXPECT_FALSE(image->enabled()); // both off until a screen asks
    EXPECT_FALSE(services->systemCursorVisible());
    EXPECT_EQ(h->find("CanvasTop")->getComponent<engine::Canvas>()->sortingOrder, 1);
    // Exactly one of the two cursors is shown after a check. With customcursor at 1 it is the
    // image, and once the value is 0 the image is switched off and the system cursor returns.
    ui::CursorScript::checkCursorVisible(core::GameScript::find());
    EXPECT_TRUE(image->enabled());
    EXPECT_FALSE(services->systemCursorVisible());
    h->mouseMove({300, 200});
    h->runFrames(1);
    EXPECT_FLOAT_EQ(cursor->position().x, 300.0f);
    EXPECT_FLOAT_EQ(cursor->position().y, 200.0f);
    core::GameScript::find()->ProfileMgr.set("customcursor", int32_t{0});
    ui::CursorScript::checkCursorVisible(core::GameScript::find());
    EXPECT_FALSE(image->enabled());
    EXPECT_TRUE(services->systemCursorVisible());
}

TEST_F(FirstSceneTest, TheRootSetsTheEffectsVolumeFromTheProfile) {
    writeProfile("<param name=\"sound\" value=\"40\"/>");
    start();
    ASSERT_TRUE(h->loadScene("init"));
    h->runFrames(1);
    // The profile stores a percentage and the sound manager takes a fraction, so 40 becomes 0.4
    // and 100 becomes 1.0.
    EXPECT_FLOAT_EQ(audio::SoundManager::Volume, 0.4f);
    core::GameScript::find()->ProfileMgr.set("sound", int32_t{100});
    core::GameScript::find()->updateSoundVolume();
    EXPECT_FLOAT_EQ(audio::SoundManager::Volume, 1.0f);
}

TEST_F(FirstSceneTest, TheScenesAndTemplatesReadWithoutComplaint) {
    start();
    for (const char* scene : {"init", "splash", "mainmenu", "map"}) {
        // Clearing before each scene ties a complaint to the scene being loaded. A complaint is
        // recognised by ".xml:" in the line, as other log lines are allowed.
        Log::clearCapture();
        ASSERT_TRUE(h->world().loadSceneNow(scene)) << scene;
        for (const char* prefab : {"prefabs/simple_sound_pref", "prefabs/scene/splash_plane_pref"})
            EXPECT_NE(h->world().loadTemplate(prefab), nullptr) << prefab;
        for (const std::string& line : Log::captured())
            EXPECT_EQ(line.find(".xml:"), std::string::npos) << scene << ": " << line;
    }
}

TEST_F(FirstSceneTest, TheMenuAndTheMapChooseTheirMusicAndFadeItBeforeLeaving) {
    start();
    ASSERT_TRUE(h->loadScene("init"));
    h->runFrames(2);
    ASSERT_EQ(scene(), "mainmenu");
    h->runFrames(1);
    // The plain pointer stays usable after the map is loaded, because the music root is persistent
    // and the map's own copy removes itself.
    auto* music = h->world().findRoot("music")->getComponent<audio::MusicScript>();
    EXPECT_EQ(music->CurrentGroup, "menu");
    EXPECT_FALSE(music->Muffling);
    // The phone build greets a fresh game by itself; a tap leads on, the music fading first.
    h->runFor(3.6f);
    h->tap({960, 540});
    h->runFrames(3);
    EXPECT_TRUE(music->Muffling);
    // On the map the music group "game" is chosen (at once: no region rises on a first level).
    ASSERT_TRUE(h->world().loadSceneNow("map"));
    h->runFrames(2);
    EXPECT_EQ(music->CurrentGroup, "game");
    EXPECT_FALSE(music->Muffling); // choosing the group ended the fade-down of the hand-over
}

TEST_F(FirstSceneTest, TheStorageOutlivesTheRootSoLateSavesAreKept) {
    start();
    ASSERT_TRUE(h->loadScene("init"));
    h->runFrames(1);
    h.reset(); // the engine ends: every object goes, the root among them
    EXPECT_FALSE(core::GameScript::sInitialized);
    EXPECT_TRUE(core::FileSystem::Impl().save("late", std::string_view("<late/>")));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "late"));
    // The storage is static and still points at this test's folder. It is dropped here, before
    // TearDown deletes that folder.
    core::FileSystem::setImpl(nullptr);
}
