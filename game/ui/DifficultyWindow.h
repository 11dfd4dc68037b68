#pragma once
// Easy or hard before a new game: either choice is stored with the profiles, closes the window
// as confirmed and, on the main menu, starts the new game.
#include "engine/scene/Ref.h"
#include "game/ui/UIWindow.h"

namespace core {
class GameScript;
}

namespace ui {

class NewGameScreen;

class DifficultyWindow : public UIWindow {
public:
    static constexpr const char* PREF = "prefabs/ui/dialog_difficulty_pref";

    // The screen on "camera" that starts a new game, if it is one (the main menu).
    engine::Ref<engine::Component> MainMenu;
    engine::Ref<core::GameScript> GameScript;

    void show();
    void choose(bool hard);

    // The NewGameScreen among the components of "camera", or none.
    static engine::Ref<engine::Component> findMainMenu();
    static void startNewGame(const engine::Ref<engine::Component>& mainMenu);
};

} // namespace ui
