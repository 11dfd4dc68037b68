/*
 * Checks how objects are made from template files: their placement under a parent, the
 * independence of the copies, the reporting of bad templates, and the limits on nesting and size.
 * Each test builds its own Harness, instantiates by path and then reads the resulting objects, the
 * journal or the captured log. The first three tests use the fixture content; the last writes its
 * own files to a temporary folder and walks the results with objectsIn. Some checks count journal
 * or log lines, so the calls made before them matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/ObjectFileReader.h"
#include "tests/engine/Probe.h"
#include "tests/engine/TempFolder.h"

using namespace engine;
using namespace enginetest;

TEST(Template, InstancesKeepTheLocalOrTheWorldPlacement) {
    Harness h(fixtureConfig());
    GameObject& parent = h.world().createObject("parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalRotation(90);
    parent.setLocalScale({2, 2, 2});
    // The template root sits at (1, 1), turned 90 degrees, scaled 2.
    struct Case {
        Placement placement;
        Vec3 worldPosition;
        float worldRotation;
        float worldScale;
    };
    // KeepLocal carries the template's (1, 1) through the parent: scaled by 2 it is (2, 2), turned
    // 90 degrees it is (-2, 2), and moved by (10, 0) it lands on (8, 2). Rotations add up to 180
    // and scales multiply to 4. KeepWorld has to cancel the parent, so the template's own numbers
    // come back.
    for (const Case& c :
         {Case{Placement::KeepLocal, {8, 2, 0}, 180, 4}, Case{Placement::KeepWorld, {1, 1, 0}, 90, 2}}) {
        GameObject* o = h.world().instantiate("prefabs/widget", &parent, c.placement);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->parent(), &parent);
        EXPECT_NEAR(o->position().x, c.worldPosition.x, 1e-4);
        EXPECT_NEAR(o->position().y, c.worldPosition.y, 1e-4);
        EXPECT_NEAR(o->rotation(), c.worldRotation, 1e-4);
        EXPECT_NEAR(o->lossyScale().x, c.worldScale, 1e-5);
    }
    // Without a parent both placements are the template's own.
    GameObject* root = h.world().instantiate("prefabs/widget", nullptr, Placement::KeepWorld);
    EXPECT_EQ(root->position(), (Vec3{1, 1, 0}));
}

TEST(Template, ValuesAreCopiedHandlesPointIntoTheCopyAndThePrototypeSleeps) {
    Harness h(fixtureConfig());
    Template* t = h.world().loadTemplate("prefabs/widget");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(h.world().loadTemplate("prefabs/widget"), t) << "loaded once";
    // This has to run before the first instantiate, because instances write to the journal as they
    // wake.
    EXPECT_TRUE(journal().empty()) << "a prototype never wakes";
    EXPECT_EQ(h.find("widget"), nullptr) << "nor is it in the scene";

    GameObject* a = h.world().instantiate("prefabs/widget");
    GameObject* b = h.world().instantiate("prefabs/widget");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    Probe* pa = a->getComponent<Probe>();
    EXPECT_EQ(pa->value, 7);
    EXPECT_TRUE(pa->flag);
    EXPECT_EQ(pa->target.get(), a->findChild("knob"));
    EXPECT_EQ(b->getComponent<Probe>()->target.get(), b->findChild("knob"));
    EXPECT_FLOAT_EQ(a->findChild("knob")->getComponent<CircleCollider2D>()->radius, 0.25f);
    EXPECT_EQ(linesOf("widget"),
              (std::vector<std::string>{"awake", "sees knob", "enable", "awake", "sees knob", "enable"}));
    // Instances are independent of each other and of the prototype; a change to the prototype
    // reaches later instances.
    pa->value = 99;
    EXPECT_EQ(b->getComponent<Probe>()->value, 7);
    t->root().getComponent<Probe>()->value = 5;
    EXPECT_EQ(h.world().instantiate("prefabs/widget")->getComponent<Probe>()->value, 5);
    // An instance is findable at once and copies of live objects work the same way.
    GameObject* c = h.world().instantiate(*a, nullptr);
    // The prototype holds 5 by now, so 99 shows that the copy was taken from the live object and
    // not from the template.
    EXPECT_EQ(c->getComponent<Probe>()->value, 99);
    EXPECT_EQ(c->getComponent<Probe>()->target.get(), c->findChild("knob"));
}

TEST(Template, MissingEmptyAndSelfContainingTemplatesAreLoggedNotFatal) {
    Harness h(fixtureConfig());
    EXPECT_EQ(h.world().instantiate("prefabs/nope"), nullptr);
    EXPECT_EQ(h.world().instantiate("prefabs/nope"), nullptr);
    // The count covers the whole captured log, so this check must stay ahead of the cases below,
    // which add lines of their own.
    EXPECT_EQ(common::Log::captured().size(), 1u) << "a missing path is logged once";
    EXPECT_TRUE(common::Log::contains("Resources: missing template 'prefabs/nope'"));

    EXPECT_EQ(h.world().instantiate("prefabs/empty"), nullptr);
    EXPECT_TRUE(common::Log::contains("prefabs/empty.xml:2: the template has no object"));

    GameObject* loop = h.world().instantiate("prefabs/loop");
    ASSERT_NE(loop, nullptr);
    // Just the nested instance is dropped; the object around it is still made.
    EXPECT_EQ(loop->childCount(), 0u);
    EXPECT_TRUE(common::Log::contains("World: template 'prefabs/loop' contains itself"));
    EXPECT_TRUE(common::Log::contains("prefabs/loop.xml:4: template 'prefabs/loop' cannot be loaded"));
}

namespace {

// Counts o and everything below it. The recursion shares one deepest, which is raised but not
// reset, so callers zero it before each walk. With depth 1 for the root, a lone object gives a
// count of 1 and a deepest of 1.
int objectsIn(const GameObject& o, int depth, int& deepest) {
    deepest = std::max(deepest, depth);
    int n = 1;
    for (size_t i = 0; i < o.childCount(); ++i) n += objectsIn(*o.child(i), depth + 1, deepest);
    return n;
}

void writeTemplate(const TempFolder& content, const std::string& name, const std::string& body) {
    std::filesystem::create_directories(content.path() / "prefabs");
    std::ofstream(content.path() / "prefabs" / (name + ".xml")) << "<template>\n" << body << "</template>\n";
}

} // namespace

TEST(Template, WhatOneFileMakesIsBoundedWithALineNamingTheFile) {
    TempFolder content("bounded-templates");
    // Nested far past any stack: one object a line, so the 65th is on line 66.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<object name=\"o\">\n";
    for (int i = 0; i < 100000; ++i) deep += "</object>";
    writeTemplate(content, "deep", deep + "\n");
    // Ten copies of a template of ten copies of ..., a few levels up: 10, 101, 1011, ...
    writeTemplate(
        content, "wide0", "<object name=\"w\">" + [] {
            std::string s;
            for (int i = 0; i < 9; ++i) s += "<object name=\"leaf\"/>";
            return s;
        }() + "</object>\n");
    for (int level = 1; level <= 4; ++level) {
        std::string body = "<object name=\"w\">\n";
        for (int i = 0; i < 10; ++i) body += "<instance template=\"prefabs/wide" + std::to_string(level - 1) + "\"/>\n";
        writeTemplate(content, "wide" + std::to_string(level), body + "</object>\n");
    }
    // Templates that are nothing but the next template, twenty deep.
    for (int i = 0; i < 20; ++i)
        writeTemplate(content, "chain" + std::to_string(i),
                      "<instance template=\"prefabs/chain" + std::to_string(i + 1) + "\"/>\n");
    writeTemplate(content, "chain20", "<object name=\"end\"/>\n");

    HarnessConfig config = fixtureConfig();
    // The roots must be replaced before the Harness is built from config, or the paths below would
    // not resolve in the temporary folder.
    config.roots = ResourceRoots::contentOnly(content.path().string());
    Harness h(config);
    const int maxDepth = ObjectFileReader::MAX_DEPTH;
    const int maxObjects = ObjectFileReader::MAX_OBJECTS;

    GameObject* made = h.world().instantiate("prefabs/deep");
    ASSERT_NE(made, nullptr);
    int deepest = 0;
    EXPECT_EQ(objectsIn(*made, 1, deepest), maxDepth);
    EXPECT_EQ(deepest, maxDepth);
    EXPECT_TRUE(common::Log::contains("prefabs/deep.xml:66: objects nest deeper than 64; the deeper ones are skipped"));

    made = h.world().instantiate("prefabs/wide4");
    ASSERT_NE(made, nullptr);
    deepest = 0;
    const int objects = objectsIn(*made, 1, deepest);
    EXPECT_LE(objects, maxObjects);
    // If wide3 leaves out its tenth copy whole, it stops at 1 + 9 * 1011 = 9100 objects. The slack
    // of 1100 leaves room for one such copy of 1011.
    EXPECT_GT(objects, maxObjects - 1100) << "what fits is made";
    for (const char* file : {"prefabs/wide3.xml:", "prefabs/wide4.xml:"}) {
        EXPECT_TRUE(common::Log::containsPrefix(file)) << file;
    }
    EXPECT_TRUE(
        common::Log::contains("prefabs/wide3.xml:12: the file makes more than 10000 objects; the rest are skipped"));

    // Counting chain0 as the first, chain16 is the seventeenth template on the way down, one past
    // the limit.
    EXPECT_EQ(h.world().instantiate("prefabs/chain0"), nullptr);
    EXPECT_TRUE(
        common::Log::contains("World: template 'prefabs/chain16' lies more than 16 templates deep; not loaded"));
    // From here the path is five templates long, chain16 to chain20. Asking after the refusal
    // above also shows that a template refused for depth is not remembered as bad.
    EXPECT_NE(h.world().instantiate("prefabs/chain16"), nullptr) << "loaded from nearer the top, it is fine";
}
