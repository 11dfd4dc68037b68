#include "game/ui/AlertQuitWindow.h"

#include "common/Log.h"
#include "engine/core/Engine.h"

namespace ui {

void AlertQuitWindow::show() {
    if (!createPanel("prefabs/ui/dialog_alertquit_pref")) return;
    setPanelText("text", "alert_quit");
    wireButton("no_button", "no", [this] { hide(false); });
    wireButton("yes_button", "yes", [this] { handleYesClick(); });
    applyAppear(true, false);
}

void AlertQuitWindow::handleYesClick() {
    common::Log::line("AlertQuitWindow: quitting");
    // The engine ends the run after this frame, with the quit notification every component
    // hears (the game is saved there).
    if (engine::Engine* e = engine::Engine::current()) e->requestQuit();
}

} // namespace ui
