#pragma once
// Easy or hard as two round choices, each with a line on what it means, confirmed with the
// close button: the choice is stored with the profiles and, on the main menu, a new game
// starts. The phone build's lines leave out the hidden-object searches it does not have.
#include "engine/scene/Ref.h"
#include "game/ui/UIWindow.h"

namespace engine {
class Toggle;
}
namespace core {
class GameScript;
}

namespace ui {

class RichDifficultyWindow : public UIWindow {
public:
    static constexpr const char* PREF = "prefabs/ui/dialog_richdifficulty_pref";

    engine::Ref<engine::Component> MainMenu;
    engine::Ref<core::GameScript> GameScript;
    engine::Ref<engine::Toggle> EasyToggle;
    engine::Ref<engine::Toggle> HardToggle;

    void show();
    std::string confirmingButton() const override { return "close_button"; }
    // The confirming action.
    void handleCloseClick();
};

} // namespace ui
