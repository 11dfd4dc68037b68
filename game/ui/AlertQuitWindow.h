#pragma once
// Asks before the game is left: yes quits the application, no closes the question.
#include <string>

#include "game/ui/UIWindow.h"

namespace ui {

class AlertQuitWindow : public UIWindow {
public:
    void show();
    std::string confirmingButton() const override { return "yes_button"; }
    void handleYesClick();
};

} // namespace ui
