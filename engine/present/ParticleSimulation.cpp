/*
 * Steps an emitter's particles: the living ones age, move and are dropped when their lifetime is
 * over, then new ones are emitted for the time that passed. Bursts and the steady rate share the
 * position in the cycle and both end in emit(), which enforces the particle limit. Calling stop()
 * ends emission only, so later steps still move what is left.
 */
#include "engine/present/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
float between(Vec2 range, common::Random& random) {
    // An equal or reversed range gives its first value and draws no random number.
    return range.y > range.x ? random.range(range.x, range.y) : range.x;
}
float lerp(float a, float b, float t) { return a + (b - a) * t; }
} // namespace

void ParticleSimulation::play() {
    mEmitting = true;
    mCycleTime = 0;
    mRateCarry = 0;
    mBurstsDone = 0;
}

void ParticleSimulation::stop() { mEmitting = false; }

void ParticleSimulation::emit(int count, common::Random& random) {
    const int room = std::max(0, settings.maxParticles - int(mParticles.size()));
    count = std::min(count, room);
    const float deg = std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The spread is centred on the direction: with direction 90 and spread 60, a random 0
        // gives 60 degrees and 0.5 gives 90.
        const float angle = (settings.direction + (random.value() - 0.5f) * settings.spread) * deg;
        const float speed = between(settings.speed, random);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        if (settings.radius > 0) {
            const float a = random.value() * 2 * std::numbers::pi_v<float>;
            // The square root spreads particles evenly over the area instead of crowding the
            // centre: a random 0.25 lands at half the radius, which encloses a quarter of the
            // circle.
            const float r = settings.radius * std::sqrt(random.value());
            p.position = {std::cos(a) * r, std::sin(a) * r};
        }
        p.lifetime = std::max(between(settings.lifetime, random), 1e-3f);
        p.startSize = between(settings.size, random);
        mParticles.push_back(p);
    }
}

void ParticleSimulation::step(float dt, common::Random& random) {
    if (dt < 0) dt = 0;
    // Age and move the particles already there first: a particle born this step starts at
    // age 0, where its start values show.
    for (Particle& p : mParticles) {
        p.age += dt;
        p.velocity += settings.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(mParticles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!mEmitting) return;

    float remaining = dt;
    // A long step may cross the end of a cycle; each part emits what falls into it.
    while (mEmitting) {
        // The minimum makes every full cycle use up time; with a duration of zero a looping
        // emitter would never leave this loop.
        const float duration = std::max(settings.duration, 1e-3f);
        const float untilEnd = duration - mCycleTime;
        const float part = std::min(remaining, untilEnd);
        const float from = mCycleTime, to = mCycleTime + part;
        for (size_t i = mBurstsDone; i < settings.bursts.size(); ++i) {
            const ParticleBurst& b = settings.bursts[i];
            // A part excludes its end, so a burst on the border between two steps fires once, in
            // the later one. The part that finishes a cycle includes its end, or a burst timed
            // exactly at the duration would never fire.
            if (b.time >= from && (b.time < to || (part == untilEnd && b.time <= to))) {
                emit(b.count, random);
                mBurstsDone = i + 1;
            }
        }
        // The fraction is carried over so that short steps still reach the rate: at 10 per second,
        // a part of 0.25 gives 2.5, emits 2 and keeps 0.5; the next gives 3.
        mRateCarry += settings.rate * part;
        const int n = int(mRateCarry);
        mRateCarry -= float(n);
        emit(n, random);
        mCycleTime = to;
        remaining -= part;
        if (mCycleTime < duration) break;
        if (!settings.looping) {
            mEmitting = false;
            break;
        }
        mCycleTime = 0;
        mBurstsDone = 0;
        if (remaining <= 0) break;
    }
}

Color ParticleSimulation::colorOf(const Particle& p) const {
    const float t = std::clamp(p.progress(), 0.0f, 1.0f);
    const Color& a = settings.startColor;
    const Color& b = settings.endColor;
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

float ParticleSimulation::sizeOf(const Particle& p) const {
    const float t = std::clamp(p.progress(), 0.0f, 1.0f);
    // With a start size of 0.2 and endSize 0.5, a particle halfway through its life has factor
    // 0.75 and size 0.15.
    return p.startSize * lerp(1.0f, settings.endSize, t);
}

} // namespace engine
