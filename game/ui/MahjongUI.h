#pragma once
// The HUD of the board scene, on "camera" next to board::MahjongScript: the corner buttons (menu,
// shuffle, hint, skip) with the hint and skip cool-downs, the best-result and current-result
// stars, the level/board label, the fader, and every window the scene opens. The board calls it
// when a board, a dialog or a hidden-object scene starts or ends, and waits while State() is not
// None. Without a board controller it stays usable: the board's actions just do nothing.
//
// Windows: opening one closes the open one first, then dims the screen (as the table in
// showOptions() ... showMahjongComplete() gives), hides the corner buttons and pauses the
// cool-downs it should; onHide() undoes that when it closes. A click on the dimmed area closes
// the topmost window as cancelled, except the level complete window, which only OK closes.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sequence.h"
#include "engine/scene/SequenceHandle.h"
#include "game/model/Layout.h"
#include "game/proc/AppearLerp.h"
#include "game/ui/UIWindow.h"

namespace engine {
class Image;
class Text;
} // namespace engine
namespace board {
class MahjongScript;
}
namespace core {
class GameScript;
}
namespace story {
class ClickToContinueScript;
}

namespace ui {

class UIAffector;
class UIFaderScript;
class SimpleButtonScript;
class ProgressButtonScript;
class MahjongCompleteWindow;

class MahjongUI : public engine::Component {
public:
    static constexpr int32_t HINT_DURATION_EASY = 30;
    static constexpr int32_t HINT_DURATION_HARD = 60;
    static constexpr int32_t HINT_INCREASE_EASY = 10;
    static constexpr int32_t HINT_INCREASE_HARD = 20;
    static constexpr int32_t SKIP_MAHJONG_DURATION_EASY = 120;
    static constexpr int32_t SKIP_MAHJONG_DURATION_HARD = 240;
    static constexpr int32_t SKIP_ISPY_DURATION_EASY = 120;
    static constexpr int32_t SKIP_ISPY_DURATION_HARD = 240;
    // How far the corner buttons and star groups slide out, in canvas units (the main menu's
    // quit button uses the same shift).
    static constexpr float HIDESHIFT = 180;
    // The corner buttons slide in or out in a third of a second.
    static constexpr float BUTTONSSPEED = 3;
    static constexpr const char* FADERPREF = "prefabs/ui/ui_fader_pref";
    static constexpr const char* BUTTONSPREF = "prefabs/ui/corner/mahjong_buttons_mobile_pref";
    static constexpr const char* JUMPBUTTONPREF = "prefabs/ui/layout_jump_button_pref";

    enum class WindowState : int32_t {
        None = 0,
        Options = 1,
        Instructions = 2,
        LevelComplete = 3,
        MahjongComplete = 4,
        Skip = 5,
        AlertHint = 6,
        AlertShuffle = 7,
    };

    engine::Ref<ui::UIAffector> UIAffector;
    engine::Ref<board::MahjongScript> MahjongScript;

    engine::ObjectRef TopStarsObject;
    engine::Ref<engine::Text> TopStarsText;
    std::array<engine::Ref<engine::Image>, 3> TopStars;
    std::array<engine::Ref<engine::Image>, 3> TopStarShadows;
    engine::Vec3 TopStarsObjectInitPosition;

    engine::ObjectRef YourStarsObject;
    engine::Ref<engine::Text> YourStarsText;
    std::array<engine::Ref<engine::Image>, 3> YourStars;
    std::array<engine::Ref<engine::Image>, 3> YourStarShadows;
    engine::Vec3 YourStarsObjectInitPosition;

    engine::Ref<engine::Text> InfoText;
    engine::Ref<SimpleButtonScript> MenuButton;
    engine::Ref<SimpleButtonScript> ShuffleButton;
    engine::Ref<ProgressButtonScript> HintButton;
    engine::Ref<ProgressButtonScript> SkipButton;
    engine::Vec3 MenuButtonInitPosition;
    engine::Vec3 ShuffleButtonInitPosition;
    engine::Vec3 HintButtonInitPosition;
    engine::Vec3 SkipButtonInitPosition;

    engine::Ref<story::ClickToContinueScript> ClickToContinue;
    // Starts the easy solver on desktops; switched off elsewhere.
    engine::Ref<SimpleButtonScript> WalkthroughButton;

    // Takes the last match back; shown with the corner buttons when the player chose Smart
    // hints (profile value "smarthints"), greyed while there is nothing to take back.
    engine::Ref<SimpleButtonScript> UndoButton;

    // Hints given on the current board.
    int32_t HintCounter = 0;
    engine::SequenceHandle ButtonsCoroutine;
    // Desktops: the row of buttons that jump to a board of the level, up while the options are.
    engine::ObjectRef LayoutJumpRow;

    static void describe(engine::ComponentFields<MahjongUI>& f);

    // The cool-downs in whole seconds for a difficulty and the test mode.
    static int32_t hintDuration(bool hardMode, bool cheater);
    static int32_t hintIncrease(bool hardMode, bool cheater);
    static int32_t skipMahjongDuration(bool hardMode, bool cheater);
    static int32_t skipIspyDuration(bool hardMode, bool cheater);
    int32_t HintDuration() const;
    int32_t HintIncrease() const;
    int32_t SkipMahjongDuration() const;
    int32_t SkipIspyDuration() const;

    WindowState State() const { return mState; }
    void setState(WindowState state) { mState = state; }
    ui::UIFaderScript* UIFaderScript() const;
    const std::shared_ptr<UIWindow>& CurrentWindow() const { return mCurrentWindow; }

    // Called by the board and the dialogs.
    void showButtons(bool visible);
    void onIspyLaunched();
    void onIspyFinished();
    void onDialogLaunched();
    void onDialogFinished();
    void onTilesFlyOut();
    void onTilesFlyIn();
    void onTilesFliedIn();
    void resetHintDuration();
    void resetSkipDuration();
    void showMahjongInstructions();
    void showIspyInstructions(model::Layout::IspyMode ispyMode);
    void showInstructions(const std::string& key);
    void showMahjongComplete(int32_t result, int32_t bestResult);
    // A match was taken back: the current-result stars show what the board earns now.
    void onMatchUndone();
    // The player's choice "Smart hints", which brings the undo button.
    bool smartHints() const;
    void showLevelComplete();
    void fadeIn(float speed);
    void bringFaderToFront();

    // Called by the windows.
    void onHide(bool successfully);
    void loadMainMenu();

    // Button handlers.
    void handleMenuClick();
    void handleShuffleClick();
    void handleHintClick();
    void handleSkipClick();
    void handleFaderClicked();
    void handleUndoClick();

    void showOptions();
    void showAlertSkip();
    void showAlertHint();
    void showAlertShuffle();
    void showFader(bool light);
    void hideFader();
    void buttonsShow(bool show);
    void showTopStars(bool visible);
    void showYourStars(bool visible);
    void showInfoText(bool visible);
    void doHint();
    void doShuffle();
    void updateShuffleButton();
    // What the current-result group shows: 1 with a hint used, else 2 with a shuffle used, else 3.
    int32_t yourResult() const;
    // "3.1": the level's campaign number (or its name) and the board's number (the next one
    // during the hidden-object step).
    std::string infoText() const;

    // The result window's sequences run here: a window is a plain object.
    engine::Sequence mahjongCompleteWindowShowStarsCoroutine(std::shared_ptr<proc::AppearLerp> appearLerp,
                                                             std::weak_ptr<MahjongCompleteWindow> window);
    engine::Sequence mahjongCompleteWindowHideStarsCoroutine(std::shared_ptr<proc::AppearLerp> appearLerp,
                                                             std::weak_ptr<MahjongCompleteWindow> window);
    engine::Sequence mahjongCompleteWindowRotateShineCoroutine(std::weak_ptr<MahjongCompleteWindow> window);

protected:
    void start() override;
    void update() override;

private:
    engine::Sequence buttonsShowCoroutine(bool show);
    engine::Sequence mainMenuCoroutine();
    // Runs once, in start() or at the first call that needs the scene's parts.
    void setUp();
    // The common steps of opening a window; faderMaxAlpha 0 shows no fader.
    template <class W>
    void openWindow(std::shared_ptr<W> window, float faderMaxAlpha, bool hideButtons, WindowState state, bool pauseHint,
                    bool pauseSkip);
    void pauseButtons(bool hint, bool skip);
    void setButtonsVisible(bool visible);
    void updateLayoutJumpRow();
    void updateUndoButton();
    core::GameScript* game() const;
    board::MahjongScript* board() const;
    bool isIspy() const;
    void updateHandCursor();

    bool mSetUp = false;
    // "info_text" under the menu button: the label's plate with its text.
    engine::ObjectRef mInfoTextObject;

    engine::ObjectRef mCanvas;
    engine::ObjectRef mFader;
    engine::Ref<ui::UIFaderScript> mFaderScript;
    std::shared_ptr<UIWindow> mCurrentWindow;
    WindowState mState = WindowState::None;
    // The corner buttons are up (or sliding), so the undo button may show beside them.
    bool mButtonsShown = false;
};

} // namespace ui
