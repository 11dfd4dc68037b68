/*
 * Builds the difficulty dialog, reads the hard toggle when the player confirms, stores the choice
 * and starts a game with it. show() looks up the main menu, the game script and the toggles, and
 * handleCloseClick() works from those handles, so show() has to run first.
 */
#include "game/ui/RichDifficultyWindow.h"

#include "common/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameScript.h"
#include "game/core/PlatformHelper.h"
#include "game/ui/DifficultyWindow.h"

namespace ui {

void RichDifficultyWindow::show() {
    MainMenu = DifficultyWindow::findMainMenu();
    GameScript = core::GameScript::find();
    engine::GameObject* panel = createPanel(PREF);
    if (!panel) return;
    const bool mobile = core::PlatformHelper::isMobile();
    setPanelText("text", "difficulty.select");
    setPanelText("easy_toggle/Label", "difficulty.easy");
    setPanelText("hard_toggle/Label", "difficulty.hard");
    setPanelText("easy_desc", mobile ? "difficulty.easy.desc.nohog" : "difficulty.easy.desc");
    setPanelText("hard_desc", mobile ? "difficulty.hard.desc.nohog" : "difficulty.hard.desc");
    if (engine::GameObject* o = panel->find("easy_toggle")) EasyToggle = o->getComponent<engine::Toggle>();
    if (engine::GameObject* o = panel->find("hard_toggle")) HardToggle = o->getComponent<engine::Toggle>();
    const core::GameScript* game = GameScript.get();
    // Opens on the mode the game already has. For easy nothing is set, so the toggles keep the
    // state they have in the prefab.
    if (engine::Toggle* t = HardToggle.get(); t && game && game->HardMode()) t->setIsOn(true);
    wireButton("close_button", "ok", [this] { handleCloseClick(); });
    applyAppear(true, false);
}

void RichDifficultyWindow::handleCloseClick() {
    if (Closed()) return;
    // Held in a local because it is used after hide(), when this window's members should no longer
    // be needed.
    const engine::Ref<engine::Component> mainMenu = MainMenu;
    const engine::Toggle* hard = HardToggle.get();
    // A missing hard toggle counts as easy.
    const bool hardMode = hard && hard->isOn;
    if (core::GameScript* game = GameScript.get()) {
        game->setHardMode(hardMode);
        game->ProfileMgr.save();
    }
    common::Log::line(hardMode ? "Starting hard mode game" : "Starting easy mode game");
    hide(true);
    DifficultyWindow::startNewGame(mainMenu);
}

} // namespace ui
