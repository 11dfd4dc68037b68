// The layout compiler: text grids to boards, the board rules it enforces and the level XML it
// writes, read back by the game's own level loader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/model/Level.h"
#include "tools/layouts/BoardChecker.h"
#include "tools/layouts/LayoutParser.h"
#include "tools/layouts/LevelWriter.h"

using layouts::BoardChecker;
using layouts::LayoutParser;
using layouts::LevelSource;
using layouts::TileSource;

namespace {

// Parsing comes first because the checker works on the boards the parser has filled in.
// BoardChecker::finish changes each board in place, so callers read the finished tiles from the
// same level. The first failure ends the run and leaves its message in error. The name "t" is set
// before parsing because it shows up in messages such as "t:4: unknown line".
bool compile(const std::string& source, LevelSource& level, std::string& error) {
    level.name = "t";
    if (!LayoutParser::parse(source, level, error)) return false;
    for (auto& board : level.boards)
        if (!BoardChecker::finish(board, error)) return false;
    return true;
}

// The name becomes part of the generated test's name, so it must be unique and hold just letters,
// digits and underscores.
struct BadSource {
    const char* name;
    const char* source;
    const char* message; // part of the error
};

class RefusedSource : public ::testing::TestWithParam<BadSource> {};

// Only a fragment of the message is compared, so the wording around it can change without breaking
// the cases.
TEST_P(RefusedSource, IsRefusedWithAMessage) {
    LevelSource level;
    std::string error;
    EXPECT_FALSE(compile(GetParam().source, level, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Each source must get past the checks that come before the one it aims at, so change a grid with
// care. Line numbers count from 1 ("stack 3" is the fourth line), layers from 0 (the second layer
// is "layer 1"). In the overlap case a step of 3 puts tiles 6 cells wide just 3 cells apart. In
// the staircase a step of 2 puts the tiles at x 0, 4 and 8; the extra tile far to the right makes
// the count four, so the odd-count rule stays quiet.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RefusedSource,
    ::testing::Values(
        BadSource{"no_board", "; only a comment\n", "no board"},
        BadSource{"layer_before_board", "layer\n##\n", "before the first board"},
        BadSource{"unknown_line", "board A\nlayer\n##\nstack 3\n", "t:4: unknown line"},
        BadSource{"bad_mode", "board A\nispy x single\nlayer\n##\n", "ispy needs"},
        BadSource{"bad_colour", "board A\nispy x pairs_normal color 1 2 300\nlayer\n##\n", "color needs"},
        BadSource{"negative_offset", "board A\nlayer -3 0\n##\n", "not negative"},
        BadSource{"odd_count", "board A\nstep 6 8\nlayer\n###\n", "odd number of tiles (3)"},
        BadSource{"empty_layer", "board A\nstep 6 8\nlayer\n##\nlayer\n....\n", "layer 1 has no tiles"},
        BadSource{"overlap", "board A\nstep 3 8\nlayer\n##\n", "overlap"},
        BadSource{"too_wide", "board A\nstep 6 8\nlayer\n######################\n", "more than the layer grid"},
        // A staircase of three tiles: the first lies wholly left of the third, and each shares
        // columns with the next one lower down, so each must be drawn before another in a ring.
        BadSource{"staircase", "board A\nstep 2 8\nlayer\n#..............#\n..#\n....#\n", "no drawing order"}),
    [](const ::testing::TestParamInfo<BadSource>& info) { return info.param.name; });

TEST(LayoutCompiler, StepsAndOffsetsPlaceTilesAndTheBoardIsCentred) {
    LevelSource level;
    std::string error;
    // The upper layers hold one tile each and still pass, because the even-count rule applies to
    // the whole board: 4 + 1 + 1 = 6.
    ASSERT_TRUE(compile("board A\nstep 6 8\nlayer\n##\n##\nlayer 3 4\n#\nlayer 3 4\n#\n", level, error)) << error;
    ASSERT_EQ(level.boards.size(), 1u);
    const auto& tiles = level.boards[0].tiles;
    ASSERT_EQ(tiles.size(), 6u);
    // The 2 x 2 block spans 12 x 16 cells; centred in the 120 x 80 grid it starts at (54, 32).
    int minX = 1000, minY = 1000;
    // The corner is searched for instead of read from the first tile, because the list is in
    // drawing order and need not begin with the top left tile.
    for (const TileSource& t : tiles)
        if (t.layer == 0) {
            minX = std::min(minX, t.x);
            minY = std::min(minY, t.y);
        }
    EXPECT_EQ(minX, 54);
    EXPECT_EQ(minY, 32);
    for (const TileSource& t : tiles)
        if (t.layer > 0) {
            // Both upper layers say "3 4" and both land on 54 + 3 = 57 and 32 + 4 = 36. Offsets
            // count from the board's shared origin and do not add up from layer to layer, and
            // centring moves all layers together.
            EXPECT_EQ(t.x, 57);
            EXPECT_EQ(t.y, 36);
        }
    // Listed so that nothing has to be drawn before a tile listed earlier.
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = i + 1; j < tiles.size(); ++j) EXPECT_FALSE(BoardChecker::drawnBefore(tiles[j], tiles[i]));
}

TEST(LayoutCompiler, WrittenLevelLoadsBackWithItsBoardsTilesAndHiddenObjectStep) {
    LevelSource level;
    std::string error;
    ASSERT_TRUE(compile("board A\ndialog_before hello\nstep 6 8\nlayer\n####\nlayer 3 0\n##\n"
                        "board B\ndialog_after bye\nispy 07 pairs_identical transparent color 10 20 30\nstep 6 8\n"
                        "layer\n#.#\n.#.\n#..\n",
                        level, error))
        << error;
    model::Level loaded;
    // The XML goes straight from the writer to the loader as text, with no file between them.
    ASSERT_TRUE(loaded.loadFromXmlData(layouts::LevelWriter::levelXml(level)));
    ASSERT_EQ(loaded.Layouts.size(), 2u);
    EXPECT_TRUE(loaded.CutScene.empty());
    for (size_t b = 0; b < 2; ++b) {
        const auto& written = level.boards[b];
        const auto& layout = *loaded.Layouts[b];
        // The sizes are asserted because the loop below indexes both lists with the same i.
        ASSERT_EQ(layout.Tiles.size(), written.tiles.size());
        for (size_t i = 0; i < written.tiles.size(); ++i) {
            // Tiles are compared position by position, so the test also fails if writing or
            // loading reorders them, which would lose the drawing order.
            EXPECT_EQ(layout.Tiles[i]->Layer, written.tiles[i].layer);
            EXPECT_EQ(layout.Tiles[i]->Position.x, written.tiles[i].x);
            EXPECT_EQ(layout.Tiles[i]->Position.y, written.tiles[i].y);
        }
    }
    EXPECT_EQ(loaded.Layouts[0]->DialogBefore, "hello");
    EXPECT_EQ(loaded.Layouts[0]->Layers.size(), 2u);
    EXPECT_TRUE(loaded.Layouts[0]->Ispy.empty());
    const auto& b = *loaded.Layouts[1];
    EXPECT_EQ(b.DialogAfter, "bye");
    // The number stays text all the way through; read as an integer, "07" would lose its leading
    // zero.
    EXPECT_EQ(b.Ispy, "07");
    EXPECT_EQ(b.IspyGameMode, model::Layout::IspyMode::PairsIdentical);
    EXPECT_TRUE(b.TransparentIspy);
    // Layout sources give colours as 0 to 255 and the loaded level holds them as fractions, so
    // green 20 comes back as about 0.078.
    EXPECT_FLOAT_EQ(b.Color.g, 20.0f / 255.0f);
}

// Boards without tiles are enough here, since the list needs just a name and a board count. The
// strings are matched exactly, spacing included.
TEST(LayoutCompiler, CampaignListNamesEachLevelWithItsBoardCount) {
    std::vector<LevelSource> levels(2);
    levels[0].name = "01";
    levels[0].boards.resize(3);
    levels[1].name = "02";
    levels[1].boards.resize(5);
    const std::string xml = layouts::LevelWriter::campaignXml(levels);
    EXPECT_NE(xml.find("<level name=\"01\" mahjongs=\"3\" />"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<level name=\"02\" mahjongs=\"5\" />"), std::string::npos) << xml;
}

} // namespace
