#pragma once
// Stands in for a screen that is not built yet: the scene's texts say so on screen and this says
// so in the log; it may hand over to another scene after a delay or on a tap, so that the game
// can be walked from scene to scene meanwhile, with the music the real screen would choose.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Sequence.h"
#include "game/input/InputHandler.h"

namespace core {

class PlaceholderScript : public engine::Component {
public:
    std::string Text;
    std::string NextScene; // "" = stay
    float NextAfter = -1;  // seconds; below 0 = only on a tap
    std::string Music;     // the music group the screen it stands for plays; "" = none
    // A profile of this name is made (and its new game saved) when there is none, as the phone
    // build's menu makes one from the player's nickname; "" = none.
    std::string ProfileName;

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
