/*
 * Checks how a level is read from XML, written back, edited and refused. Good documents go through
 * loadFromXmlData and are judged by tile places, attributes or the text that saveToXml produces,
 * in some tests after a second load. Bad ones share one parameterised test that expects a single
 * log line and a cleared level. The active resource table, the active file store and the log
 * capture are shared by all tests, so a test that sets one up must take it down again.
 */
#include <gtest/gtest.h>

#include <optional>

#include "common/FileStore.h"
#include "common/Log.h"
#include "common/TextResources.h"
#include "common/Xml.h"
#include "game/model/Level.h"

using model::Layout;
using model::Level;

namespace {

using Places = std::vector<std::tuple<int32_t, int32_t, int32_t>>;

// Keeps the order of the tile list, so comparing two results also compares the order of the tiles.
Places placesOf(const Layout& layout) {
    Places out;
    for (const auto& t : layout.Tiles) out.emplace_back(t->Layer, t->Position.x, t->Position.y);
    return out;
}

// saveToXml fills a node it is given and does not create the root itself, so the "level" element
// is made here first.
std::string levelText(const Level& level) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("level");
    level.saveToXml(root);
    return common::xml::toText(doc);
}

// A stand-in for the game's file system.
class MemoryStore : public common::FileStore {
public:
    bool saveFile(const std::string& name, std::string_view text) override {
        files[name] = std::string(text);
        return true;
    }
    // An unknown name gives an empty optional, which keeps a missing file apart from one saved
    // with empty text.
    std::optional<std::string> loadFile(const std::string& name) override {
        const auto it = files.find(name);
        return it == files.end() ? std::nullopt : std::optional(it->second);
    }
    std::map<std::string, std::string> files;
};

// Installs a resource table for one test.
struct Resources {
    Resources() { common::TextResources::setActive(&texts); }
    // Runs even when a fatal check leaves the test early, so no later test finds a pointer to a
    // table that is gone.
    ~Resources() { common::TextResources::setActive(nullptr); }
    // The active table is a pointer to this member, so a Resources object must stay where it was
    // built and not be copied.
    common::MemoryTextResources texts;
};

// The first layout has no ispy name and no mode or colour, so it shows the defaults. The second
// mixes a comment and a foreign element in with the tiles and spells its flag "True". The third
// puts a tile in the last place that fits, as 114 + 6 = 120 and 72 + 8 = 80, and names a layer far
// above the open ones.
const char* const ThreeLayouts = R"(<?xml version="1.0"?>
<level background="harbour" cutscene="ending" currentlayout="0">
  <layout dialog_before="intro" dialog_after="" ispy="">
    <tile layer="0" x="0" y="0"/><tile layer="0" x="6" y="0"/>
  </layout>
  <!-- the second board -->
  <layout dialog_before="" dialog_after="bye" ispy="shop" ispymode="pairs_identical"
          transparentispy="True" colorr="128" colorg="0" colorb="255">
    <tile layer="0" x="0" y="0"/><tile layer="0" x="6" y="0"/><tile layer="0" x="12" y="0"/>
    <tile layer="0" x="18" y="7"/>
    <tile layer="1" x="3" y="4"/>
    <note/>
    <tile layer="2" x="3" y="4"/><tile layer="2" x="60" y="40"/>
  </layout>
  <layout>
    <tile layer="0" x="114" y="72"/><tile layer="9" x="114" y="72"/>
  </layout>
</level>)";

} // namespace

TEST(Level, ANewLevelHasOneEmptyCurrentLayout) {
    Level level;
    ASSERT_EQ(level.Layouts.size(), 1u);
    EXPECT_EQ(level.CurrentLayoutIndex, 0);
    EXPECT_EQ(level.currentLayout(), level.Layouts[0].get());
    EXPECT_TRUE(level.LevelName.empty() && level.BackGround.empty() && level.CutScene.empty());
}

TEST(Level, ReadsLayoutsAttributesAndTilesInDocumentOrder) {
    Level level;
    ASSERT_TRUE(level.loadFromXmlData(ThreeLayouts, "test"));
    // Without a file name the level takes its name from the background attribute; the second
    // argument of the load does not become the name.
    EXPECT_EQ(level.LevelName, "harbour");
    EXPECT_EQ(level.BackGround, "harbour");
    EXPECT_EQ(level.CutScene, "ending");
    ASSERT_EQ(level.Layouts.size(), 3u);
    const Layout& first = *level.Layouts[0];
    EXPECT_EQ(first.DialogBefore, "intro");
    EXPECT_EQ(first.IspyGameMode, Layout::IspyMode::SingleNormal);
    EXPECT_FALSE(first.TransparentIspy);
    EXPECT_EQ(first.Color, model::Rgba{});
    const Layout& second = *level.Layouts[1];
    EXPECT_EQ(second.DialogAfter, "bye");
    EXPECT_EQ(second.Ispy, "shop");
    EXPECT_EQ(second.IspyGameMode, Layout::IspyMode::PairsIdentical);
    EXPECT_TRUE(second.TransparentIspy);
    // Colours are stored as fractions of 255, so 128 becomes 128 / 255 and 255 becomes 1. Alpha
    // has no attribute and stays 1.
    EXPECT_EQ(second.Color, (model::Rgba{128 / 255.0f, 0.0f, 1.0f, 1.0f}));
    // The list runs on past the "note" element, so elements that are not tiles are skipped without
    // ending the layout.
    EXPECT_EQ(placesOf(second),
              (Places{{0, 0, 0}, {0, 6, 0}, {0, 12, 0}, {0, 18, 7}, {1, 3, 4}, {2, 3, 4}, {2, 60, 40}}));
    // A layer number above the open layers goes into one new layer on top.
    EXPECT_EQ(placesOf(*level.Layouts[2]), (Places{{0, 114, 72}, {1, 114, 72}}));
}

TEST(Level, WritesTheDocumentAsTheGameKeepsIt) {
    Level level;
    level.LevelName = level.BackGround = "pond";
    Layout& layout = *level.Layouts[0];
    layout.DialogBefore = "hello";
    layout.addTile(0, {3, 4});
    Layout& second = level.addLayout();
    second.Ispy = "attic";
    second.IspyGameMode = Layout::IspyMode::SingleSilhouette;
    second.Color = {0.5f, 0.0f, 1.0f, 1.0f};
    // addLayout made the second layout the current one, so the index is set back to get
    // currentlayout 0 in the text.
    level.CurrentLayoutIndex = 0;
    // The whole text is compared, so attribute order, indentation and line ends count as part of
    // the format. A colour of 0.5 is written as 127, since 127.5 is not rounded up. The first
    // layout has an empty ispy name and is written without mode, flag and colour.
    EXPECT_EQ(levelText(level), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                "<level currentlayout=\"0\" background=\"pond\" cutscene=\"\">\n"
                                "  <layout dialog_before=\"hello\" dialog_after=\"\" ispy=\"\">\n"
                                "    <tile layer=\"0\" x=\"3\" y=\"4\" />\n"
                                "  </layout>\n"
                                "  <layout dialog_before=\"\" dialog_after=\"\" ispy=\"attic\" "
                                "ispymode=\"single_silhouette\" transparentispy=\"false\" colorr=\"127\" "
                                "colorg=\"0\" colorb=\"255\" />\n"
                                "</level>\n");
}

TEST(Level, RoundTripAfterTilesWereRemoved) {
    Level level;
    ASSERT_TRUE(level.loadFromXmlData(ThreeLayouts, "test"));
    Layout& second = *level.Layouts[1];
    // Three tiles go, among them the only tile of layer 1: layer 2 becomes layer 1.
    second.removeTile(*second.Tiles[4]);
    // Each removal shifts the indices after it. With (0, 0) gone, index 2 is no longer the tile at
    // x 12 but the one at (18, 7).
    second.removeTile(*second.Tiles[0]);
    second.removeTile(*second.Tiles[2]);
    level.CurrentLayoutIndex = 1;
    const Places remaining{{0, 6, 0}, {0, 12, 0}, {1, 3, 4}, {1, 60, 40}};
    ASSERT_EQ(placesOf(second), remaining);

    const std::string text = levelText(level);
    Level back;
    ASSERT_TRUE(back.loadFromXmlData(text, "saved"));
    EXPECT_EQ(back.CurrentLayoutIndex, 1);
    ASSERT_EQ(back.Layouts.size(), 3u);
    EXPECT_EQ(back.currentLayout(), back.Layouts[1].get());
    EXPECT_EQ(placesOf(*back.Layouts[1]), remaining);
    // The layer that lost its only tile must not come back as an empty one, so two layers are
    // expected and not three.
    EXPECT_EQ(back.Layouts[1]->Layers.size(), 2u);
    EXPECT_EQ(placesOf(*back.Layouts[0]), placesOf(*level.Layouts[0]));
    EXPECT_EQ(back.Layouts[1]->Color, second.Color);
    EXPECT_TRUE(back.Layouts[1]->TransparentIspy);
    EXPECT_EQ(back.Layouts[1]->IspyGameMode, Layout::IspyMode::PairsIdentical);
    // Saving the level that was just read must give the same text again, so repeated saves do not
    // drift.
    EXPECT_EQ(levelText(back), text);
    EXPECT_NE(text.find("colorr=\"128\" colorg=\"0\" colorb=\"255\""), std::string::npos);
    // The layouts without a hidden-object step carry no ispy attributes.
    EXPECT_EQ(text.find("ispymode"), text.rfind("ispymode"));
}

TEST(Level, EveryColourValueReadsBackUnchanged) {
    // Writing does not round up, so a value whose fraction times 255 came out slightly below the
    // whole number could be written one too low. Rounding differs from value to value, which is
    // why all 256 are tried.
    for (int v = 0; v <= 255; ++v) {
        const std::string n = std::to_string(v);
        Level level;
        ASSERT_TRUE(level.loadFromXmlData("<level><layout ispy=\"x\" colorr=\"" + n + "\" colorg=\"" + n +
                                              "\" colorb=\"" + n + "\"/></level>",
                                          "test"));
        const std::string text = levelText(level);
        EXPECT_NE(text.find("colorr=\"" + n + "\" colorg=\"" + n + "\" colorb=\"" + n + "\""), std::string::npos) << v;
    }
}

TEST(Level, AnIncompleteColourIsWhite) {
    Level level;
    // With colorb absent the two given parts are dropped as well; the result is the default colour
    // and not a mix of 10, 20 and a filler.
    ASSERT_TRUE(level.loadFromXmlData(R"(<level><layout colorr="10" colorg="20"/></level>)", "test"));
    EXPECT_EQ(level.Layouts[0]->Color, model::Rgba{});
}

TEST(Level, CurrentLayoutIndexWithoutAndBeyondTheLayouts) {
    Level level;
    ASSERT_TRUE(level.loadFromXmlData("<level><layout/><layout/></level>", "test"));
    EXPECT_EQ(level.CurrentLayoutIndex, 0);
    // The same object is loaded again, and the single layout of this document replaces the two
    // from before.
    ASSERT_TRUE(level.loadFromXmlData(R"(<level currentlayout="5"><layout/></level>)", "test"));
    // An index past the end is kept as read and does not make the load fail. currentLayout then
    // gives null, so callers must check it.
    EXPECT_EQ(level.CurrentLayoutIndex, 5);
    EXPECT_EQ(level.currentLayout(), nullptr);
}

TEST(Level, ClearAddAndRemoveLayouts) {
    Level level;
    level.CutScene = "fin";
    level.LevelName = level.BackGround = "x";
    // Goes further than a new level, which has one empty layout: here none is left and the index
    // is -1. The cutscene survives while both names are emptied.
    level.clear();
    EXPECT_TRUE(level.Layouts.empty());
    EXPECT_EQ(level.CurrentLayoutIndex, -1);
    EXPECT_EQ(level.currentLayout(), nullptr);
    EXPECT_TRUE(level.LevelName.empty() && level.BackGround.empty());
    EXPECT_EQ(level.CutScene, "fin");

    Layout& a = level.addLayout();
    level.addLayout();
    Layout& c = level.addLayout();
    // Each added layout becomes the current one, so after three the index is 2.
    EXPECT_EQ(level.CurrentLayoutIndex, 2);
    level.removeCurrentLayout(); // the last: the index moves down
    EXPECT_EQ(level.CurrentLayoutIndex, 1);
    level.CurrentLayoutIndex = 0;
    // Removing the first of two leaves the index at 0, which now means the layout that followed
    // it.
    level.removeCurrentLayout();
    EXPECT_EQ(level.Layouts.size(), 1u);
    EXPECT_EQ(level.CurrentLayoutIndex, 0);
    EXPECT_NE(level.currentLayout(), &a);
    level.removeCurrentLayout(); // the only one: a fresh empty one replaces it
    ASSERT_EQ(level.Layouts.size(), 1u);
    EXPECT_EQ(level.CurrentLayoutIndex, 0);
    EXPECT_TRUE(level.currentLayout()->Tiles.empty());
    (void)c;
}

TEST(Level, LoadFromFileNamesTheLevelAfterItsResource) {
    Resources res;
    // The resource key is the level name behind "levelmobile/". The document names another
    // background on purpose, to show that the name passed to loadFromFile wins over the attribute.
    res.texts.set("levelmobile/07",
                  R"(<level background="other"><layout><tile layer="0" x="0" y="0"/></layout></level>)");
    Level level;
    EXPECT_TRUE(level.loadFromFile("07"));
    EXPECT_EQ(level.LevelName, "07");
    EXPECT_EQ(level.BackGround, "07");
    EXPECT_EQ(level.Layouts[0]->Tiles.size(), 1u);

    common::Log::startCapture();
    // The level still holds the layout loaded above, so the checks after this show that a failed
    // load clears it and does not keep the old board.
    EXPECT_FALSE(level.loadFromFile("99"));
    EXPECT_TRUE(common::Log::contains("levelmobile/99: level resource missing"));
    common::Log::stopCapture();
    EXPECT_TRUE(level.Layouts.empty());
    EXPECT_EQ(level.CurrentLayoutIndex, -1);
    EXPECT_TRUE(level.LevelName.empty());
}

TEST(Level, SaveToFileHandsTheDocumentToTheStore) {
    Level level;
    level.Layouts[0]->addTile(0, {1, 2});
    common::Log::startCapture();
    // With no store active the save must report failure and log it, not fail silently.
    EXPECT_FALSE(level.saveToFile("edited"));
    EXPECT_TRUE(common::Log::contains("Level: no file store to save \"edited\""));
    common::Log::stopCapture();

    MemoryStore store;
    common::FileStore::setActive(&store);
    EXPECT_TRUE(level.saveToFile("edited"));
    // The store is a local object, so it is taken out before the test ends; otherwise the active
    // pointer would outlive it.
    common::FileStore::setActive(nullptr);
    // The name reaches the store as given, without the "levelmobile/" prefix that loading puts in
    // front.
    EXPECT_EQ(store.files["edited"], levelText(level));
}

namespace {

struct BadLevel {
    const char* name;
    std::string text;
    std::string line; // the one log line expected
};

class MalformedLevel : public ::testing::TestWithParam<BadLevel> {};

// The tested content goes into the second layout, behind a good one, so messages must count
// layouts from 1 and say "layout 2", and the refusal comes after a layout has already been read.
// The attrs text is joined straight to the tag name and has to start with a space.
std::string oneLayout(const std::string& inner, const std::string& attrs = "") {
    return "<level background=\"b\"><layout><tile layer=\"0\" x=\"60\" y=\"60\"/></layout><layout" + attrs + ">" +
           inner + "</layout></level>";
}

// count tiles on the same spot, each on the layer above the last.
std::string stacked(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "<tile layer=\"" + std::to_string(i) + "\" x=\"0\" y=\"0\"/>";
    return s;
}

// Layer 0 filled edge to edge with 20 x 10 tiles.
std::string fullLayer() {
    // 20 columns of 6 cells and 10 rows of 8 fill the 120 by 80 grid exactly, which makes 200
    // tiles with no cell left over.
    std::string s;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            s += "<tile layer=\"0\" x=\"" + std::to_string(x * 6) + "\" y=\"" + std::to_string(y * 8) + "\"/>";
    return s;
}

std::string layouts(int count) {
    std::string s = "<level>";
    for (int i = 0; i < count; ++i) s += "<layout/>";
    return s + "</level>";
}

} // namespace

TEST_P(MalformedLevel, IsRefusedWithOneLineAndLeavesTheLevelCleared) {
    const BadLevel& c = GetParam();
    Level level;
    // Gives the level content beforehand, so that the empty state checked at the end is the work
    // of the failed load.
    level.addLayout().addTile(0, {0, 0});
    common::Log::startCapture();
    EXPECT_FALSE(level.loadFromXmlData(c.text, "levelmobile/bad"));
    // The lines are copied out before the capture is stopped and emptied, so the checks below do
    // not depend on it.
    const std::vector<std::string> lines = common::Log::captured();
    common::Log::stopCapture();
    common::Log::clearCapture();
    // Exactly one line: a loader that carried on after the first fault and reported more would
    // fail here. It also guards the access to lines[0].
    ASSERT_EQ(lines.size(), 1u);
    // A trailing star means that only the text before it must match, which leaves the parser's own
    // wording open. The other lines are compared in full.
    if (c.line.back() == '*') {
        EXPECT_EQ(lines[0].substr(0, c.line.size() - 1), c.line.substr(0, c.line.size() - 1));
    } else {
        EXPECT_EQ(lines[0], c.line);
    }
    EXPECT_TRUE(level.Layouts.empty());
    EXPECT_EQ(level.CurrentLayoutIndex, -1);
    EXPECT_EQ(level.currentLayout(), nullptr);
}

// The position cases sit one cell past the limit: 115 + 6 = 121 and 73 + 8 = 81. In the overlap
// case the tiles share the single cell (5, 7). stacked(17) reaches layer 16, the seventeenth; with
// 16 layers open, a tile for layer 900 would need a seventeenth as well. The tile added to the
// full layer also overlaps others, yet the message about 200 tiles is expected, so the count has
// to be tested before the overlap.
INSTANTIATE_TEST_SUITE_P(
    Documents, MalformedLevel,
    ::testing::Values(
        BadLevel{"empty", "", "levelmobile/bad: not well-formed XML: *"},
        BadLevel{"unclosed", "<level><layout></level>", "levelmobile/bad: not well-formed XML: *"},
        BadLevel{"other_root", "<levels/>", "levelmobile/bad: no root element \"level\""},
        BadLevel{"no_layout", "<level background=\"b\"/>", "levelmobile/bad: no \"layout\" element"},
        BadLevel{"no_layer", oneLayout("<tile x=\"0\" y=\"0\"/>"),
                 "levelmobile/bad: layout 2, tile 1: missing \"layer\""},
        BadLevel{"no_x", oneLayout("<tile layer=\"0\" x=\"0\" y=\"0\"/><tile layer=\"0\" y=\"0\"/>"),
                 "levelmobile/bad: layout 2, tile 2: missing \"x\""},
        BadLevel{"no_y", oneLayout("<tile layer=\"0\" x=\"0\"/>"), "levelmobile/bad: layout 2, tile 1: missing \"y\""},
        BadLevel{"word_for_number", oneLayout("<tile layer=\"0\" x=\"six\" y=\"0\"/>"),
                 "levelmobile/bad: layout 2, tile 1: \"x\" is not a number: \"six\""},
        BadLevel{"fraction", oneLayout("<tile layer=\"0\" x=\"0\" y=\"1.5\"/>"),
                 "levelmobile/bad: layout 2, tile 1: \"y\" is not a number: \"1.5\""},
        BadLevel{"too_big", oneLayout("<tile layer=\"0\" x=\"99999999999\" y=\"0\"/>"),
                 "levelmobile/bad: layout 2, tile 1: \"x\" is not a number: \"99999999999\""},
        BadLevel{"right_of_grid", oneLayout("<tile layer=\"0\" x=\"115\" y=\"0\"/>"),
                 "levelmobile/bad: layout 2, tile 1: position (115, 0) lies outside the grid"},
        BadLevel{"below_grid", oneLayout("<tile layer=\"0\" x=\"0\" y=\"73\"/>"),
                 "levelmobile/bad: layout 2, tile 1: position (0, 73) lies outside the grid"},
        BadLevel{"left_of_grid", oneLayout("<tile layer=\"0\" x=\"-1\" y=\"0\"/>"),
                 "levelmobile/bad: layout 2, tile 1: position (-1, 0) lies outside the grid"},
        BadLevel{"negative_layer", oneLayout("<tile layer=\"-1\" x=\"0\" y=\"0\"/>"),
                 "levelmobile/bad: layout 2, tile 1: negative layer -1"},
        BadLevel{"overlap", oneLayout("<tile layer=\"0\" x=\"0\" y=\"0\"/><tile layer=\"0\" x=\"5\" y=\"7\"/>"),
                 "levelmobile/bad: layout 2, tile 2: overlaps another tile of layer 0"},
        BadLevel{"flag", oneLayout("", " transparentispy=\"yes\""),
                 "levelmobile/bad: layout 2: \"transparentispy\" is neither true nor false: \"yes\""},
        BadLevel{"colour_word", oneLayout("", " colorr=\"red\" colorg=\"0\" colorb=\"0\""),
                 "levelmobile/bad: layout 2: \"colorr\" is not a number: \"red\""},
        BadLevel{"colour_range", oneLayout("", " colorr=\"0\" colorg=\"256\" colorb=\"0\""),
                 "levelmobile/bad: layout 2: \"colorg\" lies outside 0..255: 256"},
        BadLevel{"index_word", "<level currentlayout=\"first\"><layout/></level>",
                 "levelmobile/bad: \"currentlayout\" is not a number: \"first\""},
        BadLevel{"layers_stacked_beyond_a_board", oneLayout(stacked(17)),
                 "levelmobile/bad: layout 2, tile 17: a layer above the 16 a board can hold"},
        BadLevel{"layer_number_beyond_a_board", oneLayout(stacked(16) + "<tile layer=\"900\" x=\"60\" y=\"0\"/>"),
                 "levelmobile/bad: layout 2, tile 17: a layer above the 16 a board can hold"},
        BadLevel{"tiles_beyond_a_layer", oneLayout(fullLayer() + "<tile layer=\"0\" x=\"3\" y=\"4\"/>"),
                 "levelmobile/bad: layout 2, tile 201: layer 0 already holds the 200 tiles a layer can hold"},
        BadLevel{"layouts_beyond_a_level", layouts(17),
                 "levelmobile/bad: layout 17: more than the 16 layouts a level can hold"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Level, AsMuchAsABoardHoldsIsAccepted) {
    Level level;
    // fullLayer already occupies (0, 0) on layer 0, so the first tile of the stack is cut off by
    // the length of stacked(1). Layers 1 to 15 remain, one tile each.
    ASSERT_TRUE(level.loadFromXmlData(oneLayout(fullLayer() + stacked(16).substr(stacked(1).size())), "test"));
    EXPECT_EQ(level.Layouts[1]->Layers.size(), size_t(Layout::MAXLAYERS));
    // 200 tiles on the full layer and 15 above it make 215.
    EXPECT_EQ(level.Layouts[1]->Tiles.size(), size_t(model::Layer::MAXTILES + Layout::MAXLAYERS - 1));
    ASSERT_TRUE(level.loadFromXmlData(layouts(Level::MAXLAYOUTS), "test"));
    EXPECT_EQ(level.Layouts.size(), size_t(Level::MAXLAYOUTS));
}

TEST(Level, TilesThatOnlyTouchOrLieInOtherLayersAreAccepted) {
    Level level;
    EXPECT_TRUE(
        level.loadFromXmlData(oneLayout("<tile layer=\"0\" x=\"0\" y=\"0\"/><tile layer=\"0\" x=\"6\" y=\"0\"/>"
                                        "<tile layer=\"0\" x=\"0\" y=\"8\"/><tile layer=\"1\" x=\"3\" y=\"4\"/>"),
                              "test"));
    EXPECT_EQ(level.Layouts[1]->Tiles.size(), 4u);
}
