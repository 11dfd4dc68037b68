#pragma once
// A screen that can start a new game once the player has chosen how to play (the main menu).
// The difficulty windows find it among the components of "camera"; elsewhere there is none
// and choosing only stores the difficulty.
namespace ui {

class NewGameScreen {
public:
    virtual ~NewGameScreen() = default;
    virtual void newGame() = 0;
};

} // namespace ui
