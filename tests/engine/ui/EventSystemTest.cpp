// Pointer events on the controls scene: clicks reach the topmost element only, hover enters
// and leaves, a disabled button ignores clicks, the top canvas covers the scene's canvas, the
// pointer-over-interface answer for the mouse and for fingers, and the selected object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.loadScene("controls"));
        h.runFrames(1);
        for (const char* name : {"below", "above", "disabled"}) {
            h.find(std::string("Canvas/") + name)->getComponent<Button>()->onClick.add([this, name] {
                clicks.push_back(name);
            });
        }
    }
    EventSystem& events() { return *EventSystem::current(); }

    Harness h{uitest::uiConfig()};
    std::vector<std::string> clicks;
};

TEST_F(Controls, AClickReachesTheTopmostElementOnly) {
    const struct {
        Vec2 point;
        std::vector<std::string> clicked;
    } cases[] = {
        {{910, 240}, {"above"}}, // where "above" overlaps "below"
        {{835, 240}, {"below"}}, // "below" alone
        {{760, 240}, {}},        // the top canvas's picture covers "below" here
        {{1300, 240}, {}},       // nothing
    };
    for (const auto& c : cases) {
        clicks.clear();
        h.click(c.point);
        EXPECT_EQ(clicks, c.clicked) << c.point.x << ", " << c.point.y;
    }
    EXPECT_EQ(events().raycast({760, 240}), h.find("CanvasTop/cover"));
    // A press on "below" released over "above" is no click of either.
    clicks.clear();
    h.mouseMove({835, 240});
    h.mouseDown();
    h.runFrames(1);
    h.mouseMove({1100, 240});
    h.mouseUp();
    h.runFrames(1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Controls, ALabelOnAButtonPassesTheClickToTheButton) {
    // The label's text catches the pointer; the click goes up to the button that handles it.
    EXPECT_EQ(events().raycast({700, 240}), h.find("Canvas/below/label"));
    h.click({700, 240});
    EXPECT_EQ(clicks, std::vector<std::string>{"below"});
}

TEST_F(Controls, ADisabledButtonIgnoresClicksAndShowsItsDisabledTint) {
    auto* disabled = h.find("Canvas/disabled")->getComponent<Button>();
    h.click({360, 840});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(disabled->state(), Selectable::State::Disabled);
    EXPECT_EQ(h.find("Canvas/disabled")->getComponent<Image>()->tint, disabled->disabledColor);
    disabled->click(); // from code as well
    EXPECT_TRUE(clicks.empty());
    disabled->setInteractable(true);
    h.click({360, 840});
    EXPECT_EQ(clicks, std::vector<std::string>{"disabled"});
}

TEST_F(Controls, HoverEntersOnceAndExitsWhenThePointerLeaves) {
    std::vector<std::string> seen;
    auto* trigger = h.find("Canvas/hoverable")->getComponent<EventTrigger>();
    trigger->add(PointerEventKind::Enter, [&](const PointerEventData&) { seen.push_back("enter"); });
    trigger->add(PointerEventKind::Exit, [&](const PointerEventData&) { seen.push_back("exit"); });
    const Vec2 path[] = {{1300, 840}, {1480, 840}, {1500, 800}, {1560, 840} /* onto the child */, {1700, 840}};
    for (const Vec2 p : path) {
        h.mouseMove(p);
        h.runFrames(1);
    }
    // Moving onto a child stays inside the parent: no exit and no second enter.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(events().hovered(PointerEventData::MOUSE), nullptr);
}

TEST_F(Controls, AButtonUnderThePointerShowsItsHoverAndPressTints) {
    auto* above = h.find("Canvas/above")->getComponent<Button>();
    const Image* image = h.find("Canvas/above")->getComponent<Image>();
    h.mouseMove({1100, 240});
    h.runFrames(1);
    EXPECT_EQ(image->tint, above->highlightedColor);
    h.mouseDown();
    h.runFrames(1);
    EXPECT_EQ(image->tint, above->pressedColor);
    h.mouseUp();
    h.mouseMove({1300, 240});
    h.runFrames(1);
    EXPECT_EQ(image->tint, above->normalColor);
}

TEST_F(Controls, APictureTransitionShowsTheButtonsOwnPictureForEachState) {
    auto* swap = h.find("Canvas/swap")->getComponent<Button>();
    const Image* image = h.find("Canvas/swap")->getComponent<Image>();
    const Vec2 on = uitest::centreOf(h, "Canvas/swap");
    h.mouseMove(on);
    h.runFrames(1);
    EXPECT_EQ(image->displayedPicture(), "gfx/round_hover");
    h.mouseDown();
    h.runFrames(1);
    EXPECT_EQ(image->displayedPicture(), "gfx/round_pressed");
    h.mouseUp();
    h.mouseMove({1300, 240});
    h.runFrames(1);
    EXPECT_EQ(image->displayedPicture(), "gfx/round_normal");
    swap->setInteractable(false);
    EXPECT_EQ(image->displayedPicture(), "gfx/round_disabled");
    EXPECT_EQ(image->tint, Color{}); // a picture transition leaves the colour alone
}

TEST_F(Controls, PointerOverTheInterfaceForTheMouseAndForEachFinger) {
    h.mouseMove({1100, 240});
    h.runFrames(1);
    EXPECT_TRUE(events().isPointerOverGameObject());
    h.mouseMove({1300, 240});
    h.runFrames(1);
    EXPECT_FALSE(events().isPointerOverGameObject());

    h.touchDown(3, {910, 240});
    h.touchDown(4, {1300, 400});
    h.runFrames(1);
    EXPECT_TRUE(events().isPointerOverGameObject(3));
    EXPECT_FALSE(events().isPointerOverGameObject(4));
    EXPECT_FALSE(events().isPointerOverGameObject(7)); // no such finger
    h.touchMove(4, {835, 240});
    h.runFrames(1);
    EXPECT_TRUE(events().isPointerOverGameObject(4));
    h.touchUp(3);
    h.touchUp(4);
    h.runFrames(2);
    EXPECT_FALSE(events().isPointerOverGameObject(3));
}

TEST_F(Controls, ATapIsAClickAndATouchIsNotCountedTwiceAsTheMouse) {
    h.tap({910, 240});
    EXPECT_EQ(clicks, std::vector<std::string>{"above"});
    // The system may report the same touch as a mouse press: it counts once.
    clicks.clear();
    h.mouseMove({910, 240});
    h.mouseDown();
    h.touchDown(0, {910, 240});
    h.runFrames(1);
    h.mouseUp();
    h.touchUp(0);
    h.runFrames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"above"});
}

TEST_F(Controls, ThePressedControlIsSelectedUntilAPressOutsideAnyControl) {
    std::string selectedInHandler;
    h.find("Canvas/below")->getComponent<Button>()->onClick.add([&] {
        if (GameObject* s = events().currentSelectedGameObject()) selectedInHandler = s->name();
    });
    h.click({835, 240});
    EXPECT_EQ(selectedInHandler, "below");
    EXPECT_EQ(events().currentSelectedGameObject(), h.find("Canvas/below"));
    h.click({910, 240});
    EXPECT_EQ(events().currentSelectedGameObject(), h.find("Canvas/above"));
    h.click({1300, 240});
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
    // A disabled control does not take the selection.
    h.click({360, 840});
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
}

TEST_F(Controls, TogglesOfAGroupAreExclusiveAndReportEachChange) {
    auto* easy = h.find("Canvas/easy")->getComponent<Toggle>();
    auto* hard = h.find("Canvas/hard")->getComponent<Toggle>();
    std::vector<std::string> changes;
    easy->onValueChanged.add([&](bool on) { changes.push_back(std::string("easy ") + (on ? "on" : "off")); });
    hard->onValueChanged.add([&](bool on) { changes.push_back(std::string("hard ") + (on ? "on" : "off")); });
    EXPECT_TRUE(h.find("Canvas/easy/mark")->getComponent<Image>()->enabled());
    EXPECT_FALSE(h.find("Canvas/hard/mark")->getComponent<Image>()->enabled());
    h.click({760, 940});
    EXPECT_TRUE(hard->isOn);
    EXPECT_FALSE(easy->isOn);
    EXPECT_EQ(changes, (std::vector<std::string>{"easy off", "hard on"}));
    EXPECT_TRUE(h.find("Canvas/hard/mark")->getComponent<Image>()->enabled());
    // The one that is on cannot be clicked off in a group that does not allow it.
    h.click({760, 940});
    EXPECT_TRUE(hard->isOn);
    EXPECT_EQ(changes.size(), 2u);
}

} // namespace
