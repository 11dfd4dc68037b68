/*
 * Stores the wanted visibility first and hands it to the sprite renderer as soon as start() has
 * looked that up.
 */
#include "game/ui/StickSelectionScript.h"

namespace ui {

void StickSelectionScript::show(bool visible) {
    mVisible = visible;
    if (engine::SpriteRenderer* s = mSprite.get()) s->setEnabled(visible);
}

void StickSelectionScript::start() {
    engine::GameObject* child = gameObject().findChild("sprite");
    mSprite = engine::Ref<engine::SpriteRenderer>(child ? child->getComponent<engine::SpriteRenderer>() : nullptr);
    show(mVisible);
}

} // namespace ui
