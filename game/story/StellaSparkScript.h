#pragma once
// A decorative sparkle that turns about the axis facing the viewer, each at its own speed.
#include "engine/scene/Component.h"

namespace story {

class StellaSparkScript : public engine::Component {
public:
    // Degrees a second; drawn from 40 to 60 when the sparkle starts.
    float mSpeed = 50;

protected:
    void start() override;
    void update() override;
};

} // namespace story
