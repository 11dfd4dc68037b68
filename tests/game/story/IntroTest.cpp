// The intro scene from its start to the load of the board, played with taps as a player would.
#include "StoryFixture.h"
#include "common/Log.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicScript.h"
#include "game/story/IntroScript.h"
#include "game/ui/UIFaderScript.h"

namespace storytest {
namespace {

class IntroTest : public StoryTest {
protected:
    story::CharacterScript* character() {
        auto* intro = get<story::IntroScript>("camera");
        return intro ? intro->CharacterScript.get() : nullptr;
    }
    // Taps until the dialog's character has gone; the number of taps that were needed.
    int tapThrough() {
        int taps = 0;
        while (character() && taps < 20) {
            if (character()->State() == story::CharacterScript::CharacterState::Stay) {
                h->tap({960, 500});
                ++taps;
            }
            h->runFrames(1);
        }
        return taps;
    }
};

TEST_F(IntroTest, PlaysCaptionDialogsGlowAndMusicThenLoadsTheBoard) {
    services::Analytics::initAnalytics();
    start({.scene = "intro"});
    auto* intro = get<story::IntroScript>("camera");
    ASSERT_NE(intro, nullptr);
    auto* caption = intro->LongAgoText.get();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, game()->Localization.getString("longago"));
    auto* fader = intro->mFaderScript.get();
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->gameObject().name(), "ui_fader");
    auto* faderImage = fader->gameObject().getComponent<engine::Image>();
    EXPECT_FLOAT_EQ(faderImage->color.a, 1) << "the screen starts dark";
    auto* music = get<audio::MusicScript>("music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->CurrentGroup, "positive");

    // The caption fades in over a second, stays a second, then grows and fades as the
    // darkness lifts in half a second.
    h->runFor(0.5f);
    EXPECT_TRUE(caption->gameObject().activeSelf());
    EXPECT_NEAR(caption->color.a, 0.5f, 0.05f);
    h->runFor(1.0f); // 1.5 s
    EXPECT_FLOAT_EQ(caption->color.a, 1);
    EXPECT_FLOAT_EQ(faderImage->color.a, 1);
    h->runFor(0.75f); // 2.25 s
    EXPECT_LT(caption->color.a, 0.9f);
    EXPECT_GT(caption->gameObject().localScale().x, 1.1f);
    EXPECT_EQ(fader->State(), ui::UIFaderScript::FaderState::Hiding);
    h->runFor(0.8f); // 3.05 s
    EXPECT_EQ(fader->State(), ui::UIFaderScript::FaderState::Hidden);
    EXPECT_FALSE(caption->gameObject().activeSelf());
    EXPECT_EQ(character(), nullptr);

    // Odile, four lines, four taps.
    h->runFor(1.0f);
    ASSERT_NE(character(), nullptr);
    EXPECT_EQ(character()->Dialog.Speeches.front(), "dialog.intro1.1");
    EXPECT_EQ(character()->ClickToContinue.get(), intro->ClickToContinue.get());
    EXPECT_EQ(tapThrough(), 4);

    // Half a second of exit, a second with the music muffled, then the backdrop glows over
    // 1.33 s and the music turns sad.
    auto* bkg = intro->BkgMaterial.get();
    ASSERT_NE(bkg, nullptr);
    h->runFor(1.4f);
    EXPECT_FLOAT_EQ(bkg->getFloat(engine::SpriteRenderer::GLOW_POWER), 0);
    EXPECT_TRUE(music->Muffling);
    h->runFor(0.8f);
    EXPECT_GT(bkg->getFloat(engine::SpriteRenderer::GLOW_POWER), 0.1f);
    EXPECT_LT(bkg->getFloat(engine::SpriteRenderer::GLOW_POWER), 0.5f);
    h->runFor(0.7f);
    EXPECT_FLOAT_EQ(bkg->getFloat(engine::SpriteRenderer::GLOW_POWER), 0.5f);
    EXPECT_EQ(music->CurrentGroup, "sadness");

    // The mayor after 2 s; a drag counts as a tap.
    ASSERT_TRUE(h->runUntil([&] { return character() != nullptr; }, 3));
    EXPECT_EQ(character()->Dialog.Speeches.front(), "dialog.intro2.1");
    h->runFor(0.9f);
    ASSERT_EQ(character()->State(), story::CharacterScript::CharacterState::Stay);
    h->touchDown(0, {700, 500});
    h->runFrames(1);
    h->touchMove(0, {1100, 500});
    h->runFrames(2);
    EXPECT_EQ(character()->CurrentSpeech, 0);
    h->touchUp(0);
    h->runFrames(1);
    EXPECT_EQ(character()->CurrentSpeech, 1) << "a drag across the screen moves the dialog on";
    // So do Enter, Space and a game controller's A, as on every screen.
    h->runUntil([&] { return character()->State() == story::CharacterScript::CharacterState::Stay; }, 2);
    h->keyDown(engine::Key::GamepadA);
    h->runFrames(1);
    h->keyUp(engine::Key::GamepadA);
    h->runFrames(1);
    EXPECT_EQ(character()->CurrentSpeech, 2) << "A moves the dialog on";
    EXPECT_EQ(tapThrough(), 1);

    // The exit, a second, the fade to black over 2 s, then the board.
    h->runFor(0.9f);
    EXPECT_TRUE(common::Log::contains("Analytics intro_shown"));
    EXPECT_EQ(fader->State(), ui::UIFaderScript::FaderState::Hidden);
    h->runFor(1.0f);
    EXPECT_EQ(fader->State(), ui::UIFaderScript::FaderState::Showing);
    EXPECT_TRUE(h->runUntil([&] { return h->world().activeSceneName() == "mahjong"; }, 2.5f));
}

} // namespace
} // namespace storytest
