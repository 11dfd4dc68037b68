#include <gtest/gtest.h>

#include "common/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "tests/engine/Probe.h"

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
    EXPECT_EQ(c->getComponent<Probe>()->value, 99);
    EXPECT_EQ(c->getComponent<Probe>()->target.get(), c->findChild("knob"));
}

TEST(Template, MissingEmptyAndSelfContainingTemplatesAreLoggedNotFatal) {
    Harness h(fixtureConfig());
    EXPECT_EQ(h.world().instantiate("prefabs/nope"), nullptr);
    EXPECT_EQ(h.world().instantiate("prefabs/nope"), nullptr);
    EXPECT_EQ(common::Log::captured().size(), 1u) << "a missing path is logged once";
    EXPECT_TRUE(common::Log::contains("Resources: missing template 'prefabs/nope'"));

    EXPECT_EQ(h.world().instantiate("prefabs/empty"), nullptr);
    EXPECT_TRUE(common::Log::contains("prefabs/empty.xml:2: the template has no object"));

    GameObject* loop = h.world().instantiate("prefabs/loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->childCount(), 0u);
    EXPECT_TRUE(common::Log::contains("World: template 'prefabs/loop' contains itself"));
    EXPECT_TRUE(common::Log::contains("prefabs/loop.xml:4: template 'prefabs/loop' cannot be loaded"));
}
