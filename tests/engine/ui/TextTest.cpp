// Texts measured without a renderer: widths that grow with the text (an underline sized to a
// translated label), Latin and Cyrillic alike, lines wrapped to the box, and a missing font.
#include <gtest/gtest.h>

#include "common/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class Texts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.loadScene("controls"));
        h.runFrames(1);
        label = h.find("Canvas/below/label")->getComponent<Text>();
    }
    Harness h{uitest::uiConfig()};
    Text* label = nullptr;
};

TEST_F(Texts, TheWidthOfATextGrowsWithItAndSizesAnUnderline) {
    const struct {
        const char* once;
        const char* twice;
    } cases[] = {{"Decline", "DeclineDecline"}, {"Отказаться", "ОтказатьсяОтказаться"}};
    for (const auto& c : cases) {
        label->text = c.once;
        const float w = label->preferredWidth();
        label->text = c.twice;
        const float w2 = label->preferredWidth();
        EXPECT_GT(w, 40) << c.once;
        EXPECT_NEAR(w2, 2 * w, 2) << c.once;
    }
    // The widest line counts; a bigger size is wider in proportion.
    label->text = "Decline\nNo";
    const float lines = label->preferredWidth();
    label->text = "Decline";
    EXPECT_FLOAT_EQ(lines, label->preferredWidth());
    const float small = label->preferredWidth();
    label->fontSize *= 2;
    EXPECT_NEAR(label->preferredWidth(), 2 * small, 4);
    // An underline given the text's width keeps its anchors.
    auto* underline = h.find("Canvas/below")->getComponent<RectTransform>();
    underline->setWidth(label->preferredWidth());
    EXPECT_FLOAT_EQ(underline->rect().width, label->preferredWidth());
}

TEST_F(Texts, LinesWrapToTheBoxAtSpaces) {
    // The label fills its 300-unit button.
    label->fontSize = 24;
    label->text = "Привет из Моссбрука, where the river bends and the mill still turns";
    const std::vector<std::string> lines = label->lines();
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(FontLibrary::shared().lineWidth(label->font, label->fontSize, l), 300) << l;
        joined += (joined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(joined, label->text); // nothing lost, broken only at spaces
    label->wrap = false;
    EXPECT_EQ(label->lines().size(), 1u);
    // A word longer than the box stands on a line of its own.
    label->wrap = true;
    label->text = "a Donaudampfschifffahrtsgesellschaftskapitänswitwe b";
    EXPECT_EQ(label->lines(), (std::vector<std::string>{"a", "Donaudampfschifffahrtsgesellschaftskapitänswitwe", "b"}));
}

TEST_F(Texts, AFixedBoxShrinksItsTextToFitButNotBelowTheLeast) {
    // The label's box is 300 units wide; one line of it.
    label->wrap = false;
    label->fontSize = 30;
    label->minFontSize = 18;
    label->text = "WWWWWWWWWWWWWWWW";
    ASSERT_GT(FontLibrary::shared().lineWidth(label->font, 30, label->text), 300);
    EXPECT_EQ(label->shownFontSize(), 30) << "without bestFit the size stays";
    label->bestFit = true;
    const int shown = label->shownFontSize();
    EXPECT_LT(shown, 30);
    EXPECT_GE(shown, 18);
    EXPECT_LE(FontLibrary::shared().lineWidth(label->font, shown, label->text), 300.5f);
    EXPECT_GT(FontLibrary::shared().lineWidth(label->font, shown + 1, label->text), 300) << "the largest that fits";
    label->text = "Play";
    EXPECT_EQ(label->shownFontSize(), 30) << "a short text keeps its size";
    label->text = std::string(40, 'W');
    EXPECT_EQ(label->shownFontSize(), 18) << "never below the least size, even if it overflows";
    // The text is measured, and would be drawn, at the size it shows.
    EXPECT_NEAR(label->preferredWidth(), FontLibrary::shared().lineWidth(label->font, 18, label->text), 0.5f);
}

TEST_F(Texts, TheNameFontTellsWhichCharactersItCanDraw) {
    EXPECT_TRUE(FontLibrary::shared().canDraw("DejaVuSans-Bold", "Zoë Лукерья"));
    EXPECT_FALSE(FontLibrary::shared().canDraw("DejaVuSans-Bold", "\xE6\xBC\xA2"));
    EXPECT_FALSE(FontLibrary::shared().canDraw("DejaVuSans-Bold", "\xC3")) << "a broken sequence";
    EXPECT_FALSE(FontLibrary::shared().canDraw("NoSuchFont-Regular", "a"));
}

TEST_F(Texts, AMissingFontMeasuresNothingAndIsReportedOnce) {
    label->font = "NoSuchFont-Regular";
    label->text = "Play";
    EXPECT_EQ(label->preferredWidth(), 0);
    EXPECT_EQ(label->preferredWidth(), 0);
    EXPECT_EQ(common::Log::count("FontLibrary: no font \"NoSuchFont-Regular\""), 1);
    // A family installed beside the default fonts is found by its name.
    EXPECT_TRUE(FontLibrary::shared().fontFile("Comfortaa-Bold"));
}

} // namespace
