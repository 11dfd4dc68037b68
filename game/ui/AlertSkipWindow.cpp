/*
 * Shows the skip question on the quit dialog's panel; its buttons only close it with the answer.
 */
#include "game/ui/AlertSkipWindow.h"

namespace ui {

void AlertSkipWindow::show() {
    if (!createPanel("prefabs/ui/dialog_alertquit_pref")) return;
    setPanelText("text", "alert_skip");
    wireButton("no_button", "no", [this] { handleCloseClick(); });
    wireButton("yes_button", "yes", [this] { handleSkipClick(); });
    applyAppear(true, false);
}

} // namespace ui
