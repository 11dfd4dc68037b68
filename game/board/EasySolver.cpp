#include "game/board/EasySolver.h"

namespace board {

void EasySolver::start() {}
engine::Sequence EasySolver::solverCoroutine() { co_return; }
engine::Sequence EasySolver::moveHandCoroutine(engine::Vec2) { co_return; }

} // namespace board
