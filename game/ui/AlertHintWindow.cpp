/*
 * Opens the hint's or the shuffle's question, as the constructor's flag chose, and closes with the
 * answer. When the panel can't be created, show returns before any button is wired.
 */
#include "game/ui/AlertHintWindow.h"

namespace ui {

void AlertHintWindow::show() {
    if (!createPanel(mAlertHint ? "prefabs/ui/dialog_alerthint_pref" : "prefabs/ui/dialog_alertshuffle_pref")) return;
    setPanelText("text", mAlertHint ? "alert_hint" : "alert_shuffle");
    // The note is optional in a panel.
    setPanelText("text_hint", "hint_shuffle");
    wireButton("no_button", "no", [this] { handleCancelClick(); });
    wireButton("yes_button", "yes", [this] { handleOkClick(); });
    applyAppear(true, false);
}

} // namespace ui
