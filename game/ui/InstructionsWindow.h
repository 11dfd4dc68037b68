#pragma once
// How to play: a caption and a text, closed by its close button (or a click beside it). The
// opener sets the texts' keys before show().
#include <string>
#include <utility>

#include "game/ui/UIWindow.h"

namespace ui {

class InstructionsWindow : public UIWindow {
public:
    InstructionsWindow() = default;
    InstructionsWindow(std::string caption, std::string textData)
        : Caption(std::move(caption)), TextData(std::move(textData)) {}

    std::string Caption;
    std::string TextData;

    void show();
    std::string confirmingButton() const override { return "close_button"; }
};

} // namespace ui
