#pragma once
// The board scene run headless through its scene file, on a data folder that holds one profile
// ("Player") and the saved game a test writes, so every scene start resumes exactly that game.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Log.h"
#include "common/Random.h"
#include "engine/headless/Harness.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameComponents.h"
#include "game/audio/SoundManager.h"
#include "game/board/MahjongScript.h"
#include "game/core/GameScript.h"
#include "game/services/Advertisement.h"
#include "game/services/Analytics.h"
#include "game/story/CharacterScript.h"
#include "game/story/NewspaperSceneScript.h"
#include "game/ui/MahjongUI.h"

namespace boardtest {

struct TileSpec {
    int layer;
    int x;
    int y;
};

// n tiles that are all free: one layer, a column apart and a row apart.
inline std::vector<TileSpec> freeGrid(int n) {
    std::vector<TileSpec> tiles;
    for (int i = 0; i < n; ++i) tiles.push_back({0, 20 + 8 * (i % 10), 12 + 10 * (i / 10)});
    return tiles;
}

inline std::string layoutXml(const std::vector<TileSpec>& tiles, const std::string& attributes = "") {
    std::string s = "<layout dialog_before=\"\" dialog_after=\"\" ispy=\"\"" + attributes + ">";
    for (const TileSpec& t : tiles)
        s += "<tile layer=\"" + std::to_string(t.layer) + "\" x=\"" + std::to_string(t.x) + "\" y=\"" +
             std::to_string(t.y) + "\"/>";
    return s + "</layout>";
}

class BoardFixture : public ::testing::Test {
public:
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Harness> h;

    void SetUp() override {
        services::Analytics::resetForTesting();
        services::Advertisement::resetForTesting();
        std::string tmpl = (std::filesystem::temp_directory_path() / "mossbrook-board-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dataDir = tmpl;
        writeProfile("");
    }
    // Every profile here has seen the board's instructions once, so no window waits at a start.
    static constexpr const char* SEEN = "<param name=\"mahjongstarted\" value=\"1\"/>";
    void TearDown() override {
        h.reset();
        audio::SoundManager::releaseClips();
        services::Analytics::resetForTesting();
        services::Advertisement::resetForTesting();
        std::filesystem::remove_all(dataDir);
    }

    // The profile list with the one profile "Player" (file "0000102"); params are its values.
    void writeProfile(const std::string& params) {
        ASSERT_TRUE(common::AtomicFile::write(
            (dataDir / "data").string(),
            "<?xml version=\"1.0\"?>\n<data language=\"en\" counter=\"102\" current=\"0000102\">"
            "<profile name=\"Player\" filename=\"0000102\">" +
                std::string(SEEN) + params + "</profile></data>\n"));
    }
    // The saved game: a state and the level element's attributes and layouts.
    void writeGame(const std::string& state, const std::string& levelAttributes, const std::string& layouts) {
        ASSERT_TRUE(common::AtomicFile::write(
            (dataDir / "0000102").string(), "<?xml version=\"1.0\"?>\n<game state=\"" + state + "\"><level " +
                                                levelAttributes + ">" + layouts + "</level><achievements/></game>\n"));
    }
    // One board of level "01" (a campaign level), board index layoutIndex of the given layouts.
    void writeBoard(const std::string& layouts, int layoutIndex = 0, const std::string& level = "01") {
        writeGame("mahjong",
                  "currentlayout=\"" + std::to_string(layoutIndex) + "\" background=\"" + level + "\" cutscene=\"\"",
                  layouts);
    }
    // A board of a shipped level, resumed.
    void writeContentBoard(const std::string& level, int layoutIndex) {
        const auto text = common::readWholeFile(std::string(TEST_CONTENT_DIR) + "/levelmobile/" + level + ".xml");
        ASSERT_TRUE(text);
        const size_t from = text->find('>', text->find("<level")) + 1;
        const size_t to = text->rfind("</level>");
        writeBoard(text->substr(from, to - from), layoutIndex, level);
    }
    std::string savedGame() const {
        auto text = common::readWholeFile((dataDir / "0000102").string());
        return text ? *text : std::string();
    }

    // Tiles in the saved game.
    int savedTiles() const {
        const std::string text = savedGame();
        int n = 0;
        for (size_t at = text.find("<tile"); at != std::string::npos; at = text.find("<tile", at + 1)) ++n;
        return n;
    }

    void start(engine::DeviceKind device = engine::DeviceKind::Handheld, int width = 1920, int height = 1080,
               const std::function<void(board::MahjongScript&)>& beforeStart = {}) {
        h.reset(); // one engine at a time
        common::Random::global().seed(20240611);
        engine::HarnessConfig c;
        c.dataDir = dataDir.string();
        c.registerComponents = game::registerComponents;
        c.device = device;
        c.screenWidth = width;
        c.screenHeight = height;
        h = std::make_unique<engine::Harness>(c);
        ASSERT_TRUE(h->loadScene("mahjong"));
        if (beforeStart) beforeStart(*board());
        h->runFrames(1);
    }
    // Started, then the fly-in and the camera's framing are over.
    void startBoard(engine::DeviceKind device = engine::DeviceKind::Handheld) {
        start(device);
        ASSERT_NE(layout(), nullptr);
        h->runFor(0.5f * static_cast<float>(layout()->Layers.size()) + 1.7f);
    }

    ui::MahjongUI* hud() { return board() ? board()->MahjongUI.get() : nullptr; }
    // A click on a button group of the canvas, as a player makes it.
    void clickButton(const std::string& path) {
        engine::GameObject* o = h->find(path + "/button");
        const auto* rt = o ? o->getComponent<engine::RectTransform>() : nullptr;
        if (!rt) return;
        const engine::Rect r = rt->screenRect();
        h->click({r.x + r.width / 2, r.y + r.height / 2});
        h->runFrames(2);
    }
    // Runs until the predicate holds, pressing on as a player would: in the result windows (their
    // buttons take clicks once the stars are counted), through a dialog's lines and through the
    // newspapers' pages (noting which editions were shown).
    bool runPressingOn(const std::function<bool()>& predicate, float maxSeconds) {
        for (float t = 0; t < maxSeconds; t += 0.25f) {
            if (predicate()) return true;
            const board::MahjongScript* b = board();
            const story::CharacterScript* talking = b ? b->CharacterScript.get() : nullptr;
            if (talking && talking->State() == story::CharacterScript::CharacterState::Stay) {
                ++dialogTaps;
                h->tap({960, 540});
            }
            if (const engine::GameObject* papers = h->find("newspaper_scene")) {
                if (const auto* n = papers->getComponent<story::NewspaperSceneScript>()) {
                    if (newspapers.empty() || newspapers.back() != n->Final) newspapers.push_back(n->Final);
                    h->tap({960, 540});
                }
            }
            if (ui::MahjongUI* ui = hud()) {
                if (ui->State() == ui::MahjongUI::WindowState::MahjongComplete)
                    clickButton("Canvas/dialog_mahjongcomplete/next_button");
                if (ui->State() == ui::MahjongUI::WindowState::LevelComplete)
                    clickButton("Canvas/dialog_levelcomplete/ok_button");
            }
            h->runFor(0.25f);
        }
        return predicate();
    }

    int dialogTaps = 0;
    std::vector<bool> newspapers; // the editions runPressingOn has tapped through (final or not)

    board::MahjongScript* board() { return board::MahjongScript::find(); }
    core::GameScript* game() { return core::GameScript::find(); }
    model::Layout* layout() { return board() ? board()->currentLayout() : nullptr; }
    engine::GameObject* object(const model::Tile& t) { return h->world().object(t.Visual); }
    model::Tile* tileAt(int layer, int x, int y) {
        for (const auto& t : layout()->Tiles)
            if (t->Layer == layer && t->Position.x == x && t->Position.y == y) return t.get();
        return nullptr;
    }
    // The middle of a tile's top face on the screen.
    engine::Vec2 screenOf(const model::Tile& t) {
        engine::GameObject* o = object(t);
        const float s = o->localScale().x;
        const engine::Vec3 p = o->position();
        const engine::Vec3 screen = engine::Camera::main()->worldToScreen({p.x + 0.08f * s, p.y + 0.08f * s, 0});
        return {screen.x, screen.y};
    }
    // A tap (down and up on the same point), and the frames a hidden face needs to turn.
    void tapTile(const model::Tile& t) {
        h->tap(screenOf(t));
        h->runFrames(15);
    }
    // Two free tiles of one face, by id, or {0, 0}.
    std::pair<int32_t, int32_t> freePair() {
        model::Tile* a = nullptr;
        model::Tile* b = nullptr;
        layout()->updateTouchableTiles();
        if (!layout()->getRandomPair(a, b)) return {0, 0};
        return {a->TileId, b->TileId};
    }
    void matchPair(std::pair<int32_t, int32_t> pair) {
        ASSERT_NE(pair.first, 0) << "no free pair";
        tapTile(*layout()->getTile(pair.first));
        tapTile(*layout()->getTile(pair.second));
    }
    // The whole board, pair by pair, as a player taps it.
    void clearBoard() {
        const int32_t index = game()->Level.CurrentLayoutIndex;
        for (int guard = 0;
             guard < 100 && layout() && game()->Level.CurrentLayoutIndex == index && !layout()->Tiles.empty();
             ++guard) {
            const size_t before = layout()->Tiles.size();
            matchPair(freePair());
            ASSERT_LT(layout() ? layout()->Tiles.size() : 0, before) << "the taps removed no pair";
        }
    }
    int bestResult(int level, int layoutIndex) { return game()->ProfileMgr.getBestResult(level, layoutIndex); }
    std::string scene() { return h->world().activeSceneName(); }
};

} // namespace boardtest
