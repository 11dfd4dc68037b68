#include "game/ispy/IspyScript.h"

// The scene's rules come with the hidden-object scene; until then it holds no objects.
namespace ispy {

void IspyScript::onSingleTouchDown(engine::Vec2) {}
void IspyScript::onSingleTouchMove(engine::Vec2) {}
bool IspyScript::onSingleTouchUp(engine::Vec2) { return false; }
void IspyScript::hint() {}
void IspyScript::explodeAll() {}
std::optional<model::IspyData> IspyScript::makeIspyData() const { return std::nullopt; }
bool IspyScript::IsCaptured() const { return false; }
int32_t IspyScript::ObjectsCount() const { return 0; }

} // namespace ispy
