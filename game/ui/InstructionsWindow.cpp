/*
 * Builds the panel, fills both texts from the fields and wires a close that reports false.
 */
#include "game/ui/InstructionsWindow.h"

namespace ui {

void InstructionsWindow::show() {
    if (!createPanel("prefabs/ui/dialog_instructions_pref")) return;
    setPanelText("caption", Caption);
    setPanelText("comment", TextData);
    wireButton("close_button", "", [this] { hide(false); });
    applyAppear(true, false);
}

} // namespace ui
