#include "game/ui/CursorScript.h"

#include "engine/core/Engine.h"
#include "game/core/GameScript.h"

namespace ui {

void CursorScript::start() {
    Cursor = engine::ObjectRef(gameObject().findChild("cursor"));
    world().keepAlive(gameObject());
    showCursor(false);
    SystemCursorVisible = false;
}

void CursorScript::update() {
    engine::GameObject* cursor = Cursor.get();
    if (!cursor || !cursor->activeSelf()) return;
    const engine::Vec2 m = input().mousePosition();
    cursor->setPosition({m.x, m.y, cursor->position().z});
}

void CursorScript::showCursor(bool visible) {
    if (engine::GameObject* cursor = Cursor.get()) cursor->setActive(visible);
}

void CursorScript::checkCursorVisible(const core::GameScript* gameScript) {
    engine::Engine* e = engine::Engine::current();
    engine::GameObject* canvas = e ? e->world().findRoot("CanvasTop") : nullptr;
    CursorScript* cursor = canvas ? canvas->getComponent<CursorScript>() : nullptr;
    if (!cursor) {
        SystemCursorVisible = true;
        return;
    }
    const bool custom = gameScript && gameScript->ProfileMgr.getInt("customcursor") != 0;
    cursor->showCursor(custom);
    SystemCursorVisible = !custom;
}

} // namespace ui
