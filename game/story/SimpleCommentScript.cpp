/*
 * Steps a caption through fading in, standing and fading out, by adding up frame times in
 * update(). Alpha serves as opacity in the fades and as a clock in between, so each change of
 * state also resets it. With ShownDuration 4 the whole run takes about six seconds.
 */
#include "game/story/SimpleCommentScript.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace story {

void SimpleCommentScript::describe(engine::ComponentFields<SimpleCommentScript>& f) {
    f.field("ShownDuration", &SimpleCommentScript::ShownDuration);
}

void SimpleCommentScript::start() {
    if (!Text) Text = gameObject().getComponent<engine::Text>();
    writeAlpha();
}

void SimpleCommentScript::writeAlpha() {
    if (auto* text = Text.get()) text->setAlpha(Alpha);
}

void SimpleCommentScript::update() {
    const float dt = time().deltaTime();
    switch (State) {
    case CommentState::Showing:
        Alpha += dt;
        if (Alpha >= 1) {
            State = CommentState::Shown;
            Alpha = 1;
        }
        writeAlpha();
        // The full opacity has just been written; from here Alpha counts the seconds shown.
        if (State == CommentState::Shown) Alpha = 0;
        break;
    case CommentState::Shown:
        Alpha += dt;
        if (Alpha >= ShownDuration) {
            State = CommentState::Hiding;
            Alpha = 1;
        }
        break;
    case CommentState::Hiding:
        Alpha -= dt;
        if (Alpha <= 0) {
            State = CommentState::Hidden;
            Alpha = 0;
        }
        writeAlpha();
        break;
    case CommentState::Hidden: break;
    }
}

void SimpleCommentScript::forceShow() {
    State = CommentState::Showing;
    Alpha = 0;
}

// Acts only while the caption stands. Alpha holds elapsed time then, so it is set to 1 for the
// fade to begin from full opacity.
void SimpleCommentScript::trySkip() {
    if (State != CommentState::Shown) return;
    State = CommentState::Hiding;
    Alpha = 1;
}

void SimpleCommentScript::setText(std::string_view text) {
    // The text may be set before start() has looked up the component.
    if (!Text) Text = gameObject().getComponent<engine::Text>();
    if (auto* t = Text.get()) t->setText(text);
}

} // namespace story
