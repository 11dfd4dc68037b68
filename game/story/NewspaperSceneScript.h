#pragma once
// Three newspaper front pages one after the other, each dismissed by a tap: the town fading at
// the start of the campaign, and reborn (Final) at its end. The board makes it from
// "prefabs/scene/newspaper_scene_pref", sets MahjongUI, GameScript and Final, calls skip() on
// every frame in which a finger or button is down, and waits for Done.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace core {
class GameScript;
}
namespace ui {
class MahjongUI;
}

namespace story {

class NewspaperSceneScript : public engine::Component {
public:
    bool Final = false;
    engine::Ref<ui::MahjongUI> MahjongUI;
    engine::Ref<core::GameScript> GameScript;
    // A tap has asked to go on.
    bool Skip = false;
    // The pages have been shown and have faded out.
    bool Done = false;

    void skip() { Skip = true; }
};

} // namespace story
