/*
 * Moves a cursor image with the mouse and chooses between it and the system cursor. After start
 * neither is shown; checkCursorVisible then turns on one of them from the profile's value.
 */
#include "game/ui/CursorScript.h"

#include "engine/core/Engine.h"
#include "engine/core/PlatformServices.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameScript.h"

namespace ui {

void CursorScript::start() {
    engine::GameObject* child = gameObject().findChild("cursor");
    Cursor = engine::Ref<engine::Image>(child ? child->getComponent<engine::Image>() : nullptr);
    if (auto* canvas = gameObject().getComponent<engine::Canvas>()) canvas->sortingOrder = 1;
    world().keepAlive(gameObject());
    showCursor(false);
    setSystemCursorVisible(false);
}

void CursorScript::update() {
    engine::Image* cursor = Cursor.get();
    // Without a "cursor" child holding an image there is nothing to move.
    if (!cursor) return;
    // Interface elements stand at screen pixels in the world.
    engine::GameObject& o = cursor->gameObject();
    const engine::Vec2 m = input().mousePosition();
    // Only x and y follow the mouse; z stays as it was.
    o.setPosition({m.x, m.y, o.position().z});
}

void CursorScript::showCursor(bool visible) {
    if (engine::Image* cursor = Cursor.get()) cursor->setEnabled(visible);
}

void CursorScript::setSystemCursorVisible(bool visible) {
    if (auto* services = engine::platform::PlatformServices::active()) services->setSystemCursorVisible(visible);
}

void CursorScript::checkCursorVisible(const core::GameScript* gameScript) {
    // Being static, this reaches the canvas through the running engine, so callers need no cursor
    // component at hand.
    engine::Engine* e = engine::Engine::current();
    engine::GameObject* canvas = e ? e->world().findRoot("CanvasTop") : nullptr;
    CursorScript* cursor = canvas ? canvas->getComponent<CursorScript>() : nullptr;
    if (!cursor) {
        setSystemCursorVisible(true);
        return;
    }
    // No game script counts as no wish for the custom cursor, so the system one is shown.
    const bool custom = gameScript && gameScript->ProfileMgr.getInt("customcursor") != 0;
    cursor->showCursor(custom);
    setSystemCursorVisible(!custom);
}

} // namespace ui
