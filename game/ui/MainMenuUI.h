#pragma once
// The title screen, on "camera" of the scene "mainmenu": the logo and titles, the player's
// name, the buttons (new game or continue, profile, options, language, quit, more games) and
// the windows they open, and the way into the game: a game in progress (or completed) goes on
// to the map; a fresh game is greeted by a character first, then the intro plays.
//
// The phone build (the build settings' mobile flag) leaves its buttons where they hide and,
// knowing its player by the platform's nickname, makes that player's profile and goes on by
// itself after 2 s. A build without the flag slides the buttons in, offers the language and
// asks a first player for a name. The keyboard moves between the buttons with the arrows,
// presses with Enter and asks before quitting on Esc.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sequence.h"
#include "engine/scene/SequenceHandle.h"
#include "game/input/CameraCtrl.h"
#include "game/input/InputHandler.h"
#include "game/ui/NewGameScreen.h"
#include "game/ui/UIWindowHost.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
} // namespace engine
namespace core {
class GameScript;
}
namespace audio {
class MusicScript;
}
namespace story {
class ClickToContinueScript;
}

namespace ui {

class NameRequestWindow;
class SimpleButtonScript;

class MainMenuUI : public engine::Component, public NewGameScreen {
public:
    static constexpr const char* FADERPREF = "prefabs/ui/ui_fader_pref";
    static constexpr float BUTTONSSPEED = 3;
    static constexpr float LOGOSPEED = 4;

    enum class WindowState : int32_t {
        None = 0,
        SelectLanguage = 1,
        AlertQuit = 2,
        Profiles = 3,
        NameRequest = 4,
        Options = 5,
        MoreGames = 6,
        Difficulty = 7,
        RichDifficulty = 8,
    };

    // The quit block slides out through the top right corner, as the map's corner buttons do.
    static inline const engine::Vec3 QuitBkHideShift{180, 180, 0};

    engine::Ref<core::GameScript> GameScript;
    engine::Ref<audio::MusicScript> MusicScript;
    std::unique_ptr<board::CameraCtrl> CameraCtrl;
    board::InputHandler InputHandler;

    engine::ObjectRef Buttons;
    engine::Vec3 ButtonsInitPosition;
    engine::Vec3 ButtonsHideShift{0, -250, 0};
    engine::Ref<SimpleButtonScript> NewGameButton;
    engine::Ref<SimpleButtonScript> SelectProfileButton;
    engine::Ref<SimpleButtonScript> OptionsButton;
    engine::Ref<engine::Button> LanguageButton;
    engine::Ref<engine::Button> ProfileTitleButton;
    engine::Vec3 ProfileTitleButtonInitPosition;
    engine::Vec3 ProfileTitleButtonHideShift{-800, 0, 0};
    engine::Ref<engine::Text> ProfileTitleText;
    engine::Ref<SimpleButtonScript> MoreGamesButton;
    engine::Vec3 MoreGamesButtonInitPosition;
    engine::Vec3 MoreGamesButtonHideShift{-400, 0, 0};
    engine::ObjectRef QuitBk;
    engine::Vec3 QuitBkInitPosition;
    engine::Ref<SimpleButtonScript> QuitButton;
    engine::ObjectRef Logo;
    engine::Vec3 LogoInitPosition;
    engine::Vec3 LogoHideShift{0, 800, 0};
    engine::Ref<engine::Animator> DialogAnimation;
    engine::ObjectRef DialogText;
    engine::Ref<story::ClickToContinueScript> ClickToContinue;
    engine::SequenceHandle ButtonsCoroutine;

    static void describe(engine::ComponentFields<MainMenuUI>& f);

    WindowState State() const { return mState; }
    void setState(WindowState state) { mState = state; }
    const std::shared_ptr<UIWindow>& CurrentWindow() const { return mWindows.CurrentWindow; }

    void showLanguageWindow();
    void showAlertQuit();
    void showDifficulty();
    void showRichDifficulty();
    void showMoreGames();
    void showOptions();
    void showProfileSelectWindow();
    void showNameRequestWindow();

    void updateProfileTitle();
    void updateNewGameButtonText();
    // Also what the difficulty windows call once the player has chosen.
    void newGame() override;
    void buttonsShow(bool show);
    void stuffHide();
    void onHide(bool successfully);
    void handleFaderClicked();
    void handleNewGameClick();
    void handleSelectProfileClick();
    void handleQuitClick();
    void onPromoLoaded();

    // The buttons the keyboard moves between, top to bottom, and the one it stands on (-1
    // before the first arrow).
    std::vector<SimpleButtonScript*> keyboardButtons() const;
    int KeyboardIndex() const { return mKeyboardIndex; }
    // True once the scene is on its way to the map or the intro.
    bool Leaving() const { return mLeaving; }

protected:
    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    engine::Sequence newGameCoroutine();
    engine::Sequence stuffHideCoroutine();
    engine::Sequence buttonsShowCoroutine(bool show);
    engine::Sequence showMoreGamesButtonCoroutine();
    engine::Sequence delayedCoroutine(float seconds, void (MainMenuUI::*fn)());

    template <class W, class... Args>
    std::shared_ptr<W> openWindow(WindowState state, UIWindowHost::Options options, bool hideButtons, Args&&... args);
    void handleKeyboard();
    void setLanguageButtonEnabled(bool enabled);
    // Places a canvas element at its remembered place plus a share of its way out.
    static void slide(engine::GameObject* o, engine::Vec3 init, engine::Vec3 shift, float f);
    void markShownOnce();

    engine::ObjectRef mCanvas;
    engine::ObjectRef mFader;
    UIWindowHost mWindows;
    // The open name window, read when it closes.
    std::shared_ptr<NameRequestWindow> mNameRequest;
    WindowState mState = WindowState::None;
    bool mHideButtonsOnOpen = true;
    bool mLeaving = false;
    uint64_t mWindowHiddenFrame = 0;
    bool mNewGameStarted = false;
    int mKeyboardIndex = -1;
    bool mShownMarked = false;
};

} // namespace ui
