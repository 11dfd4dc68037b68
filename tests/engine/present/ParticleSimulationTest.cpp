/*
 * Steps a particle simulation by hand with seeded random numbers and checks how many particles are
 * born, how they move and fade, and when they are gone. Settings are filled in first, then play()
 * starts emission and step() advances time; emit() adds particles directly without play(). Counts
 * are exact where lifetimes outlast the run.
 */
#include "engine/present/ParticleSimulation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Runs the simulation for seconds in steps of dt.
void run(ParticleSimulation& sim, float seconds, float dt, common::Random& random) {
    // The slack absorbs rounding in the summed time: 1.1 s at 1/60 s should be 66 steps, and a sum
    // slightly below 1.1 must not add another.
    for (float t = 0; t < seconds - 1e-4f; t += dt) sim.step(dt, random);
}

// A cycle lasts 1 s. Without looping, emission ends with it, so rate 10 gives 10 particles after
// 1.1 s and after 3 s. With looping, bursts repeat: 5 at 0, 1 and 2 s make 15 in 2.5 s, and rate 4
// plus 3 per cycle makes 8 + 6 = 14 in 2 s.
TEST(ParticleSimulationTest, RateAndBurstsEmitTheirCountsOverACycle) {
    struct Case {
        float rate;
        std::vector<ParticleBurst> bursts;
        bool looping;
        float seconds;
        size_t expected;
    };
    // Lifetimes outlast the runs, so every emitted particle is still there.
    for (const Case& c : {Case{10, {}, false, 1.1f, 10}, Case{10, {}, false, 3, 10},
                          Case{0, {{0, 25}}, false, 1.1f, 25}, Case{0, {{0, 5}, {0.5f, 7}}, false, 1.1f, 12},
                          Case{0, {{0, 5}}, true, 2.5f, 15}, Case{4, {{0.25f, 3}}, true, 2, 14}}) {
        common::Random random(1);
        ParticleSimulation sim;
        sim.settings.duration = 1;
        sim.settings.rate = c.rate;
        sim.settings.bursts = c.bursts;
        sim.settings.looping = c.looping;
        sim.settings.lifetime = {100, 100};
        sim.play();
        run(sim, c.seconds, 1.0f / 60, random);
        EXPECT_EQ(sim.particleCount(), c.expected) << "rate " << c.rate << " for " << c.seconds << " s";
        // Each run lasts longer than one cycle, so only a looping simulation can still be
        // emitting.
        EXPECT_EQ(sim.isEmitting(), c.looping);
    }
}

TEST(ParticleSimulationTest, ParticlesFallAgeAndDieAfterTheirLifetime) {
    common::Random random(2);
    ParticleSimulation sim;
    sim.settings.bursts = {{0, 20}};
    sim.settings.lifetime = {1, 1};
    sim.settings.speed = {0, 0};
    sim.settings.gravity = {0, -10};
    sim.settings.size = {0.2f, 0.2f};
    sim.settings.endSize = 0.5f;
    sim.settings.startColor = {1, 1, 1, 1};
    sim.settings.endColor = {1, 0, 0, 0};
    sim.play();
    sim.step(0.01f, random); // born
    sim.step(0.5f, random);
    ASSERT_EQ(sim.particleCount(), 20u);
    // Refers into the simulation's own list, so it is used only until the next step, which removes
    // the particles.
    const Particle& p = sim.particles().front();
    // Gravity pulls down: after 0.5 s at -10 units/s^2 the particle fell (semi-implicit Euler).
    EXPECT_LT(p.position.y, -1.0f);
    // Exactly 0.5 s of gravity: the step in which a particle is born does not accelerate it, or
    // this would be -5.1.
    EXPECT_NEAR(p.velocity.y, -5.0f, 1e-4f);
    // endSize is a factor on the starting size, not a size: at half its life a particle measures
    // 0.2 * 0.75 = 0.15.
    EXPECT_NEAR(sim.sizeOf(p), 0.2f * (1 + (0.5f - 1) * p.progress()), 1e-5f);
    EXPECT_NEAR(sim.colorOf(p).g, 1 - p.progress(), 1e-5f);
    // Brings the age to at least 1.1 s, past the lifetime of 1 s.
    sim.step(0.6f, random);
    EXPECT_EQ(sim.particleCount(), 0u);
    EXPECT_FALSE(sim.isAlive());
}

TEST(ParticleSimulationTest, StopLetsParticlesLiveOnAndClearRemovesThem) {
    common::Random random(3);
    ParticleSimulation sim;
    sim.settings.rate = 100;
    sim.settings.looping = true;
    sim.settings.lifetime = {5, 5};
    sim.play();
    sim.step(0.1f, random);
    const size_t before = sim.particleCount();
    ASSERT_GT(before, 0u);
    sim.stop();
    // The lifetime of 5 s is far longer than this step, so a change in the count could only come
    // from emission.
    sim.step(0.5f, random);
    EXPECT_EQ(sim.particleCount(), before) << "no new particles, the old ones stay";
    EXPECT_TRUE(sim.isAlive());
    sim.clear();
    EXPECT_EQ(sim.particleCount(), 0u);
    EXPECT_FALSE(sim.isAlive());
}

TEST(ParticleSimulationTest, DirectionSpreadSpeedAndTheCap) {
    common::Random random(4);
    ParticleSimulation sim;
    sim.settings.direction = 90;
    sim.settings.spread = 60; // 60..120 degrees
    sim.settings.speed = {2, 3};
    sim.settings.maxParticles = 50;
    sim.emit(80, random);
    // The cap holds for direct emission too: of the 80 requested, the 30 beyond it are dropped.
    ASSERT_EQ(sim.particleCount(), 50u);
    for (const Particle& p : sim.particles()) {
        const float speed = p.velocity.length();
        EXPECT_GE(speed, 2 - 1e-4f);
        EXPECT_LE(speed, 3 + 1e-4f);
        // The expected angles stay well away from 180 degrees, where atan2 jumps to -180, so a
        // plain range check works.
        const float deg = std::atan2(p.velocity.y, p.velocity.x) * 180 / 3.14159265f;
        EXPECT_GE(deg, 60 - 1e-3f);
        EXPECT_LE(deg, 120 + 1e-3f);
    }
}

} // namespace
