/*
 * Maps keys to the names that recordings store and back, through one table indexed by the key's
 * number.
 */
#include "engine/input/Key.h"

#include <array>

namespace engine {
namespace {

// Must follow the order of enum Key exactly: a swapped pair still compiles but gives both keys the
// wrong name.
constexpr std::array<std::string_view, size_t(Key::Count)> kNames = {
    "Unknown",
    "Escape",
    "Enter",
    "Backspace",
    "Tab",
    "Space",
    "Delete",
    "Left",
    "Right",
    "Up",
    "Down",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "Num0",
    "Num1",
    "Num2",
    "Num3",
    "Num4",
    "Num5",
    "Num6",
    "Num7",
    "Num8",
    "Num9",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "LeftShift",
    "RightShift",
    "LeftCtrl",
    "RightCtrl",
    "LeftAlt",
    "RightAlt",
    "GamepadA",
    "GamepadB",
    "GamepadX",
    "GamepadY",
    "GamepadStart",
    "GamepadBack",
    "GamepadUp",
    "GamepadDown",
    "GamepadLeft",
    "GamepadRight",
};
// A missing name leaves the array's last entry empty and fails here; a surplus one already fails
// to compile.
static_assert(!kNames.back().empty(), "every key has its name");

} // namespace

// Key::Count or a value beyond it gives an empty view.
std::string_view keyName(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

// The match is exact, including case. "Unknown" is a name like the others and yields Key::Unknown,
// not nullopt.
std::optional<Key> keyFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

} // namespace engine
