// The sandbox's interface panel drawn headless over the world on the software renderer, with
// the play button under the mouse and a name typed into the focused field. Each control is
// checked at pixels worked out from the scene's own objects; the picture is kept in the build
// tree for people reviewing the look ("screenshots/sandbox_panel.png").
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/headless/Harness.h"
#include "engine/present/WorldPainter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};
int brightness(Rgb c) { return c.r + c.g + c.b; }
int distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class SandboxPanel : public ::testing::Test {
protected:
    static constexpr const char* PANEL = "Canvas/panel/";

    void SetUp() override {
        ASSERT_TRUE(h.loadScene("sandbox"));
        h.runFrames(10);
        h.mouseMove(uitest::centreOf(h, "Canvas/panel/play_button"));
        h.find("Canvas/panel/name_field")->getComponent<InputField>()->activateInputField();
        h.text("Mila Ёлкина");
        h.runFrames(2);
        renderer = render::Renderer::createOffscreen(1920, 1080);
        ASSERT_NE(renderer, nullptr);
        WorldPainter painter(*renderer);
        painter.paint();
        shot = renderer->readPixels();
        std::filesystem::create_directories("screenshots");
        renderer->writeScreenshot("screenshots/sandbox_panel.png");
    }

    RectTransform* rt(const std::string& name) {
        GameObject* o = h.find(name == "panel" ? std::string("Canvas/panel") : PANEL + name);
        if (!o) {
            ADD_FAILURE() << "no element " << name;
            o = h.find("Canvas/panel");
        }
        return o->getComponent<RectTransform>();
    }
    Rgb at(Vec2 screen) const {
        const uint32_t p = shot.pixel(int(screen.x), 1080 - 1 - int(screen.y));
        return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
    }
    // A point at fractions of an element's screen rectangle.
    Vec2 inside(const std::string& name, float fx, float fy) {
        const Rect r = rt(name)->screenRect();
        return {r.x + r.width * fx, r.y + r.height * fy};
    }
    // Pixels along a row of an element that differ clearly from the first pixel of the row.
    int inkedAlong(const std::string& name, float fy, float from, float to) {
        const Rgb base = at(inside(name, from, fy));
        int n = 0;
        for (float f = from; f <= to; f += 0.005f) n += distance(at(inside(name, f, fy)), base) > 120 ? 1 : 0;
        return n;
    }

    Harness h;
    std::unique_ptr<render::Renderer> renderer;
    platform::Picture shot;
};

TEST_F(SandboxPanel, ThePanelCoversTheWorldAndItsCaptionIsWritten) {
    const Rgb cream = at(inside("panel", 0.5f, 0.5f)); // between the button row and the name field
    EXPECT_GT(brightness(cream), 600);                 // the panel's cream, not the scene's dark teal
    EXPECT_GT(inkedAlong("caption", 0.5f, 0.2f, 0.8f), 20);
}

TEST_F(SandboxPanel, TheHoveredButtonIsTintedAndTheDisabledOneIsGreyedAndFaded) {
    auto* play = h.find("Canvas/panel/play_button")->getComponent<Button>();
    auto* locked = h.find("Canvas/panel/locked_button")->getComponent<Button>();
    EXPECT_EQ(play->state(), Selectable::State::Highlighted);
    EXPECT_EQ(h.find("Canvas/panel/play_button")->getComponent<Image>()->tint, play->highlightedColor);
    EXPECT_EQ(locked->state(), Selectable::State::Disabled);
    // Both labels are legible on their buttons.
    EXPECT_GT(inkedAlong("play_button/text", 0.5f, 0.3f, 0.7f), 10);
    EXPECT_GT(inkedAlong("locked_button/text", 0.5f, 0.15f, 0.85f), 10);
    // Half transparent, the gold button lets the cream panel through: it is paler than gold.
    const Rgb gold = at(inside("locked_button", 0.08f, 0.5f));
    EXPECT_GT(brightness(gold), 450);
}

TEST_F(SandboxPanel, TogglesShowTheirMarkOnlyWhenOn) {
    EXPECT_TRUE(h.find("Canvas/panel/toggle_on")->getComponent<Toggle>()->isOn);
    EXPECT_GT(distance(at(inside("toggle_on", 0.5f, 0.5f)), at(inside("toggle_off", 0.5f, 0.5f))), 60);
}

TEST_F(SandboxPanel, TheSliderFillsToItsValueAndTheCoolDownToItsFill) {
    const float value = h.find("Canvas/panel/slider")->getComponent<Slider>()->normalizedValue();
    ASSERT_NEAR(value, 0.6f, 1e-5f);
    // The fill before the handle, the bare groove after it.
    EXPECT_GT(distance(at(inside("slider", 0.2f, 0.5f)), at(inside("slider", 0.9f, 0.5f))), 60);
    EXPECT_NEAR(h.find("Canvas/panel/slider/handle_area/handle")->position().x, inside("slider", value, 0.5f).x, 0.5f);
    // The cool-down's left half shows the fill's face, the right half the empty button.
    EXPECT_GT(distance(at(inside("cooldown", 0.22f, 0.3f)), at(inside("cooldown", 0.78f, 0.3f))), 60);
}

TEST_F(SandboxPanel, TheFocusedFieldShowsItsTextAndCaretAndTheEmptyOneItsPlaceholder) {
    const auto* field = h.find("Canvas/panel/name_field")->getComponent<InputField>();
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(field->text, "Mila Ёлкина");
    const Text* shown = h.find("Canvas/panel/name_field/Text")->getComponent<Text>();
    EXPECT_EQ(shown->caret(), int(field->text.size()));
    EXPECT_FALSE(h.find("Canvas/panel/name_field/Placeholder")->getComponent<Text>()->enabled());
    EXPECT_TRUE(h.find("Canvas/panel/empty_field/Placeholder")->getComponent<Text>()->enabled());
    EXPECT_GT(inkedAlong("name_field/Text", 0.5f, 0.0f, 0.6f), 20);
    // The caret: a dark bar right after the text.
    const Vec2 caret = rt("name_field/Text")->localPointToScreen({shown->caretX() + 1, 0});
    EXPECT_LT(brightness(at(caret)), 300);
    EXPECT_GT(inkedAlong("empty_field/Placeholder", 0.5f, 0.0f, 0.6f), 5);
}

TEST_F(SandboxPanel, ALongTextWrapsInItsBoxAndTheStarIsAnimated) {
    const Text* wrapped = h.find("Canvas/panel/wrapped")->getComponent<Text>();
    EXPECT_GE(wrapped->lines().size(), 2u);
    EXPECT_LE(wrapped->preferredHeight(), rt("wrapped")->rect().height);
    // Two lines stand about the middle of the box (the text is centred both ways).
    const float quarter = wrapped->preferredHeight() / rt("wrapped")->rect().height / 4;
    EXPECT_GT(inkedAlong("wrapped", 0.5f + quarter, 0.05f, 0.95f), 10);
    EXPECT_GT(inkedAlong("wrapped", 0.5f - quarter, 0.05f, 0.95f), 10);
    EXPECT_EQ(inkedAlong("wrapped", 0.97f, 0.05f, 0.95f), 0); // above the lines the box is bare
    const auto* star = h.find("Canvas/panel/star")->getComponent<Animator>();
    EXPECT_EQ(star->currentState(), "spin");
    EXPECT_GT(h.find("Canvas/panel/star")->localScale().x, 1.0f);
}

} // namespace
