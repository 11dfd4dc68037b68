#pragma once
// The options: sound and music volume, Smart hints, the tile set ("contrasttiles") and the
// blocked tiles' tint ("darkblocked"), and in the common mode (the desktop's screens) full screen
// and the game cursor; opened on the board it also offers the main menu and a new go at the
// board. Volumes apply at once and are stored when a drag ends; the switches are stored at once,
// and the two tile switches change a board that is showing at once. While the sound slider is
// dragged a loop plays at the dragged volume.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "game/ui/UIWindow.h"

namespace engine {
class AudioSource;
class Image;
class Slider;
class Toggle;
namespace audio {
class SoundClip;
}
} // namespace engine
namespace core {
class GameScript;
}
namespace audio {
class MusicScript;
}

namespace ui {

class MahjongUI;
class SimpleButtonScript;

class OptionsWindow : public UIWindow {
public:
    enum class DialogMode : int32_t { CommonOptions = 0, SoundOptions = 1 };
    enum class SelectedOption : int32_t { None = 0, SfxSlider = 1, MusicSlider = 2 };

    OptionsWindow(bool enableMainMenuButton, bool enableReplayButton, DialogMode mode)
        : EnableMainMenuButton(enableMainMenuButton), EnableReplayButton(enableReplayButton), mMode(mode) {}

    static constexpr const char* OPTIONSPREF = "prefabs/ui/dialog_options_pref";
    static constexpr const char* SOUNDOPTIONSPREF = "prefabs/ui/dialog_soundoptions_pref";

    bool SfxDragMode = false;
    engine::Ref<ui::MahjongUI> MahjongUI;
    engine::Ref<core::GameScript> GameScript;
    engine::Ref<audio::MusicScript> MusicScript;
    engine::Ref<engine::AudioSource> Output;
    std::shared_ptr<engine::audio::SoundClip> MagicLoopClip;
    engine::Ref<engine::Slider> SfxSlider;
    engine::Ref<engine::Slider> MusicSlider;
    engine::Ref<engine::Image> SfxSliderSelection;
    engine::Ref<engine::Image> MusicSliderSelection;
    engine::Ref<engine::Toggle> FullscreenToggle;
    engine::Ref<engine::Toggle> CursorToggle;
    engine::Ref<engine::Toggle> SmartHintsToggle;
    engine::Ref<engine::Toggle> ContrastTilesToggle;
    engine::Ref<engine::Toggle> DarkBlockedToggle;
    engine::Ref<SimpleButtonScript> MainMenuButton;
    engine::Ref<SimpleButtonScript> ReplayButton;
    const bool EnableMainMenuButton;
    const bool EnableReplayButton;

    // Does nothing while the window has a panel.
    void show();
    // Enter closes the options: every change is already applied.
    std::string confirmingButton() const override { return "close_button"; }
    DialogMode Mode() const { return mMode; }
    SelectedOption Selected() const { return mSelectedOption; }

    // Volume handlers; v is the slider's value 0..1.
    void handleMusicChanged(float v);
    void handleMusicDragEnd(float v);
    void handleSfxChanged(float v);
    void handleSfxDragBegin(float v);
    void handleSfxDragEnd(float v);
    void handleFullscreenChanged(bool on);
    void handleCursorChanged(bool on);
    // Stored at once as the profile value "smarthints" ("0" or "1"); the board follows it.
    void handleSmartHintsChanged(bool on);
    void handleContrastTilesChanged(bool on);
    void handleDarkBlockedChanged(bool on);
    void handleMainMenuClick();
    void handleReplayClick();

    // A volume of 0..100 from a slider's value: truncated, so 85.7 per cent stores 85.
    static int32_t volumePercent(float v);

private:
    void updateSelection();
    // Stores a tile option and shows it on the board, if one is showing.
    void setTileOption(const char* key, bool on);

    DialogMode mMode;
    SelectedOption mSelectedOption = SelectedOption::SfxSlider;
};

} // namespace ui
