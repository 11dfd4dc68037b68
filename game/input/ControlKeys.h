#pragma once
// The keys every screen reads the same way, keyboard and game controller alike: the arrows and
// the d-pad (or left stick) move a focus, Enter and A confirm, Esc and B go back, H and Y ask for
// a hint, S and X shuffle. The board, the map, the main menu and the windows all take them from
// here, so a key means the same wherever it means anything.
#include <optional>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {
class Input;
}

namespace board {

class ControlKeys {
public:
    enum class Control { Left, Right, Up, Down, Confirm, Back, Hint, Shuffle };

    // The controls whose keys went down this frame, each once, in the order above.
    static std::vector<Control> pressed(const engine::Input& input);
    static bool pressed(const engine::Input& input, Control control);
    // The screen direction (y up) of a move, or nothing for the other controls.
    static std::optional<engine::Vec2> direction(Control control);
    // Any key a player would press to go on from a dialog or a page: Enter, Space or A.
    static bool continuePressed(const engine::Input& input);
};

} // namespace board
