/*
 * Finds the tooltip's parts, starts it hidden and fills in its text just before it appears; the
 * fading and the states come from HintPanel.
 */
#include "game/ui/SimpleHintScript.h"

#include "game/core/GameScript.h"

namespace ui {

void SimpleHintScript::start() {
    Panel = engine::Ref<engine::Image>(gameObject().getComponent<engine::Image>());
    engine::GameObject* text = gameObject().findDescendant("text");
    Text = engine::Ref<engine::Text>(text ? text->getComponent<engine::Text>() : nullptr);
    GameScript = engine::Ref<core::GameScript>(core::GameScript::find());
    setVisible(false);
}

void SimpleHintScript::applyVisible() { gameObject().setActive(mVisible); }

void SimpleHintScript::setAlpha(float a) {
    if (engine::Image* p = Panel.get()) p->setAlpha(a);
    if (engine::Text* t = Text.get()) t->setAlpha(a);
}

void SimpleHintScript::show() {
    // A tooltip already on its way in or out keeps its text, so the words do not change while it
    // is seen.
    if (mState != HintState::Hidden) {
        beginShow();
        return;
    }
    const core::GameScript* game = GameScript.get();
    engine::Text* text = Text.get();
    // With an empty key the text already in the label stays.
    if (game && text && !LocKey.empty()) text->setText(game->Localization.getString(LocKey));
    beginShow();
}

} // namespace ui
