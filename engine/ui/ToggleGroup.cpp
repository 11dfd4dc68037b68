/*
 * Finds a group's members by searching the whole world on each call, so no member list has to be
 * kept up to date.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/scene/World.h"
#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (GameObject* root : world().roots()) {
        for (Toggle* t : root->getComponentsInChildren<Toggle>(true)) {
            if (t->group.get() == this) out.push_back(t);
        }
    }
    return out;
}

Toggle* ToggleGroup::activeToggle() const {
    for (Toggle* t : toggles()) {
        if (t->isOn) return t;
    }
    return nullptr;
}

// Switching off goes through setIsOn, so toggles already off stay silent.
void ToggleGroup::notifyOn(Toggle& on) {
    for (Toggle* t : toggles()) {
        if (t != &on) t->setIsOn(false);
    }
}

} // namespace engine
