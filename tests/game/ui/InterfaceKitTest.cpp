// The interface kit on a screen of its own: the fader's fades and clicks, windows opened over it
// and closed by their buttons or a click beside them, button groups with sound, hover, tooltip,
// hiding and greying, the cool-down fill, and a slider's drag events.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/PlatformServices.h"
#include "engine/ui/Slider.h"
#include "game/core/GameScript.h"
#include "game/ui/CursorScript.h"
#include "game/ui/ProgressButtonScript.h"
#include "game/ui/SimpleButtonScript.h"
#include "game/ui/SliderListenerScript.h"
#include "game/ui/UIAffector.h"
#include "game/ui/UIFaderScript.h"
#include "game/ui/UIWindowHost.h"
#include "tests/game/ui/KitFixture.h"

using engine::Vec2;
using Fader = ui::UIFaderScript::FaderState;
using Progress = ui::ProgressButtonScript::ProgressState;

namespace {

// The shared stage for the kit's tests. It loads the scene "kit" but runs no frame after loading,
// so a test can look at the state before the first update. Each test then chooses its own warm-up:
// one frame is enough for the components to start, and half a second also outlasts the fader's
// opening fade.
class InterfaceKit : public kittest::KitTest {
protected:
    ui::UIFaderScript* fader = nullptr;

    // The assertion accepts either a device that starts playing now or one that is already open,
    // since an earlier test in the same process may have opened it. The scene is loaded last
    // because the fader is looked up in it.
    void SetUp() override {
        // The click sounds are heard on the dummy device.
        ASSERT_TRUE(engine::audio::AudioDevice::open() == engine::audio::AudioDevice::State::Playing ||
                    engine::audio::AudioDevice::isOpen());
        KitTest::SetUp();
        ASSERT_TRUE(h->loadScene("kit"));
        fader = get<ui::UIFaderScript>("Canvas/ui_fader");
        ASSERT_NE(fader, nullptr);
    }
    // This is the alpha really drawn, which differs from fader->Alpha(): that runs from 0 to 1 as
    // the fade's progress and is multiplied by MaxAlpha() to give the opacity.
    float faderOpacity() { return get<engine::Image>("Canvas/ui_fader")->color.a; }
    // A playing click is recognised by its root object "simple_sound", which exists only while the
    // sound lasts.
    bool sounded() { return h->world().findRoot("simple_sound") != nullptr; }
    // Lets every click sound of earlier frames end.
    void silence() {
        // The wait gives up after three seconds. A failed ASSERT leaves only this helper, so the
        // calling test still runs on with the failure recorded.
        ASSERT_TRUE(h->runUntil([&] { return !sounded(); }, 3));
    }
};

// The scene starts covered at full strength and the first frame begins the fade by itself. One
// frame leaves 1 - 4/60, about 0.933, which needs another 0.233 s at 4 a second, so the 0.25 s
// that follow are just enough to reach Hidden.
TEST_F(InterfaceKit, FaderFadesOutWhenTheScreenStarts) {
    EXPECT_EQ(fader->State(), Fader::Shown);
    h->runFrames(1);
    EXPECT_EQ(fader->State(), Fader::Hiding);
    EXPECT_NEAR(faderOpacity(), 1 - 4 / 60.0f, 1e-4f); // from full strength, at 4 a second
    h->runFor(0.25f);
    EXPECT_EQ(fader->State(), Fader::Hidden);
    EXPECT_FALSE(h->find("Canvas/ui_fader")->activeSelf());
    EXPECT_FLOAT_EQ(fader->Alpha(), 0);
}

// Hiding does not continue from the alpha reached so far: it restarts from full progress, whatever
// the showing had got to. The test also follows the click callback through showing, hiding and
// hidden.
TEST_F(InterfaceKit, FaderHalfShownThenHiddenJumpsToFullStrength) {
    h->runFor(0.5f);
    int clicks = 0;
    // The peak opacity is 0.5 and the speed 4 a second. Seven frames therefore give a progress of
    // 28/60, about 0.467, and a drawn opacity of half that, about 0.233.
    fader->startShowing([&] { ++clicks; }, 0, 0.5f, 4);
    EXPECT_TRUE(h->find("Canvas/ui_fader")->activeSelf());
    EXPECT_FLOAT_EQ(faderOpacity(), 0);
    h->runFrames(7); // 7/60 s at 4 a second: a bit under half
    EXPECT_NEAR(fader->Alpha(), 28 / 60.0f, 1e-4f);
    EXPECT_NEAR(faderOpacity(), 0.5f * 28 / 60.0f, 1e-4f);
    // The progress jumps from 0.467 to 1 here, so the drawn opacity goes up to 0.5 before it
    // falls. The fade out then takes a full quarter of a second, which the 0.3 s run below covers.
    fader->startHiding();
    EXPECT_EQ(fader->State(), Fader::Hiding);
    EXPECT_FLOAT_EQ(fader->Alpha(), 1);
    EXPECT_FLOAT_EQ(faderOpacity(), 0.5f);
    // A click while it fades out still reaches the stored callback.
    h->click({960, 900});
    h->runFrames(2);
    EXPECT_EQ(clicks, 1);
    h->runFor(0.3f);
    EXPECT_EQ(fader->State(), Fader::Hidden);
    h->click({960, 900});
    h->runFrames(2);
    EXPECT_EQ(clicks, 1); // a hidden fader is off and takes no click
    // With only a callback given, the default peak and speed apply; they bring the fader to half
    // opacity within 0.3 s.
    fader->startShowing(nullptr);
    h->runFor(0.3f);
    EXPECT_EQ(fader->State(), Fader::Shown);
    EXPECT_FLOAT_EQ(faderOpacity(), 0.5f);
    h->click({960, 900});
    h->runFrames(2); // no callback: nothing to do
}

// Adds a window host wired to the scene's fader and a log of what the host reports. The log's
// order is part of what is tested: it shows which notification came first and that none came
// twice.
class WindowsOverTheFader : public InterfaceKit {
protected:
    ui::UIWindowHost host;
    std::vector<std::string> log;

    void SetUp() override {
        InterfaceKit::SetUp();
        // Lets the opening fade finish, so that a fader state seen later comes from a window and
        // not from the scene's start.
        h->runFor(0.5f);
        host.Fader = engine::Ref<ui::UIFaderScript>(fader);
        host.OnWindowHidden.add([this](bool ok) { log.push_back(ok ? "closed ok" : "closed cancelled"); });
        host.OnWindowShown.add([this] { log.push_back("shown"); });
    }
    engine::GameObject* panel() { return h->find("Canvas/dialog_kit_test"); }
};

// Follows one window through its whole life: opening, fade in, confirmation, fade out and removal.
// The window object is gone as soon as it is closed, while its panel stays on the screen until the
// fade ends.
TEST_F(WindowsOverTheFader, ConfirmingButtonClosesWithSuccess) {
    // Held weakly so that the test does not keep the window alive; otherwise the expired() check
    // after closing could not pass.
    const std::weak_ptr<ui::UIWindow> w = host.open<kittest::TestWindow>({});
    ASSERT_TRUE(panel());
    EXPECT_EQ(host.CurrentWindow, w.lock());
    EXPECT_EQ(host.CurrentWindow->CurrentPanel.get(), panel());
    EXPECT_EQ(get<engine::Text>("Canvas/dialog_kit_test/caption")->text, "Options");
    EXPECT_EQ(get<engine::Text>("Canvas/dialog_kit_test/yes_button/button/text")->text, "Yes");
    // No frame has run since open(), so the fader has only just begun and the panel is still at
    // its starting alpha and scale.
    EXPECT_EQ(fader->State(), Fader::Showing);
    EXPECT_FLOAT_EQ(fader->MaxAlpha(), 0.5f);
    // The panel fades in from transparent at three-quarter size.
    EXPECT_FLOAT_EQ(get<engine::Image>("Canvas/dialog_kit_test")->color.a, 0);
    EXPECT_FLOAT_EQ(panel()->localScale().x, 0.75f);
    // Counts the affector's completed animations: the fade in makes one, and the fade out after
    // closing makes the second.
    int finished = 0;
    get<ui::UIAffector>("camera")->OnFinished.add([&] { ++finished; });
    h->runFor(0.5f);
    EXPECT_FLOAT_EQ(get<engine::Image>("Canvas/dialog_kit_test")->color.a, 1);
    EXPECT_FLOAT_EQ(get<engine::Image>("Canvas/dialog_kit_test/shade")->color.a, 0.4f); // its own alpha
    EXPECT_FLOAT_EQ(panel()->localScale().x, 1);
    EXPECT_EQ(finished, 1);

    host.CurrentWindow->OnHide.add([this](bool ok) { log.push_back(ok ? "window ok" : "window cancelled"); });
    h->click({960 + 125, 540 - 90}); // yes
    h->runFrames(2);
    // The host's listeners hear of the closing before the handler added to the window itself after
    // it opened. Both receive true, because the confirming button was used.
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "closed ok", "window ok"}));
    EXPECT_EQ(host.CurrentWindow, nullptr);
    EXPECT_TRUE(w.expired()); // nobody holds a closed window
    EXPECT_EQ(fader->State(), Fader::Hiding);
    ASSERT_TRUE(panel()); // fading out
    // A quick second tap on the fading panel closes nothing more.
    h->click({960 + 125, 540 - 90});
    // Both button positions are tried. Either one reaching the closed window would add an entry to
    // the log, which must stay at three.
    h->click({960 - 125, 540 - 90});
    h->runFrames(2);
    EXPECT_EQ(log.size(), 3u);
    h->runFor(0.5f);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(finished, 2);
}

// A click beside the window closes it with false, and that answer is final. The yes button is
// still visible during the fade, but it must not turn the cancellation into a success.
TEST_F(WindowsOverTheFader, AWindowDismissedBesideItIgnoresItsButtonsWhileItFades) {
    host.open<kittest::TestWindow>({});
    h->runFor(0.5f);
    h->click({960, 1000}); // beside it
    h->runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "closed cancelled"}));
    ASSERT_TRUE(panel());
    h->click({960 + 125, 540 - 90}); // its yes button, still on the screen
    h->runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "closed cancelled"}));
    h->runFor(0.5f);
    EXPECT_EQ(panel(), nullptr);
}

// Here the window outlives its host, the reverse of the usual order. This test uses a host of its
// own, which it can destroy midway, and leaves the fixture's host unused.
TEST_F(WindowsOverTheFader, AHostThatGoesLeavesNoHandlerBehind) {
    // The screen goes while its window is open: neither the window's closing nor a click on
    // the fader may reach it afterwards.
    auto screen = std::make_unique<ui::UIWindowHost>();
    screen->Fader = engine::Ref<ui::UIFaderScript>(fader);
    int hidden = 0;
    screen->OnWindowHidden.add([&](bool) { ++hidden; });
    // Another owner keeps the window beyond the screen.
    const std::shared_ptr<ui::UIWindow> kept = screen->open<kittest::TestWindow>({});
    h->runFor(0.5f);
    screen.reset();
    h->click({960, 1000}); // the fader
    h->runFrames(2);
    EXPECT_TRUE(panel());            // nobody closed it
    // The window's own button still works without the host: it closes the window and removes the
    // panel. The count stays at 0 because no handler of the destroyed host is called.
    h->click({960 + 125, 540 - 90}); // yes
    h->runFor(0.5f);
    EXPECT_TRUE(kept->Closed());
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(hidden, 0);
}

// Two windows are stacked through Overlap, and each click beside them closes one level. The first
// click brings the first window back, the second one closes it.
TEST_F(WindowsOverTheFader, ClickBesideAStackClosesOnlyTheTopmost) {
    const std::weak_ptr<ui::UIWindow> w = host.open<kittest::TestWindow>({});
    // The first window opens a sub-window over itself and steps back while it is open; the
    // first window's hold is the only one on the sub-window.
    auto sub = std::make_shared<kittest::TestWindow>();
    const std::weak_ptr<ui::UIWindow> subRef = sub;
    // Overlap is what owns the sub-window once the local reference is dropped below. The first
    // window is then faded out without being closed, so it can come back later.
    host.CurrentWindow->Overlap = sub;
    host.CurrentWindow->applyAppear(false, false);
    sub->show();
    // The handler holds the first window weakly. A shared reference would form a ring, first
    // window to Overlap to this handler and back to the first window, and neither would ever be
    // freed.
    sub->OnHide.add([w](bool) {
        if (const std::shared_ptr<ui::UIWindow> first = w.lock()) {
            // Dropping this reference gives up the last hold on the sub-window, which is why
            // subRef has expired after the click. Only then does the first window's panel fade
            // back in.
            first->Overlap.reset();
            first->applyAppear(true, false);
        }
    });
    sub.reset();
    h->runFor(0.5f);
    // The panel is kept by pointer because both windows are of the same type, and a lookup by path
    // could not say which of the two it meant.
    engine::GameObject* first = host.CurrentWindow->CurrentPanel.get();
    ASSERT_TRUE(first && !subRef.expired() && subRef.lock()->CurrentPanel);
    EXPECT_FALSE(first->activeSelf());

    h->click({960, 1000});
    h->runFor(0.5f);
    EXPECT_TRUE(subRef.expired());
    EXPECT_EQ(host.CurrentWindow, w.lock());
    EXPECT_TRUE(first->activeSelf());
    // Faded out to nothing and back: the first panel shows its own alphas again.
    EXPECT_FLOAT_EQ(get<engine::Image>("Canvas/dialog_kit_test")->color.a, 1);
    EXPECT_FLOAT_EQ(first->find("shade")->getComponent<engine::Image>()->color.a, 0.4f);
    // The sub-window was shown directly and not through host.open(), so neither its showing nor
    // its closing appears in the host's log.
    EXPECT_EQ(log, (std::vector<std::string>{"shown"}));

    h->click({960, 1000});
    h->runFor(0.5f);
    EXPECT_EQ(host.CurrentWindow, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "closed cancelled"}));
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(fader->State(), Fader::Hidden);
}

// Covers a window opened with dismissable off, then the replacement of one open window by another.
TEST_F(WindowsOverTheFader, AWindowThatMustBeAnsweredIgnoresClicksBesideIt) {
    const std::weak_ptr<ui::UIWindow> w = host.open<kittest::TestWindow>({.dismissable = false, .maxAlpha = 0.3f});
    h->runFor(0.5f);
    EXPECT_NEAR(faderOpacity(), 0.3f, 1e-5f);
    // A full half second passes after the click, longer than a fade out takes, so a dismissal
    // would have shown by now.
    h->click({960, 1000});
    h->runFor(0.5f);
    EXPECT_EQ(host.CurrentWindow, w.lock());
    // A second window replaces it, and the fader stays over the screen for the new one.
    const std::weak_ptr<ui::UIWindow> second = host.open<kittest::TestWindow>({});
    h->runFor(0.5f);
    EXPECT_EQ(host.CurrentWindow, second.lock());
    EXPECT_TRUE(w.expired());
    EXPECT_EQ(fader->State(), Fader::Shown);
    // Replacing a window closes the old one as cancelled before the new one is announced. The
    // non-dismissable window can thus still be closed by code.
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "closed cancelled", "shown"}));
    // Unlike hide(), destroy() does not wait for a fade: panel, host reference and window are all
    // gone without another frame.
    host.CurrentWindow->destroy(false);
    EXPECT_EQ(panel(), nullptr); // at once
    EXPECT_EQ(host.CurrentWindow, nullptr);
    EXPECT_TRUE(second.expired());
}

// The fades depend on the UIAffector on the camera. Without it, opening and closing must still
// reach their end states, only without animation.
TEST_F(WindowsOverTheFader, WithoutAnAffectorAClosedPanelStillGoes) {
    h->world().destroy(*get<ui::UIAffector>("camera"));
    h->runFrames(1);
    host.open<kittest::TestWindow>({});
    // A null result means that no animation was started. The panel is therefore already at full
    // alpha, and the hide() below has no fade to wait for and removes it within a frame.
    EXPECT_EQ(host.CurrentWindow->applyAppear(true, false), nullptr);
    EXPECT_FLOAT_EQ(get<engine::Image>("Canvas/dialog_kit_test")->color.a, 1);
    host.CurrentWindow->hide(false);
    h->runFrames(1);
    EXPECT_EQ(panel(), nullptr);
}

// Checks the order inside a click, sound first and then the listeners as they were added, and that
// a disabled button ignores both the pointer and a direct click().
TEST_F(InterfaceKit, ButtonClicksSoundThenRunListeners) {
    h->runFor(0.5f);
    silence();
    auto* wide = get<ui::SimpleButtonScript>("Canvas/wide");
    std::vector<int> order;
    // The first listener records whether the sound already exists at the moment it runs. The
    // silence() before it matters: a sound left from an earlier click would give 1 as well.
    wide->addListener([&] { order.push_back(sounded() ? 1 : 0); });
    wide->addListener([&] { order.push_back(2); });
    h->click({400, 200});
    h->runFrames(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    silence();
    // With the sound off the same listeners give 0 and 2: nothing is playing when the first one
    // runs, and both are still called.
    wide->ClickSoundOn = false;
    order.clear();
    wide->click();
    EXPECT_EQ(order, (std::vector<int>{0, 2}));
    EXPECT_FALSE(sounded());

    wide->setEnabled(false);
    EXPECT_EQ(get<engine::Image>("Canvas/wide")->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    // The grey tint is set at once, but the disabled picture is only checked after a frame has let
    // the button update its look.
    h->runFrames(1);
    EXPECT_EQ(get<engine::Image>("Canvas/wide/button")->displayedPicture(), "gfx/ui/button/wide_teal_disabled");
    h->click({400, 200});
    h->runFrames(2);
    wide->click();
    EXPECT_EQ(order.size(), 2u);
    wide->setEnabled(true);
    EXPECT_EQ(get<engine::Image>("Canvas/wide")->color, (engine::Color{1, 1, 1, 1}));
    // Each accepted click adds two entries, one per listener. The size stayed at 2 through both
    // clicks on the disabled button, and this one brings it to 4.
    wide->click();
    EXPECT_EQ(order.size(), 4u);
}

// One hover drives two things, the animator's "over" flag and the tooltip. The tooltip is checked
// two frames after each move, while it is still fading, so the states are Showing and Hiding and
// not their final ones.
TEST_F(InterfaceKit, ButtonHoverDrivesItsLookAndTooltip) {
    h->runFor(0.5f);
    auto* round = get<ui::SimpleButtonScript>("Canvas/round");
    engine::Animator* anim = get<engine::Animator>("Canvas/round");
    ASSERT_EQ(round->Animation.get(), anim);
    auto* tip = get<ui::SimpleHintScript>("Canvas/round/hint");
    ASSERT_EQ(round->Hint.get(), tip);
    h->mouseMove({700, 200});
    h->runFrames(2);
    EXPECT_TRUE(anim->getBool("over"));
    EXPECT_EQ(tip->State(), ui::HintPanel::HintState::Showing);
    h->mouseMove({700, 600});
    h->runFrames(2);
    EXPECT_FALSE(anim->getBool("over"));
    EXPECT_EQ(tip->State(), ui::HintPanel::HintState::Hiding);
}

// setVisible() switches the drawing components and the button's interactable flag together. The
// joystick hint starts switched off and must stay so when the rest is shown again.
TEST_F(InterfaceKit, ButtonHidesAndShowsAsOneButNeverItsJoystickHint) {
    h->runFrames(1);
    auto* wide = get<ui::SimpleButtonScript>("Canvas/wide");
    EXPECT_FALSE(get<engine::Image>("Canvas/wide/joystick_hint")->enabled());
    wide->setText("Play");
    EXPECT_EQ(get<engine::Text>("Canvas/wide/button/text")->text, "Play");
    wide->setVisible(false);
    EXPECT_FALSE(get<engine::Image>("Canvas/wide")->enabled());
    EXPECT_FALSE(get<engine::Image>("Canvas/wide/button")->enabled());
    EXPECT_FALSE(get<engine::Text>("Canvas/wide/button/text")->enabled());
    EXPECT_FALSE(wide->Button->interactable);
    wide->setVisible(true);
    EXPECT_TRUE(get<engine::Image>("Canvas/wide")->enabled());
    EXPECT_TRUE(get<engine::Image>("Canvas/wide/button")->enabled());
    EXPECT_TRUE(get<engine::Text>("Canvas/wide/button/text")->enabled());
    EXPECT_TRUE(wide->Button->interactable);
    EXPECT_FALSE(get<engine::Image>("Canvas/wide/joystick_hint")->enabled());
    // The alpha goes to the label and the image alike, and the image's red, green and blue are
    // left as they were.
    wide->setAplha(0.4f);
    EXPECT_FLOAT_EQ(get<engine::Text>("Canvas/wide/button/text")->color.a, 0.4f);
    EXPECT_EQ(get<engine::Image>("Canvas/wide")->color, (engine::Color{1, 1, 1, 0.4f}));
    wide->setButtonSprite("gfx/ui/button/wide_gold_normal");
    EXPECT_EQ(get<engine::Image>("Canvas/wide/button")->picture, "gfx/ui/button/wide_gold_normal");
}

// Takes a cool-down through filling, pausing, completion and disabling, comparing Progress with
// what the fill image shows at each stage.
TEST_F(InterfaceKit, CooldownFillsOverItsDurationAndThenTakesClicks) {
    h->runFrames(1);
    auto* cd = get<ui::ProgressButtonScript>("Canvas/cooldown");
    auto* fill = get<engine::RawImage>("Canvas/cooldown/progress_image");
    EXPECT_EQ(cd->State(), Progress::Enabled);
    EXPECT_TRUE(cd->Button->interactable);
    cd->setDuration(2);
    EXPECT_FLOAT_EQ(cd->Duration(), 2);
    cd->setState(Progress::InProgress);
    h->runFrames(60);
    EXPECT_NEAR(cd->Progress, 0.5f, 1e-3f);
    // Half of a two-second cool-down has passed, so the fill is 48 wide out of 96. The uvRect
    // shrinks by the same half, so the picture is uncovered from one side instead of being
    // squeezed.
    EXPECT_NEAR(fill->rectTransform()->rect().width, 48, 0.1f);
    EXPECT_NEAR(fill->uvRect.width, 0.5f, 1e-3f);
    EXPECT_FALSE(cd->Button->interactable);
    int clicks = 0;
    cd->addListener([&] { ++clicks; });
    h->click({1000, 200});
    h->runFrames(2);
    EXPECT_EQ(clicks, 0);

    const float paused = cd->Progress;
    cd->Paused = true;
    h->runFor(1.5f);
    EXPECT_FLOAT_EQ(cd->Progress, paused);
    cd->Paused = false;
    // Half the fill was left, which is one second of the two; 1.1 s completes it, and the button
    // moves to Enabled by itself. The 1.5 s spent paused count for nothing.
    h->runFor(1.1f);
    EXPECT_EQ(cd->State(), Progress::Enabled);
    EXPECT_FLOAT_EQ(cd->Progress, 1);
    EXPECT_NEAR(fill->rectTransform()->rect().width, 96, 0.1f);
    EXPECT_TRUE(cd->Button->interactable);
    silence();
    cd->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(sounded()); // a cool-down button always clicks

    // Disabled: empty and deaf, but the fill is only redrawn by its next step.
    cd->setState(Progress::Disabled);
    EXPECT_FLOAT_EQ(cd->Progress, 0);
    EXPECT_FALSE(cd->Button->interactable);
    EXPECT_NEAR(fill->uvRect.width, 1, 1e-5f);
    // Back in Enabled the fill is still drawn full three frames later, so a short spell in
    // Disabled never shows an empty fill.
    cd->setState(Progress::Enabled);
    h->runFrames(3);
    EXPECT_NEAR(fill->uvRect.width, 1, 1e-5f);
}

// The board's long cool-downs grow by a fraction of a pixel a frame; the fill is shown in whole
// pixels, so the screen is drawn again only when it visibly moves.
TEST_F(InterfaceKit, ALongCooldownsFillMovesOnByWholePixels) {
    h->runFor(1); // the button's coming in scales it
    auto* cd = get<ui::ProgressButtonScript>("Canvas/cooldown");
    auto* fill = get<engine::RawImage>("Canvas/cooldown/progress_image");
    // The width is taken on the screen and not in canvas units, because whole pixels are what the
    // fill is rounded to.
    const float pixels = cd->Image->rectTransform()->screenRect().width;
    ASSERT_GE(pixels, 48.0f);
    cd->setDuration(120);
    cd->setState(Progress::InProgress);
    std::set<float> drawn;
    for (int frame = 0; frame < 120; ++frame) { // two seconds: 1/60 of the fill
        h->runFrames(1);
        const float steps = fill->uvRect.width * pixels;
        EXPECT_NEAR(steps, std::round(steps), 1e-3f);
        drawn.insert(fill->uvRect.width);
    }
    EXPECT_NEAR(cd->Progress, 1.0f / 60, 1e-3f);
    // The set holds the distinct widths drawn. With a width of 96 pixels, for example, 1/60 of the
    // fill is 1.6 pixels, so at most 1 + 2 = 3 different values may appear over 120 frames.
    EXPECT_LE(drawn.size(), size_t(pixels / 60) + 2);
    // Rounding may leave the drawn fill behind or ahead of the true progress by up to one pixel.
    EXPECT_NEAR(fill->uvRect.width, cd->Progress, 1 / pixels);
}

// A still screen skips frames; the next one takes the whole gap, so a cool-down keeps real
// time, and one held while the window is in the background waits for the player.
TEST_F(InterfaceKit, ACooldownKeepsTimeAcrossAStillStretchButNotInTheBackground) {
    h->runFrames(1);
    auto* cd = get<ui::ProgressButtonScript>("Canvas/cooldown");
    cd->setDuration(10);
    cd->setState(Progress::InProgress);
    h->runFrames(1);
    // The next frame covers the whole four seconds: 4 of 10 gives 0.4, and the ordinary frames
    // around it add so little that they fit within the 0.01 tolerance.
    h->platform().sleepBeforeNextFrame(4.0);
    h->runFrames(1);
    EXPECT_NEAR(cd->Progress, 0.4f, 0.01f);
    h->engine().notifyFocus(false);
    // Sixty seconds would complete the ten-second cool-down six times over, so an unchanged 0.4
    // shows that background time is dropped entirely.
    h->platform().sleepBeforeNextFrame(60.0);
    h->runFrames(1);
    EXPECT_NEAR(cd->Progress, 0.4f, 0.01f);
    h->engine().notifyFocus(true);
    // The remaining 0.6 needs six seconds. Together with the 0.4 kept from before the pause this
    // just completes the cool-down.
    h->platform().sleepBeforeNextFrame(6.0);
    h->runFrames(1);
    EXPECT_EQ(cd->State(), Progress::Enabled);
}

// While hidden, the button accepts progress neither from a direct setProgress() nor from passing
// time, so it comes back exactly where it was.
TEST_F(InterfaceKit, HiddenCooldownIgnoresProgressAndStandsStill) {
    h->runFrames(1);
    auto* cd = get<ui::ProgressButtonScript>("Canvas/cooldown");
    auto* fill = get<engine::RawImage>("Canvas/cooldown/progress_image");
    cd->setState(Progress::InProgress);
    h->runFrames(6);
    const float before = cd->Progress;
    const float drawn = fill->uvRect.width;
    cd->show(false);
    EXPECT_FALSE(fill->enabled());
    EXPECT_FALSE(get<engine::Image>("Canvas/cooldown/frame")->enabled());
    cd->setProgress(0.9f, true);
    h->runFor(1);
    EXPECT_FLOAT_EQ(cd->Progress, before);
    EXPECT_FLOAT_EQ(fill->uvRect.width, drawn);
    EXPECT_FALSE(cd->Button->interactable);
    cd->show(true);
    // Being clickable and being in the Enabled state are separate things: enable() makes the
    // button interactable although its cool-down is still running.
    cd->enable();
    EXPECT_TRUE(cd->Button->interactable);
    EXPECT_EQ(cd->State(), Progress::InProgress); // enable() leaves the state alone
    EXPECT_TRUE(fill->enabled());
}

// The tooltip explains the button even while it cools down, but the hover look would promise a
// click that is not accepted, so it is reserved for the ready state.
TEST_F(InterfaceKit, CooldownHoverAnimatesOnlyWhenReadyButTooltipAlways) {
    h->runFor(0.5f);
    auto* cd = get<ui::ProgressButtonScript>("Canvas/cooldown");
    engine::Animator* anim = get<engine::Animator>("Canvas/cooldown");
    auto* tip = get<ui::SimpleHintScript>("Canvas/cooldown/hint");
    cd->setState(Progress::InProgress);
    h->mouseMove({1000, 200});
    h->runFrames(2);
    EXPECT_FALSE(anim->getBool("over"));
    EXPECT_EQ(tip->State(), ui::HintPanel::HintState::Showing);
    // The pointer leaves before the state changes, so the ready button gets a fresh entry to react
    // to.
    h->mouseMove({1000, 600});
    h->runFrames(2);
    cd->setState(Progress::Enabled);
    h->mouseMove({1000, 200});
    h->runFrames(2);
    EXPECT_TRUE(anim->getBool("over"));
    cd->setState(Progress::InProgress); // clears the hover look
    EXPECT_FALSE(anim->getBool("over"));
}

// BeginDrag fires at the press and EndDrag at the release, each with the slider's value at that
// moment. Moving in between reports nothing through EndDrag.
TEST_F(InterfaceKit, SliderReportsItsValueAtPressAndRelease) {
    h->runFor(0.5f);
    auto* listener = get<ui::SliderListenerScript>("Canvas/slider");
    auto* slider = get<engine::Slider>("Canvas/slider");
    std::vector<float> begins, ends;
    listener->BeginDrag.add([&](float v) { begins.push_back(v); });
    const auto token = listener->EndDrag.add([&](float v) { ends.push_back(v); });
    h->touchDown(0, {1400, 200});
    h->runFrames(1);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_FLOAT_EQ(begins[0], slider->value);
    h->touchMove(0, {1600, 200});
    h->runFrames(1);
    EXPECT_TRUE(ends.empty());
    h->touchUp(0);
    h->runFrames(1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0], 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(ends[0], slider->value);
    // After its handler is removed by token, a further tap still raises BeginDrag, giving two
    // begins, but adds nothing to ends.
    listener->EndDrag.remove(token);
    h->tap({1500, 200});
    h->runFrames(2);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(begins.size(), 2u);
}

TEST_F(InterfaceKit, SliderHandleLooksOverWhileThePointerIsOnIt) {
    h->runFor(0.5f);
    engine::Animator* anim = get<engine::Animator>("Canvas/slider/handle_area/handle");
    // The knob's place depends on the slider's value, so it is read from the scene and not written
    // as a fixed point.
    const engine::Rect r = get<engine::RectTransform>("Canvas/slider/handle_area/handle")->screenRect();
    const Vec2 knob{r.x + r.width / 2, r.y + r.height / 2};
    h->mouseMove(knob);
    h->runFrames(2);
    EXPECT_TRUE(anim->getBool("over"));
    h->mouseMove({knob.x, 600});
    h->runFrames(2);
    EXPECT_FALSE(anim->getBool("over"));
}

// A value as the profile stores it, as text, and whether the custom cursor should then be shown.
struct CursorCase {
    const char* value;
    bool custom;
};

// The setting is stored in the player's profile, so one is created and selected if none is
// current. The index used is the last, where a newly created profile is expected.
TEST_F(InterfaceKit, CustomCursorFollowsTheProfileValue) {
    h->runFrames(1);
    auto* game = core::GameScript::find();
    ASSERT_NE(game, nullptr);
    if (!game->ProfileMgr.CurrentProfileData()) {
        ASSERT_NE(game->ProfileMgr.createProfile("Kit"), nullptr);
        game->ProfileMgr.selectProfile(game->ProfileMgr.getProfileCount() - 1);
    }
    ASSERT_NE(game->ProfileMgr.CurrentProfileData(), nullptr);
    auto* services = engine::platform::PlatformServices::active();
    auto* image = get<engine::Image>("CanvasTop/cursor");
    // Only "0" selects the system cursor; other numbers, even negative ones, select the custom
    // one. The final "0" checks that it can be switched back after having been on.
    const CursorCase cases[] = {{"0", false}, {"1", true}, {"7", true}, {"-1", true}, {"0", false}};
    for (const CursorCase& k : cases) {
        SCOPED_TRACE(k.value);
        game->ProfileMgr.set("customcursor", k.value);
        ui::CursorScript::checkCursorVisible(game);
        EXPECT_EQ(image->enabled(), k.custom);
        // Exactly one of the two cursors is visible at a time, so the system's must be the
        // opposite of the image.
        EXPECT_EQ(services->systemCursorVisible(), !k.custom);
    }
    // The table ended with the custom cursor off, so it is switched on again before its movement
    // is checked. One frame is enough for it to reach the pointer's position.
    game->ProfileMgr.set("customcursor", "1");
    ui::CursorScript::checkCursorVisible(game);
    h->mouseMove({250, 120});
    h->runFrames(1);
    EXPECT_FLOAT_EQ(h->find("CanvasTop/cursor")->position().x, 250);
    EXPECT_FLOAT_EQ(h->find("CanvasTop/cursor")->position().y, 120);
}

} // namespace
