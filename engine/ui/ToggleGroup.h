#pragma once
// Makes its toggles exclusive (each toggle names its group): turning one on turns the
// others of the group off, each reporting its change.
//
// In a file: <component type="ToggleGroup" allowSwitchOff="false"/>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    static void describe(ComponentFields<ToggleGroup>& f) { f.field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

    // The live toggles that name this group.
    std::vector<Toggle*> toggles() const;
    // The first toggle of the group that is on, or null.
    Toggle* activeToggle() const;
    void notifyOn(Toggle& on);
};

} // namespace engine
