/*
 * Fills and fades the achievement panel. The fade's states and timing come from HintPanel; this
 * class says which parts are switched and faded. The check mark obeys two flags, the panel's
 * visibility and its own, so both paths that enable it test the pair.
 */
#include "game/ui/AchievementHintScript.h"

namespace ui {
namespace {

template <class T>
engine::Ref<T> part(engine::GameObject& root, std::string_view name) {
    // A missing part gives an empty Ref, which later calls skip.
    engine::GameObject* o = root.findDescendant(name);
    return engine::Ref<T>(o ? o->getComponent<T>() : nullptr);
}

} // namespace

void AchievementHintScript::start() {
    takeFrameAndCamera();
    Title = part<engine::Text>(gameObject(), "title");
    Descr = part<engine::Text>(gameObject(), "descr");
    Check = part<engine::Image>(gameObject(), "check");
    // mVisible begins as true while the state begins as Hidden; this brings the parts in line with
    // the state.
    setVisible(false);
}

void AchievementHintScript::applyVisible() {
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(Panel.get()), static_cast<engine::Graphic*>(Title.get()),
                               static_cast<engine::Graphic*>(Descr.get())})
        if (g) g->setEnabled(mVisible);
    if (engine::Image* c = Check.get()) c->setEnabled(mVisible && mCheckVisible);
}

void AchievementHintScript::setAlpha(float a) {
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(Panel.get()), static_cast<engine::Graphic*>(Title.get()),
                               static_cast<engine::Graphic*>(Descr.get()), static_cast<engine::Graphic*>(Check.get())})
        if (g) g->setAlpha(a);
}

void AchievementHintScript::show(std::string_view title, std::string_view descr, bool check,
                                 engine::Vec2 worldPosition) {
    // Comes first because setCheckVisible reads mVisible, which beginShow turns on when the panel
    // was hidden.
    beginShow();
    setTitle(title);
    setDescr(descr);
    setPosition(worldPosition);
    setCheckVisible(check);
}

void AchievementHintScript::setTitle(std::string_view title) {
    if (engine::Text* t = Title.get()) t->setText(title);
}

void AchievementHintScript::setDescr(std::string_view descr) {
    if (engine::Text* t = Descr.get()) t->setText(descr);
}

void AchievementHintScript::setCheckVisible(bool visible) {
    mCheckVisible = visible;
    if (engine::Image* c = Check.get()) c->setEnabled(visible && mVisible);
}

} // namespace ui
