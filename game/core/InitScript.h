#pragma once
// The first scene's controller: once the game root has started (at the end of the first frame)
// it starts the advertising facade and hands over to the map when a game is under way or
// completed, otherwise to the main menu.
#include "engine/scene/Component.h"
#include "engine/scene/Sequence.h"

namespace core {

class InitScript : public engine::Component {
protected:
    void start() override;

private:
    engine::Sequence initCoroutine();
};

} // namespace core
