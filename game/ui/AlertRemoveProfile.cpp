/*
 * Shows the removal question on the quit dialog's panel and only reports the answer through hide;
 * no profile is changed here.
 */
#include "game/ui/AlertRemoveProfile.h"

#include "game/core/GameScript.h"

namespace ui {

void AlertRemoveProfile::show() {
    GameScript = core::GameScript::find();
    if (!createPanel("prefabs/ui/dialog_alertquit_pref")) return;
    setPanelText("text", "alert_remove_profile");
    wireButton("no_button", "no", [this] { hide(false); });
    wireButton("yes_button", "yes", [this] { hide(true); });
    applyAppear(true, false);
}

} // namespace ui
