#pragma once
// Stands in for a screen that is not built yet: it says so (on screen through its "label" text
// where the scene has one, and in the log), and may hand over to another scene after a delay or
// on a tap, so that the game can be walked from scene to scene meanwhile.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Sequence.h"
#include "game/board/InputHandler.h"

namespace core {

class PlaceholderScript : public engine::Component {
public:
    std::string Text;
    std::string NextScene;   // "" = stay
    float NextAfter = -1;    // seconds; below 0 = only on a tap

    static void describe(engine::ComponentFields<PlaceholderScript>& f);

protected:
    void start() override;
    void lateUpdate() override;

private:
    engine::Sequence handOverCoroutine();
    void handOver();

    board::InputHandler mInput;
    bool mLeaving = false;
};

} // namespace core
