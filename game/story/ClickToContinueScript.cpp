/*
 * Switches a tap prompt's image and text on and off together. The text is looked up again at each
 * showing, so it follows the language in use at that moment.
 */
#include "game/story/ClickToContinueScript.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameScript.h"

namespace story {

void ClickToContinueScript::setUp() {
    if (!GameScript) GameScript = core::GameScript::find();
    if (!Image) Image = gameObject().getComponent<engine::Image>();
    if (!Text)
        if (engine::GameObject* child = gameObject().find("text")) Text = child->getComponent<engine::Text>();
}

void ClickToContinueScript::start() {
    setUp();
    show(false);
}

void ClickToContinueScript::show(bool visible) {
    // The launcher's call may come before start(), so the references are filled here as well;
    // those already set are kept.
    setUp();
    if (auto* image = Image.get()) image->setEnabled(visible);
    if (auto* text = Text.get()) {
        text->setEnabled(visible);
        if (visible) {
            const core::GameScript* game = GameScript.get();
            text->text = game ? game->Localization.getString("tap_to_continue") : std::string("tap_to_continue");
        }
    }
}

} // namespace story
