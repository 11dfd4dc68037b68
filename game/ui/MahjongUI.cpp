/*
 * Runs the interface around a board: corner buttons with cool-downs, star groups, dialogs over a
 * fader and the result window's sequences. Many entry points call setUp() first, so they work
 * before start() has run. A click goes to the board through MahjongScript or to openWindow(),
 * which records the window in mCurrentWindow and its kind in mState. When the window closes,
 * onHide() reads mState to choose what follows, clears both and slides the buttons back in unless
 * the board will do so. ButtonsCoroutine holds the current slide.
 */
#include "game/ui/MahjongUI.h"

#include <algorithm>

#include "common/Log.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicScript.h"
#include "game/audio/SoundManager.h"
#include "game/board/EasySolver.h"
#include "game/board/MahjongScript.h"
#include "game/core/GameScript.h"
#include "game/core/PlatformHelper.h"
#include "game/ispy/IspyScript.h"
#include "game/story/ClickToContinueScript.h"
#include "game/ui/AlertHintWindow.h"
#include "game/ui/AlertSkipWindow.h"
#include "game/ui/InstructionsWindow.h"
#include "game/ui/LevelCompleteWindow.h"
#include "game/ui/MahjongCompleteWindow.h"
#include "game/ui/OptionsWindow.h"
#include "game/ui/ProgressButtonScript.h"
#include "game/ui/SimpleButtonScript.h"
#include "game/ui/UIAffector.h"
#include "game/ui/UIFaderScript.h"

namespace ui {
namespace {

using GameState = core::GameFlow::GameState;
using ProgressState = ProgressButtonScript::ProgressState;

// An empty reference stands for every kind of miss: a null root, a path that leads nowhere or an
// object without the component. Callers can look up first and test once.
template <class T>
engine::Ref<T> componentAt(const engine::GameObject* root, std::string_view path) {
    engine::GameObject* o = root ? root->find(path) : nullptr;
    return engine::Ref<T>(o ? o->getComponent<T>() : nullptr);
}

// Reads the resting place that slide() works from. x and y come from the anchored position, or
// from the local one without a RectTransform; z is the local one in both cases. A null object
// gives zeros.
engine::Vec3 anchoredOf(const engine::GameObject* o) {
    if (!o) return {};
    const auto* rt = o->getComponent<engine::RectTransform>();
    const engine::Vec2 a = rt ? rt->anchoredPosition : engine::Vec2{o->localPosition().x, o->localPosition().y};
    return {a.x, a.y, o->localPosition().z};
}

// Places an element at its remembered place plus a share f of its way out through a corner.
void slide(engine::GameObject* o, engine::Vec3 init, engine::Vec2 shift, float f) {
    if (!o) return;
    const engine::Vec2 p{init.x + shift.x * f, init.y + shift.y * f};
    // The same choice as in anchoredOf(), so that the remembered place and the written one share
    // their coordinates. An anchored position has no z, so only the other branch uses it.
    if (auto* rt = o->getComponent<engine::RectTransform>()) {
        rt->anchoredPosition = p;
    } else {
        o->setLocalPosition({p.x, p.y, init.z});
    }
}

} // namespace

void MahjongUI::describe(engine::ComponentFields<MahjongUI>&) {}

// The base is picked by mode, and hard mode then doubles whatever was picked, so the HARD constant
// is half of the final value. A cheater's 5 becomes 10 in hard mode.
int32_t MahjongUI::hintDuration(bool hardMode, bool cheater) {
    const int32_t base = cheater ? 5 : (hardMode ? HINT_DURATION_HARD : HINT_DURATION_EASY);
    return hardMode ? base * 2 : base;
}
// What each hint taken adds to the wait set in doHint(). A cheater gets 0, which doubling leaves
// at 0, so the wait stays level however many hints are taken.
int32_t MahjongUI::hintIncrease(bool hardMode, bool cheater) {
    const int32_t base = cheater ? 0 : (hardMode ? HINT_INCREASE_HARD : HINT_INCREASE_EASY);
    return hardMode ? base * 2 : base;
}
int32_t MahjongUI::skipMahjongDuration(bool hardMode, bool cheater) {
    const int32_t base = cheater ? 5 : (hardMode ? SKIP_MAHJONG_DURATION_HARD : SKIP_MAHJONG_DURATION_EASY);
    return hardMode ? base * 2 : base;
}
int32_t MahjongUI::skipIspyDuration(bool hardMode, bool cheater) {
    const int32_t base = cheater ? 5 : (hardMode ? SKIP_ISPY_DURATION_HARD : SKIP_ISPY_DURATION_EASY);
    return hardMode ? base * 2 : base;
}

// Asked for anew at each call and not kept in a field; it can be null, so callers test it before
// use.
core::GameScript* MahjongUI::game() const { return core::GameScript::find(); }

board::MahjongScript* MahjongUI::board() const { return MahjongScript.get(); }

bool MahjongUI::isIspy() const {
    const core::GameScript* g = game();
    return g && g->State == GameState::Ispy;
}

// Without a game script both flags count as false, which gives the easy value. The three getters
// below work the same way.
int32_t MahjongUI::HintDuration() const {
    const core::GameScript* g = game();
    return hintDuration(g && g->HardMode(), g && g->Cheater());
}
int32_t MahjongUI::HintIncrease() const {
    const core::GameScript* g = game();
    return hintIncrease(g && g->HardMode(), g && g->Cheater());
}
int32_t MahjongUI::SkipMahjongDuration() const {
    const core::GameScript* g = game();
    return skipMahjongDuration(g && g->HardMode(), g && g->Cheater());
}
int32_t MahjongUI::SkipIspyDuration() const {
    const core::GameScript* g = game();
    return skipIspyDuration(g && g->HardMode(), g && g->Cheater());
}

ui::UIFaderScript* MahjongUI::UIFaderScript() const { return mFaderScript.get(); }

// --- set-up ---------------------------------------------------------------------------------

void MahjongUI::start() { setUp(); }

// Does its work once, for start() or for whichever entry point comes first. The flag goes up
// before the work, so a call that leads back here returns at once. It also stays up when the
// canvas is missing; there is no second try.
void MahjongUI::setUp() {
    if (mSetUp) return;
    mSetUp = true;
    engine::World& w = world();
    engine::GameObject* camera = w.find("camera");
    // Without a "camera" object the HUD's own object is searched for the affector and the board.
    if (!camera) camera = &gameObject();
    UIAffector = camera->getComponent<ui::UIAffector>();
    MahjongScript = camera->getComponent<board::MahjongScript>();
    engine::GameObject* canvas = w.find("Canvas");
    mCanvas = engine::ObjectRef(canvas);
    if (!canvas) {
        common::Log::line("MahjongUI: the scene has no \"Canvas\"; no buttons and no windows");
        return;
    }
    const core::GameScript* g = game();
    // Without a game script the key itself becomes the label.
    auto text = [g](std::string_view key) { return g ? g->Localization.getString(key) : std::string(key); };
    // Listeners hold a reference instead of a bare this, so a click that comes after the HUD is
    // gone finds null and does nothing.
    const engine::Ref<MahjongUI> self(this);
    auto handler = [self](void (MahjongUI::*fn)()) {
        return [self, fn] {
            if (MahjongUI* hud = self.get()) (hud->*fn)();
        };
    };

    if (engine::GameObject* fader = w.instantiate(FADERPREF, canvas, engine::Placement::KeepLocal)) {
        fader->setName("ui_fader");
        mFader = engine::ObjectRef(fader);
        mFaderScript = fader->getComponent<ui::UIFaderScript>();
        if (ui::UIFaderScript* f = mFaderScript.get()) f->setSpeed(1);
    }

    engine::GameObject* safeArea = canvas->findChild("safe_area");
    if (engine::GameObject* top = safeArea ? safeArea->findChild("topstars") : nullptr) {
        TopStarsObject = engine::ObjectRef(top);
        // Resting places are read during set-up, before the first slide. Read later they could
        // catch an element halfway out, and each slide would then bring it back to the wrong
        // place.
        TopStarsObjectInitPosition = anchoredOf(top);
        TopStarsText = componentAt<engine::Text>(top, "caption");
        if (engine::Text* t = TopStarsText.get()) t->setText(text("bestresult"));
        for (int k = 0; k < 3; ++k) {
            TopStars[size_t(k)] = componentAt<engine::Image>(top, "star" + std::to_string(k + 1));
            TopStarShadows[size_t(k)] = componentAt<engine::Image>(top, "starshadow" + std::to_string(k + 1));
        }
        showTopStars(false);
    }
    if (engine::GameObject* your = safeArea ? safeArea->findChild("yourstars") : nullptr) {
        YourStarsObject = engine::ObjectRef(your);
        YourStarsObjectInitPosition = anchoredOf(your);
        YourStarsText = componentAt<engine::Text>(your, "caption");
        if (engine::Text* t = YourStarsText.get()) t->setText(text("yourresult"));
        for (int k = 0; k < 3; ++k) {
            YourStars[size_t(k)] = componentAt<engine::Image>(your, "star" + std::to_string(k + 1));
            YourStarShadows[size_t(k)] = componentAt<engine::Image>(your, "starshadow" + std::to_string(k + 1));
        }
        showYourStars(false);
    }

    if (engine::GameObject* buttons = w.instantiate(BUTTONSPREF, canvas, engine::Placement::KeepLocal)) {
        MenuButton = componentAt<SimpleButtonScript>(buttons, "menu_button");
        if (SimpleButtonScript* b = MenuButton.get()) {
            b->setText(text("menu"));
            b->addListener(handler(&MahjongUI::handleMenuClick));
            b->setVisible(false);
            MenuButtonInitPosition = anchoredOf(&b->gameObject());
            if (engine::GameObject* info = b->gameObject().findChild("info_text")) {
                mInfoTextObject = engine::ObjectRef(info);
                // The text may sit on the "info_text" object or on its child "text". The object is
                // kept as well, since showInfoText() switches the whole of it when it can.
                InfoText = info->getComponent<engine::Text>();
                if (!InfoText) InfoText = componentAt<engine::Text>(info, "text");
            }
            showInfoText(false);
        }
        ShuffleButton = componentAt<SimpleButtonScript>(buttons, "shuffle_button");
        if (SimpleButtonScript* b = ShuffleButton.get()) {
            // The button has two roles: it opens the instructions in an Ispy scene and shuffles
            // otherwise. handleShuffleClick() makes the same choice again at the time of the
            // click.
            b->setText(text(isIspy() ? "instructions" : "shuffle"));
            b->addListener(handler(&MahjongUI::handleShuffleClick));
            b->setVisible(false);
            ShuffleButtonInitPosition = anchoredOf(&b->gameObject());
        }
        HintButton = componentAt<ProgressButtonScript>(buttons, "hint_button");
        if (ProgressButtonScript* b = HintButton.get()) {
            b->setText(text("hint"));
            // The first wait is the plain duration; doHint() adds to it once hints are taken.
            b->setDuration(float(HintDuration()));
            b->setState(ProgressState::InProgress);
            b->addListener(handler(&MahjongUI::handleHintClick));
            b->show(false);
            HintButtonInitPosition = anchoredOf(&b->gameObject());
        }
        SkipButton = componentAt<ProgressButtonScript>(buttons, "skip_button");
        if (ProgressButtonScript* b = SkipButton.get()) {
            b->setText(text("skip"));
            b->setDuration(float(SkipMahjongDuration()));
            b->setState(ProgressState::InProgress);
            b->addListener(handler(&MahjongUI::handleSkipClick));
            b->show(false);
            SkipButtonInitPosition = anchoredOf(&b->gameObject());
        }
    }

    ClickToContinue = componentAt<story::ClickToContinueScript>(safeArea, "click_to_continue");
    WalkthroughButton = componentAt<SimpleButtonScript>(canvas, "walkthrough_button");
    if (SimpleButtonScript* b = WalkthroughButton.get()) {
        // Only desktops get the walkthrough: a click creates an object with an EasySolver and
        // hands it this button and the board's hand cursor. On other devices the button's object
        // is switched off.
        if (core::PlatformHelper::DeviceType() == common::PlatformInfo::DeviceKind::Desktop) {
            b->addListener([self] {
                MahjongUI* hud = self.get();
                if (!hud) return;
                engine::GameObject& o = hud->world().createObject("easy_solver");
                auto& solver = o.addComponent<board::EasySolver>();
                solver.SolverButton =
                    engine::ObjectRef(hud->WalkthroughButton ? &hud->WalkthroughButton->gameObject() : nullptr);
                if (board::MahjongScript* board = hud->board()) solver.HandCursor = board->HandCursor;
            });
        } else {
            b->gameObject().setActive(false);
        }
    }
    UndoButton = componentAt<SimpleButtonScript>(canvas, "undo_button");
    if (SimpleButtonScript* b = UndoButton.get()) {
        b->addListener(handler(&MahjongUI::handleUndoClick));
        // Starts switched off; updateUndoButton() turns it on once its conditions hold.
        b->gameObject().setActive(false);
    }
    updateShuffleButton();
}

void MahjongUI::update() {
    updateLayoutJumpRow();
    updateUndoButton();
}

// --- the undo button --------------------------------------------------------------------------

bool MahjongUI::smartHints() const {
    const core::GameScript* g = game();
    return g && g->ProfileMgr.getBool("smarthints");
}

// Called each frame, so states are compared first and written only on a change. To be seen the
// button needs the corner buttons shown, a game script, the Mahjong state and the "smarthints"
// setting. Whether it can be pressed is a separate question, put to the board.
void MahjongUI::updateUndoButton() {
    SimpleButtonScript* b = UndoButton.get();
    if (!b) return;
    const core::GameScript* g = game();
    const bool shown = mButtonsShown && g && g->State == GameState::Mahjong && smartHints();
    engine::GameObject& o = b->gameObject();
    if (o.activeSelf() != shown) o.setActive(shown);
    if (!shown) return;
    const board::MahjongScript* board = MahjongScript.get();
    const bool can = board && board->canUndo();
    if (const engine::Button* button = b->Button.get(); button && button->isInteractable() != can) b->setEnabled(can);
}

void MahjongUI::handleUndoClick() {
    if (board::MahjongScript* b = board()) b->undo();
}

// Draws the stars again, since yourResult() is worked out at each call. While the buttons are
// hidden nothing is drawn, or the star group would turn up alone.
void MahjongUI::onMatchUndone() {
    if (mButtonsShown) showYourStars(true);
}

// --- corner buttons and star groups -----------------------------------------------------------

void MahjongUI::showButtons(bool visible) {
    setUp();
    // All four buttons or nothing: with one missing, neither the slide nor the star groups start.
    // Opening and closing windows calls buttonsShow() directly and passes by this test.
    if (!MenuButton || !ShuffleButton || !HintButton || !SkipButton) return;
    buttonsShow(visible);
}

// The skip button takes the Ispy duration and starts its wait again; onIspyFinished() gives it the
// board's duration back. The label is set here, the pictures in updateShuffleButton(), which acts
// only while the game state is Ispy.
void MahjongUI::onIspyLaunched() {
    setUp();
    if (ProgressButtonScript* b = SkipButton.get()) {
        b->setDuration(float(SkipIspyDuration()));
        b->setState(ProgressState::InProgress);
    }
    if (SimpleButtonScript* b = ShuffleButton.get()) {
        const core::GameScript* g = game();
        b->setText(g ? g->Localization.getString("instructions") : std::string("instructions"));
    }
    showButtons(true);
    updateShuffleButton();
}

void MahjongUI::onIspyFinished() {
    setUp();
    if (ProgressButtonScript* b = SkipButton.get()) {
        b->setDuration(float(SkipMahjongDuration()));
        b->setState(ProgressState::InProgress);
    }
    // The next board's shuffle button is a shuffle button again.
    if (SimpleButtonScript* b = ShuffleButton.get()) {
        b->setButtonSprite("gfx/ui/button/shuffle_normal");
        if (engine::Button* button = b->Button.get()) {
            button->highlightedPicture = "gfx/ui/button/shuffle_hover";
            button->pressedPicture = "gfx/ui/button/shuffle_pressed";
            button->disabledPicture = "gfx/ui/button/shuffle_disabled";
        }
        if (SimpleHintScript* hint = b->Hint.get()) hint->LocKey = "shuffle";
    }
    showButtons(false);
}

void MahjongUI::onDialogLaunched() { showButtons(false); }
void MahjongUI::onDialogFinished() {}
void MahjongUI::onTilesFlyOut() {}
// The buttons stay out while the tiles fly in and return with onTilesFliedIn().
void MahjongUI::onTilesFlyIn() { showButtons(false); }
void MahjongUI::onTilesFliedIn() { showButtons(true); }

// Gives the button its instructions look. Outside Ispy it touches nothing; the shuffle pictures
// are put back by onIspyFinished().
void MahjongUI::updateShuffleButton() {
    if (!isIspy()) return;
    SimpleButtonScript* b = ShuffleButton.get();
    if (!b) return;
    b->setButtonSprite("gfx/ui/01_help");
    // Its hover and pressed looks are the instructions button's, not the shuffle's.
    if (engine::Button* button = b->Button.get()) {
        button->highlightedPicture = "gfx/ui/button/instructions_hover";
        button->pressedPicture = "gfx/ui/button/instructions_pressed";
        button->disabledPicture = "gfx/ui/button/instructions_disabled";
    }
    if (SimpleHintScript* hint = b->Hint.get()) hint->LocKey = "instructions";
}

void MahjongUI::buttonsShow(bool show) {
    // Two slides at once would write the same positions against each other, so a running one is
    // stopped first.
    if (ButtonsCoroutine) stopSequence(ButtonsCoroutine);
    ButtonsCoroutine = startSequence(buttonsShowCoroutine(show));
}

void MahjongUI::setButtonsVisible(bool visible) {
    // updateUndoButton() and onMatchUndone() go by this flag, so the undo button follows at the
    // next update and isn't switched here.
    mButtonsShown = visible;
    showTopStars(visible);
    showYourStars(visible);
    if (SimpleButtonScript* b = MenuButton.get()) b->setVisible(visible);
    showInfoText(visible);
    if (SimpleButtonScript* b = ShuffleButton.get()) b->setVisible(visible);
    if (ProgressButtonScript* b = HintButton.get()) b->show(visible);
    if (ProgressButtonScript* b = SkipButton.get()) b->show(visible);
}

// Slides the corner elements in or out, covering BUTTONSSPEED of the way per second. Showing turns
// them on before they move and hiding turns them off after the last step; the other way round the
// movement would not be seen.
engine::Sequence MahjongUI::buttonsShowCoroutine(bool show) {
    if (show) {
        setButtonsVisible(true);
        for (engine::Animator* a :
             {MenuButton ? MenuButton->Animation.get() : nullptr,
              ShuffleButton ? ShuffleButton->Animation.get() : nullptr,
              HintButton ? HintButton->Animation.get() : nullptr, SkipButton ? SkipButton->Animation.get() : nullptr})
            if (a) a->setTrigger("show");
    }
    const float s = HIDESHIFT;
    float progress = 0;
    for (;;) {
        progress = std::min(1.0f, progress + BUTTONSSPEED * time().deltaTime());
        // f is the share of the way out, 0 at the resting place and 1 fully shifted. At a progress
        // of 0.25 it is 0.75 when showing and 0.25 when hiding.
        const float f = std::clamp(show ? 1 - progress : progress, 0.0f, 1.0f);
        // The star groups move in y alone; each button leaves along a diagonal of its own, given
        // by the two signs.
        slide(TopStarsObject.get(), TopStarsObjectInitPosition, {0, s}, f);
        slide(YourStarsObject.get(), YourStarsObjectInitPosition, {0, s}, f);
        slide(MenuButton ? &MenuButton->gameObject() : nullptr, MenuButtonInitPosition, {s, s}, f);
        slide(ShuffleButton ? &ShuffleButton->gameObject() : nullptr, ShuffleButtonInitPosition, {-s, s}, f);
        slide(HintButton ? &HintButton->gameObject() : nullptr, HintButtonInitPosition, {-s, -s}, f);
        slide(SkipButton ? &SkipButton->gameObject() : nullptr, SkipButtonInitPosition, {s, -s}, f);
        co_await engine::nextFrame();
        // Tested after the wait, so the end position stands for a frame before hiding switches the
        // elements off.
        if (progress >= 1) break;
    }
    if (!show) setButtonsVisible(false);
    // Cleared so that the next buttonsShow() finds no finished slide to stop.
    ButtonsCoroutine = {};
}

// Shows the stored best of this board. Nothing appears in an Ispy scene, on a level without an
// index or while the best is 0. A best of 2 turns on the three shadows and the stars for k = 0 and
// 1.
void MahjongUI::showTopStars(bool visible) {
    const core::GameScript* g = game();
    const int32_t level = g ? g->GamePlay.getLevelIndex(g->Level.LevelName) : -1;
    // The index is -1 without a game script too, so this test also keeps a null g from being used.
    const int32_t best = level != -1 ? g->ProfileMgr.getBestResult(level, g->Level.CurrentLayoutIndex) : 0;
    const bool shown = visible && !isIspy() && level != -1 && best > 0;
    if (engine::GameObject* group = TopStarsObject.get())
        if (auto* plate = group->getComponent<engine::Image>()) plate->setEnabled(shown);
    if (engine::Text* t = TopStarsText.get()) t->setEnabled(shown);
    for (int k = 0; k < 3; ++k) {
        if (engine::Image* i = TopStarShadows[size_t(k)].get()) i->setEnabled(shown);
        if (engine::Image* i = TopStars[size_t(k)].get()) i->setEnabled(shown && best >= k + 1);
    }
}

// The hint flag is tested first, so a hint together with a shuffle gives 1, not 2. Without a game
// script the result is the full 3.
int32_t MahjongUI::yourResult() const {
    const core::GameScript* g = game();
    if (!g) return 3;
    if (g->ProfileMgr.getBool("hintused")) return 1;
    if (g->ProfileMgr.getBool("shuffleused")) return 2;
    return 3;
}

// Called with true it also serves as a redraw: doHint() and onMatchUndone() use it to bring the
// stars in line with yourResult().
void MahjongUI::showYourStars(bool visible) {
    const bool shown = visible && !isIspy();
    const int32_t result = yourResult();
    if (engine::GameObject* group = YourStarsObject.get())
        if (auto* plate = group->getComponent<engine::Image>()) plate->setEnabled(shown);
    if (engine::Text* t = YourStarsText.get()) t->setEnabled(shown);
    for (int k = 0; k < 3; ++k) {
        if (engine::Image* i = YourStarShadows[size_t(k)].get()) i->setEnabled(shown);
        if (engine::Image* i = YourStars[size_t(k)].get()) i->setEnabled(shown && result >= k + 1);
    }
}

// Both numbers count from 1; a level without an index gives its name instead. Level index 4 with
// layout index 2 reads "5.3" on the board and "5.4" in the Ispy scene, which counts as one step
// further.
std::string MahjongUI::infoText() const {
    const core::GameScript* g = game();
    if (!g) return {};
    const int32_t level = g->GamePlay.getLevelIndex(g->Level.LevelName);
    const std::string a = level != -1 ? std::to_string(level + 1) : g->Level.LevelName;
    const int32_t b = g->Level.CurrentLayoutIndex + (g->State == GameState::Ispy ? 2 : 1);
    return a + "." + std::to_string(b);
}

// The text is made anew at each showing, as level, board and state may have changed since. If
// set-up found the info object, the object is switched, otherwise just the text.
void MahjongUI::showInfoText(bool visible) {
    if (visible)
        if (engine::Text* t = InfoText.get()) t->setText(infoText());
    if (engine::GameObject* o = mInfoTextObject.get()) {
        o->setActive(visible);
    } else if (engine::Text* t = InfoText.get()) {
        t->setEnabled(visible);
    }
}

// --- cool-downs and the board's actions -----------------------------------------------------

void MahjongUI::resetHintDuration() {
    setUp();
    // Without this the wait after the next hint would still carry the earlier ones.
    HintCounter = 0;
    if (ProgressButtonScript* b = HintButton.get()) {
        b->setDuration(float(HintDuration()));
        b->setState(ProgressState::InProgress);
    }
}

void MahjongUI::resetSkipDuration() {
    setUp();
    if (ProgressButtonScript* b = SkipButton.get()) {
        // One button skips both boards and Ispy scenes, so the current state picks the duration.
        b->setDuration(float(isIspy() ? SkipIspyDuration() : SkipMahjongDuration()));
        b->setState(ProgressState::InProgress);
    }
}

// Each hint lengthens the next wait, as long as the increase isn't 0. The counter goes up before
// the duration is set: were the base 30 and the increase 10, the first hint would lead to a wait
// of 40 and the second to 50.
void MahjongUI::doHint() {
    board::MahjongScript* b = board();
    if (!b) return;
    b->hint();
    HintCounter += 1;
    if (ProgressButtonScript* button = HintButton.get()) {
        button->setDuration(float(HintDuration() + HintCounter * HintIncrease()));
        button->setState(ProgressState::InProgress);
    }
    showYourStars(true);
}

void MahjongUI::doShuffle() {
    if (board::MahjongScript* b = board()) b->shuffle();
}

void MahjongUI::updateHandCursor() {
    if (board::MahjongScript* b = board()) b->updateHandCursor();
}

// Sets both flags outright and counts no pauses, so the last call wins: one call with false, false
// resumes both buttons however often they were paused.
void MahjongUI::pauseButtons(bool hint, bool skip) {
    if (ProgressButtonScript* b = HintButton.get()) b->Paused = hint;
    if (ProgressButtonScript* b = SkipButton.get()) b->Paused = skip;
}

// --- button handlers --------------------------------------------------------------------------

void MahjongUI::handleMenuClick() { showOptions(); }

void MahjongUI::handleShuffleClick() {
    if (isIspy()) {
        const core::GameScript* g = game();
        const model::Layout* layout = g ? g->Level.currentLayout() : nullptr;
        showIspyInstructions(layout ? layout->IspyGameMode : model::Layout::IspyMode::SingleNormal);
        return;
    }
    const core::GameScript* g = game();
    if (!board() || !g) return;
    // Until this flag is set a click opens the warning. Agreeing there makes onHide() set the
    // flag, save it and shuffle; from then on a click shuffles directly.
    if (g->ProfileMgr.getBool("shuffleused_once")) {
        doShuffle();
    } else {
        showAlertShuffle();
    }
}

void MahjongUI::handleHintClick() {
    const core::GameScript* g = game();
    if (!board() || !g) return;
    // The same pattern with a flag of its own, so agreeing to the shuffle warning doesn't silence
    // this one.
    if (g->ProfileMgr.getBool("hintused_once")) {
        doHint();
    } else {
        showAlertHint();
    }
}

void MahjongUI::handleSkipClick() { showAlertSkip(); }

// A click beside a window closes it as not confirmed, except for the level-complete window, which
// ignores it. Where windows overlap, the last in the chain closes, one for each click.
void MahjongUI::handleFaderClicked() {
    if (mState == WindowState::LevelComplete) return;
    std::shared_ptr<UIWindow> top = mCurrentWindow;
    if (!top) return;
    while (top->Overlap) top = top->Overlap;
    top->hide(false);
}

// --- windows ----------------------------------------------------------------------------------

template <class W>
void MahjongUI::openWindow(std::shared_ptr<W> window, float faderMaxAlpha, bool hideButtons, WindowState state,
                           bool pauseHint, bool pauseSkip) {
    setUp();
    // The open window goes first: its close fades the fader out, which the new window's fade-in
    // then takes over.
    if (const std::shared_ptr<UIWindow> current = mCurrentWindow) current->hide(false);
    // An alpha of 0 means that no fader is wanted, as for the result window.
    if (faderMaxAlpha > 0) {
        // Done before show() creates the panel. Moved afterwards, the fader would become the last
        // sibling and cover a panel with the same parent.
        bringFaderToFront();
        if (ui::UIFaderScript* f = mFaderScript.get()) {
            const engine::Ref<MahjongUI> self(this);
            f->startShowing(
                [self] {
                    if (MahjongUI* hud = self.get()) hud->handleFaderClicked();
                },
                0, faderMaxAlpha, 4);
        }
    }
    window->show();
    const engine::Ref<MahjongUI> self(this);
    window->OnHide.add([self](bool successfully) {
        if (MahjongUI* hud = self.get()) hud->onHide(successfully);
    });
    // This pointer holds the window while it is open; onHide() lets go of it.
    mCurrentWindow = window;
    // Closing the previous window may have started sliding the buttons in; this call stops that
    // slide and sends them out.
    if (hideButtons) buttonsShow(false);
    // Set only now, because closing the previous window ran onHide(), which needed the old value
    // and reset it to None.
    mState = state;
    pauseButtons(pauseHint, pauseSkip);
    updateHandCursor();
}

// Shows the fader without opening a window. A click on it still reaches handleFaderClicked(),
// which returns when no window is open.
void MahjongUI::showFader(bool light) {
    setUp();
    bringFaderToFront();
    if (ui::UIFaderScript* f = mFaderScript.get()) {
        const engine::Ref<MahjongUI> self(this);
        f->startShowing(
            [self] {
                if (MahjongUI* hud = self.get()) hud->handleFaderClicked();
            },
            0, light ? 0.25f : 0.5f, 4);
    }
}

void MahjongUI::hideFader() {
    if (ui::UIFaderScript* f = mFaderScript.get()) f->startHiding();
}

// Goes to full from where the fader stands, so that it doesn't jump: a share of 0.5 with a maximum
// of 0.5 starts at 0.25. No click callback is passed, so a click closes nothing.
void MahjongUI::fadeIn(float speed) {
    setUp();
    bringFaderToFront();
    if (ui::UIFaderScript* f = mFaderScript.get()) f->startShowing(nullptr, f->Alpha() * f->MaxAlpha(), 1, speed);
}

void MahjongUI::bringFaderToFront() {
    if (engine::GameObject* f = mFader.get()) f->setAsLastSibling();
}

void MahjongUI::showOptions() {
    const core::GameScript* g = game();
    const bool duringBoard = g && g->State == GameState::Mahjong;
    // The phone build's options: volumes only.
    openWindow(std::make_shared<OptionsWindow>(true, duringBoard, OptionsWindow::DialogMode::SoundOptions), 0.5f, true,
               WindowState::Options, true, true);
}

// The corner buttons stay in place behind this window, so onHide() doesn't slide them in again for
// it.
void MahjongUI::showInstructions(const std::string& key) {
    auto w = std::make_shared<InstructionsWindow>();
    w->Caption = "instructions";
    w->TextData = key;
    openWindow(w, 0.5f, false, WindowState::Instructions, true, true);
}

void MahjongUI::showMahjongInstructions() {
    showInstructions("instructions.mahjong");
    pauseButtons(true, true);
    updateHandCursor();
}

void MahjongUI::showIspyInstructions(model::Layout::IspyMode ispyMode) {
    // The running scene's own mode; the argument only stands in without one.
    board::MahjongScript* b = board();
    const ispy::IspyScript* ispy = b ? b->IspyScript.get() : nullptr;
    showInstructions("instructions." + model::Layout::mode2str(ispy ? ispy->GameMode : ispyMode));
    pauseButtons(true, true);
    updateHandCursor();
}

// The hint button is paused while the skip button isn't; the hint and shuffle warnings below do
// the opposite.
void MahjongUI::showAlertSkip() {
    openWindow(std::make_shared<AlertSkipWindow>(), 0.5f, true, WindowState::Skip, true, false);
}

void MahjongUI::showAlertHint() {
    openWindow(std::make_shared<AlertHintWindow>(true), 0.5f, true, WindowState::AlertHint, false, true);
}

void MahjongUI::showAlertShuffle() {
    openWindow(std::make_shared<AlertHintWindow>(false), 0.5f, true, WindowState::AlertShuffle, false, true);
}

// The fader is lighter here than for the other dialogs and neither cool-down is paused.
void MahjongUI::showLevelComplete() {
    auto w = std::make_shared<LevelCompleteWindow>();
    w->Caption = "levelcomplete";
    w->TextData = "pressok";
    openWindow(w, 0.25f, true, WindowState::LevelComplete, false, false);
}

// The stored best may be older than this result, so the larger of the two is passed on: a 3
// against a stored 2 shows 3.
void MahjongUI::showMahjongComplete(int32_t result, int32_t bestResult) {
    auto w = std::make_shared<MahjongCompleteWindow>();
    w->Result = result;
    w->BestResult = std::max(result, bestResult);
    openWindow(w, 0, true, WindowState::MahjongComplete, false, false);
}

// Runs at each close of a window opened by openWindow(), also when a new window pushes the old one
// out.
void MahjongUI::onHide(bool successfully) {
    // Copied and cleared before the board is called below, so that a window opened from there is
    // recorded afresh and not wiped here afterwards.
    const WindowState s = mState;
    // The result window came without a fader, so there is none of its own to hide.
    if (s != WindowState::MahjongComplete) hideFader();
    mCurrentWindow.reset();
    mState = WindowState::None;
    core::GameScript* g = game();
    if (s == WindowState::Skip && successfully) {
        if (board::MahjongScript* b = board()) b->skip();
        if (ProgressButtonScript* b = SkipButton.get()) {
            b->setDuration(float(SkipMahjongDuration()));
            b->setState(ProgressState::InProgress);
        }
    }
    // A refused warning stores nothing and comes again at the next click. Once agreed to, the flag
    // is saved before the hint is given.
    if (s == WindowState::AlertHint && successfully) {
        if (g) {
            g->ProfileMgr.set("hintused_once", true);
            g->ProfileMgr.save();
        }
        doHint();
        buttonsShow(true);
        pauseButtons(false, false);
        updateHandCursor();
        return;
    }
    if (s == WindowState::AlertShuffle && successfully) {
        if (g) {
            g->ProfileMgr.set("shuffleused_once", true);
            g->ProfileMgr.save();
        }
        doShuffle();
    }
    // Leaving, skipping or shuffling: the board brings the buttons back itself.
    const bool boardTakesOver = successfully && (s == WindowState::Options || s == WindowState::LevelComplete ||
                                                 s == WindowState::Skip || s == WindowState::AlertShuffle);
    // Refused dialogs come through here. The instructions never sent the buttons out, and after
    // the result window they stay out.
    if (s != WindowState::Instructions && s != WindowState::MahjongComplete && !boardTakesOver) buttonsShow(true);
    pauseButtons(false, false);
    updateHandCursor();
}

// The game is saved before the fade begins, while the board is still there. The scene loaded at
// the end is the map.
void MahjongUI::loadMainMenu() {
    if (board::MahjongScript* b = board()) b->saveGame();
    startSequence(mainMenuCoroutine());
}

engine::Sequence MahjongUI::mainMenuCoroutine() {
    if (engine::GameObject* music = world().findRoot("music"))
        if (auto* m = music->getComponent<audio::MusicScript>()) m->muffleDown();
    bringFaderToFront();
    if (ui::UIFaderScript* f = mFaderScript.get()) f->startShowing(nullptr, 0.5f, 1, 1);
    // Leaves the fade a second to run; loading at once would cut it off.
    co_await engine::waitSeconds(1);
    world().loadScene("map");
}

// --- the layout jump row (desktops) ------------------------------------------------------------

void MahjongUI::updateLayoutJumpRow() {
    // Checked at each update: the row is built when the options open on a desktop and destroyed as
    // soon as they are no longer the current window.
    const bool wanted = mState == WindowState::Options &&
                        core::PlatformHelper::DeviceType() == common::PlatformInfo::DeviceKind::Desktop;
    engine::GameObject* row = LayoutJumpRow.get();
    if (!wanted) {
        if (row) world().destroy(*row);
        LayoutJumpRow.reset();
        return;
    }
    engine::GameObject* canvas = mCanvas.get();
    const core::GameScript* g = game();
    // A row that is already there is kept, so it is built once for each opening of the options.
    if (row || !canvas || !g) return;
    const int count = int(g->Level.Layouts.size());
    engine::GameObject& r = world().createObject("layout_jump_row", canvas);
    auto& rt = r.addComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 1};
    rt.pivot = {0.5f, 1};
    rt.anchoredPosition = {0, -10};
    // Each button gets 30 of the width. With 10 layouts the row is 300 wide, and the button for i
    // = 2 is placed at 75, the middle of its slot from 60 to 90.
    rt.sizeDelta = {float(count) * 30, 26};
    LayoutJumpRow = engine::ObjectRef(&r);
    const engine::Ref<MahjongUI> self(this);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* b = world().instantiate(JUMPBUTTONPREF, &r, engine::Placement::KeepLocal);
        auto* button = b ? b->getComponent<SimpleButtonScript>() : nullptr;
        if (!button) continue;
        if (auto* brt = b->getComponent<engine::RectTransform>()) brt->anchoredPosition = {float(i) * 30 + 15, -13};
        button->setText(std::to_string(i));
        // i is copied into the listener; a reference would point at a loop variable long gone when
        // the click comes.
        button->addListener([self, i] {
            MahjongUI* hud = self.get();
            if (board::MahjongScript* board = hud ? hud->board() : nullptr) board->loadCustomLayout(i);
        });
    }
}

// --- the result window's sequences ------------------------------------------------------------

engine::Sequence MahjongUI::mahjongCompleteWindowShowStarsCoroutine(std::shared_ptr<proc::AppearLerp> appearLerp,
                                                                    std::weak_ptr<MahjongCompleteWindow> window) {
    // Read once at the start, as the later steps need the number even when the window is gone. The
    // music is muffled only if there are stars to count, and the last step selects its group again
    // under the same condition.
    int32_t result = 0;
    if (auto w = window.lock()) {
        result = w->Result;
        if (result > 0)
            if (audio::MusicScript* m = w->MusicScript.get()) m->muffleDown();
    } else {
        co_return;
    }
    // Wide screens get slightly smaller stars: 0.9 at about 2.17 : 1.
    const engine::Camera* cam = engine::Camera::main();
    const float aspect = cam ? cam->aspect() : 16.0f / 9.0f;
    // 16:9 gives exactly 1 and 2:1 about 0.94. Narrower screens would come out above 1, 4:3 at
    // about 1.11, and the minimum holds them at 1.
    const float k = std::min(1.0f, 1.0f + 0.1f * (aspect - 16.0f / 9.0f) / -0.38755548f);
    auto scaleStars = [k](MahjongCompleteWindow& w) {
        engine::GameObject* plaque = w.Plaque.get();
        const engine::GameObject* panel = w.CurrentPanel.get();
        if (!plaque || !panel) return;
        const engine::Vec3 s = panel->localScale();
        plaque->setLocalScale({s.x * k, s.y * k, s.z});
    };
    // The stars object takes over the panel's fade and scale frame by frame, since it is a
    // separate object. Without a lerp the loop is skipped and the step after it sets the end state
    // directly.
    while (appearLerp && !appearLerp->Finished()) {
        auto w = window.lock();
        if (!w) co_return;
        w->setStarsAlpha(appearLerp->Progress());
        scaleStars(*w);
        co_await engine::nextFrame();
    }
    if (auto w = window.lock()) {
        w->setStarsAlpha(1);
        scaleStars(*w);
    }
    if (result > 0) {
        co_await engine::waitSeconds(1);
        const core::GameScript* g = game();
        // The setting is a percentage: 70 plays the sound at 0.7. Without a game script it plays
        // at full volume.
        const float musicVolume = g ? float(g->ProfileMgr.getInt("music")) / 100.0f : 1.0f;
        audio::SoundManager::playSoundCustomVolume("QV_Mission Complete_02", musicVolume);
        // A result of 2 turns on stars 1 and 2, half a second apart. With 0 this is skipped and
        // the buttons appear without the wait.
        for (int i = 1; i <= result; ++i) {
            auto w = window.lock();
            if (!w) co_return;
            if (engine::GameObject* star = w->plaqueStar(i)) star->setActive(true);
            audio::SoundManager::playSound("star");
            co_await engine::waitSeconds(0.5f);
        }
    }
    // Kept apart from the window, which may be gone before the four seconds below are over; the
    // music still has to come back.
    engine::Ref<audio::MusicScript> music;
    if (auto w = window.lock()) {
        for (SimpleButtonScript* b : {w->NextButton.get(), w->ReplayButton.get()}) {
            if (!b) continue;
            b->setVisible(true);
            if (engine::Animator* a = b->Animation.get()) a->setTrigger("show");
        }
        // Both click handlers return while this handle is set, so clearing it is what lets next
        // and replay work.
        w->ShowStarsCoroutine = {};
        music = w->MusicScript;
    }
    if (result > 0) {
        co_await engine::waitSeconds(4);
        if (audio::MusicScript* m = music.get()) m->selectGroup("game", "", false);
    }
}

engine::Sequence MahjongUI::mahjongCompleteWindowHideStarsCoroutine(std::shared_ptr<proc::AppearLerp> appearLerp,
                                                                    std::weak_ptr<MahjongCompleteWindow> window) {
    // Held to the end: the HUD lets go of the window as it closes, the plaque fades out after.
    const std::shared_ptr<MahjongCompleteWindow> w = window.lock();
    if (!w) co_return;
    // A copy, because internalHide() clears the window's own reference while the plaque still has
    // to follow the panel's scale.
    const engine::ObjectRef panel = w->CurrentPanel;
    for (;;) {
        // Without a lerp, or once it has finished, the stars object is destroyed here; it isn't
        // part of the panel and has to go by itself.
        if (!appearLerp || appearLerp->Finished()) {
            if (engine::GameObject* stars = w->Stars.get()) world().destroy(*stars);
            w->Stars.reset();
            co_return;
        }
        w->setStarsAlpha(1 - appearLerp->Progress());
        engine::GameObject* plaque = w->Plaque.get();
        if (const engine::GameObject* p = panel.get(); p && plaque) plaque->setLocalScale(p->localScale());
        co_await engine::nextFrame();
    }
}

engine::Sequence MahjongUI::mahjongCompleteWindowRotateShineCoroutine(std::weak_ptr<MahjongCompleteWindow> window) {
    for (;;) {
        auto w = window.lock();
        if (!w) co_return;
        if (engine::Image* shine = w->Shine.get()) {
            engine::GameObject& o = shine->gameObject();
            // Scaled by the frame time, so the shine turns by 10 per second at any frame rate.
            o.setLocalRotation(o.localRotation() + 10 * time().deltaTime());
        }
        // Let go before the wait; held across it, this endless sequence would keep the window
        // alive and the test above would never end it.
        w.reset();
        co_await engine::nextFrame();
    }
}

} // namespace ui
