#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "common/Random.h"
#include "game/model/Layout.h"
#include "game/model/Solver.h"
#include "tests/game/model/Boards.h"

using model::Layout;
using model::Solver;
using Verdict = Solver::Verdict;

namespace {

struct FacedPlace {
    boards::Place place;
    int32_t face;
};

// Tiles must come in rising layer order, as level files keep them.
void build(Layout& layout, const std::vector<FacedPlace>& tiles) {
    for (const FacedPlace& t : tiles) layout.addTile(t.place.layer, {t.place.x, t.place.y}).FaceId = t.face;
    layout.updateTouchableTiles();
}

// The reference: every sequence of free pairs tried on real layouts with the game's own free-tile
// rule, positions by the set of tiles left (so a board of up to 16 tiles stays quick).
class BruteForce {
public:
    explicit BruteForce(std::vector<FacedPlace> tiles) : mTiles(std::move(tiles)) {}

    bool winnable(uint32_t left) {
        if (left == 0) return true;
        if (const auto it = mKnown.find(left); it != mKnown.end()) return it->second;
        Layout layout;
        std::vector<int32_t> indexOfTile;
        for (size_t i = 0; i < mTiles.size(); ++i) {
            if (!((left >> i) & 1u)) continue;
            layout.addTile(mTiles[i].place.layer, {mTiles[i].place.x, mTiles[i].place.y}).FaceId = mTiles[i].face;
            indexOfTile.push_back(static_cast<int32_t>(i));
        }
        layout.updateTouchableTiles();
        bool result = false;
        for (size_t a = 0; a < layout.Tiles.size() && !result; ++a)
            for (size_t b = a + 1; b < layout.Tiles.size() && !result; ++b)
                if (layout.Tiles[a]->Touchable && layout.Tiles[b]->Touchable &&
                    layout.Tiles[a]->FaceId == layout.Tiles[b]->FaceId)
                    result = winnable(left & ~(1u << indexOfTile[a]) & ~(1u << indexOfTile[b]));
        mKnown[left] = result;
        return result;
    }

private:
    std::vector<FacedPlace> mTiles;
    std::map<uint32_t, bool> mKnown;
};

uint32_t allOf(size_t n) { return n >= 32 ? ~0u : (1u << n) - 1; }

// 4 to 14 tiles on three layers packed into a space of five by three tiles, on half and
// third steps: tiles block each other sideways, cover each other wholly and by one cell.
std::vector<boards::Place> crowdedBoard(common::Random& rnd) {
    std::vector<boards::Place> p;
    const auto target = static_cast<size_t>(2 * rnd.range(2, 8));
    for (int attempt = 0; attempt < 300 && p.size() < target; ++attempt) {
        const int32_t roll = rnd.range(0, 100);
        const int32_t layer = roll < 55 ? 0 : roll < 85 ? 1 : 2;
        const int32_t x = rnd.range(0, 9) * 3;
        const int32_t y = rnd.range(0, 5) * 4 + (rnd.range(0, 4) == 0 ? 3 : 0);
        const bool overlaps = std::any_of(p.begin(), p.end(), [&](const boards::Place& q) {
            return q.layer == layer && std::abs(q.x - x) < 6 && std::abs(q.y - y) < 8;
        });
        if (!overlaps) p.push_back({layer, x, y});
    }
    if (p.size() % 2 == 1) p.pop_back();
    std::stable_sort(p.begin(), p.end(),
                     [](const boards::Place& l, const boards::Place& r) { return l.layer < r.layer; });
    return p;
}

// The answer agrees with the brute force, and a winning answer names a free pair of one face
// whose removal leaves a position the brute force can still clear.
void expectAgrees(const std::vector<FacedPlace>& tiles, const std::string& what) {
    Layout layout;
    build(layout, tiles);
    BruteForce brute(tiles);
    const bool winnable = brute.winnable(allOf(tiles.size()));
    const Solver::Answer answer = Solver(layout).solve();
    ASSERT_EQ(answer.verdict, winnable ? Verdict::Winnable : Verdict::Lost) << what;
    if (!winnable || tiles.empty()) return;
    const model::Tile* a = layout.getTile(answer.pair.TileId1);
    const model::Tile* b = layout.getTile(answer.pair.TileId2);
    ASSERT_TRUE(a && b && a != b) << what;
    EXPECT_TRUE(a->Touchable && b->Touchable) << what;
    EXPECT_EQ(a->FaceId, b->FaceId) << what;
    uint32_t left = allOf(tiles.size());
    for (size_t i = 0; i < layout.Tiles.size(); ++i)
        if (layout.Tiles[i].get() == a || layout.Tiles[i].get() == b) left &= ~(1u << i);
    EXPECT_TRUE(brute.winnable(left)) << what << ": the pair loses the board";
}

} // namespace

TEST(Solver, AgreesWithBruteForceOnSmallBoards) {
    struct Case {
        std::string name;
        std::vector<FacedPlace> tiles;
        Verdict expected;
    };
    const std::vector<Case> cases = {
        {"empty board", {}, Verdict::Winnable},
        {"a lone tile on a lone tile of the same face", {{{0, 0, 0}, 1}, {{1, 0, 0}, 1}}, Verdict::Lost},
        {"two free tiles of one face", {{{0, 0, 0}, 1}, {{0, 12, 0}, 1}}, Verdict::Winnable},
        {"an odd tile out", {{{0, 0, 0}, 1}, {{0, 12, 0}, 1}, {{0, 24, 0}, 2}}, Verdict::Lost},
        {"a row whose ends match",
         {{{0, 0, 0}, 1}, {{0, 6, 0}, 2}, {{0, 12, 0}, 2}, {{0, 18, 0}, 1}},
         Verdict::Winnable},
        {"a row whose ends differ", {{{0, 0, 0}, 1}, {{0, 6, 0}, 2}, {{0, 12, 0}, 1}, {{0, 18, 0}, 2}}, Verdict::Lost},
        {"two crossed stacks", {{{0, 0, 0}, 1}, {{0, 20, 0}, 2}, {{1, 0, 0}, 2}, {{1, 20, 0}, 1}}, Verdict::Lost},
        {"two alike stacks", {{{0, 0, 0}, 1}, {{0, 20, 0}, 1}, {{1, 0, 0}, 2}, {{1, 20, 0}, 2}}, Verdict::Winnable},
        // Three free tiles of face 1: pairing the two loose ones strands the third on top of a
        // 2 while the other 2 sits on the last 1; the winning line takes the stacked one first.
        {"a choice among three free tiles",
         {{{0, 0, 0}, 1}, {{0, 20, 0}, 2}, {{0, 40, 0}, 1}, {{0, 60, 0}, 1}, {{1, 20, 0}, 1}, {{1, 60, 0}, 2}},
         Verdict::Winnable},
        // A tile half off the two below covers both, so its partner under it stays there.
        {"half-offset cover", {{{0, 0, 0}, 1}, {{0, 6, 0}, 2}, {{0, 30, 0}, 2}, {{1, 3, 4}, 1}}, Verdict::Lost},
        {"neighbours sharing one row",
         {{{0, 0, 0}, 1}, {{0, 6, 7}, 2}, {{0, 12, 0}, 1}, {{0, 30, 0}, 2}},
         Verdict::Winnable},
    };
    for (const Case& c : cases) {
        Layout layout;
        build(layout, c.tiles);
        EXPECT_EQ(Solver(layout).solve().verdict, c.expected) << c.name;
        expectAgrees(c.tiles, c.name);
    }
}

TEST(Solver, AgreesWithBruteForceOnRandomBoards) {
    common::Random rnd(2024);
    int winnable = 0;
    int lost = 0;
    for (int i = 0; i < 400; ++i) {
        const std::vector<boards::Place> places = crowdedBoard(rnd);
        // Pairs of faces from a small set, so that many boards end stuck.
        std::vector<int32_t> faces;
        for (size_t p = 0; p < places.size() / 2; ++p) faces.insert(faces.end(), 2, rnd.range(1, 4));
        for (size_t k = faces.size(); k > 1; --k)
            std::swap(faces[k - 1], faces[static_cast<size_t>(rnd.range(0, static_cast<int32_t>(k)))]);
        std::vector<FacedPlace> tiles;
        for (size_t t = 0; t < places.size(); ++t) tiles.push_back({places[t], faces[t]});
        BruteForce brute(tiles);
        (brute.winnable(allOf(tiles.size())) ? winnable : lost)++;
        expectAgrees(tiles, "random board " + std::to_string(i));
    }
    // Both answers were put to the test.
    EXPECT_GT(winnable, 50);
    EXPECT_GT(lost, 50);
}

TEST(Solver, FollowingItsPairsFromAnyWinnablePositionClearsTheBoard) {
    // Deals of the model's shapes, played at random for a while (often into a lost position),
    // then by the solver's pairs alone: a winnable position must end cleared, whatever the seed.
    int followed = 0;
    int lostOnTheWay = 0;
    for (const boards::Shape& shape : boards::shapes()) {
        for (uint64_t seed = 0; seed < 12; ++seed) {
            common::Random::global().seed(seed);
            Layout layout;
            boards::fill(layout, shape.places);
            ASSERT_TRUE(layout.calcFaceIds(true));
            common::Random play(seed * 31 + 7);
            const int32_t randomMoves = play.range(0, static_cast<int32_t>(layout.Tiles.size()) / 3);
            for (int32_t m = 0; m < randomMoves; ++m) {
                layout.updateTouchableTiles();
                model::Tile* a = nullptr;
                model::Tile* b = nullptr;
                if (!layout.getRandomPair(a, b)) break;
                layout.removeTile(*a);
                layout.removeTile(*b);
            }
            const std::string what = shape.name + " seed " + std::to_string(seed);
            Solver::Answer answer = Solver(layout).solve(2000000);
            ASSERT_NE(answer.verdict, Verdict::Unknown) << what;
            if (answer.verdict == Verdict::Lost) {
                ++lostOnTheWay;
                continue;
            }
            ++followed;
            while (!layout.Tiles.empty()) {
                ASSERT_EQ(answer.verdict, Verdict::Winnable) << what << ", " << layout.Tiles.size() << " tiles left";
                layout.updateTouchableTiles();
                model::Tile* a = layout.getTile(answer.pair.TileId1);
                model::Tile* b = layout.getTile(answer.pair.TileId2);
                ASSERT_TRUE(a && b && a->Touchable && b->Touchable && a->FaceId == b->FaceId) << what;
                layout.removeTile(*a);
                layout.removeTile(*b);
                answer = Solver(layout).solve();
            }
        }
    }
    EXPECT_GT(followed, 30);
    EXPECT_GT(lostOnTheWay, 0) << "random play also reached lost positions";
}

TEST(Solver, RunningOutOfBudgetOrCancelledAnswersUnknown) {
    common::Random::global().seed(7);
    Layout layout;
    boards::fill(layout, boards::bigBoard());
    ASSERT_TRUE(layout.calcFaceIds(true));
    const Solver solver(layout);

    const Solver::Answer starved = solver.solve(1);
    EXPECT_EQ(starved.verdict, Verdict::Unknown);
    EXPECT_EQ(starved.pair.TileId1, 0);
    EXPECT_EQ(starved.pair.TileId2, 0);

    std::atomic<bool> cancel{true};
    EXPECT_EQ(solver.solve(Solver::DEFAULTBUDGET, &cancel).verdict, Verdict::Unknown);

    // The dealt board is winnable, and a fair budget says so.
    EXPECT_EQ(solver.solve().verdict, Verdict::Winnable);

    // A board beyond the solver's size is never searched.
    Layout huge;
    for (int32_t l = 0; l < 2; ++l)
        for (int32_t k = 0; k < 130; ++k) huge.addTile(l, {(k % 20) * 6, (k / 20) * 8}).FaceId = 1;
    EXPECT_EQ(Solver(huge).solve().verdict, Verdict::Unknown);
}

TEST(Solver, CountsEveryDistinctFreePairOnce) {
    struct Case {
        std::string name;
        std::vector<FacedPlace> tiles;
        int32_t pairs;
    };
    const std::vector<Case> cases = {
        {"no tiles", {}, 0},
        {"two free of one face", {{{0, 0, 0}, 1}, {{0, 20, 0}, 1}}, 1},
        {"three free of one face", {{{0, 0, 0}, 1}, {{0, 20, 0}, 1}, {{0, 40, 0}, 1}}, 3},
        {"four free of one face", {{{0, 0, 0}, 1}, {{0, 20, 0}, 1}, {{0, 40, 0}, 1}, {{0, 60, 0}, 1}}, 6},
        {"two faces, two free each", {{{0, 0, 0}, 1}, {{0, 20, 0}, 1}, {{0, 40, 0}, 2}, {{0, 60, 0}, 2}}, 2},
        {"a blocked tile counts for nothing", {{{0, 0, 0}, 1}, {{0, 6, 0}, 1}, {{0, 12, 0}, 2}, {{0, 40, 0}, 1}}, 1},
        {"a covered tile counts for nothing", {{{0, 0, 0}, 1}, {{0, 20, 0}, 2}, {{1, 0, 0}, 1}}, 0},
    };
    for (const Case& c : cases) {
        Layout layout;
        build(layout, c.tiles);
        EXPECT_EQ(Solver(layout).removablePairs(), c.pairs) << c.name;
    }
}
