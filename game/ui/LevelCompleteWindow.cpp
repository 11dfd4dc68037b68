/*
 * Builds the panel, wires OK to the confirming close and fills in the two texts.
 */
#include "game/ui/LevelCompleteWindow.h"

namespace ui {

void LevelCompleteWindow::show() {
    if (!createPanel("prefabs/ui/dialog_levelcomplete_pref")) return;
    wireButton("ok_button", "ok", [this] { handleOkClick(); });
    setPanelText("comment", TextData);
    setPanelText("caption", Caption);
    applyAppear(true, false);
}

} // namespace ui
