#pragma once
// Asks before the board (or the hidden-object scene) is skipped: a skipped step earns nothing.
// Yes closes it as confirmed, no as cancelled. Its panel is the shared yes-or-no question.
#include "game/ui/UIWindow.h"

namespace ui {

class AlertSkipWindow : public UIWindow {
public:
    void show();
    std::string confirmingButton() const override { return "yes_button"; }
    void handleSkipClick() { hide(true); }
    void handleCloseClick() { hide(false); }
};

} // namespace ui
