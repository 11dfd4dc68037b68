#pragma once
// One dialog played by one character: it slides in, a speech bubble opens beside it and each tap
// shows the next line; after the last line it leaves. The board (dialogs before and after a
// board) and the intro make it from a character template and set Dialog, Before and PlayAppear
// before it starts, then route every tap to onClick until it answers true.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/model/DialogMgr.h"

namespace story {

class ClickToContinueScript;

class CharacterScript : public engine::Component {
public:
    model::DialogMgr::Dialog Dialog;
    // Set by the launcher; the character plays the same either way.
    bool Before = true;
    bool PlayAppear = true;
    // The tap prompt; the board's HUD prompt when the launcher sets none.
    engine::Ref<ClickToContinueScript> ClickToContinue;

    // A tap: true once the dialog is over (the character has started to leave).
    bool onClick();
};

} // namespace story
