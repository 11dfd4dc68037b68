/*
 * Binds four board components to text names in the engine's registry, each name equal to its class
 * name; changing a string here breaks the scene files that refer to it.
 */
#include "game/board/BoardComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SequenceTask.h" // the components own their sequences
#include "game/board/BoardKeyboard.h"
#include "game/board/EasySolver.h"
#include "game/board/MahjongScript.h"
#include "game/board/SmartHintsScript.h"

namespace board {

void registerBoardComponents(engine::ComponentRegistry& registry) {
    registry.add<MahjongScript>("MahjongScript");
    registry.add<EasySolver>("EasySolver");
    registry.add<SmartHintsScript>("SmartHintsScript");
    registry.add<BoardKeyboard>("BoardKeyboard");
}

} // namespace board
