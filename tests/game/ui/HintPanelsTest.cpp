// The map's level and achievement panels and a button's tooltip: scores and stars, the quick
// fade in and slower fade out, placement beside a point kept inside the screen, the check mark
// and the tooltip's text read when it comes up from hidden.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AchievementHintScript.h"
#include "game/ui/LevelHintScript.h"
#include "game/ui/SimpleHintScript.h"
#include "tests/game/ui/KitFixture.h"

using engine::Vec2;
using State = ui::HintPanel::HintState;

namespace {

// The three panels come from one scene and share the states Hidden, Showing, Shown and Hiding.
// Tests call show() and hide() directly, step frames of a sixtieth of a second, and read the
// result from the graphics themselves as well as from State().
class HintPanels : public kittest::KitTest {
protected:
    ui::LevelHintScript* level = nullptr;
    ui::AchievementHintScript* ach = nullptr;
    ui::SimpleHintScript* tip = nullptr;

    // A fatal failure here keeps the test body from running, so the tests use the three pointers
    // without checking them again.
    void SetUp() override {
        KitTest::SetUp();
        ASSERT_TRUE(h->loadScene("hints"));
        h->runFrames(1);
        level = get<ui::LevelHintScript>("Canvas/level_hint");
        ach = get<ui::AchievementHintScript>("Canvas/achievement_hint");
        tip = get<ui::SimpleHintScript>("Canvas/button/hint");
        ASSERT_TRUE(level && ach && tip);
    }
    // Reads the graphic's own enabled switch, not whether its object is active. The path must name
    // an object with a Graphic, as the result is used unchecked; the same goes for alpha().
    bool on(const char* path) { return get<engine::Graphic>(path)->enabled(); }
    float alpha(const char* path) { return get<engine::Graphic>(path)->color.a; }
    // The panel's point in screen pixels, counted from the bottom left: world (0, 0) comes out as
    // (960, 540).
    Vec2 levelAt() {
        const engine::Vec3 p = h->find("Canvas/level_hint")->position();
        return {p.x, p.y};
    }
};

// The two kinds of panel hide differently: the level and achievement panels keep their objects and
// switch each graphic off, while the tooltip's whole object is inactive.
TEST_F(HintPanels, StartHiddenWithEveryPartOff) {
    for (const char* part : {"Canvas/level_hint/frame", "Canvas/level_hint/frame/score",
                             "Canvas/level_hint/frame/star2", "Canvas/level_hint/frame/starshadow3",
                             "Canvas/achievement_hint/frame", "Canvas/achievement_hint/frame/check"}) {
        SCOPED_TRACE(part);
        EXPECT_FALSE(on(part));
    }
    EXPECT_FALSE(level->Visible());
    EXPECT_EQ(level->State(), State::Hidden);
    EXPECT_EQ(ach->State(), State::Hidden);
    EXPECT_FALSE(h->find("Canvas/button/hint")->activeSelf());
    EXPECT_TRUE(level->Camera && level->Panel && ach->Check && tip->Text);
}

// The expected stars fit one for each full third of the maximum: 4 of 12 is exactly a third and
// gives 1, 9 of 12 gives 2, 3 of 12 gives none. A maximum of 0 must give none as well.
struct ScoreCase {
    int value, max;
    const char* text;
    int stars;
};

TEST_F(HintPanels, ScoreTextAndStars) {
    const ScoreCase cases[] = {{9, 12, "9/12", 2}, {12, 12, "12/12", 3}, {3, 12, "3/12", 0},
                               {5, 0, "5/0", 0},   {4, 12, "4/12", 1},   {0, 3, "0/3", 0}};
    // The panel is not hidden between cases, so going from 12/12 to 3/12 also proves that stars
    // lit before are switched off again.
    for (const ScoreCase& k : cases) {
        SCOPED_TRACE(k.text);
        level->show(k.value, k.max, {0, 0});
        EXPECT_EQ(get<engine::Text>("Canvas/level_hint/frame/score")->text, k.text);
        EXPECT_EQ(level->StarCount(), k.stars);
        EXPECT_EQ(on("Canvas/level_hint/frame/star1"), k.stars >= 1);
        EXPECT_EQ(on("Canvas/level_hint/frame/star2"), k.stars >= 2);
        EXPECT_EQ(on("Canvas/level_hint/frame/star3"), k.stars >= 3);
        // The shadows do not depend on the score; they stay on even with no star earned.
        EXPECT_TRUE(on("Canvas/level_hint/frame/starshadow2"));
    }
}

// Alpha climbs by 8 a second and falls by 2 a second. Fading in takes 7.5 frames, so 4 frames give
// 32/60, about 0.53, and 8 frames reach the limit of 1; fading out takes 30 frames, so 15 leave
// one half.
TEST_F(HintPanels, FadesInWithinAnEighthAndOutWithinHalfASecond) {
    level->show(9, 12, {0, 0});
    EXPECT_EQ(level->State(), State::Showing);
    EXPECT_TRUE(level->Visible());
    EXPECT_FLOAT_EQ(alpha("Canvas/level_hint/frame"), 0);
    h->runFrames(4);
    EXPECT_EQ(level->State(), State::Showing);
    EXPECT_NEAR(alpha("Canvas/level_hint/frame/star1"), 4 * 8 / 60.0f, 1e-4f);
    h->runFrames(4); // 8/60 s
    EXPECT_EQ(level->State(), State::Shown);
    EXPECT_FLOAT_EQ(alpha("Canvas/level_hint/frame/score"), 1);

    level->hide();
    EXPECT_EQ(level->State(), State::Hiding);
    h->runFrames(15); // a quarter second: halfway out
    EXPECT_NEAR(alpha("Canvas/level_hint/frame"), 0.5f, 1e-3f);
    // Shown again while fading out: the fade turns back where it stands.
    level->show(9, 12, {0, 0});
    EXPECT_EQ(level->State(), State::Showing);
    EXPECT_NEAR(alpha("Canvas/level_hint/frame"), 0.5f, 1e-3f);
    h->runFrames(1);
    // The climb goes on from 0.5 at the quick rate, to about 0.63 after one frame; a restart from
    // 0 would give 0.13.
    EXPECT_NEAR(alpha("Canvas/level_hint/frame"), 0.5f + 8 / 60.0f, 1e-3f);

    // Four more frames add 0.53 and bring alpha to its limit, so the hide below starts from a
    // fully shown panel.
    h->runFrames(4);
    level->hide();
    h->runFor(0.55f);
    EXPECT_EQ(level->State(), State::Hidden);
    EXPECT_FALSE(level->Visible());
    EXPECT_FALSE(on("Canvas/level_hint/frame"));
    EXPECT_FALSE(on("Canvas/level_hint/frame/star1"));
    EXPECT_FLOAT_EQ(alpha("Canvas/level_hint/frame"), 0);
}

// A hide() on a hidden panel must not enter Hiding. hideInstantly() is called three frames into
// the fade, at alpha 0.4, and must end in Hidden with no frame run; the 3/3 score had lit star3,
// so its being off is a real change.
TEST_F(HintPanels, HideOnAHiddenPanelDoesNothingAndHideInstantlyJumps) {
    level->hide();
    ach->hide();
    EXPECT_EQ(level->State(), State::Hidden);
    EXPECT_EQ(ach->State(), State::Hidden);
    level->show(3, 3, {0, 0});
    h->runFrames(3);
    level->hideInstantly();
    EXPECT_EQ(level->State(), State::Hidden);
    EXPECT_FLOAT_EQ(level->Alpha(), 0);
    EXPECT_FALSE(on("Canvas/level_hint/frame/star3"));
}

TEST_F(HintPanels, ShowOnAShownPanelChangesContentAndPlaceWithoutANewFade) {
    level->show(3, 12, {0, 0});
    // Ten frames are more than the 7.5 the fade needs, so the second show() meets a panel at rest.
    h->runFrames(10);
    ASSERT_EQ(level->State(), State::Shown);
    level->show(12, 12, {1, 1});
    EXPECT_EQ(level->State(), State::Shown);
    EXPECT_FLOAT_EQ(alpha("Canvas/level_hint/frame"), 1);
    EXPECT_EQ(get<engine::Text>("Canvas/level_hint/frame/score")->text, "12/12");
    EXPECT_TRUE(on("Canvas/level_hint/frame/star3"));
    // One world unit is 100 pixels; the camera looks at the screen's middle.
    EXPECT_NEAR(levelAt().x, 1060, 0.01f);
    EXPECT_NEAR(levelAt().y, 640, 0.01f);
}

// The world point passed to show() and the screen pixels where the panel's point must end up.
struct FitCase {
    const char* what;
    Vec2 world;
    Vec2 screen;
};

// Only the top and the two sides push the panel back. World (9.5, 5.3) is pixel (1910, 1070); the
// frame would cross both edges, so the point moves to (1760, 916). At the bottom the point stays
// at y = 10, where the frame, 24 above it, still starts on the screen at 34.
TEST_F(HintPanels, KeptInsideTheScreenExceptBelow) {
    // The frame is 320 x 140, 24 above the panel's point: it reaches 164 up and 160 to each side.
    const FitCase cases[] = {
        {"top right corner: pulled down and left", {9.5f, 5.3f}, {1920 - 160, 1080 - 164}},
        {"near the top only: pulled down", {0, 5}, {960, 1080 - 164}},
        {"left edge: pushed right", {-9.5f, 0}, {160, 540}},
        {"right edge: pushed left", {9, -1}, {1760, 440}},
        {"bottom edge: left where it is", {0, -5.3f}, {960, 10}},
        {"well inside: left where it is", {-2, 1}, {760, 640}},
    };
    for (const FitCase& k : cases) {
        SCOPED_TRACE(k.what);
        // show() places the panel at once, even when it is already visible from the case before,
        // so the position is checked before a frame runs and again after one.
        level->show(1, 3, k.world);
        EXPECT_NEAR(levelAt().x, k.screen.x, 0.01f);
        EXPECT_NEAR(levelAt().y, k.screen.y, 0.01f);
        h->runFrames(1); // the layout keeps the place the panel was moved to
        EXPECT_NEAR(levelAt().x, k.screen.x, 0.01f);
        EXPECT_NEAR(levelAt().y, k.screen.y, 0.01f);
    }
    // The achievement's frame is 340 x 160: it reaches 184 up and 170 to each side.
    ach->show("t", "d", false, {9.5f, 5.3f});
    // The same rule with this frame's own size: half of 340 is 170 to the side, and 24 + 160 is
    // 184 upwards.
    const engine::Vec3 p = h->find("Canvas/achievement_hint")->position();
    EXPECT_NEAR(p.x, 1920 - 170, 0.01f);
    EXPECT_NEAR(p.y, 1080 - 184, 0.01f);
}

TEST_F(HintPanels, AchievementCheckShowsOnlyWhenReachedAndShown) {
    ach->show("First pair", "Match two tiles", false, {0, 0});
    EXPECT_EQ(get<engine::Text>("Canvas/achievement_hint/frame/title")->text, "First pair");
    EXPECT_EQ(get<engine::Text>("Canvas/achievement_hint/frame/descr")->text, "Match two tiles");
    EXPECT_TRUE(on("Canvas/achievement_hint/frame"));
    EXPECT_TRUE(on("Canvas/achievement_hint/frame/title"));
    EXPECT_FALSE(on("Canvas/achievement_hint/frame/check"));
    // The panel is still showing from the call before, so the mark must appear at once, without a
    // hide in between.
    ach->show("First pair", "Match two tiles", true, {0, 0});
    EXPECT_TRUE(on("Canvas/achievement_hint/frame/check"));
    h->runFrames(10);
    EXPECT_FLOAT_EQ(alpha("Canvas/achievement_hint/frame/check"), 1);
    ach->hide();
    h->runFor(0.55f);
    EXPECT_FALSE(on("Canvas/achievement_hint/frame/check"));
    EXPECT_FALSE(on("Canvas/achievement_hint/frame/descr"));
    // Reached while hidden: still no mark until the panel shows.
    ach->setCheckVisible(true);
    // CheckVisible() reports the wish alone; the graphic is enabled only when the wish and a
    // visible panel come together.
    EXPECT_TRUE(ach->CheckVisible());
    EXPECT_FALSE(on("Canvas/achievement_hint/frame/check"));
}

// The text is looked up from LocKey when show() finds the tooltip hidden. A key changed while it
// is up therefore takes effect only after a complete hide and another show().
TEST_F(HintPanels, TooltipReadsItsTextOnlyWhenComingUpFromHidden) {
    engine::Text* text = get<engine::Text>("Canvas/button/hint/text");
    tip->show();
    EXPECT_TRUE(h->find("Canvas/button/hint")->activeSelf());
    EXPECT_EQ(text->text, "How to Play");
    EXPECT_FLOAT_EQ(alpha("Canvas/button/hint"), 0);
    h->runFrames(8);
    EXPECT_EQ(tip->State(), State::Shown);
    EXPECT_FLOAT_EQ(text->color.a, 1);

    tip->LocKey = "shuffle";
    tip->show();
    EXPECT_EQ(text->text, "How to Play");
    tip->hide();
    // The fade out takes half a second; a show() before its end would not start from Hidden, and
    // the new key would not be what is tested.
    h->runFor(0.55f);
    EXPECT_EQ(tip->State(), State::Hidden);
    EXPECT_FALSE(h->find("Canvas/button/hint")->activeSelf());
    tip->show();
    EXPECT_EQ(text->text, "Shuffle");
}

} // namespace
