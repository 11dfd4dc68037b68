// A game controller's buttons, pad and left stick as the keys the game reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"

using engine::Gamepad;
using engine::Input;
using engine::Key;

namespace {

// Every key event Input hears, as "+Name" (down) or "-Name" (up).
struct Heard {
    Input input;
    std::vector<std::string> events;
    Heard() {
        // The observer keeps a pointer to this object, so a Heard has to stay where it was built:
        // a copy's input would still write to the events of the first.
        input.setObserver([this](const engine::InputEvent& e) {
            if (e.kind == engine::InputEvent::Kind::KeyDown)
                events.push_back("+" + std::string(engine::keyName(e.key)));
            if (e.kind == engine::InputEvent::Kind::KeyUp) events.push_back("-" + std::string(engine::keyName(e.key)));
        });
    }
};

} // namespace

TEST(GamepadTest, ButtonsAreTheGamepadKeysAndARepeatedReportIsOneEvent) {
    Heard h;
    Gamepad pad;
    const std::vector<std::pair<Gamepad::Button, const char*>> buttons{
        {Gamepad::Button::A, "GamepadA"},         {Gamepad::Button::B, "GamepadB"},
        {Gamepad::Button::X, "GamepadX"},         {Gamepad::Button::Y, "GamepadY"},
        {Gamepad::Button::Start, "GamepadStart"}, {Gamepad::Button::Back, "GamepadBack"},
        {Gamepad::Button::DpadUp, "GamepadUp"},   {Gamepad::Button::DpadLeft, "GamepadLeft"},
    };
    for (const auto& [button, name] : buttons) {
        h.events.clear();
        pad.button(h.input, button, true);
        // A repeated report of the same state must add no event, for the press here and for the
        // release below.
        pad.button(h.input, button, true);
        pad.button(h.input, button, false);
        pad.button(h.input, button, false);
        EXPECT_EQ(h.events, (std::vector<std::string>{std::string("+") + name, std::string("-") + name})) << name;
    }
}

TEST(GamepadTest, TheStickPressesADirectionPastHalfWayAndLetsGoBelowAThird) {
    struct Case {
        const char* name;
        std::vector<std::pair<Gamepad::Axis, float>> moves;
        std::vector<std::string> heard;
    };
    using A = Gamepad::Axis;
    // In the second row -0.6 presses the key, -0.4, -0.55 and -0.35 leave it held, and -0.2 lets
    // it go, so two events are heard for five moves. In the third the stick jumps from 0.7 to -0.7
    // without passing the middle: the old direction must come up before the opposite one goes
    // down.
    const std::vector<Case> cases{
        {"a push right and back",
         {{A::LeftX, 0.2f}, {A::LeftX, 0.6f}, {A::LeftX, 0.9f}, {A::LeftX, 0}},
         {"+GamepadRight", "-GamepadRight"}},
        {"resting between the thresholds does not chatter",
         {{A::LeftX, -0.6f}, {A::LeftX, -0.4f}, {A::LeftX, -0.55f}, {A::LeftX, -0.35f}, {A::LeftX, -0.2f}},
         {"+GamepadLeft", "-GamepadLeft"}},
        {"y is up",
         {{A::LeftY, 0.7f}, {A::LeftY, -0.7f}, {A::LeftY, 0}},
         {"+GamepadUp", "-GamepadUp", "+GamepadDown", "-GamepadDown"}},
        {"a push that stays short", {{A::LeftY, 0.45f}, {A::LeftY, 0}}, {}},
    };
    for (const Case& c : cases) {
        // The pad remembers which directions are held, so each case starts with a new one.
        Heard h;
        Gamepad pad;
        for (const auto& [axis, value] : c.moves) pad.axis(h.input, axis, value);
        EXPECT_EQ(h.events, c.heard) << c.name;
    }
}

TEST(GamepadTest, PadAndStickShareADirectionAndAGoneControllerLetsGoOfAll) {
    Heard h;
    Gamepad pad;
    // Pad and stick both hold the one key GamepadRight. The stick's push adds no second press, and
    // the key comes up only when the last of the two lets go.
    pad.button(h.input, Gamepad::Button::DpadRight, true);
    pad.axis(h.input, Gamepad::Axis::LeftX, 1);
    pad.button(h.input, Gamepad::Button::DpadRight, false);
    EXPECT_EQ(h.events, (std::vector<std::string>{"+GamepadRight"})) << "still held by the stick";
    pad.axis(h.input, Gamepad::Axis::LeftX, 0);
    EXPECT_EQ(h.events.back(), "-GamepadRight");

    h.events.clear();
    pad.button(h.input, Gamepad::Button::A, true);
    pad.axis(h.input, Gamepad::Axis::LeftY, -1);
    pad.releaseAll(h.input);
    EXPECT_EQ(h.events, (std::vector<std::string>{"+GamepadA", "+GamepadDown", "-GamepadA", "-GamepadDown"}));
    // Press and release came between two frames. Input lets such an up wait a frame, though the
    // observer has heard it already, so the first new frame still shows the key down and the
    // second shows it up.
    h.input.newFrame();
    h.input.newFrame();
    EXPECT_FALSE(h.input.key(Key::GamepadA));
    // Had releaseAll left the button marked as down, this would count as a repeated report and no
    // event would follow.
    pad.button(h.input, Gamepad::Button::A, true);
    EXPECT_EQ(h.events.back(), "+GamepadA") << "pressed anew after the release";
}
