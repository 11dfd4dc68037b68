/*
 * Maps keyboard and controller keys to controls through one table and reports the controls whose
 * keys went down. The list form asks the single-control form about each control in turn, so two
 * keys of one control pressed together still count once.
 */
#include "game/input/ControlKeys.h"

#include <utility>

#include "engine/input/Input.h"

namespace board {
namespace {

using Control = ControlKeys::Control;
using engine::Key;

// One row per key, and a control may have several rows. A new control also has to be added to the
// loop in the list form of pressed, or it is left out there.
constexpr std::pair<Control, Key> kKeys[] = {
    {Control::Left, Key::Left},     {Control::Left, Key::GamepadLeft},
    {Control::Right, Key::Right},   {Control::Right, Key::GamepadRight},
    {Control::Up, Key::Up},         {Control::Up, Key::GamepadUp},
    {Control::Down, Key::Down},     {Control::Down, Key::GamepadDown},
    {Control::Confirm, Key::Enter}, {Control::Confirm, Key::GamepadA},
    {Control::Back, Key::Escape},   {Control::Back, Key::GamepadB},
    {Control::Hint, Key::H},        {Control::Hint, Key::GamepadY},
    {Control::Shuffle, Key::S},     {Control::Shuffle, Key::GamepadX},
};

} // namespace

bool ControlKeys::pressed(const engine::Input& input, Control control) {
    for (const auto& [c, key] : kKeys)
        if (c == control && input.keyDown(key)) return true;
    return false;
}

std::vector<Control> ControlKeys::pressed(const engine::Input& input) {
    std::vector<Control> out;
    for (const Control c : {Control::Left, Control::Right, Control::Up, Control::Down, Control::Confirm, Control::Back,
                            Control::Hint, Control::Shuffle})
        if (pressed(input, c)) out.push_back(c);
    return out;
}

std::optional<engine::Vec2> ControlKeys::direction(Control control) {
    switch (control) {
    case Control::Left: return engine::Vec2{-1, 0};
    case Control::Right: return engine::Vec2{1, 0};
    case Control::Up: return engine::Vec2{0, 1};
    case Control::Down: return engine::Vec2{0, -1};
    default: return std::nullopt;
    }
}

bool ControlKeys::continuePressed(const engine::Input& input) {
    // Space has no row in the table, so it continues a dialog but is not reported as Confirm.
    return input.keyDown(Key::Enter) || input.keyDown(Key::Space) || input.keyDown(Key::GamepadA);
}

} // namespace board
