#pragma once
// Asks before the game is left: yes quits the application, no closes the question.
#include "game/ui/UIWindow.h"

namespace ui {

class AlertQuitWindow : public UIWindow {
public:
    void show();
    void handleYesClick();
};

} // namespace ui
