#pragma once
// The campaign map, on "camera" of the scene "map": the levels on the town map with their
// glow, stars and numbers, the seven regions that light up as the player goes on (the one
// being reached rises by half a step at each visit, with petals and a stinger), the
// achievements' stars and their celebration, the rainbow of a finished campaign, the hint
// panels beside a level or a star, the corner buttons and the difficulty button.
//
// A level is chosen by a tap or a click and played with the play button or a second quick tap;
// handhelds and consoles pan and pinch the map, desktops hover it. The keyboard moves between
// open levels with the arrows, plays with Enter and goes back to the main menu with Esc.
// The first visit opens the instructions, and the region effect and the buttons wait for them.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sequence.h"
#include "engine/scene/SequenceHandle.h"
#include "game/input/CameraCtrl.h"
#include "game/input/InputHandler.h"
#include "game/ui/StickMap.h"
#include "game/ui/UIWindowHost.h"

namespace engine {
class Animator;
class Canvas;
class ParticleSystem;
class PlaneCollider;
class SpriteRenderer;
} // namespace engine
namespace core {
class GameScript;
}
namespace audio {
class MusicScript;
}

namespace ui {

class AchievementHintScript;
class LevelHintScript;
class SimpleButtonScript;
class StickSelectionScript;

class MapUI : public engine::Component {
public:
    static constexpr const char* FADERPREF = "prefabs/ui/ui_fader_pref";
    static constexpr const char* BUTTONSMOBILEPREF = "prefabs/ui/corner/map_buttons_mobile_pref";
    static constexpr const char* BUTTONSCOMMONPREF = "prefabs/ui/corner/map_buttons_common_pref";
    // How far the corner buttons slide out through their corners, in canvas units.
    static constexpr float HIDESHIFT = 180;
    static constexpr float BUTTONSSPEED = 3;
    // The regions the glow walks: a campaign has at least fourteen levels.
    static constexpr int REGIONS = 7;
    static constexpr const char* STINGER = "QV_Positive Stinger_02_2";

    engine::Ref<core::GameScript> GameScript;
    engine::Ref<audio::MusicScript> MusicScript;
    engine::Ref<engine::PlaneCollider> PlaneCollider;
    std::unique_ptr<board::CameraCtrl> CameraCtrl;
    board::InputHandler InputHandler;

    engine::Ref<SimpleButtonScript> MenuButton;
    engine::Ref<SimpleButtonScript> PlayButton;
    engine::Ref<SimpleButtonScript> InstructionsButton;
    engine::Ref<SimpleButtonScript> DifficultyButton;
    engine::Vec3 MenuButtonInitPosition;
    engine::Vec3 PlayButtonInitPosition;
    engine::Vec3 InstructionsButtonInitPosition;
    engine::Vec3 DifficultyButtonInitPosition;

    // One per campaign level in campaign order: the plaque's sprite and its animator (both
    // empty when the scene has no plaque of that name).
    std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, engine::Ref<engine::Animator>>> LevelSprites;
    std::string FocusedLevel;
    int32_t FocusedLevelOnTouchDown = -1;
    engine::Ref<StickSelectionScript> StellaSelection;

    int32_t MaxLevel = 0;
    int32_t SelectedIndex = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> Regions;
    std::vector<engine::Ref<engine::ParticleSystem>> RegionParticles;
    engine::Ref<engine::SpriteRenderer> Rainbow;
    engine::Ref<ui::AchievementHintScript> AchievementHintScript;
    engine::Ref<ui::LevelHintScript> LevelHintScript;

    engine::SequenceHandle ButtonsCoroutine;
    engine::SequenceHandle LongTapCoroutine;

    static void describe(engine::ComponentFields<MapUI>&) {}

    // Handhelds and consoles pan and pinch the map.
    static bool ScrollEnabled();

    void showInstructions();
    void showRichDifficulty();
    void showDifficulty();
    void bringFaderToFront();
    engine::Vec2 hitBackPlane(engine::Vec2 screenPos) const;

    void updateLevels();
    void updateLevelIndices();
    void updateStellas();
    // Lights the regions for a visit that reached selectedIndex; answers whether the region
    // being reached rises now (its effect then chooses the music when it ends).
    bool regionAppear(int32_t selectedIndex, bool waitForInstructions);
    void lookToSpot(int32_t index);
    void buttonsShow(bool show);
    void updateDifficultyButtonText();

    void processInputState(board::InputHandler::InputState state, board::InputHandler::InputState lastState);
    void onSingleTouchDown();
    void onSingleTouchUp();
    void handlePlayClick();
    void handleMenuClick();
    void onHide(bool successfully);
    void handleFaderClicked();

    // Lookups under the pointer.
    std::string focusLevel() const;
    engine::GameObject* focusLevelGO() const;
    engine::GameObject* focusStella() const;
    void showAchievementHint(engine::GameObject* stella);
    void showLevelHint(engine::GameObject* level);
    void highlightLevel(const std::string& name);

    const std::shared_ptr<UIWindow>& CurrentWindow() const { return mWindows.CurrentWindow; }
    // True while the play or main-menu sequence leads out of the scene.
    bool Leaving() const { return mLeaving; }
    // The open level the keyboard's arrows stand on, or -1 before the first arrow.
    int32_t KeyboardLevel() const { return mKeyboardLevel; }

protected:
    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    engine::Sequence showInstructionsCoroutine(bool firstVisit);
    engine::Sequence regionAppearCoroutine(engine::Ref<engine::ParticleSystem> ps,
                                           engine::Ref<engine::SpriteRenderer> sprite, float alphaFrom, float alphaTo,
                                           bool waitForInstructions);
    engine::Sequence rainbowAppearCoroutine();
    engine::Sequence lookToSpotCoroutine(int32_t index);
    engine::Sequence buttonsShowCoroutine(bool show);
    engine::Sequence longTapCoroutine();
    engine::Sequence playCoroutine();
    engine::Sequence mainMenuCoroutine();

    bool windowOpen() const { return mWindows.CurrentWindow != nullptr; }
    int32_t levelIndexOf(const engine::GameObject* level) const;
    bool isLevelOpen(int32_t index) const;
    engine::GameObject* levelObject(int32_t index) const;
    void handleKeyboard();
    void moveKeyboardFocus(engine::Vec2 direction);
    void placeKeyboardMarker();

    engine::ObjectRef mCanvas;
    engine::ObjectRef mFader;
    engine::ObjectRef mMap;
    UIWindowHost mWindows;
    StickMap mStickMap;
    int32_t mKeyboardLevel = -1;
    bool mLeaving = false;
    uint64_t mWindowHiddenFrame = 0;
    bool mPressWasScroll = false;
};

} // namespace ui
