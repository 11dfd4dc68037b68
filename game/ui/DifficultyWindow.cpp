/*
 * Asks for easy or hard and starts a new game with the answer. show looks up the main menu and the
 * game first; choose then stores the mode, closes the window and only afterwards starts the game.
 */
#include "game/ui/DifficultyWindow.h"

#include "engine/core/Engine.h"
#include "engine/scene/World.h"
#include "game/core/GameScript.h"
#include "game/ui/NewGameScreen.h"

namespace ui {

engine::Ref<engine::Component> DifficultyWindow::findMainMenu() {
    engine::Engine* e = engine::Engine::current();
    engine::GameObject* camera = e ? e->world().find("camera") : nullptr;
    if (!camera) return {};
    // The cast lets a component of any class derived from NewGameScreen match; one that is being
    // destroyed is passed over.
    for (const auto& c : camera->components())
        if (dynamic_cast<NewGameScreen*>(c.get()) && !c->isDying()) return engine::Ref<engine::Component>(c.get());
    return {};
}

void DifficultyWindow::startNewGame(const engine::Ref<engine::Component>& mainMenu) {
    // An empty ref or another kind of component makes this do nothing.
    if (auto* screen = dynamic_cast<NewGameScreen*>(mainMenu.get())) screen->newGame();
}

void DifficultyWindow::show() {
    MainMenu = findMainMenu();
    GameScript = core::GameScript::find();
    if (!createPanel(PREF)) return;
    setPanelText("text", "difficulty.select");
    wireButton("easy_button", "difficulty.easy", [this] { choose(false); });
    wireButton("hard_button", "difficulty.hard", [this] { choose(true); });
    wireButton("close_button", "", [this] { hide(false); });
    applyAppear(true, false);
}

void DifficultyWindow::choose(bool hard) {
    // A second click after closing must not start the game twice.
    if (Closed()) return;
    // The owner may let go of this window as it closes.
    const engine::Ref<engine::Component> mainMenu = MainMenu;
    if (core::GameScript* game = GameScript.get()) {
        game->setHardMode(hard);
        // Saved before newGame runs, so the new game begins with its mode already stored.
        game->ProfileMgr.save();
    }
    hide(true);
    startNewGame(mainMenu);
}

} // namespace ui
