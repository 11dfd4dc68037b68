// Every particle effect the game instantiates loads cleanly, names pictures that exist and
// puts particles in the air once it runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Log.h"
#include "engine/headless/Harness.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/Sprite.h"

using namespace engine;

TEST(ParticleTemplatesTest, EachEffectLoadsAndEmits) {
    struct Case {
        const char* path;
        std::vector<const char*> systems; // children carrying a particle system; "." the root
    };
    for (const Case& c : {Case{"prefabs/scene/fireworks_pref", {"explosion", "glowdot"}},
                          Case{"prefabs/scene/hint_particles_pref", {"."}},
                          Case{"prefabs/scene/hint_ispy_particles_pref", {"."}}, Case{"prefabs/fx/burst", {"."}}}) {
        Harness h;
        GameObject* o = h.world().instantiate(c.path);
        ASSERT_NE(o, nullptr) << c.path;
        h.runFor(0.4f);
        for (const char* name : c.systems) {
            GameObject* holder = std::string(name) == "." ? o : o->find(name);
            ASSERT_NE(holder, nullptr) << c.path << " " << name;
            const auto* ps = holder->getComponent<ParticleSystem>();
            ASSERT_NE(ps, nullptr) << c.path << " " << name;
            EXPECT_GT(Sprite::pictureSize(ps->texture).x, 0) << ps->texture;
            EXPECT_GT(ps->particleCount(), 0u) << c.path << " " << name;
        }
        for (const std::string& line : common::Log::captured()) EXPECT_EQ(line.find(c.path), std::string::npos) << line;
    }
}
