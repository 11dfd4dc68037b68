#pragma once
// The developer's --autoplay-keys: the campaign plays itself with the keyboard alone, as a player
// without a mouse would. Key presses go through the platform like a window's keys (Inject queues
// them for the next frame), so a recording of the run (--record) holds key lines only and replays
// without the driver. On the board it walks the focus with the arrows to the next pair of the
// board's clearing order and presses Enter on each of its tiles; Enter also goes on through the
// newspapers, the dialogs and every window. It calls nothing of the game's itself.
//
// The log gets a line for each board it starts on and, once, when the arrows could not reach a
// tile (the driver then gives up on the board, which stays as it is). Once the boards it played
// have led to the map, it ends the run (a recording ends there too).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace board {
class MahjongScript;
}
namespace model {
class Tile;
}

namespace core {

class KeyAutoplayScript : public engine::Component {
public:
    static constexpr float PAUSE_SECONDS = 0.15f; // between two key presses
    static constexpr int MAX_STEPS_TO_A_TILE = 40;

    // How a key reaches the game: queued as the platform's input of the next frame.
    std::function<void(const engine::InputEvent&)> Inject;

    static void describe(engine::ComponentFields<KeyAutoplayScript>&) {}

protected:
    void update() override;

private:
    void press(engine::Key key);
    // The key that brings the board on by one step, or Unknown when there is nothing to do.
    engine::Key boardKey(board::MahjongScript& board);
    const model::Tile* nextTarget(board::MahjongScript& board) const;

    engine::Key mHeld = engine::Key::Unknown;
    float mSincePress = PAUSE_SECONDS;
    int32_t mTargetId = 0;
    int mSteps = 0;
    bool mGaveUp = false;
    std::string mBoard; // "<level>.<board>" being played
};

} // namespace core
