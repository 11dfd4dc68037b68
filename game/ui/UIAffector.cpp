/*
 * Hands each panel fade to one processor, steps it every frame and reports when its list runs
 * empty.
 */
#include "game/ui/UIAffector.h"

#include "engine/core/Time.h"

namespace ui {

std::shared_ptr<proc::AppearLerp> UIAffector::appearWindow(engine::GameObject& currentPanel, bool appear,
                                                           bool allowDestroy) {
    auto lerp = std::make_shared<proc::AppearLerp>(currentPanel, appear, allowDestroy);
    mShowHideObjects.add(lerp);
    return lerp;
}

void UIAffector::update() {
    // Counted before the step, so OnFinished runs on the change to empty, not in idle frames.
    const size_t before = mShowHideObjects.Processables().size();
    mShowHideObjects.update(time().deltaTime());
    if (before > 0 && mShowHideObjects.Processables().empty()) OnFinished();
}

} // namespace ui
