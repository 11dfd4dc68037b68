/*
 * Runs the title screen: it finds the canvas parts by name, wires their buttons, slides them in
 * and out, and leads the player on to the map, the intro or the first board. start() must read the
 * rest positions before it parks the parts outside, because every slide is computed from them.
 * Windows go through openWindow() and come back through onHide(), which acts on mState, then
 * clears it and brings the buttons back. newGame() runs at most once and starts two sequences side
 * by side, one for the logo and one that ends by loading the next scene. Keys are ignored from
 * then on.
 */
#include "game/ui/MainMenuUI.h"

#include <algorithm>

#include "common/Log.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/present/Sprite.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Waits.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicScript.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameScript.h"
#include "game/core/PlatformHelper.h"
#include "game/input/ControlKeys.h"
#include "game/services/MoreGamesWindow.h"
#include "game/services/PromoServiceScript.h"
#include "game/story/ClickToContinueScript.h"
#include "game/ui/AlertQuitWindow.h"
#include "game/ui/CursorScript.h"
#include "game/ui/DifficultyWindow.h"
#include "game/ui/LanguageWindow.h"
#include "game/ui/NameRequestWindow.h"
#include "game/ui/OptionsWindow.h"
#include "game/ui/ProfileSelectWindow.h"
#include "game/ui/RichDifficultyWindow.h"
#include "game/ui/SimpleButtonScript.h"

namespace ui {
namespace {

using InputState = board::InputHandler::InputState;

// Gives the rest position that slide() later works from: x and y are the anchored position when
// there is a RectTransform, else the local position, and z is always the local one. A null object
// gives the zero vector, which does no harm because slide() skips null objects too.
engine::Vec3 anchoredOf(const engine::GameObject* o) {
    if (!o) return {};
    const auto* rt = o->getComponent<engine::RectTransform>();
    const engine::Vec2 a = rt ? rt->anchoredPosition : engine::Vec2{o->localPosition().x, o->localPosition().y};
    return {a.x, a.y, o->localPosition().z};
}

// A null parent, a missing name and a missing component all give null, so start() can chain
// lookups and test just the last result.
template <class T>
T* componentAt(const engine::GameObject* parent, std::string_view name) {
    engine::GameObject* o = parent ? parent->findDescendant(name) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
}

} // namespace

// The shifts are the only fields registered here; start() finds the scene objects itself, by name.
void MainMenuUI::describe(engine::ComponentFields<MainMenuUI>& f) {
    f.field("ButtonsHideShift", &MainMenuUI::ButtonsHideShift)
        .field("ProfileTitleButtonHideShift", &MainMenuUI::ProfileTitleButtonHideShift)
        .field("MoreGamesButtonHideShift", &MainMenuUI::MoreGamesButtonHideShift)
        .field("LogoHideShift", &MainMenuUI::LogoHideShift);
}

// Places an object between its rest position (f = 0) and fully shifted out (f = 1). It computes
// from init and not from the current position, so repeated calls don't add up: with init.x 100 and
// shift.x 180, f = 0.5 gives 190 however often it is called. The shift's z is not used.
void MainMenuUI::slide(engine::GameObject* o, engine::Vec3 init, engine::Vec3 shift, float f) {
    if (!o) return;
    const engine::Vec3 p{init.x + shift.x * f, init.y + shift.y * f, init.z};
    if (auto* rt = o->getComponent<engine::RectTransform>()) {
        rt->anchoredPosition = {p.x, p.y};
    } else {
        o->setLocalPosition(p);
    }
}

// --- start ------------------------------------------------------------------------------------

void MainMenuUI::start() {
    engine::World& w = world();
    engine::GameObject* canvas = w.find("Canvas");
    mCanvas = engine::ObjectRef(canvas);
    if (canvas) {
        // The fader is made under the canvas and shared: the window host gets it here, and
        // newGameCoroutine() uses the same one to darken the screen before a scene change. Without
        // a canvas both references stay empty, so later uses test them.
        if (engine::GameObject* fader = w.instantiate(FADERPREF, canvas, engine::Placement::KeepLocal)) {
            fader->setName("ui_fader");
            mFader = engine::ObjectRef(fader);
            if (auto* f = fader->getComponent<UIFaderScript>()) {
                f->setSpeed(1);
                mWindows.Fader = engine::Ref<UIFaderScript>(f);
            }
        }
    }
    // These two listeners tie the windows to the corner parts: a shown window slides the buttons
    // out unless openWindow() was told to leave them, and a hidden one ends in onHide().
    mWindows.OnWindowHidden.add([this](bool successfully) { onHide(successfully); });
    mWindows.OnWindowShown.add([this] {
        if (mHideButtonsOnOpen) buttonsShow(false);
    });
    if (engine::GameObject* cameraObject = w.find("camera"))
        if (auto* cam = cameraObject->getComponent<engine::Camera>())
            CameraCtrl = std::make_unique<board::CameraCtrl>(*cam, false);
    core::GameScript* game = core::GameScript::find();
    GameScript = engine::Ref<core::GameScript>(game);
    // Without a GameScript the key itself becomes the text, so the screen can still be built.
    auto text = [game](std::string_view key) { return game ? game->Localization.getString(key) : std::string(key); };
    const engine::Ref<MainMenuUI> self(this);
    // Turns a member function into a listener. The menu is looked up through its Ref at each call,
    // not captured as a raw pointer, so a call that arrives when the Ref is empty does nothing.
    auto handler = [self](void (MainMenuUI::*fn)()) {
        return [self, fn] {
            if (MainMenuUI* menu = self.get()) (menu->*fn)();
        };
    };

    // Index 10 is the last character of the object name, its digit: "game_title1" takes the text
    // "gametitle1", the other one "gametitle2".
    for (const char* title : {"game_title1", "game_title2"})
        if (auto* t = componentAt<engine::Text>(canvas, title))
            t->setText(text(title[10] == '1' ? "gametitle1" : "gametitle2"));

    engine::GameObject* buttons = canvas ? canvas->findDescendant("buttons") : nullptr;
    Buttons = engine::ObjectRef(buttons);
    // This and the other InitPosition values have to be read before the slide() calls further
    // down, or the hidden place would be taken for the rest position.
    ButtonsInitPosition = anchoredOf(buttons);
    if (auto* b = componentAt<SimpleButtonScript>(buttons, "newgame_button")) {
        NewGameButton = engine::Ref<SimpleButtonScript>(b);
        b->addListener(handler(&MainMenuUI::handleNewGameClick));
        updateNewGameButtonText();
    }

    const bool mobile = core::PlatformHelper::isMobile();
    if (engine::GameObject* lang = canvas ? canvas->findDescendant("language_button") : nullptr) {
        // The button is removed, not just hidden, when there is no choice to offer: no game, fewer
        // than two languages, or a mobile device. LanguageButton then stays empty, which
        // setLanguageButtonEnabled() and the code at the end of start() allow for.
        if (!game || game->BuildSettings.Languages.size() < 2 || mobile) {
            w.destroy(*lang);
        } else if (auto* b = lang->getComponent<engine::Button>()) {
            LanguageButton = engine::Ref<engine::Button>(b);
            b->onClick.add(handler(&MainMenuUI::showLanguageWindow));
            const std::string code = game->Localization.CurrentLanguage();
            const std::string flag = "gfx/ui/flag_" + code;
            // The picture is replaced only when the flag for this language exists with a non-zero
            // size; otherwise the button keeps the picture it has in the scene.
            if (!code.empty() && engine::Sprite::pictureSize(flag) != engine::Vec2{})
                if (auto* image = lang->getComponent<engine::Image>()) image->setPicture(flag);
        }
    }

    // Where the file system offers no user selection, the profile button is hidden, while the
    // title button only stops reacting and still shows the profile's name.
    const bool userSelection = core::FileSystem::Impl().UserSelectionAvailable();
    SelectProfileButton = engine::Ref<SimpleButtonScript>(componentAt<SimpleButtonScript>(buttons, "profile_button"));
    engine::GameObject* titleObject = canvas ? canvas->findDescendant("profile_title_button") : nullptr;
    ProfileTitleButton =
        engine::Ref<engine::Button>(titleObject ? titleObject->getComponent<engine::Button>() : nullptr);
    if (SimpleButtonScript* b = SelectProfileButton.get()) {
        if (userSelection) {
            b->setText(text("main_menu.select_profile"));
            b->addListener(handler(&MainMenuUI::handleSelectProfileClick));
        } else {
            b->setVisible(false);
        }
    }
    if (engine::Button* b = ProfileTitleButton.get()) {
        if (userSelection) {
            b->onClick.add(handler(&MainMenuUI::handleSelectProfileClick));
        } else {
            b->setInteractable(false);
        }
    }
    ProfileTitleButtonInitPosition = anchoredOf(titleObject);
    ProfileTitleText = engine::Ref<engine::Text>(componentAt<engine::Text>(titleObject, "text"));

    if (auto* b = componentAt<SimpleButtonScript>(buttons, "options_button")) {
        OptionsButton = engine::Ref<SimpleButtonScript>(b);
        b->setText(text("options"));
        b->addListener(handler(&MainMenuUI::showOptions));
    }
    engine::GameObject* quitBk = canvas ? canvas->findDescendant("quitbk") : nullptr;
    QuitBk = engine::ObjectRef(quitBk);
    QuitBkInitPosition = anchoredOf(quitBk);
    if (auto* b = componentAt<SimpleButtonScript>(quitBk, "quit_button")) {
        QuitButton = engine::Ref<SimpleButtonScript>(b);
        b->addListener(handler(&MainMenuUI::handleQuitClick));
        b->setVisible(false);
    }

    engine::GameObject* logo = canvas ? canvas->findDescendant("logo") : nullptr;
    Logo = engine::ObjectRef(logo);
    LogoInitPosition = anchoredOf(logo);
    if (engine::GameObject* dialog = canvas ? canvas->findDescendant("dialog") : nullptr) {
        if (engine::GameObject* obj = dialog->findChild("obj"))
            DialogAnimation = engine::Ref<engine::Animator>(obj->getComponent<engine::Animator>());
    }
    if (engine::GameObject* line = canvas ? canvas->findDescendant("dialog_text") : nullptr) {
        DialogText = engine::ObjectRef(line);
        if (auto* t = line->getComponentInChildren<engine::Text>(true)) t->setText(text("helloline"));
        // The greeting stays off until newGameCoroutine() switches it on, but its text is set now,
        // which is why the component is looked up before the object goes inactive.
        line->setActive(false);
    }
    ClickToContinue = engine::Ref<story::ClickToContinueScript>(
        componentAt<story::ClickToContinueScript>(canvas, "click_to_continue"));

    if (engine::GameObject* more = canvas ? canvas->findDescendant("moregames_button") : nullptr) {
        if (auto* b = more->getComponent<SimpleButtonScript>()) {
            MoreGamesButton = engine::Ref<SimpleButtonScript>(b);
            MoreGamesButtonInitPosition = anchoredOf(more);
            slide(more, MoreGamesButtonInitPosition, MoreGamesButtonHideShift, 1);
            b->addListener(handler(&MainMenuUI::showMoreGames));
            b->setText(text("main_menu.moregames"));
        }
    }

    // Everything starts fully shifted out so that buttonsShow(true) can slide it in. On mobile
    // buttonsShow() returns at once, so there these parts stay outside.
    slide(buttons, ButtonsInitPosition, ButtonsHideShift, 1);
    slide(quitBk, QuitBkInitPosition, QuitBkHideShift, 1);
    slide(titleObject, ProfileTitleButtonInitPosition, ProfileTitleButtonHideShift, 1);

    // Three ways to begin: with a profile the buttons come in at once; without one, but with user
    // selection, the name window opens first and its onHide() brings the buttons in; otherwise a
    // profile is created silently from the nickname, or from a fixed name if that is empty.
    if (game && game->ProfileMgr.getProfileCount() > 0) {
        buttonsShow(true);
    } else if (userSelection) {
        startSequence(delayedCoroutine(0.1f, &MainMenuUI::showNameRequestWindow));
    } else if (game) {
        const std::string nickname = core::FileSystem::Impl().getNickname();
        game->ProfileMgr.createProfile(nickname.empty() ? "Unknown User" : nickname);
        // The new profile's game: a fresh one, saved under its file name.
        game->onProfileSelected();
        buttonsShow(true);
    }

    // Comes after the branches above, so a profile created there is already in the title.
    updateProfileTitle();
    if (engine::GameObject* music = w.findRoot("music"))
        MusicScript = engine::Ref<audio::MusicScript>(music->getComponent<audio::MusicScript>());
    if (audio::MusicScript* m = MusicScript.get()) m->selectGroup("menu");
    CursorScript::checkCursorVisible(game);

    // More games: on desktops, once the promotion feed has games. The service outlives this
    // screen, so its callback reaches the menu only while the menu is there.
    if (SimpleButtonScript* b = MoreGamesButton.get()) {
        // Visibility and position are handled apart: buttonsShow() slides this button in with the
        // others, but it is seen only after onPromoLoaded() has made it visible and faded it in.
        b->setVisible(false);
        services::PromoServiceScript* promo = services::PromoServiceScript::Instance;
        if (promo && game && core::PlatformHelper::DeviceType() == common::DeviceKind::Desktop) {
            if (promo->IsReady) {
                // Loaded on an earlier visit: a run loads the feed once, and the button comes back.
                onPromoLoaded();
            } else {
                promo->start(game, game->BuildSettings.PromoUrl(), [menu = engine::Ref<MainMenuUI>(this)] {
                    if (MainMenuUI* m = menu.get()) m->onPromoLoaded();
                });
            }
        }
    }

    if (engine::Button* b = LanguageButton.get())
        if (auto* hint = componentAt<engine::Image>(&b->gameObject(), "joystick_hint")) hint->setEnabled(false);

    // On mobile the buttons never slide in, so with no user to select the game begins by itself
    // after two seconds.
    if (!userSelection && mobile) startSequence(delayedCoroutine(2, &MainMenuUI::handleNewGameClick));
}

engine::Sequence MainMenuUI::delayedCoroutine(float seconds, void (MainMenuUI::*fn)()) {
    co_await engine::waitSeconds(seconds);
    (this->*fn)();
}

void MainMenuUI::update() { handleKeyboard(); }

// The handler's state is read by the greeting, which waits for any touch or press.
void MainMenuUI::lateUpdate() {
    InputHandler.update();
    markShownOnce();
}

// What a player waits for at start-up is the title (and, in the build that has them, the
// buttons) on the screen: the first frame that draws them is marked for the measurement of the
// start, not the scene's first frame, which the title has not reached yet.
void MainMenuUI::markShownOnce() {
    if (mShownMarked) return;
    const engine::ScreenInfo& screen = engine().screen();
    // True if any part of the object's rectangle lies inside the screen; merely touching an edge
    // is not enough. A rectangle at x = -300 with width 300 ends at 0 and counts as outside.
    const auto onScreen = [&screen](const engine::GameObject* o) {
        const auto* rt = o && o->activeInHierarchy() ? o->getComponent<engine::RectTransform>() : nullptr;
        if (!rt) return false;
        const engine::Rect r = rt->screenRect();
        return !r.empty() && r.x < float(screen.width) && r.y < float(screen.height) && r.x + r.width > 0 &&
               r.y + r.height > 0;
    };
    const engine::GameObject* logo = Logo.get();
    const auto* picture = logo ? logo->getComponent<engine::Image>() : nullptr;
    // Each miss simply returns, so the test is repeated every frame until the logo is really
    // drawn: enabled, not fully transparent and within the screen.
    if (!picture || !picture->enabled() || picture->color.a <= 0 || !onScreen(logo)) return;
    // On mobile the buttons stay shifted out, so waiting for them there would mean the frame is
    // never marked.
    const bool buttons = !core::PlatformHelper::isMobile();
    if (buttons && !onScreen(Buttons.get())) return;
    mShownMarked = true;
    engine().markShownFrame(buttons ? "main menu title and buttons" : "main menu title");
}

// --- windows ----------------------------------------------------------------------------------

template <class W, class... Args>
std::shared_ptr<W> MainMenuUI::openWindow(WindowState state, UIWindowHost::Options options, bool hideButtons,
                                          Args&&... args) {
    // The OnWindowShown listener reads this flag, so it must be set before open(); it goes back to
    // true afterwards so that the choice holds for this one window.
    mHideButtonsOnOpen = hideButtons;
    auto window = mWindows.open<W>(options, std::forward<Args>(args)...);
    mHideButtonsOnOpen = true;
    // Set after open(), because an onHide() that ran during it would still need the old state, and
    // would then reset mState to None and wipe out the new one.
    mState = state;
    return window;
}

void MainMenuUI::showOptions() {
    const bool desktop = core::PlatformHelper::DeviceType() == common::DeviceKind::Desktop;
    openWindow<OptionsWindow>(WindowState::Options, {}, true, false, false,
                              desktop ? OptionsWindow::DialogMode::CommonOptions
                                      : OptionsWindow::DialogMode::SoundOptions);
}

void MainMenuUI::showLanguageWindow() { openWindow<LanguageWindow>(WindowState::SelectLanguage, {}, true); }
void MainMenuUI::showAlertQuit() { openWindow<AlertQuitWindow>(WindowState::AlertQuit, {}, true); }
void MainMenuUI::showDifficulty() { openWindow<DifficultyWindow>(WindowState::Difficulty, {}, true); }
void MainMenuUI::showRichDifficulty() { openWindow<RichDifficultyWindow>(WindowState::RichDifficulty, {}, true); }
void MainMenuUI::showMoreGames() { openWindow<services::MoreGamesWindow>(WindowState::MoreGames, {}, true); }
void MainMenuUI::showProfileSelectWindow() { openWindow<ProfileSelectWindow>(WindowState::Profiles, {}, true); }

void MainMenuUI::showNameRequestWindow() {
    const core::GameScript* game = GameScript.get();
    if (!game) return;
    // The field is filled with the current profile's name, or with a free player name when there
    // is no profile yet. onHide() makes the same test to choose between renaming and creating.
    std::string name = game->ProfileMgr.CurrentProfileName();
    if (name.empty()) name = game->ProfileMgr.getFreePlayerName();
    // Only a name closes it: a click beside it does nothing, and the buttons stay.
    mNameRequest = openWindow<NameRequestWindow>(WindowState::NameRequest, {.dismissable = false}, false, name, true);
}

void MainMenuUI::onHide(bool successfully) {
    // Remembered so that handleKeyboard() skips the rest of this frame.
    mWindowHiddenFrame = time().frameCount();
    if (mState == WindowState::Profiles) updateProfileTitle();
    if (mState == WindowState::NameRequest) {
        // Moving the pointer out leaves mNameRequest empty, while the local copy keeps the window
        // alive until its NameText has been read.
        const std::shared_ptr<NameRequestWindow> window = std::move(mNameRequest);
        core::GameScript* game = GameScript.get();
        if (window && game && successfully) {
            if (game->ProfileMgr.CurrentProfileName().empty()) {
                game->ProfileMgr.createProfile(window->NameText);
                // The new profile's game: a fresh one, saved under its file name.
                game->onProfileSelected();
            } else {
                game->ProfileMgr.renameSelectedProfile(window->NameText);
                game->ProfileMgr.save();
            }
        }
        updateProfileTitle();
    }
    // After a confirmed difficulty choice the buttons stay out, since the greeting comes next.
    // Every other close, including a cancelled difficulty window, slides them in; after the first
    // name request this is their first appearance.
    const bool newGameStarting = mState == WindowState::RichDifficulty && successfully;
    if (!newGameStarting) buttonsShow(true);
    // Reset only now, because the checks above depend on which window was closed.
    mState = WindowState::None;
    // The profile or game may have changed while the window was up, so the label is chosen again
    // between "continue" and "new game".
    updateNewGameButtonText();
}

void MainMenuUI::handleFaderClicked() { mWindows.handleFaderClicked(); }

// --- texts ------------------------------------------------------------------------------------

void MainMenuUI::updateProfileTitle() {
    const core::GameScript* game = GameScript.get();
    if (engine::Text* t = ProfileTitleText.get()) t->setText(game ? game->ProfileMgr.CurrentProfileName() : "");
}

void MainMenuUI::updateNewGameButtonText() {
    const core::GameScript* game = GameScript.get();
    SimpleButtonScript* b = NewGameButton.get();
    if (!b || !game) return;
    b->setText(game->Localization.getString(game->IsStarted() ? "main_menu.continue" : "main_menu.new_game"));
}

// --- the way into the game --------------------------------------------------------------------

void MainMenuUI::handleNewGameClick() {
    // A game that is started or completed needs no difficulty question, and mobile skips it in any
    // case. newGame() is the common way on; its coroutine tells the two kinds of start apart.
    const core::GameScript* game = GameScript.get();
    if (core::PlatformHelper::isMobile() || (game && (game->IsStarted() || game->IsCompleted()))) {
        newGame();
    } else {
        // Its confirmation starts the new game.
        showRichDifficulty();
    }
}

// Opens the name window, not the profile list of showProfileSelectWindow(): with a current
// profile, confirming it renames that profile.
void MainMenuUI::handleSelectProfileClick() { showNameRequestWindow(); }
void MainMenuUI::handleQuitClick() { showAlertQuit(); }

void MainMenuUI::newGame() {
    // Lets a double click, or a click during the automatic start on mobile, start the sequences
    // just once; two runs would each load a scene.
    if (mNewGameStarted) return;
    mNewGameStarted = true;
    stuffHide();
    startSequence(newGameCoroutine());
}

void MainMenuUI::stuffHide() { startSequence(stuffHideCoroutine()); }

engine::Sequence MainMenuUI::newGameCoroutine() {
    const core::GameScript* game = GameScript.get();
    UIFaderScript* fader = mWindows.Fader.get();
    // A game under way goes to the map after two waits of 0.25 seconds. The buttons are hidden
    // here because no window came before this path; in the other path the difficulty window has
    // already sent them out, or they never came in on mobile.
    if (game && (game->IsStarted() || game->IsCompleted())) {
        mLeaving = true;
        buttonsShow(false);
        if (audio::MusicScript* m = MusicScript.get()) m->muffleDown();
        co_await engine::waitSeconds(0.25f);
        // The fader becomes the canvas's last child so that it covers the logo and the other
        // parts, not just those made before it.
        if (engine::GameObject* f = mFader.get()) f->setAsLastSibling();
        // The fader is fetched again after the wait, since the object could have gone in the
        // meantime. It starts from its current alpha, so a partly dark screen doesn't flash
        // bright. The speed of 4 goes with the 0.25 second wait that follows: 1 / 4 = 0.25.
        if ((fader = mWindows.Fader.get())) fader->startShowing(nullptr, fader->Alpha(), 1, 4);
        co_await engine::waitSeconds(0.25f);
        common::logf("%s: going on to map", world().activeSceneName().c_str());
        world().loadScene("map");
        co_return;
    }
    co_await engine::waitSeconds(0.25f);
    audio::SoundManager::playSound("dialog_child");
    if (engine::Animator* a = DialogAnimation.get()) a->setTrigger("show");
    co_await engine::waitSeconds(0.75f);
    if (engine::GameObject* line = DialogText.get()) line->setActive(true);
    if (story::ClickToContinueScript* c = ClickToContinue.get()) c->show(true);
    // Presses begin to count only after this pause, 0.25 + 0.75 + 0.5 = 1.5 seconds into the
    // sequence, so an early click doesn't skip the greeting.
    co_await engine::waitSeconds(0.5f);
    // A touch, a click, or Enter or Space on the keyboard.
    auto pressed = [this] {
        const engine::Input& input = engine().input();
        return InputHandler.State() != InputState::None || board::ControlKeys::continuePressed(input);
    };
    co_await engine::waitForPlayer(pressed);
    mLeaving = true;
    if (story::ClickToContinueScript* c = ClickToContinue.get()) c->show(false);
    if (audio::MusicScript* m = MusicScript.get()) m->muffleDown();
    if (engine::GameObject* f = mFader.get()) f->setAsLastSibling();
    if ((fader = mWindows.Fader.get())) fader->startShowing(nullptr, fader->Alpha(), 1, 1);
    co_await engine::waitSeconds(1);
    // Until the intro is built, a new game begins on its first board, where the intro leads.
    const char* next = "intro";
    if (!engine::Engine::current()->resources().exists(engine::ResourceKind::Object, "scenes/intro")) {
        common::Log::line("MainMenuUI: there is no intro scene yet; the new game begins on its first board");
        next = "mahjong";
    }
    common::logf("%s: going on to %s", world().activeSceneName().c_str(), next);
    world().loadScene(next);
}

engine::Sequence MainMenuUI::stuffHideCoroutine() {
    engine::GameObject* logo = Logo.get();
    // The animator is removed first, because one that still drives the logo could overwrite the
    // positions slide() sets.
    if (logo)
        if (auto* a = logo->getComponent<engine::Animator>()) world().destroy(*a);
    setLanguageButtonEnabled(false);
    float progress = 0;
    for (;;) {
        // Clamping makes the last step land exactly on 1: with steps of 0.4 the values are 0.4,
        // 0.8 and 1. The loop ends one frame after that position was set.
        progress = std::min(1.0f, progress + time().deltaTime() * LOGOSPEED);
        slide(Logo.get(), LogoInitPosition, LogoHideShift, progress);
        co_await engine::nextFrame();
        if (progress >= 1) break;
    }
}

void MainMenuUI::buttonsShow(bool show) {
    if (core::PlatformHelper::isMobile()) return;
    // Two slides running together would write the same positions in turn, so the old one is
    // stopped first. The new one starts from its own beginning, not from where the old one stood.
    if (ButtonsCoroutine) stopSequence(ButtonsCoroutine);
    ButtonsCoroutine = startSequence(buttonsShowCoroutine(show));
}

void MainMenuUI::setLanguageButtonEnabled(bool enabled) {
    engine::Button* b = LanguageButton.get();
    if (!b) return;
    // The image is switched along with the click, so a disabled language button is not drawn
    // either; it has no slide of its own.
    b->setInteractable(enabled);
    if (auto* image = b->gameObject().getComponent<engine::Image>()) image->setEnabled(enabled);
}

engine::Sequence MainMenuUI::buttonsShowCoroutine(bool show) {
    if (show) {
        for (SimpleButtonScript* b :
             {NewGameButton.get(), SelectProfileButton.get(), OptionsButton.get(), QuitButton.get()})
            if (b)
                if (engine::Animator* a = b->Animation.get()) a->setTrigger("show");
    } else {
        // Switched off at the start of hiding but on again only after showing has finished, so the
        // language button can't be clicked while the others move.
        setLanguageButtonEnabled(false);
    }
    float progress = 0;
    for (;;) {
        progress = std::min(1.0f, progress + time().deltaTime() * BUTTONSSPEED);
        // The share of the shift still applied, as slide() expects it: at progress 0.25 it is 0.75
        // when showing and 0.25 when hiding.
        const float a = show ? 1 - progress : progress;
        slide(Buttons.get(), ButtonsInitPosition, ButtonsHideShift, a);
        slide(ProfileTitleButton ? &ProfileTitleButton->gameObject() : nullptr, ProfileTitleButtonInitPosition,
              ProfileTitleButtonHideShift, a);
        slide(QuitBk.get(), QuitBkInitPosition, QuitBkHideShift, a);
        slide(MoreGamesButton ? &MoreGamesButton->gameObject() : nullptr, MoreGamesButtonInitPosition,
              MoreGamesButtonHideShift, a);
        co_await engine::nextFrame();
        if (progress >= 1) break;
    }
    if (show) setLanguageButtonEnabled(true);
    // Clears the handle of the finished sequence, so the next buttonsShow() has nothing to stop.
    ButtonsCoroutine = {};
}

void MainMenuUI::onPromoLoaded() { startSequence(showMoreGamesButtonCoroutine()); }

engine::Sequence MainMenuUI::showMoreGamesButtonCoroutine() {
    const core::GameScript* game = GameScript.get();
    // A player who has not started a game gets five seconds with the main buttons before this one
    // appears. The button is looked up after the wait because it may be gone by then.
    if (game && !game->IsStarted()) co_await engine::waitSeconds(5);
    SimpleButtonScript* b = MoreGamesButton.get();
    if (!b) co_return;
    b->setVisible(true);
    // Made transparent in the same step as it becomes visible, so it is not seen at full strength
    // before the fade.
    b->setAplha(0);
    co_await engine::endOfFrame();
    float alpha = 0;
    while (alpha < 1) {
        co_await engine::nextFrame();
        // Half a unit of alpha per second, so the fade takes two seconds.
        alpha = std::min(1.0f, alpha + time().deltaTime() * 0.5f);
        if ((b = MoreGamesButton.get())) b->setAplha(alpha);
    }
}

// --- keyboard ---------------------------------------------------------------------------------

std::vector<SimpleButtonScript*> MainMenuUI::keyboardButtons() const {
    // The order is the one the arrow keys follow. Buttons that are missing or not interactable are
    // left out, so the list can be shorter from one frame to the next and an index kept from
    // before may be past its end.
    std::vector<SimpleButtonScript*> out;
    for (SimpleButtonScript* b : {NewGameButton.get(), SelectProfileButton.get(), OptionsButton.get()})
        if (b && b->Button && b->Button->isInteractable()) out.push_back(b);
    return out;
}

void MainMenuUI::handleKeyboard() {
    engine::Engine* e = engine::Engine::current();
    // The key that closed a window does nothing more.
    if (!e || mLeaving || mNewGameStarted || time().frameCount() == mWindowHiddenFrame) return;
    const engine::Input& input = e->input();
    // An open window takes the keys through its host (Esc as a click beside it, which a
    // window that may not be dismissed ignores).
    if (mWindows.CurrentWindow) return;
    using Control = board::ControlKeys::Control;
    if (board::ControlKeys::pressed(input, Control::Back)) {
        showAlertQuit();
        return;
    }
    const std::vector<SimpleButtonScript*> buttons = keyboardButtons();
    if (buttons.empty()) return;
    // Clamps instead of wrapping round: with three buttons, Down on index 2 asks for 3 and stays
    // on 2. "over" is written to every button in the list, so the earlier highlight goes out as
    // the new one comes on.
    auto focus = [&](int index) {
        mKeyboardIndex = std::clamp(index, 0, int(buttons.size()) - 1);
        for (int i = 0; i < int(buttons.size()); ++i)
            if (engine::Animator* a = buttons[size_t(i)]->Animation.get()) a->setBool("over", i == mKeyboardIndex);
    };
    // The buttons stand in a column: down and right go on, up and left go back.
    if (board::ControlKeys::pressed(input, Control::Down) || board::ControlKeys::pressed(input, Control::Right)) {
        // A negative index means no arrow has been used yet; whichever arrow comes first then
        // lights the first button.
        focus(mKeyboardIndex < 0 ? 0 : mKeyboardIndex + 1);
    } else if (board::ControlKeys::pressed(input, Control::Up) || board::ControlKeys::pressed(input, Control::Left)) {
        focus(mKeyboardIndex < 0 ? 0 : mKeyboardIndex - 1);
    } else if (board::ControlKeys::pressed(input, Control::Confirm)) {
        // Enter before any arrow presses the first button: a new game or the game going on.
        const int index = mKeyboardIndex < 0 ? 0 : std::min(mKeyboardIndex, int(buttons.size()) - 1);
        // The index is cut to the present list, as it may have shrunk since the last arrow: index
        // 2 with two buttons left clicks button 1.
        buttons[size_t(index)]->click();
    }
}

} // namespace ui
