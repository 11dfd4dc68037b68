#pragma once
// The particles of one emitter, in the emitter's own space: emission by rate and by bursts,
// start lifetime, speed, direction and spread, gravity, size and colour over the lifetime.
// Plain data and arithmetic, stepped by whoever owns it with the frame time and a random
// source, so it runs (and is tested) without a scene or a renderer.
#include <vector>

#include "common/Random.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {

struct ParticleBurst {
    float time = 0; // seconds into the emitter's cycle
    int count = 0;
};

struct ParticleSettings {
    float duration = 1;                // seconds of one emission cycle
    bool looping = false;              // start the next cycle when one ends
    float rate = 0;                    // particles per second while emitting
    std::vector<ParticleBurst> bursts; // in order of time
    Vec2 lifetime{1, 1};               // seconds, uniform between the two
    Vec2 speed{1, 1};                  // units per second, uniform between the two
    float direction = 90;              // degrees, counter-clockwise from +x
    float spread = 360;                // width of the cone of directions, degrees
    float radius = 0;                  // particles start uniformly inside this circle
    Vec2 gravity{0, 0};                // units per second squared
    Vec2 size{0.1f, 0.1f};             // start size in units, uniform between the two
    float endSize = 1;                 // size factor at the end of the lifetime
    Color startColor;
    Color endColor; // the colour at the end of the lifetime (lerped)
    int maxParticles = 1000;
};

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 0.1f;

    float progress() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

class ParticleSimulation {
public:
    ParticleSettings settings;

    // Starts (or restarts) emitting from the beginning of a cycle; live particles stay.
    void play();
    // Stops emitting; the particles in the air live their lives out.
    void stop();
    // Removes every particle (emission is not affected).
    void clear() { mParticles.clear(); }

    bool isEmitting() const { return mEmitting; }
    // Emitting, or particles still alive.
    bool isAlive() const { return mEmitting || !mParticles.empty(); }
    size_t particleCount() const { return mParticles.size(); }
    const std::vector<Particle>& particles() const { return mParticles; }

    // Advances by dt seconds: emits, moves and ages the particles, drops the dead.
    void step(float dt, common::Random& random);
    // Emits count particles now (up to maxParticles).
    void emit(int count, common::Random& random);

    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

private:
    std::vector<Particle> mParticles;
    bool mEmitting = false;
    float mCycleTime = 0;
    float mRateCarry = 0;
    size_t mBurstsDone = 0; // bursts of this cycle already fired (they are sorted by time)
};

} // namespace engine
