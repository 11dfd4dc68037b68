// Sliders and input fields driven by injected pointer and keyboard input: the order of a
// drag's events with the values they carry, and typing, editing and ending the edit of a text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

std::string withValue(const char* what, float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s %.2f", what, v);
    return buf;
}

class ValueControls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.loadScene("controls"));
        h.runFrames(1);
    }
    Harness h{uitest::uiConfig()};
};

TEST_F(ValueControls, ASliderDragReportsDownThenEachValueThenUp) {
    auto* slider = h.find("Canvas/slider")->getComponent<Slider>();
    auto* trigger = h.find("Canvas/slider")->getComponent<EventTrigger>();
    std::vector<std::string> events;
    // Like the game's drag listener: the value when the pointer goes down and when it goes up.
    trigger->add(PointerEventKind::Down,
                 [&](const PointerEventData&) { events.push_back(withValue("down", slider->value)); });
    trigger->add(PointerEventKind::Up,
                 [&](const PointerEventData&) { events.push_back(withValue("up", slider->value)); });
    slider->onValueChanged.add([&](float v) { events.push_back(withValue("value", v)); });
    trigger->add(PointerEventKind::BeginDrag, [&](const PointerEventData&) { events.push_back("begin drag"); });
    trigger->add(PointerEventKind::EndDrag, [&](const PointerEventData&) { events.push_back("end drag"); });

    // The track runs from x 760 to 1160 on the screen.
    h.mouseMove({860, 540});
    h.mouseDown();
    h.runFrames(1);
    h.mouseMove({1060, 545});
    h.runFrames(1);
    h.mouseMove({1300, 545}); // past the end: the value stops at 1
    h.runFrames(1);
    h.mouseUp();
    h.runFrames(1);
    // The trigger list is the slider object's second handler: it hears the press after the
    // slider took the value at the pointer.
    EXPECT_EQ(events, (std::vector<std::string>{"value 0.25", "down 0.25", "begin drag", "value 0.75", "value 1.00",
                                                "up 1.00", "end drag"}));
    // The handle stands at the value; the fill reaches it.
    EXPECT_NEAR(h.find("Canvas/slider/handle_area/handle")->position().x, 1160, 0.01f);
    EXPECT_FLOAT_EQ(h.find("Canvas/slider/fill")->getComponent<RectTransform>()->anchorMax.x, 1);
}

TEST_F(ValueControls, ADraggedHandleMovesTheSliderItBelongsTo) {
    auto* slider = h.find("Canvas/slider")->getComponent<Slider>();
    slider->setValue(0.5f);
    h.runFrames(1);
    // The handle is an element of its own; the press goes up to the slider.
    EXPECT_EQ(EventSystem::current()->raycast({960, 540}), h.find("Canvas/slider/handle_area/handle"));
    h.mouseMove({960, 540});
    h.mouseDown();
    h.runFrames(1);
    h.mouseMove({800, 540});
    h.runFrames(1);
    h.mouseUp();
    h.runFrames(1);
    EXPECT_NEAR(slider->value, 0.1f, 1e-4f);
}

TEST_F(ValueControls, TypingIntoAFieldAndEndingTheEditWithEnter) {
    auto* field = h.find("Canvas/field")->getComponent<InputField>();
    auto* placeholder = h.find("Canvas/field/Placeholder")->getComponent<Text>();
    std::vector<std::string> ended;
    field->onEndEdit.add([&](const std::string& t) { ended.push_back(t); });
    EXPECT_TRUE(placeholder->enabled());
    h.click({960, 740});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(EventSystem::current()->wantsTextInput());
    h.text("Лиза");
    h.runFrames(1);
    h.text(" M.");
    h.runFrames(1);
    EXPECT_EQ(field->text, "Лиза M.");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(h.find("Canvas/field/Text")->getComponent<Text>()->text, "Лиза M.");
    // Backspace takes a whole character, also a two-byte one.
    for (int i = 0; i < 4; ++i) {
        h.keyDown(Key::Backspace);
        h.runFrames(1);
        h.keyUp(Key::Backspace);
        h.runFrames(1);
    }
    EXPECT_EQ(field->text, "Лиз");
    h.keyDown(Key::Left);
    h.runFrames(1);
    h.text("е");
    h.runFrames(1);
    EXPECT_EQ(field->text, "Лиез");
    EXPECT_TRUE(ended.empty());
    h.keyDown(Key::Enter);
    h.runFrames(1);
    EXPECT_EQ(ended, std::vector<std::string>{"Лиез"});
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(EventSystem::current()->wantsTextInput());
    // Typing after the edit ended changes nothing.
    h.text("x");
    h.runFrames(1);
    EXPECT_EQ(field->text, "Лиез");
}

TEST_F(ValueControls, AFieldFocusedFromCodeEndsItsEditWhenAPressGoesElsewhere) {
    auto* field = h.find("Canvas/field")->getComponent<InputField>();
    std::vector<std::string> ended;
    field->onEndEdit.add([&](const std::string& t) { ended.push_back(t); });
    field->activateInputField();
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), h.find("Canvas/field"));
    h.text("Tom\tmy\n"); // control characters are not taken
    h.runFrames(1);
    EXPECT_EQ(field->text, "Tommy");
    h.click({1300, 240});
    EXPECT_EQ(ended, std::vector<std::string>{"Tommy"});
    EXPECT_FALSE(field->isFocused());
}

TEST_F(ValueControls, AnEndOfEditHandlerMayFocusTheFieldAgain) {
    auto* field = h.find("Canvas/field")->getComponent<InputField>();
    int ends = 0;
    // Like a name request that trims the text and asks again.
    field->onEndEdit.add([&](const std::string& t) {
        ++ends;
        if (!t.empty() && t.back() == ' ') {
            field->setText(t.substr(0, t.size() - 1));
            field->activateInputField();
        }
    });
    field->activateInputField();
    h.text("Ann ");
    h.runFrames(1);
    h.keyDown(Key::Enter);
    h.runFrames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(field->text, "Ann");
    EXPECT_TRUE(field->isFocused());
    h.keyUp(Key::Enter);
    h.runFrames(1);
    h.keyDown(Key::Enter);
    h.runFrames(1);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(field->isFocused());
}

TEST_F(ValueControls, TheCharacterLimitCountsCharactersNotBytes) {
    auto* field = h.find("Canvas/field")->getComponent<InputField>(); // limit 8
    field->activateInputField();
    h.text("Мир и лад!");
    h.runFrames(1);
    EXPECT_EQ(field->text, "Мир и ла");
    field->setText("Ünïcödé-Ñame");
    EXPECT_EQ(field->text, "Ünïcödé-");
    field->setText(std::string("ab\xff\xfe"
                               "cd")); // broken bytes are dropped
    EXPECT_EQ(field->text, "abcd");
}

} // namespace
