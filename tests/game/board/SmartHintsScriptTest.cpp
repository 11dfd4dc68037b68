// Smart hints on the board scene, through its scene file: the hint that keeps the board
// winnable, the notice at the first position that can no longer be cleared, and the moves left.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "common/Random.h"
#include "engine/present/WorldPainter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/board/SmartHintsScript.h"
#include "game/model/Solver.h"
#include "game/ui/SimpleHintScript.h"

using boardtest::BoardFixture;
using boardtest::layoutXml;
using boardtest::TileSpec;
using common::Log;
using Verdict = model::Solver::Verdict;

namespace {

// The player has said yes to the first hint and shuffle before, so no question comes up.
constexpr const char* SMARTPROFILE = "<param name=\"smarthints\" value=\"1\"/>"
                                     "<param name=\"hintused_once\" value=\"1\"/>"
                                     "<param name=\"shuffleused_once\" value=\"1\"/>";

struct FacedTile {
    TileSpec at;
    int32_t face;
};

class SmartHintsTest : public BoardFixture {
protected:
    board::SmartHintsScript* smart() { return board::SmartHintsScript::find(); }

    // The board of the given tiles, with these faces instead of the dealt ones, all shown.
    void startWith(const std::vector<FacedTile>& tiles, const std::string& profile = SMARTPROFILE,
                   const std::string& language = "en", int width = 1920, int height = 1080) {
        writeProfile(profile);
        if (language != "en") {
            // The same list, in another language.
            auto list = common::readWholeFile((dataDir / "data").string());
            ASSERT_TRUE(list);
            const size_t at = list->find("language=\"en\"");
            ASSERT_NE(at, std::string::npos);
            list->replace(at, 13, "language=\"" + language + "\"");
            ASSERT_TRUE(common::AtomicFile::write((dataDir / "data").string(), *list));
        }
        std::vector<TileSpec> places;
        for (const FacedTile& t : tiles) places.push_back(t.at);
        writeBoard(layoutXml(places));
        start(engine::DeviceKind::Handheld, width, height);
        ASSERT_NE(layout(), nullptr);
        h->runFor(0.5f * static_cast<float>(layout()->Layers.size()) + 1.7f);
        ASSERT_EQ(layout()->Tiles.size(), tiles.size());
        for (const FacedTile& t : tiles) {
            model::Tile* tile = tileAt(t.at.layer, t.at.x, t.at.y);
            ASSERT_NE(tile, nullptr);
            tile->FaceId = t.face;
            tile->Unknown = false;
        }
        board()->updateTiles();
        board()->updateTouchableTiles();
    }
    // Frames until the answer for the board as it stands is in (the solver runs off the frame).
    bool answered() {
        for (int frame = 0; frame < 600; ++frame) {
            h->runFrames(1);
            if (smart() && smart()->answer() && !smart()->hintPending()) return true;
        }
        return false;
    }
    std::vector<model::Tile*> marked() {
        std::vector<model::Tile*> tiles;
        for (const auto& t : layout()->Tiles)
            if (object(*t)->findChild("highlight")) tiles.push_back(t.get());
        return tiles;
    }
    // The exact answer for the board with the pair taken off, on a copy.
    Verdict verdictWithout(int32_t idA, int32_t idB) {
        model::Layout copy;
        for (const auto& t : layout()->Tiles)
            if (t->TileId != idA && t->TileId != idB) copy.addTile(t->Layer, t->Position).FaceId = t->FaceId;
        return model::Solver(copy).solve(2000000).verdict;
    }
    bool shown(const std::string& path) {
        const engine::GameObject* o = h->find(path);
        return o && o->activeInHierarchy();
    }
    std::string noticeText() {
        const auto* t = h->find("Canvas/safe_area/lost_notice/text")->getComponent<engine::Text>();
        return t ? t->text : "";
    }
    bool noticeShown() {
        const engine::GameObject* notice = h->find("Canvas/safe_area/lost_notice");
        return notice && notice->activeInHierarchy();
    }
    std::string movesLeftShown() {
        const engine::GameObject* plate = h->find("Canvas/safe_area/movesleft");
        if (!plate || !plate->activeInHierarchy()) return "";
        const auto* t = h->find("Canvas/safe_area/movesleft/count")->getComponent<engine::Text>();
        return t ? t->text : "";
    }
};

// Three free 1s, two of them loose: pairing the loose ones leaves the third on a 2 while the
// other 2 lies on the last 1, and no pair is left. A free pair of 3s stands apart.
std::vector<FacedTile> trapBoard() {
    return {{{0, 10, 10}, 1}, {{0, 30, 10}, 2}, {{0, 50, 10}, 1}, {{0, 70, 10}, 1},
            {{0, 10, 30}, 3}, {{0, 30, 30}, 3}, {{1, 30, 10}, 1}, {{1, 70, 10}, 2}};
}

} // namespace

TEST_F(SmartHintsTest, TheNoticeComesOnceAtTheFirstLostPositionAndOffersTheWaysOut) {
    startWith(trapBoard());
    ASSERT_TRUE(answered());
    EXPECT_EQ(smart()->answer()->verdict, Verdict::Winnable);
    EXPECT_FALSE(noticeShown());
    const auto looseOnes = [this] { matchPair({tileAt(0, 10, 10)->TileId, tileAt(0, 50, 10)->TileId}); };
    const auto told = [] { return Log::count("Smart hints: the board can no longer be cleared"); };

    // The loose 1s: the board can no longer be cleared. The notice offers the match back too.
    Log::clearCapture();
    looseOnes();
    ASSERT_TRUE(answered());
    EXPECT_EQ(smart()->answer()->verdict, Verdict::Lost);
    h->runFrames(2);
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(told(), 1);
    EXPECT_TRUE(shown("Canvas/safe_area/lost_notice/notice_undo_button"));
    EXPECT_EQ(noticeText(), game()->Localization.getString("lost_position.undo"));

    // Playing on in the lost board takes the notice away and does not bring it back.
    matchPair({tileAt(0, 10, 30)->TileId, tileAt(0, 30, 30)->TileId});
    ASSERT_TRUE(answered());
    EXPECT_EQ(smart()->answer()->verdict, Verdict::Lost);
    h->runFor(1);
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(told(), 1);

    // Both matches taken back: winnable again, so the same mistake is told again, and the
    // notice's undo takes it back.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(board()->undo());
        h->runFor(1);
    }
    ASSERT_TRUE(answered());
    EXPECT_EQ(smart()->answer()->verdict, Verdict::Winnable);
    looseOnes();
    ASSERT_TRUE(answered());
    h->runFrames(2);
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(told(), 2);
    clickButton("Canvas/safe_area/lost_notice/notice_undo_button");
    h->runFor(1);
    EXPECT_FALSE(noticeShown());
    ASSERT_TRUE(answered());
    EXPECT_EQ(smart()->answer()->verdict, Verdict::Winnable);
    EXPECT_EQ(layout()->Tiles.size(), 8u);

    // Once more, and the notice's shuffle deals anew.
    looseOnes();
    ASSERT_TRUE(answered());
    h->runFrames(2);
    EXPECT_EQ(told(), 3);
    clickButton("Canvas/safe_area/lost_notice/notice_shuffle_button");
    EXPECT_FALSE(noticeShown());
    EXPECT_TRUE(Log::containsPrefix("Analytics shuffle_used"));
    EXPECT_TRUE(game()->ProfileMgr.getBool("shuffleused"));
}

TEST_F(SmartHintsTest, WithNothingToTakeBackTheNoticeOffersTheShuffleAlone) {
    // Two crossed stacks: each top matches the other stack's bottom. Lost from the deal on.
    startWith({{{0, 10, 10}, 1}, {{0, 40, 10}, 2}, {{1, 10, 10}, 2}, {{1, 40, 10}, 1}});
    ASSERT_TRUE(answered());
    EXPECT_EQ(smart()->answer()->verdict, Verdict::Lost);
    h->runFrames(2);
    EXPECT_TRUE(noticeShown());
    EXPECT_FALSE(shown("Canvas/safe_area/lost_notice/notice_undo_button"));
    EXPECT_TRUE(shown("Canvas/safe_area/lost_notice/notice_shuffle_button"));
    EXPECT_EQ(noticeText(), game()->Localization.getString("lost_position"));
    // Closed by the player, it stays closed.
    clickButton("Canvas/safe_area/lost_notice/notice_close_button");
    h->runFor(1);
    EXPECT_FALSE(noticeShown());
}

TEST_F(SmartHintsTest, WithoutTheSettingNothingIsShownAndTheHintIsTheUsualOne) {
    startWith(trapBoard(), "");
    h->runFor(1);
    EXPECT_EQ(smart()->answer(), std::nullopt) << "no search without the setting";
    EXPECT_EQ(movesLeftShown(), "");
    board()->hint();
    EXPECT_EQ(marked().size(), 2u) << "the usual hint marks a pair at once";
    matchPair({tileAt(0, 10, 10)->TileId, tileAt(0, 50, 10)->TileId});
    h->runFor(1);
    EXPECT_FALSE(noticeShown());
}

TEST_F(SmartHintsTest, TheHintNeverTurnsAWinnableBoardIntoALostOne) {
    // Small crowded boards with few faces, where a careless pair often loses the board; each
    // seed is played out by the hints alone.
    int boardsPlayed = 0;
    for (uint64_t seed = 1; boardsPlayed < 8 && seed < 120; ++seed) {
        common::Random rnd(seed);
        std::vector<FacedTile> tiles;
        std::vector<int32_t> faces;
        for (int p = 0; p < 5; ++p) faces.insert(faces.end(), 2, rnd.range(1, 4));
        for (int32_t l = 0; l < 2; ++l)
            for (int32_t k = 0; k < 5; ++k) {
                const int32_t face = faces[static_cast<size_t>(l * 5 + k)];
                tiles.push_back({{l, 20 + k * 6 + l * 3 + (l ? 6 * rnd.range(0, 2) : 0), 20 + l * 4}, face});
            }
        // Upper tiles may not overlap each other.
        bool overlap = false;
        for (size_t i = 5; i < tiles.size(); ++i)
            for (size_t j = i + 1; j < tiles.size(); ++j)
                overlap = overlap || std::abs(tiles[i].at.x - tiles[j].at.x) < 6;
        if (overlap) continue;
        model::Layout probe;
        for (const FacedTile& t : tiles) probe.addTile(t.at.layer, {t.at.x, t.at.y}).FaceId = t.face;
        if (model::Solver(probe).solve().verdict != Verdict::Winnable) continue;

        ++boardsPlayed;
        common::Random::global().seed(seed);
        startWith(tiles);
        const std::string what = "seed " + std::to_string(seed);
        while (!layout()->Tiles.empty()) {
            ASSERT_TRUE(answered()) << what;
            board()->hint();
            ASSERT_TRUE(answered()) << what;
            const std::vector<model::Tile*> pair = marked();
            ASSERT_EQ(pair.size(), 2u) << what;
            const int32_t a = pair[0]->TileId;
            const int32_t b = pair[1]->TileId;
            if (layout()->Tiles.size() > 2) {
                ASSERT_EQ(verdictWithout(a, b), Verdict::Winnable) << what;
            }
            matchPair({a, b});
        }
    }
    EXPECT_EQ(boardsPlayed, 8);
}

TEST_F(SmartHintsTest, MovesLeftCountsEachFreePairOnceAndFollowsTheBoard) {
    // Three free 1s (three pairs) and a fourth under a 3, two free 2s (one), two free 3s (one).
    startWith({{{0, 10, 10}, 1},
               {{0, 30, 10}, 1},
               {{0, 50, 10}, 1},
               {{0, 70, 10}, 2},
               {{0, 90, 10}, 2},
               {{0, 10, 40}, 1},
               {{0, 30, 40}, 3},
               {{1, 10, 40}, 3}});
    ASSERT_TRUE(answered());
    EXPECT_EQ(movesLeftShown(), "5");
    EXPECT_EQ(smart()->movesLeft(), 5);
    const auto* tip = h->find("Canvas/safe_area/movesleft/hint")->getComponent<ui::SimpleHintScript>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->LocKey, "moves_left.tooltip");

    matchPair({tileAt(0, 70, 10)->TileId, tileAt(0, 90, 10)->TileId});
    ASSERT_TRUE(answered());
    EXPECT_EQ(movesLeftShown(), "4");

    // A shuffle deals anew: the count is the new board's.
    board()->shuffle();
    // The plate goes with the stars while the tiles fly out and back.
    h->runFor(0.5f);
    EXPECT_EQ(movesLeftShown(), "");
    for (int i = 0; i < 40 && movesLeftShown().empty(); ++i) h->runFor(0.25f);
    ASSERT_TRUE(answered());
    std::map<int32_t, int32_t> freeOfFace;
    layout()->updateTouchableTiles();
    for (const auto& t : layout()->Tiles)
        if (t->Touchable) ++freeOfFace[t->FaceId];
    int32_t pairs = 0;
    for (const auto& [face, k] : freeOfFace) pairs += k * (k - 1) / 2;
    EXPECT_EQ(movesLeftShown(), std::to_string(pairs));
}

// The notice and the plate drawn as a player sees them, in English, German and Russian; the
// pictures stay in the build tree for review ("screenshots/smarthints_lost_<language>.png").
struct Shot {
    const char* language;
    int width;
    int height;
};

class SmartHintsShot : public SmartHintsTest, public ::testing::WithParamInterface<Shot> {};

TEST_P(SmartHintsShot, TheLostNoticeAndMovesLeftOnTheBoard) {
    const Shot shot = GetParam();
    startWith(trapBoard(), SMARTPROFILE, shot.language, shot.width, shot.height);
    ASSERT_EQ(game()->Localization.CurrentLanguage(), shot.language);
    ASSERT_TRUE(answered());
    matchPair({tileAt(0, 10, 10)->TileId, tileAt(0, 50, 10)->TileId});
    ASSERT_TRUE(answered());
    h->runFor(1.5f);
    ASSERT_TRUE(noticeShown());
    EXPECT_EQ(noticeText(), game()->Localization.getString("lost_position.undo"));
    EXPECT_EQ(movesLeftShown(), "1");

    auto renderer = engine::render::Renderer::createOffscreen(shot.width, shot.height);
    ASSERT_NE(renderer, nullptr);
    engine::WorldPainter painter(*renderer);
    painter.paint();
    const engine::platform::Picture picture = renderer->readPixels();
    std::filesystem::create_directories("screenshots");
    renderer->writeScreenshot("screenshots/smarthints_lost_" + std::string(shot.language) + "_" +
                              std::to_string(shot.width) + "x" + std::to_string(shot.height) + ".png");
    const auto rectOf = [&](const std::string& path) {
        return h->find(path)->getComponent<engine::RectTransform>()->screenRect();
    };
    const auto pixel = [&](const engine::Rect& r, float dx, float dy) {
        const uint32_t v = picture.pixel(int(r.x + r.width * dx), shot.height - 1 - int(r.y + r.height * dy));
        return std::array<int, 3>{int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255)};
    };
    // The notice's cream face in the gap between its text and its button, the button's teal.
    const engine::Rect buttonRect = rectOf("Canvas/safe_area/lost_notice/notice_shuffle_button/button");
    const auto plate = pixel({buttonRect.x - 12, buttonRect.y, 1, buttonRect.height}, 0, 0.5f);
    EXPECT_GT(plate[0] + plate[1] + plate[2], 600) << "cream";
    const auto button = pixel(buttonRect, 0.2f, 0.5f);
    EXPECT_GT(button[1], button[0] + 20) << "teal";
    // The plate and the notice stay clear of the corner buttons and of the stars.
    const auto apart = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x >= b.x + b.width || b.x >= a.x + a.width || a.y >= b.y + b.height || b.y >= a.y + a.height;
    };
    const std::string corner = "Canvas/mahjong_buttons_mobile/";
    for (const std::string& other : {corner + "menu_button/button", std::string("Canvas/safe_area/yourstars")})
        EXPECT_TRUE(apart(rectOf("Canvas/safe_area/movesleft"), rectOf(other))) << other;
    for (const std::string& other : {corner + "hint_button/button", corner + "skip_button/button"})
        EXPECT_TRUE(apart(rectOf("Canvas/safe_area/lost_notice"), rectOf(other))) << other;
    EXPECT_TRUE(apart(rectOf("Canvas/safe_area/lost_notice/text"),
                      rectOf("Canvas/safe_area/lost_notice/notice_undo_button/button")));
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, SmartHintsShot,
                         ::testing::Values(Shot{"en", 1920, 1080}, Shot{"de", 1920, 1080}, Shot{"ru", 1920, 1080},
                                           Shot{"ru", 1440, 1080}, Shot{"de", 1440, 1080}),
                         [](const auto& info) {
                             return std::string(info.param.language) + "_" + std::to_string(info.param.width);
                         });
