#pragma once
// Asks before the current profile and its progress go; the profile window removes it when this
// closes with yes (hide(true)).
#include "engine/scene/Ref.h"
#include "game/ui/UIWindow.h"

namespace core {
class GameScript;
}

namespace ui {

class AlertRemoveProfile : public UIWindow {
public:
    engine::Ref<core::GameScript> GameScript;

    void show();
    std::string confirmingButton() const override { return "yes_button"; }
};

} // namespace ui
