#include "game/ui/WindowKeyboardScript.h"

#include "engine/input/Input.h"
#include "game/input/ControlKeys.h"

namespace ui {

std::vector<UIWindowHost::KeyAction> WindowKeyboardScript::actions(const engine::Input& in) {
    using engine::Key;
    using A = UIWindowHost::KeyAction;
    using C = board::ControlKeys::Control;
    std::vector<A> out;
    // The keys every screen shares (the gamepad's included), then the windows' own; Esc
    // first, so a window closed by it takes no other key.
    if (board::ControlKeys::pressed(in, C::Back)) out.push_back(A::Escape);
    for (const C c : board::ControlKeys::pressed(in)) {
        switch (c) {
        case C::Left: out.push_back(A::Left); break;
        case C::Right: out.push_back(A::Right); break;
        case C::Up: out.push_back(A::Up); break;
        case C::Down: out.push_back(A::Down); break;
        case C::Confirm: out.push_back(A::Enter); break;
        default: break; // hint and shuffle mean nothing in a window
        }
    }
    if (in.keyDown(Key::Space)) out.push_back(A::Space);
    const bool shift = in.key(Key::LeftShift) || in.key(Key::RightShift);
    if (in.keyDown(Key::Tab)) out.push_back(shift ? A::Previous : A::Next);
    return out;
}

void WindowKeyboardScript::update() {
    const std::shared_ptr<UIWindowHost*> alive = Host.lock();
    if (!alive) return;
    UIWindowHost& host = **alive;
    for (const UIWindowHost::KeyAction action : actions(input())) {
        host.keyPressed(action);
        // The host's window may have closed, and the host with it.
        if (Host.expired()) return;
    }
}

} // namespace ui
