#pragma once
// The level is finished: a caption, a line about the place that came back to life and OK,
// which closes it as confirmed (the board then leaves for the map). The opener sets the texts'
// keys before show().
#include <string>

#include "game/ui/UIWindow.h"

namespace ui {

class LevelCompleteWindow : public UIWindow {
public:
    std::string Caption = "caption";
    std::string TextData = "text data";

    void show();
    std::string confirmingButton() const override { return "ok_button"; }
    void handleOkClick() { hide(true); }
};

} // namespace ui
