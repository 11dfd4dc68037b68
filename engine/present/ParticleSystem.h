#pragma once
// A particle emitter on a scene object, defined in templates (the fireworks' "explosion" and
// "glowdot", hint sparkles, the map's region effects). Particles live in the object's space, so
// they follow it and its scale sizes the whole effect. Each particle is the picture `texture`
// at its size and colour, drawn with the system's sortingOrder.
//
//   <component type="ParticleSystem" texture="gfx/fx/glowdot" duration="1" looping="false"
//              playOnAwake="true" rate="0" bursts="0 40" lifetime="0.6 1.2" speed="2 4"
//              direction="90" spread="360" gravity="0 -3" size="0.1 0.2" endSize="0.2"
//              startColor="1 0.9 0.4 1" endColor="1 0.3 0.1 0" additive="true" sortingOrder="1001"/>
#include <string>

#include "engine/present/Drawable.h"
#include "engine/present/ParticleSimulation.h"

namespace engine {

class ParticleSystem : public Drawable {
public:
    std::string texture;
    bool playOnAwake = true;
    bool additive = false;
    ParticleSimulation simulation;

    static void describe(ComponentFields<ParticleSystem>& f);

    void play() { simulation.play(); }
    void stop() { simulation.stop(); }
    void clear() { simulation.clear(); }
    bool isPlaying() const { return simulation.isEmitting(); }
    bool isAlive() const { return simulation.isAlive(); }
    size_t particleCount() const { return simulation.particleCount(); }

    void draw(DrawContext& ctx) override;
    void addToSignature(FrameSignature& sig) const override;
    bool animating() const override { return simulation.isAlive(); }

protected:
    void start() override;
    void update() override;
};

} // namespace engine
