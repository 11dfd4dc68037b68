/*
 * Looks up its parts by name at the start and switches or fades them as one; the small helpers
 * pass over parts that weren't found. applyVisible() turns on all three stars with the rest, so
 * show() sets the score after beginShow() to leave just the earned ones lit.
 */
#include "game/ui/LevelHintScript.h"

#include <string>

namespace ui {
namespace {

template <class T>
engine::Ref<T> part(engine::GameObject& root, const std::string& name) {
    engine::GameObject* o = root.findDescendant(name);
    return engine::Ref<T>(o ? o->getComponent<T>() : nullptr);
}

void enable(engine::Graphic* g, bool on) {
    if (g) g->setEnabled(on);
}

void alpha(engine::Graphic* g, float a) {
    if (g) g->setAlpha(a);
}

} // namespace

void LevelHintScript::start() {
    takeFrameAndCamera();
    ScoreText = part<engine::Text>(gameObject(), "score");
    for (int k = 0; k < 3; ++k) {
        StarShadows[k] = part<engine::Image>(gameObject(), "starshadow" + std::to_string(k + 1));
        Stars[k] = part<engine::Image>(gameObject(), "star" + std::to_string(k + 1));
    }
    setVisible(false);
}

void LevelHintScript::applyVisible() {
    enable(Panel.get(), mVisible);
    enable(ScoreText.get(), mVisible);
    for (int k = 0; k < 3; ++k) {
        enable(StarShadows[k].get(), mVisible);
        enable(Stars[k].get(), mVisible);
    }
}

void LevelHintScript::setAlpha(float a) {
    alpha(Panel.get(), a);
    alpha(ScoreText.get(), a);
    for (int k = 0; k < 3; ++k) {
        alpha(StarShadows[k].get(), a);
        alpha(Stars[k].get(), a);
    }
}

void LevelHintScript::show(int value, int max, engine::Vec2 worldPosition) {
    beginShow();
    setScore(value, max);
    setPosition(worldPosition);
}

void LevelHintScript::hideInstantly() {
    // State, alpha and visibility are set together, with no fade between.
    mState = HintState::Hidden;
    mAlpha = 0;
    setVisible(false);
}

void LevelHintScript::setScore(int value, int max) {
    if (engine::Text* t = ScoreText.get()) t->setText(std::to_string(value) + "/" + std::to_string(max));
    // Whole-number division rounds down: 7 of 9 gives 21 / 9 = 2 stars. A max of 0 gives none
    // instead of dividing by zero.
    mStarCount = max == 0 ? 0 : 3 * value / max;
    for (int k = 0; k < 3; ++k) enable(Stars[k].get(), mStarCount >= k + 1);
}

} // namespace ui
