#include "game/ui/WindowKeyboardScript.h"

#include "engine/input/Input.h"
#include "game/ui/UIWindowHost.h"

namespace ui {

void WindowKeyboardScript::update() {
    const std::shared_ptr<UIWindowHost*> alive = Host.lock();
    if (!alive) return;
    UIWindowHost& host = **alive;
    const engine::Input& in = input();
    using engine::Key;
    using A = UIWindowHost::KeyAction;
    const bool shift = in.key(Key::LeftShift) || in.key(Key::RightShift);
    const std::pair<Key, A> keys[] = {
        {Key::Escape, A::Escape}, {Key::GamepadB, A::Escape},
        {Key::Left, A::Left},     {Key::GamepadLeft, A::Left},
        {Key::Right, A::Right},   {Key::GamepadRight, A::Right},
        {Key::Up, A::Up},         {Key::GamepadUp, A::Up},
        {Key::Down, A::Down},     {Key::GamepadDown, A::Down},
        {Key::Enter, A::Enter},   {Key::GamepadA, A::Enter},
        {Key::Space, A::Space},   {Key::Tab, shift ? A::Previous : A::Next},
    };
    for (const auto& [key, action] : keys) {
        if (!in.keyDown(key)) continue;
        host.keyPressed(action);
        // The host's window may have closed, and the host with it.
        if (Host.expired()) return;
    }
}

} // namespace ui
