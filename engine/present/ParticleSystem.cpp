/*
 * Ties a particle simulation to a scene object. The text fields fill settings kept inside the
 * simulation, update advances it by the frame's delta time, and draw turns each particle into one
 * square sprite. Particle positions go through the object's transform only while drawing, so
 * moving the object moves particles that are already out.
 */
#include "engine/present/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

using PS = ParticleSystem;

// Settings live inside the simulation; each is a template value of the component.
template <class F>
void setting(ComponentFields<PS>& f, const char* name, F ParticleSettings::*member) {
    // A plain field takes a pointer to a member of the component, which cannot reach into
    // simulation.settings. The reader and the copier therefore capture the settings member and
    // apply it to the component they are given.
    f.custom(
        name,
        [member](PS& p, std::string_view text, const FieldContext& ctx) {
            return FieldTraits<F>::read(text, p.simulation.settings.*member, ctx);
        },
        [member](PS& to, const PS& from, const CloneMap&) {
            to.simulation.settings.*member = from.simulation.settings.*member;
        });
}

} // namespace

void ParticleSystem::describe(ComponentFields<ParticleSystem>& f) {
    describeBase(f);
    f.field("texture", &PS::texture);
    f.field("playOnAwake", &PS::playOnAwake);
    f.field("additive", &PS::additive);
    setting(f, "duration", &ParticleSettings::duration);
    setting(f, "looping", &ParticleSettings::looping);
    setting(f, "rate", &ParticleSettings::rate);
    setting(f, "lifetime", &ParticleSettings::lifetime);
    setting(f, "speed", &ParticleSettings::speed);
    setting(f, "direction", &ParticleSettings::direction);
    setting(f, "spread", &ParticleSettings::spread);
    setting(f, "radius", &ParticleSettings::radius);
    setting(f, "gravity", &ParticleSettings::gravity);
    setting(f, "size", &ParticleSettings::size);
    setting(f, "endSize", &ParticleSettings::endSize);
    setting(f, "startColor", &ParticleSettings::startColor);
    setting(f, "endColor", &ParticleSettings::endColor);
    setting(f, "maxParticles", &ParticleSettings::maxParticles);
    // "time count; time count", kept in order of time.
    f.custom(
        "bursts",
        [](PS& p, std::string_view text, const FieldContext&) {
            // Items are collected in a local list first, so a malformed or negative item returns
            // false and leaves the previous bursts as they were.
            std::vector<ParticleBurst> bursts;
            for (std::string_view item : splitList(text)) {
                Vec2 v;
                if (!readVec2(item, v) || v.x < 0 || v.y < 0) return false;
                // The count is cut to a whole number: "0.5 2.9" gives 2 particles at 0.5.
                bursts.push_back({v.x, int(v.y)});
            }
            // The stable sort keeps bursts with equal times in their written order; "0.5 10; 0 40"
            // becomes 0 40, then 0.5 10.
            std::stable_sort(bursts.begin(), bursts.end(),
                             [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
            p.simulation.settings.bursts = std::move(bursts);
            return true;
        },
        [](PS& to, const PS& from, const CloneMap&) {
            to.simulation.settings.bursts = from.simulation.settings.bursts;
        });
}

void ParticleSystem::start() {
    if (playOnAwake) play();
}

void ParticleSystem::update() { simulation.step(time().deltaTime(), common::Random::global()); }

void ParticleSystem::draw(DrawContext& ctx) {
    if (simulation.particleCount() == 0) return;
    const render::Texture* tex = ctx.texture(texture);
    if (!tex) return;
    const GameObject& o = gameObject();
    const Affine m = o.localToWorld();
    const Vec3 scale = o.lossyScale();
    // Particles are square, so an uneven scale is reduced to its geometric mean: 4 by 1 gives 2.
    // The absolute value keeps the root real when one axis is mirrored.
    const float sizeScale = std::sqrt(std::fabs(scale.x * scale.y));
    const float z = o.position().z;
    // One draw record serves the whole loop; texture and blending stay fixed while position, size
    // and colour are rewritten for each particle.
    render::SpriteDraw d;
    d.texture = tex;
    d.additive = additive;
    for (const Particle& p : simulation.particles()) {
        const Vec2 w = m.apply(p.position);
        const Vec2 at = ctx.toOutput(Vec3(w, z));
        const float side = simulation.sizeOf(p) * sizeScale * ctx.pixelsPerUnit;
        d.x = at.x;
        d.y = at.y;
        d.width = d.height = side;
        d.color = toRenderColor(simulation.colorOf(p));
        ctx.renderer.drawSprite(d);
    }
}

void ParticleSystem::addToSignature(FrameSignature& sig) const {
    sig.add(gameObject().localToWorld());
    // Only the number of particles is added, not where they are; animating() separately reports
    // whether the simulation is alive.
    sig.add(texture), sig.add(sortingOrder), sig.add(uint64_t(simulation.particleCount()));
}

} // namespace engine
