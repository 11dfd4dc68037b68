#pragma once
// The keyboard for the windows of one screen: it sits on the screen's fader, which is active
// exactly while a window is open, and hands Esc, Tab (Shift+Tab), the arrows, Enter and Space
// (and a gamepad's buttons and pad) to the screen's UIWindowHost.
//
// In the fader's template:
//   <component type="WindowKeyboardScript"/>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "game/ui/UIWindowHost.h"

namespace engine {
class Input;
}

namespace ui {

class WindowKeyboardScript : public engine::Component {
public:
    // Set by the host when it opens a window; empty once the host is gone.
    std::weak_ptr<UIWindowHost*> Host;

    static void describe(engine::ComponentFields<WindowKeyboardScript>&) {}

    // What the keys that went down this frame ask of a window, in a fixed order (the board's
    // HUD reads its windows' keys here too).
    static std::vector<UIWindowHost::KeyAction> actions(const engine::Input& input);

protected:
    void update() override;
};

} // namespace ui
