#include "game/board/MahjongScript.h"

#include "engine/scene/World.h"

namespace board {

void MahjongScript::describe(engine::ComponentFields<MahjongScript>&) {}
MahjongScript* MahjongScript::find() { return nullptr; }
model::Layout* MahjongScript::currentLayout() const { return nullptr; }
model::Tile* MahjongScript::FocusedTile() const { return nullptr; }
void MahjongScript::setFocusedTile(model::Tile* tile) { mFocusedTileId = tile ? tile->TileId : 0; }
model::Tile* MahjongScript::TileOnTouchDown() const { return nullptr; }
bool MahjongScript::ZoomAllowed() const { return false; }
engine::Color MahjongScript::TauchableColor() const { return ColorTouchable; }
engine::Color MahjongScript::UntauchableColor() const { return ColorUntouchable; }
engine::Vec2 MahjongScript::getTileTargetPosition(const model::Tile&) const { return {}; }
void MahjongScript::updateTiles() {}
void MahjongScript::updateTouchableTiles() {}
bool MahjongScript::calcMahjongBounds(Bounds&) const { return false; }
void MahjongScript::updateZoom(bool) {}
engine::Vec2 MahjongScript::hitBackPlane(engine::Vec2) const { return {}; }
model::Tile* MahjongScript::getTouched(engine::Vec2) const { return nullptr; }
void MahjongScript::highlightTile(engine::GameObject&) {}
void MahjongScript::unhighlightTile(engine::GameObject&) {}
void MahjongScript::unhighlightTiles() {}
void MahjongScript::updateHandCursor() {}
void MahjongScript::fitToScreen() {}
void MahjongScript::processInputState(board::InputHandler::InputState, board::InputHandler::InputState) {}
void MahjongScript::onSingleTouchDown() {}
void MahjongScript::onSingleTouchMove() {}
void MahjongScript::onSingleTouchUp() {}
void MahjongScript::updateFocused() {}
void MahjongScript::selectTile(model::Tile&) {}
void MahjongScript::unselectTile() {}
void MahjongScript::selectFocusedTile() {}
void MahjongScript::doGameStep(bool) {}
void MahjongScript::hint() {}
void MahjongScript::shuffle() {}
void MahjongScript::skip() {}
void MahjongScript::saveGame() {}
void MahjongScript::replayCurrentMahjong() {}
void MahjongScript::loadCustomLayout(int32_t) {}
int32_t MahjongScript::currentResult() const { return 3; }
engine::Sequence MahjongScript::skipCoroutine(bool) { co_return; }
engine::Sequence MahjongScript::skipIspyCoroutine() { co_return; }
std::map<int32_t, engine::Vec2> MahjongScript::getTileFallFromPositions() { return {}; }
engine::Sequence MahjongScript::tilesFlyInCoroutine() { co_return; }
engine::Sequence MahjongScript::tilesFlyOutCoroutine(bool) { co_return; }
engine::Sequence MahjongScript::flyApartCoroutine(engine::ObjectRef, engine::ObjectRef, int32_t) { co_return; }
engine::Sequence MahjongScript::beatCoroutine(engine::ObjectRef, engine::ObjectRef, float, float, bool, std::string) {
    co_return;
}
engine::Sequence MahjongScript::turnCoroutine(int32_t, bool) { co_return; }
engine::Sequence MahjongScript::burstCoroutine(int32_t) { co_return; }
float MahjongScript::showFireworks() { return 3; }
void MahjongScript::playFlyInShortSound() {}
engine::Sequence MahjongScript::launchDialogCoroutine(bool, bool) { co_return; }
void MahjongScript::launchDialog(const model::DialogMgr::Dialog&, bool, bool) {}
engine::Sequence MahjongScript::prettyPlaneCoroutine(bool) { co_return; }
engine::Sequence MahjongScript::launchIspyCoroutine(bool) { co_return; }
void MahjongScript::launchIspy() {}
void MahjongScript::removeIspy() {}
engine::Sequence MahjongScript::finishIspyCoroutine() { co_return; }
engine::Sequence MahjongScript::finishMajhongCoroutine() { co_return; }
engine::Sequence MahjongScript::reloadCoroutine(bool, std::string) { co_return; }
engine::Sequence MahjongScript::newspapersCoroutine(bool) { co_return; }
engine::Sequence MahjongScript::theendCoroutine() { co_return; }
void MahjongScript::start() {}
void MahjongScript::update() {}
void MahjongScript::lateUpdate() {}
void MahjongScript::onDestroy() {}
void MahjongScript::onApplicationQuit() {}

} // namespace board
