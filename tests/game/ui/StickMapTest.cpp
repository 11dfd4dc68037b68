// Stick navigation over small graphs: moves along declared links, moves to the best-placed
// point in a direction, nearest points, ties broken by the order the points were given, and
// the marker that shows the focus.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/Log.h"
#include "engine/headless/Harness.h"
#include "engine/present/SpriteRenderer.h"
#include "game/app/GameComponents.h"
#include "game/ui/StickMap.h"
#include "game/ui/StickSelectionScript.h"

using engine::Vec2;
using ui::StickMap;

namespace {

using Points = std::vector<std::pair<std::string, Vec2>>;
using Links = std::map<std::string, std::vector<std::string>>;

// Gives a null node a printable name, so a comparison with "(none)" covers the result of no move
// and nothing is read through a null pointer.
std::string nameOf(const StickMap::Node* n) { return n ? n->Name : "(none)"; }

// Points go in before links, because links are resolved by name against the nodes already there
// and a name without a node is dropped. The check is EXPECT, not ASSERT: a fatal assertion needs a
// function returning void, and this one returns the map.
StickMap graph(const Points& points, const Links& links = {}) {
    StickMap m;
    EXPECT_TRUE(m.initNodes(points));
    m.initNeighbors(links);
    return m;
}

// One move on a graph of its own. Nodes are given by name, since their pointers exist only once
// runMoves has built the map.
struct MoveCase {
    const char* what;
    Points points;
    Links links;
    const char* selected; // nullptr: no selection
    Vec2 dirTo;
    const char* expected; // nullptr: none, and the selection stays
};

// The 60 degrees off node: distance 1 at (cos 60, sin 60).
constexpr Vec2 k60{0.5f, 0.8660254f};

// Rows for stick(). Where the order could decide, the lists are set against the expected answer:
// the first row names c before b, yet b wins with a cosine of 0.995 against 0.894. In the row of
// equals both neighbours lie 45 degrees off, and c wins by coming first in the links although b
// comes first in the points.
const MoveCase kStickCases[] = {
    {"the neighbour most in line wins",
     {{"a", {0, 0}}, {"b", {1, 0.1f}}, {"c", {1, -0.5f}}},
     {{"a", {"c", "b"}}},
     "a",
     {1, 0},
     "b"},
    {"a neighbour at right angles is never picked",
     {{"a", {0, 0}}, {"up", {0, 1}}},
     {{"a", {"up"}}},
     "a",
     {1, 0},
     nullptr},
    {"a neighbour behind is never picked",
     {{"a", {0, 0}}, {"back", {-3, 0.2f}}},
     {{"a", {"back"}}},
     "a",
     {1, 0},
     nullptr},
    {"a neighbour on the node itself has no direction",
     {{"a", {0, 0}}, {"same", {0, 0}}},
     {{"a", {"same"}}},
     "a",
     {1, 0},
     nullptr},
    {"equal neighbours: the earlier in the link list",
     {{"a", {0, 0}}, {"b", {1, 1}}, {"c", {1, -1}}},
     {{"a", {"c", "b"}}},
     "a",
     {1, 0},
     "c"},
    {"distance does not matter along links",
     {{"a", {0, 0}}, {"near", {1, 0.3f}}, {"far", {9, 0}}},
     {{"a", {"near", "far"}}},
     "a",
     {1, 0},
     "far"},
    {"a longer stick direction picks the same neighbour",
     {{"a", {0, 0}}, {"b", {1, 0.1f}}, {"c", {1, -0.5f}}},
     {{"a", {"b", "c"}}},
     "a",
     {3, 0},
     "b"},
    {"links only go one way", {{"a", {0, 0}}, {"b", {1, 0}}}, {{"b", {"a"}}}, "a", {1, 0}, nullptr},
    {"a node without links goes nowhere", {{"a", {0, 0}}, {"b", {1, 0}}}, {}, "a", {1, 0}, nullptr},
    {"unknown names in a link list are skipped",
     {{"a", {0, 0}}, {"b", {0, -2}}},
     {{"a", {"ghost", "b"}}, {"ghost", {"a"}}},
     "a",
     {0, -1},
     "b"},
    {"no selection, no move", {{"a", {0, 0}}, {"b", {1, 0}}}, {{"a", {"b"}}}, nullptr, {1, 0}, nullptr},
};

// Rows for stickNoNeighbor(), where distance counts as well as angle. They bracket its limits
// without stating the formula: against a node at distance 1 and 60 degrees, one straight ahead
// still wins at 5 and has lost at 12. For a full push the edge of the cone lies between 69 and 71
// degrees; both of those points are 0.1 away, so closeness cannot make up for the angle.
const MoveCase kFreeCases[] = {
    {"far and straight ahead beats near at 60 degrees",
     {{"a", {0, 0}}, {"side", k60}, {"ahead", {5, 0}}},
     {},
     "a",
     {1, 0},
     "ahead"},
    {"near at 60 degrees beats far enough ahead",
     {{"a", {0, 0}}, {"side", k60}, {"ahead", {12, 0}}},
     {},
     "a",
     {1, 0},
     "side"},
    {"71 degrees off is never chosen, however close",
     {{"a", {0, 0}}, {"close", {0.0325568f, 0.0945519f}}},
     {},
     "a",
     {1, 0},
     nullptr},
    {"69 degrees off is chosen", {{"a", {0, 0}}, {"close", {0.0358368f, 0.0933580f}}}, {}, "a", {1, 0}, "close"},
    {"the node on the point itself is never chosen", {{"a", {0, 0}}, {"b", {-1, 0}}}, {}, "a", {1, 0}, nullptr},
    {"equal weights: the earlier node", {{"a", {0, 0}}, {"up", {2, 1}}, {"down", {2, -1}}}, {}, "a", {1, 0}, "up"},
    {"equal weights the other way round", {{"a", {0, 0}}, {"down", {2, -1}}, {"up", {2, 1}}}, {}, "a", {1, 0}, "down"},
    {"links are not needed and not followed",
     {{"a", {0, 0}}, {"linked", {0, 3}}, {"free", {3, 0}}},
     {{"a", {"linked"}}},
     "a",
     {1, 0},
     "free"},
    // c = 0.5 x cos 60 = -0.25: outside the cone a half-pushed stick looks in.
    {"a half-pushed stick looks in a narrower cone", {{"a", {0, 0}}, {"side", k60}}, {}, "a", {0.5f, 0}, nullptr},
    {"a fully pushed stick finds it", {{"a", {0, 0}}, {"side", k60}}, {}, "a", {1, 0}, "side"},
    {"no selection, no move", {{"a", {0, 0}}, {"b", {1, 0}}}, {}, nullptr, {1, 0}, nullptr},
};

// Runs a table through stick() or stickNoNeighbor(). The map is built anew for every row, so no
// selection carries over from one to the next.
void runMoves(const MoveCase* cases, size_t count, bool alongLinks) {
    for (size_t i = 0; i < count; ++i) {
        const MoveCase& k = cases[i];
        // Adds the row's description to any failure below, which would otherwise show just the
        // shared line in this loop.
        SCOPED_TRACE(k.what);
        StickMap m = graph(k.points, k.links);
        if (k.selected) m.SelectedNode = m.getNode(k.selected);
        // Taken before the move, because a successful move overwrites SelectedNode.
        const StickMap::Node* before = m.SelectedNode;
        const StickMap::Node* got = alongLinks ? m.stick(k.dirTo) : m.stickNoNeighbor(k.dirTo);
        EXPECT_EQ(nameOf(got), k.expected ? k.expected : "(none)");
        // Covers both outcomes: a found node becomes the selection, and a null result leaves the
        // old one, which is itself null in the rows without a selection.
        EXPECT_EQ(m.SelectedNode, got ? got : before);
    }
}

} // namespace

TEST(StickMapTest, StickFollowsTheLinks) { runMoves(kStickCases, std::size(kStickCases), true); }

TEST(StickMapTest, StickNoNeighborFindsTheBestPlacedNode) { runMoves(kFreeCases, std::size(kFreeCases), false); }

// The points form a rectangle 4 wide and 3 high. The first move starts at (-2, 3.2): d is about 2
// away and c about 6, both almost straight ahead, so the nearer d wins.
TEST(StickMapTest, StickNoNeighborFromAnyPointAndChainedMoves) {
    StickMap m = graph({{"a", {0, 0}}, {"b", {4, 0}}, {"c", {4, 3}}, {"d", {0, 3}}},
                       {{"a", {"b"}}, {"b", {"c", "a"}}, {"c", {"d", "b"}}, {"d", {"a", "c"}}});
    // From a point of its own: no selection needed, and it becomes the selection.
    EXPECT_EQ(nameOf(m.stickNoNeighbor({-2, 3.2f}, {1, 0})), "d");
    EXPECT_EQ(nameOf(m.SelectedNode), "d");
    // Round the square along the links.
    const std::vector<std::pair<Vec2, const char*>> route = {
        {{0, -1}, "a"}, {{1, 0}, "b"}, {{0, 1}, "c"}, {{-1, 0}, "d"}};
    // Each step starts from the selection the step before left, beginning at d, so the order of
    // the route matters; the fourth step closes the round at d.
    for (const auto& [dir, expected] : route) {
        EXPECT_EQ(nameOf(m.stick(dir)), expected);
        EXPECT_EQ(nameOf(m.SelectedNode), expected);
    }
    // No point that way: the selection stays.
    EXPECT_EQ(m.stickNoNeighbor({0, 1}), nullptr);
    // From d at (0, 3) nothing lies upwards: c is at right angles, a and b are below.
    EXPECT_EQ(nameOf(m.SelectedNode), "d");
}

// Lookups on a map without nodes return null, and so does a name that differs in case alone.
TEST(StickMapTest, NearestNodeAndLookups) {
    StickMap empty;
    EXPECT_EQ(empty.getNearest({0, 0}), nullptr);
    EXPECT_EQ(empty.getNode("a"), nullptr);
    EXPECT_EQ(empty.SelectedNode, nullptr);

    StickMap m = graph({{"left", {-1, 0}}, {"right", {1, 0}}, {"top", {0, 5}}});
    const struct {
        Vec2 at;
        const char* nearest;
    } cases[] = {{{0, 0}, "left"}, {{0.01f, 0}, "right"}, {{0, 3.1f}, "top"}, {{-9, -9}, "left"}, {{1, 0}, "right"}};
    // (0, 0) is 1 away from both left and right, and left wins as the earlier point; at x = 0.01
    // the distances are 1.01 and 0.99, so right wins. (-9, -9) is about 12 from left and still
    // finds it: no greatest distance cuts the search off there.
    for (const auto& k : cases) EXPECT_EQ(nameOf(m.getNearest(k.at)), k.nearest) << k.at.x << ", " << k.at.y;
    EXPECT_EQ(m.SelectedNode, nullptr); // finding is not selecting

    ASSERT_EQ(m.Nodes().size(), 3u);
    // Nodes keep the order they were given in, which is what the tie rules rest on.
    EXPECT_EQ(m.Nodes()[0]->Name, "left");
    EXPECT_EQ(m.Nodes()[2]->Name, "top");
    EXPECT_EQ(m.getNode("top")->Position, (Vec2{0, 5}));
    EXPECT_EQ(m.getNode("Top"), nullptr);
}

TEST(StickMapTest, NeighbourTablesAndRepeatedNames) {
    StickMap m = graph({{"a", {0, 0}}, {"b", {1, 0}}, {"c", {2, 0}}}, {{"a", {"b", "nobody", "c"}}, {"b", {"a"}}});
    // Three names were given and "nobody" has no node, so two remain and c moves up to index 1.
    ASSERT_EQ(m.getNode("a")->Neighbors.size(), 2u);
    EXPECT_EQ(m.getNode("a")->Neighbors[1]->Name, "c");
    // A second table changes only the nodes it names.
    m.initNeighbors({{"b", {"c"}}, {"nobody", {"a"}}});
    EXPECT_EQ(m.getNode("a")->Neighbors.size(), 2u);
    // The new list replaces b's old one instead of adding to it: a is gone and c alone is left.
    ASSERT_EQ(m.getNode("b")->Neighbors.size(), 1u);
    EXPECT_EQ(m.getNode("b")->Neighbors[0]->Name, "c");
    EXPECT_TRUE(m.getNode("c")->Neighbors.empty());

    // Nodes built by hand keep the neighbours they were given.
    StickMap::Node hub("hub", {0, 0});
    // The two nodes point at each other, so hub has to exist first and gets its own neighbour
    // afterwards. castDirection() works from a node's neighbours alone, without a map.
    StickMap::Node east("east", {1, 0}, {&hub});
    hub.Neighbors = {&east};
    EXPECT_EQ(hub.castDirection({1, 0}), &east);
    EXPECT_EQ(east.castDirection({-1, 0}), &hub);
    EXPECT_EQ(east.castDirection({1, 0}), nullptr);

    // A repeated name is refused: the first keeps its place, the later one is left out.
    common::Log::startCapture();
    // Selected before the rebuild, so that the null selection checked below shows a reset and not
    // merely a map where nothing was ever chosen.
    m.SelectedNode = m.getNode("b");
    // False does not mean an empty map: x and y are in place afterwards, with x at its first
    // position.
    EXPECT_FALSE(m.initNodes({{"x", {0, 0}}, {"y", {1, 0}}, {"x", {5, 5}}}));
    EXPECT_TRUE(common::Log::contains("StickMap: the node name \"x\" is given twice; the later one is left out"));
    common::Log::stopCapture();
    ASSERT_EQ(m.Nodes().size(), 2u);
    EXPECT_EQ(m.getNode("x")->Position, (Vec2{0, 0}));
    // The old nodes are gone, and with them the selection and their names.
    EXPECT_EQ(m.SelectedNode, nullptr);
    EXPECT_EQ(m.getNode("a"), nullptr);
}

// The same graph built from scene objects, then the marker before and after its first frame.
TEST(StickMapTest, NodesOfSceneObjectsAndTheFocusMarker) {
    engine::HarnessConfig c;
    c.roots = engine::ResourceRoots::contentOnly(TEST_FIXTURE_DIR "/game/ui");
    c.registerComponents = game::registerComponents;
    engine::Harness h(c);
    ASSERT_TRUE(h.loadScene("stick"));

    StickMap m;
    // The null entry is passed over without making the call fail: four entries give three nodes.
    ASSERT_TRUE(m.initNodes({h.find("levels/level1"), h.find("levels/level2"), nullptr, h.find("level3")}));
    ASSERT_EQ(m.Nodes().size(), 3u);
    // World positions, the group's offset included, taken when the graph is built.
    EXPECT_EQ(m.getNode("level2")->Position, (Vec2{14, 20}));
    h.find("level3")->setPosition({0, 0, 0});
    // Moving the object does not move its node; the graph has to be built again to follow it.
    EXPECT_EQ(m.getNode("level3")->Position, (Vec2{14, 26}));
    m.SelectedNode = m.getNode("level1");
    EXPECT_EQ(nameOf(m.stickNoNeighbor({1, 0})), "level2");
    EXPECT_EQ(nameOf(m.stickNoNeighbor({0, 1})), "level3");

    // Hidden before its first frame: the sprite is switched off when the marker starts.
    auto* marker = h.find("marker")->getComponent<ui::StickSelectionScript>();
    auto* sprite = h.find("marker/sprite")->getComponent<engine::SpriteRenderer>();
    auto* bare = h.find("bare_marker")->getComponent<ui::StickSelectionScript>();
    marker->show(false);
    // show(false) has not touched the sprite yet; the request is held until the marker starts in
    // the next frame.
    EXPECT_TRUE(sprite->enabled());
    h.runFrames(1);
    EXPECT_FALSE(sprite->enabled());
    EXPECT_FALSE(marker->isVisible());
    marker->show(true);
    // Once started, show() switches the sprite at once, with no frame in between.
    EXPECT_TRUE(sprite->enabled());
    EXPECT_TRUE(marker->isVisible());
    // Without a sprite the marker only remembers.
    EXPECT_TRUE(bare->isVisible());
    bare->show(false);
    // Runs the start of the marker that has no sprite, which must keep the hidden state it was
    // given.
    h.runFrames(1);
    EXPECT_FALSE(bare->isVisible());
}
