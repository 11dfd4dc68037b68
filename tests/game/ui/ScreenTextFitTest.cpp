// Every text of the main menu and the map fits its box in every language of the build: the
// menu's buttons, name and greeting, the map's difficulty label and its two hint panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "game/ui/MapUI.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

class ScreenTextFit : public screentest::ScreenTest, public ::testing::WithParamInterface<const char*> {
protected:
    int checked = 0;
    void checkTexts(std::string_view path, const std::string& where) {
        engine::GameObject* root = h->find(path);
        ASSERT_NE(root, nullptr) << path;
        engine::FontLibrary& fonts = engine::FontLibrary::shared();
        for (const engine::Text* t : root->getComponentsInChildren<engine::Text>()) {
            if (!t->enabled() || t->text.empty()) continue;
            ++checked;
            const engine::Rect box = t->rectTransform()->rect();
            const std::vector<std::string> lines = t->lines();
            const std::string what = where + ": \"" + t->text + "\" (" + t->gameObject().name() + ")";
            for (const std::string& line : lines)
                EXPECT_LE(fonts.lineWidth(t->font, t->fontSize, line), box.width + 0.5f) << what;
            EXPECT_LE(float(lines.size()) * fonts.lineHeight(t->font, t->fontSize), box.height + 0.5f) << what;
        }
    }
    engine::Vec2 screenOf(std::string_view path) {
        const engine::Vec3 s = engine::Camera::main()->worldToScreen(h->find(path)->position());
        return {s.x, s.y};
    }
};

TEST_P(ScreenTextFit, MenuAndMapTextsFitTheirBoxes) {
    // The menu with a fresh game (new game, change player, options) and with one on its way.
    for (const char* maxLevel : {"0", "2"}) {
        start({.scene = "mainmenu",
               .device = engine::DeviceKind::Desktop,
               .mobile = false,
               .language = GetParam(),
               .profile = std::string("<param name=\"maxlevel\" value=\"") + maxLevel + "\"/>"});
        h->runFor(0.5f);
        checkTexts("Canvas", "menu");
    }
    // The greeting's line in its bubble.
    h->find("Canvas/safe_area/dialog/dialog_text")->setActive(true);
    h->runFrames(1);
    checkTexts("Canvas/safe_area/dialog", "greeting");

    // The map in both difficulties, with a level's panel and an achievement's panel.
    for (const char* hard : {"0", "1"}) {
        start({.scene = "map",
               .device = engine::DeviceKind::Desktop,
               .mobile = false,
               .language = GetParam(),
               .profile = std::string("<param name=\"mapshown\" value=\"1\"/><param name=\"hardmode\" value=\"") +
                          hard + "\"/>"});
        h->runFor(0.5f);
        checkTexts("Canvas/difficulty_button", "difficulty");
        for (int i = 0; i < 10; ++i) {
            const std::string stella = "stellas/stella" + std::to_string(i);
            h->mouseMove(screenOf(stella));
            h->runFrames(10);
            checkTexts("Canvas/achievement_hint", stella);
        }
        h->mouseMove(screenOf("levels/07"));
        h->runFrames(10);
        checkTexts("Canvas/level_hint", "level 07");
    }
    EXPECT_GT(checked, 25);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenTextFit, ::testing::Values("en", "fr", "de", "ru", "es"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
