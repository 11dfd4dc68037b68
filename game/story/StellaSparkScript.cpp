/*
 * Draws one random turning speed at start, then adds that speed times the frame's length to the
 * rotation in each update.
 */
#include "game/story/StellaSparkScript.h"

#include "common/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace story {

void StellaSparkScript::start() { mSpeed = common::Random::global().range(40.0f, 60.0f); }

void StellaSparkScript::update() {
    engine::GameObject& o = gameObject();
    o.setLocalRotation(o.localRotation() + mSpeed * time().deltaTime());
}

} // namespace story
