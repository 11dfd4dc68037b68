// Dialog playback on the bare stage: taps, sequences, sides, the bubble's rise, the prompt, the
// caption's timings.
#include <cmath>

#include "StoryFixture.h"
#include "engine/anim/Animator.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/story/SimpleCommentScript.h"

using St = story::CharacterScript::CharacterState;

namespace storytest {
namespace {

class DialogTest : public StoryTest {};

// The speeches are text keys, not texts. With the default character the dialog stands on the
// right.
model::DialogMgr::Dialog threeLines(const std::string& character = "00_character_dialog_03") {
    return {character, "", {"dialog.intro2.1", "dialog.intro2.2", "dialog.intro2.3"}};
}

TEST_F(DialogTest, ThreeLinesTakeThreeTapsAndTapsDuringTheSequencesAreIgnored) {
    start();
    auto* prompt = get<story::ClickToContinueScript>("Canvas/click_to_continue");
    ASSERT_NE(prompt, nullptr);
    story::CharacterScript* c = launch(threeLines());
    ASSERT_NE(c, nullptr);
    // Weak references taken while the dialog is alive; after the exit they are the only way to ask
    // about it, since c then points to a destroyed object.
    const engine::ObjectRef root(&c->gameObject());
    const engine::Ref<story::CharacterScript> ref(c);
    auto* text = c->CommentText.get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, game()->Localization.getString("dialog.intro2.1"));
    // The first line is already set, but it stays hidden until the entrance is over.
    EXPECT_FALSE(text->enabled());

    // The entrance: 0.85 s in which taps change nothing.
    EXPECT_EQ(c->State(), St::Appear);
    h->runFor(0.5f);
    // onClick returns true only for the tap that ends the dialog. Here false means the tap was
    // ignored, but it also comes back from a tap that moves to the next line, so the line number
    // is checked as well.
    EXPECT_FALSE(c->onClick());
    EXPECT_EQ(c->CurrentSpeech, 0);
    EXPECT_FALSE(prompt->Image->enabled());
    // 0.5 + 0.4 = 0.9 s, just past the end of the entrance.
    h->runFor(0.4f);
    ASSERT_EQ(c->State(), St::Stay);
    EXPECT_TRUE(text->enabled());
    EXPECT_TRUE(prompt->Image->enabled());
    EXPECT_EQ(prompt->Text->text, game()->Localization.getString("tap_to_continue"));

    // Two taps move the line on, each with a nod of a quarter second.
    for (int line = 1; line <= 2; ++line) {
        // Taken anew before each tap: the nod has to bring the figure back to exactly this scale,
        // or it would grow a little with every line.
        const engine::Vec3 rest = c->Character->localScale();
        EXPECT_FALSE(c->onClick());
        EXPECT_EQ(c->CurrentSpeech, line);
        EXPECT_EQ(text->text, game()->Localization.getString("dialog.intro2." + std::to_string(line + 1)));
        EXPECT_EQ(c->State(), St::Beat);
        h->runFor(0.1f);
        EXPECT_GT(c->Character->localScale().y, rest.y);
        EXPECT_FALSE(c->onClick()) << "a tap during the nod";
        EXPECT_EQ(c->CurrentSpeech, line);
        // 0.1 + 0.2 = 0.3 s, past the quarter second of the nod.
        h->runFor(0.2f);
        EXPECT_EQ(c->State(), St::Stay);
        EXPECT_FLOAT_EQ(c->Character->localScale().y, rest.y);
    }

    // The third tap ends it: the prompt goes, text and bubble fade over half a second.
    EXPECT_TRUE(c->onClick());
    EXPECT_EQ(c->State(), St::Disappear);
    EXPECT_FALSE(prompt->Image->enabled());
    EXPECT_FALSE(c->onClick()) << "a tap during the exit";
    h->runFor(0.25f);
    // Halfway through the half second, so half faded. One frame changes alpha by about 0.033, and
    // the tolerance allows for one frame more or less.
    EXPECT_NEAR(text->color.a, 0.5f, 0.05f);
    EXPECT_NEAR(c->DialogSprite->color.a, 0.5f, 0.05f);
    h->runFor(0.35f);
    EXPECT_FALSE(root) << "nothing of the dialog stays";
    EXPECT_FALSE(ref);
    // The comment object lives under the canvas, so it has to be removed along with the
    // character's own root.
    EXPECT_EQ(h->find("Canvas/comment_right"), nullptr);
}

TEST_F(DialogTest, SidesFollowTheCharacter) {
    struct Case {
        std::string character;
        // Only two of the known characters stand on the left; an empty or unknown name falls back
        // to the right.
        bool left;
        std::string picture; // what the kept character shows
    };
    const Case cases[] = {
        {"00_character_dialog_02", true, "gfx/character/00_character_dialog_02"},
        {"00_character_dialog_04", true, "gfx/character/00_character_dialog_04"},
        {"00_character_dialog_01", false, "gfx/character/00_character_dialog_01"},
        {"00_character_dialog_03", false, "gfx/character/00_character_dialog_03"},
        {"00_character_dialog_05", false, "gfx/character/00_character_dialog_05"},
        {"00_character_dialog_06", false, "gfx/character/00_character_dialog_06"},
        // Without a picture of its own the template's stands, on the right.
        {"", false, "gfx/character/00_character_dialog_01"},
        {"nobody_we_know", false, "gfx/character/00_character_dialog_01"},
    };
    start();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.character);
        story::CharacterScript* c = launch(threeLines(k.character));
        ASSERT_NE(c, nullptr);
        const char* side = k.left ? "left" : "right";
        const char* other = k.left ? "right" : "left";
        EXPECT_EQ(c->Left(), k.left);
        ASSERT_NE(c->CommentObject.get(), nullptr);
        EXPECT_EQ(c->CommentObject->name(), std::string("comment_") + side);
        EXPECT_EQ(c->CommentObject->parent(), h->find("Canvas"));
        // The check for the other side's objects comes after a frame, when their removal has taken
        // effect.
        h->runFrames(1);
        engine::GameObject& root = c->gameObject();
        EXPECT_NE(root.findChild(std::string("dialog_") + side), nullptr);
        EXPECT_NE(root.findChild(std::string("character_") + side), nullptr);
        EXPECT_EQ(root.findChild(std::string("dialog_") + other), nullptr);
        EXPECT_EQ(root.findChild(std::string("character_") + other), nullptr);
        // Character must point to the side that was kept, since the nod scales it.
        EXPECT_EQ(c->Character.get(), root.findChild(std::string("character_") + side));
        EXPECT_EQ(c->DialogSprite->sprite.picture, std::string("gfx/ui/bubble_") + side);
        auto* figure = c->Character->find("obj/character")->getComponent<engine::SpriteRenderer>();
        EXPECT_EQ(figure->sprite.picture, k.picture);
        h->world().destroy(root);
        // The dialog was not tapped to its end, so both of its parts are cleared away by hand
        // before the next case.
        if (auto* comment = c->CommentObject.get()) h->world().destroy(*comment);
        h->runFrames(1);
    }
}

TEST_F(DialogTest, BubbleRisesOnlyOnScreensWiderThanSixteenByNine) {
    struct Case {
        int width, height;
        // How far the bubble moves up from its place in the template, in world units.
        float rise;
    };
    // 1920 / 1080 is exactly 16:9 and does not count as wider, 1024 / 768 is 1.33, and 2436 / 1125
    // is about 2.17, the only one that rises.
    const Case cases[] = {{1920, 1080, 0}, {1024, 768, 0}, {2436, 1125, 0.5f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.width) + "x" + std::to_string(k.height));
        start({.width = k.width, .height = k.height});
        // One character from each side, because each side has a bubble of its own.
        for (const char* who : {"00_character_dialog_02", "00_character_dialog_01"}) {
            story::CharacterScript* c = launch(threeLines(who));
            ASSERT_NE(c, nullptr);
            // The rise is applied two levels above the sprite, so that object's position is the
            // one to read.
            const engine::GameObject* bubble = c->DialogSprite->gameObject().parent()->parent();
            // The template stands the bubbles 0.3 below the view's middle.
            EXPECT_NEAR(bubble->localPosition().y, -0.3f + k.rise, 1e-3f);
            h->world().destroy(c->gameObject());
            h->world().destroy(*c->CommentObject.get());
            h->runFrames(1);
        }
    }
}

TEST_F(DialogTest, WithoutLinesTheTemplateTextStandsAndTheFirstTapEnds) {
    start();
    // The dialog has no speeches at all, so there is no first line to set and no next line to move
    // to.
    story::CharacterScript* c = launch({"00_character_dialog_01", "", {}}, false);
    ASSERT_NE(c, nullptr);
    h->runFor(0.9f);
    ASSERT_EQ(c->State(), St::Stay);
    // True at the first tap: with no line left to show, it goes straight to the exit.
    EXPECT_TRUE(c->onClick());
}

TEST_F(DialogTest, CaptionFadesInStaysAndFadesOut) {
    start();
    auto* caption = get<story::SimpleCommentScript>("Canvas/caption");
    auto* text = get<engine::Text>("Canvas/caption");
    ASSERT_NE(caption, nullptr);
    // One frame has run since the start.
    h->runFor(0.5f - 1.0f / 60);
    // Half a second into a fade-in of one second. The frame already run is taken off the wait so
    // that the total is 0.5.
    EXPECT_NEAR(text->color.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(text->color.r, 0.2f) << "the colour is kept";
    // 0.5 + 0.55 = 1.05 s, just after the fade-in.
    h->runFor(0.55f);
    EXPECT_EQ(caption->State, story::SimpleCommentScript::CommentState::Shown);
    EXPECT_FLOAT_EQ(text->color.a, 1);
    h->runFor(4.8f); // 5.85 s
    EXPECT_FLOAT_EQ(text->color.a, 1);
    EXPECT_FALSE(caption->HiddenOrHiding());
    h->runFor(0.3f); // 6.15 s
    // One second in, five staying and one out: the fade-out starts at 6 s, so at 5.85 s the
    // caption is still full and at 6.15 s it has begun to go.
    EXPECT_TRUE(caption->HiddenOrHiding());
    EXPECT_LT(text->color.a, 1);
    h->runFor(0.95f); // 7.1 s
    // 7.1 s is just past 1 + 5 + 1 = 7.
    EXPECT_TRUE(caption->Hidden());
    EXPECT_FLOAT_EQ(text->color.a, 0);

    // Shown again, then skipped 3 s in: the fade-out starts at once.
    caption->forceShow();
    // Three seconds is well inside the stay, which would last until 6 s, so the hiding that
    // follows can only come from trySkip().
    h->runFor(3);
    EXPECT_EQ(caption->State, story::SimpleCommentScript::CommentState::Shown);
    caption->trySkip();
    EXPECT_TRUE(caption->HiddenOrHiding());
    // A skipped caption still takes its full second to fade out; only the stay is cut short.
    h->runFor(1.05f);
    EXPECT_TRUE(caption->Hidden());
    caption->trySkip(); // only while shown
    EXPECT_TRUE(caption->Hidden());
}

} // namespace
} // namespace storytest
