// The campaign's levels as the game loads them: counts, shapes, drawing order, the deal and the
// hidden-object steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "common/Random.h"
#include "tests/content/ContentFixture.h"

using model::Layout;
using model::Tile;

namespace {

constexpr int kLevels = 14;
// Measured in cells, of which a tile covers 6 by 8, so a layer has room for at most 20 * 10 = 200
// tiles.
constexpr int kGridW = 120;
constexpr int kGridH = 80;

// Two digits counted from one: index 0 gives "01" and index 13 gives "14".
std::string levelName(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d", index + 1);
    return name;
}

// True when a must be drawn before b: the drawing relation of the board scene (lower layer
// first; in one layer a tile wholly right of another first, of two sharing columns the upper).
bool drawnBefore(const Tile& a, const Tile& b) {
    if (a.Layer != b.Layer) return a.Layer < b.Layer;
    // With a at x 12 and b at x 6, 12 >= 6 + 6 holds and a goes first; at x 11 they share a column
    // and the rows decide.
    if (a.Position.x >= b.Position.x + 6) return true;
    if (b.Position.x >= a.Position.x + 6) return false;
    // False both ways for two tiles of one layer that overlap; for tiles that lie apart exactly
    // one way is true.
    return b.Position.y >= a.Position.y + 8;
}

std::string where(const std::string& level, size_t board) {
    return "level " + level + " board " + std::to_string(board + 1);
}

class Levels : public contenttest::ContentResources {};

TEST_F(Levels, CampaignListsFourteenLevelsWithTheirBoardCounts) {
    model::GamePlay campaign;
    const auto levels = loadCampaign(campaign);
    ASSERT_EQ(campaign.Levels.size(), static_cast<size_t>(kLevels));
    size_t boards = 0;
    for (int i = 0; i < kLevels; ++i) {
        const auto& info = campaign.Levels[static_cast<size_t>(i)];
        EXPECT_EQ(info.Name, levelName(i));
        // The campaign's list states the number of boards separately from the level's own file, so
        // the two have to be kept in step.
        EXPECT_EQ(static_cast<size_t>(info.Mahjongs), levels[static_cast<size_t>(i)]->Layouts.size()) << info.Name;
        EXPECT_GE(info.Mahjongs, 3) << info.Name;
        EXPECT_LE(info.Mahjongs, 6) << info.Name;
        EXPECT_EQ(levels[static_cast<size_t>(i)]->CutScene, "") << info.Name;
        EXPECT_EQ(levels[static_cast<size_t>(i)]->CurrentLayoutIndex, 0) << info.Name;
        boards += levels[static_cast<size_t>(i)]->Layouts.size();
    }
    // Narrower than the limits per level, which alone would allow 14 * 3 = 42 to 14 * 6 = 84
    // boards.
    EXPECT_GE(boards, 55u);
    EXPECT_LE(boards, 66u);
}

TEST_F(Levels, EveryBoardIsEvenInsideTheGridApartInItsLayersDenseAndInDrawingOrder) {
    model::GamePlay campaign;
    const auto levels = loadCampaign(campaign);
    for (size_t l = 0; l < levels.size(); ++l) {
        for (size_t b = 0; b < levels[l]->Layouts.size(); ++b) {
            const Layout& layout = *levels[l]->Layouts[b];
            const std::string what = where(campaign.Levels[l].Name, b);
            const auto& tiles = layout.Tiles;
            ASSERT_FALSE(tiles.empty()) << what;
            // Tiles are dealt in pairs, so a board with an odd number could never be dealt
            // completely.
            EXPECT_EQ(tiles.size() % 2, 0u) << what;
            EXPECT_LE(layout.Layers.size(), 5u) << what;

            // Layer numbers run 0..n-1 and every layer holds a tile.
            std::vector<int> perLayer(layout.Layers.size(), 0);
            // One counter for each grid cell of each layer, as tiles may lie above each other only
            // in different layers.
            std::vector<std::vector<int>> cells(layout.Layers.size(), std::vector<int>(kGridW * kGridH, 0));
            for (const auto& t : tiles) {
                // These checks stop the test, because the layer and position are used as indexes
                // right after; x may be at most 114 and y at most 72.
                ASSERT_GE(t->Layer, 0) << what;
                ASSERT_LT(static_cast<size_t>(t->Layer), layout.Layers.size()) << what;
                ++perLayer[static_cast<size_t>(t->Layer)];
                ASSERT_TRUE(t->Position.x >= 0 && t->Position.x + 6 <= kGridW) << what;
                ASSERT_TRUE(t->Position.y >= 0 && t->Position.y + 8 <= kGridH) << what;
                // The count is compared before it is raised, so the first tile on a cell sees 0
                // and a second one sees 1 and is reported.
                for (int y = t->Position.y; y < t->Position.y + 8; ++y)
                    for (int x = t->Position.x; x < t->Position.x + 6; ++x)
                        EXPECT_EQ(cells[static_cast<size_t>(t->Layer)][static_cast<size_t>(y * kGridW + x)]++, 0)
                            << what << " overlap at layer " << t->Layer << " (" << x << ", " << y << ")";
            }
            for (size_t layer = 0; layer < perLayer.size(); ++layer)
                EXPECT_GT(perLayer[layer], 0) << what << " layer " << layer << " is empty";

            // Compares every pair, not only neighbours in the list: no later tile may be one that
            // has to be drawn before an earlier one. For 144 tiles that is 10296 pairs.
            for (size_t i = 0; i < tiles.size(); ++i)
                for (size_t j = i + 1; j < tiles.size(); ++j)
                    EXPECT_FALSE(drawnBefore(*tiles[j], *tiles[i]))
                        << what << ": tile " << j << " must be drawn before tile " << i;
        }
    }
}

TEST_F(Levels, DifficultyRisesFromOpenSmallBoardsToLargeOnes) {
    model::GamePlay campaign;
    const auto levels = loadCampaign(campaign);
    ASSERT_EQ(levels.size(), static_cast<size_t>(kLevels));

    // The first board is small and most of it can be picked at once.
    Layout& first = *levels.front()->Layouts.front();
    EXPECT_LE(first.Tiles.size(), 40u);
    // Works out the Touchable flags counted below, so it has to run first.
    first.updateTouchableTiles();
    const auto freeTiles =
        std::count_if(first.Tiles.begin(), first.Tiles.end(), [](const auto& t) { return t->Touchable; });
    // At least a third must be free, written as a product to avoid rounding: of 40 tiles 13 are
    // too few (39) and 14 are enough (42).
    EXPECT_GE(static_cast<size_t>(freeTiles) * 3, first.Tiles.size());

    for (const auto& layout : levels.back()->Layouts) {
        EXPECT_GE(layout->Tiles.size(), 120u);
        EXPECT_LE(layout->Tiles.size(), 144u);
    }
    double previous = 0;
    for (size_t l = 0; l < levels.size(); ++l) {
        double total = 0;
        for (const auto& layout : levels[l]->Layouts) total += static_cast<double>(layout->Tiles.size());
        // The mean and not the sum, because levels differ in their number of boards. It must grow
        // strictly from level to level, so a board changed in one level can fail the check of the
        // next.
        const double mean = total / static_cast<double>(levels[l]->Layouts.size());
        EXPECT_GT(mean, previous) << "level " << campaign.Levels[l].Name << " is not larger than the one before";
        previous = mean;
    }
}

TEST_F(Levels, HiddenObjectStepsUseEveryRuleSetWithATint) {
    model::GamePlay campaign;
    const auto levels = loadCampaign(campaign);
    std::set<Layout::IspyMode> modes;
    int steps = 0;
    for (size_t l = 0; l < levels.size(); ++l) {
        for (size_t b = 0; b < levels[l]->Layouts.size(); ++b) {
            const Layout& layout = *levels[l]->Layouts[b];
            // A board with no Ispy entry is an ordinary one and needs no tint.
            if (layout.Ispy.empty()) continue;
            ++steps;
            modes.insert(layout.IspyGameMode);
            // Only exact white counts as having no tint; one channel below 1 is enough to pass.
            const bool white = layout.Color.r == 1.0f && layout.Color.g == 1.0f && layout.Color.b == 1.0f;
            EXPECT_FALSE(white) << where(campaign.Levels[l].Name, b) << " has no tint";
        }
    }
    // The set keeps each mode once, so this asks for four different ones however many boards share
    // them.
    EXPECT_EQ(modes.size(), 4u);
    EXPECT_GE(steps, 4);
}

// Every board must deal completely whatever the random draws: no pass of the deal may find fewer
// than two free tiles while tiles remain.
class LevelDeal : public contenttest::ContentResources, public ::testing::WithParamInterface<int> {};

TEST_P(LevelDeal, EveryBoardDealsCompletelyForAThousandSeeds) {
    const std::string name = levelName(GetParam());
    model::Level level;
    ASSERT_TRUE(level.loadFromFile(name));
    for (size_t b = 0; b < level.Layouts.size(); ++b) {
        Layout& layout = *level.Layouts[b];
        int complete = 0;
        for (uint64_t seed = 0; seed < 1000; ++seed) {
            // Seeded before each deal, so a seed named in a failure repeats that deal by itself,
            // without the ones before it.
            common::Random::global().seed(seed);
            // The walkthrough holds one step for each pair, so a complete deal of 144 tiles has 72
            // steps; fewer mean that the deal stopped with tiles left.
            if (layout.calcFaceIds(true) && layout.Walkthrough && layout.Walkthrough->size() * 2 == layout.Tiles.size())
                ++complete;
            else
                ADD_FAILURE() << where(name, b) << " stops early with seed " << seed;
            // After seed s there should be s + 1 complete deals. If seed 5 fails, the count stays
            // at 5 instead of 6 and the loop ends, so a bad board is reported once and not up to a
            // thousand times.
            if (complete != static_cast<int>(seed) + 1) break;
        }
        EXPECT_EQ(complete, 1000) << where(name, b);
    }
}

// Makes one test per level, named "level01" to "level14", so a failing level shows in the test's
// name. The end of the range is excluded, which matches the index levelName() expects.
INSTANTIATE_TEST_SUITE_P(Campaign, LevelDeal, ::testing::Range(0, kLevels),
                         [](const ::testing::TestParamInfo<int>& info) { return "level" + levelName(info.param); });

} // namespace
