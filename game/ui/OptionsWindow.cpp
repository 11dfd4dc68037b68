/*
 * Builds the options panel from one of two prefabs, fills its controls from the game's settings
 * and passes the player's changes on to the profile and to whatever must follow them. show() does
 * the lookups and wiring once per panel; after that the handlers are driven by the controls'
 * events. A handler first sets the profile value, then tells the sound, screen, cursor or board,
 * since those calls are mostly given no value of their own. Sliders only set their value while
 * moving and save at the end of a drag, whereas switches save at once. Without a GameScript the
 * setting handlers change nothing.
 */
#include "game/ui/OptionsWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/present/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/MusicScript.h"
#include "game/audio/SoundManager.h"
#include "game/board/MahjongScript.h"
#include "game/core/GameScript.h"
#include "game/core/RenderHelper.h"
#include "game/ui/CursorScript.h"
#include "game/ui/MahjongUI.h"
#include "game/ui/SimpleButtonScript.h"
#include "game/ui/SliderListenerScript.h"

namespace ui {
namespace {

// Gives null when the panel, the child or the component is missing, so a control left out of a
// prefab ends as an empty handle and its wiring is skipped.
template <class T>
T* componentAt(engine::GameObject* panel, std::string_view path) {
    engine::GameObject* o = panel ? panel->find(path) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
}

} // namespace

// The result is the whole number the profile stores, and show() divides it by 100 again. 0.7 gives
// 69.99998 + 0.001, floored to 70, while 0.699 gives 69; values outside 0..1 end at 0 or 100.
int32_t OptionsWindow::volumePercent(float v) {
    // Truncated, but a slider standing on a whole per cent (0.7 is 69.99998 in float) keeps it.
    return std::clamp(int32_t(std::floor(v * 100.0f + 0.001f)), 0, 100);
}

// Stored values go into the controls through the WithoutNotify setters, so opening the window
// doesn't run the change handlers and write the settings back.
void OptionsWindow::show() {
    // A second call would build another panel and replace the handles to the controls of the
    // first.
    if (CurrentPanel) return;
    engine::Engine* e = engine::Engine::current();
    if (!e) return;
    engine::World& world = e->world();
    if (engine::GameObject* camera = world.find("camera")) MahjongUI = camera->getComponent<ui::MahjongUI>();
    GameScript = core::GameScript::find();
    if (engine::GameObject* music = world.findRoot("music")) MusicScript = music->getComponent<audio::MusicScript>();
    // Loaded ahead of the first drag; handleSfxDragBegin tests the clip and stays silent when
    // there is none.
    MagicLoopClip = audio::SoundManager::loadClip("sfx/magicloop1");

    engine::GameObject* panel = createPanel(mMode == DialogMode::SoundOptions ? SOUNDOPTIONSPREF : OPTIONSPREF);
    if (!panel) return;
    Output = panel->getComponent<engine::AudioSource>();
    const core::GameScript* game = GameScript.get();

    SfxSlider = componentAt<engine::Slider>(panel, "sfx_slider");
    if (engine::Slider* s = SfxSlider.get()) {
        // This slider starts from the sound manager's current volume, unlike the music slider,
        // which reads the profile.
        s->setValueWithoutNotify(audio::SoundManager::Volume);
        s->onValueChanged.add(whileHeld([this](float v) { handleSfxChanged(v); }));
        // The slider itself reports only value changes. The start and end of a drag come from this
        // script, and without it neither the loop nor the save at the end of a drag takes place.
        if (auto* l = s->gameObject().getComponent<SliderListenerScript>()) {
            l->BeginDrag.add(whileHeld([this](float v) { handleSfxDragBegin(v); }));
            l->EndDrag.add(whileHeld([this](float v) { handleSfxDragEnd(v); }));
        }
    }
    MusicSlider = componentAt<engine::Slider>(panel, "music_slider");
    if (engine::Slider* s = MusicSlider.get()) {
        s->onValueChanged.add(whileHeld([this](float v) { handleMusicChanged(v); }));
        // The profile keeps 0..100 and the slider wants 0..1, so a stored 70 shows as 0.7. With no
        // game to ask, the slider stands at full.
        s->setValueWithoutNotify(game ? float(game->ProfileMgr.getInt("music")) / 100.0f : 1.0f);
        if (auto* l = s->gameObject().getComponent<SliderListenerScript>())
            l->EndDrag.add(whileHeld([this](float v) { handleMusicDragEnd(v); }));
    }
    // The selection marks are looked up in this mode alone; in the common mode both handles stay
    // empty and updateSelection() has nothing to switch.
    if (mMode == DialogMode::SoundOptions) {
        SfxSliderSelection = componentAt<engine::Image>(panel, "sfx_slider/Selection");
        MusicSliderSelection = componentAt<engine::Image>(panel, "music_slider/Selection");
    }

    setPanelText("caption", "options");
    setPanelText("sfx_label", "sfx_volume");
    setPanelText("music_label", "music_volume");
    setPanelText("fullscreen_toggle/Label", "full_screen");
    setPanelText("cursor_toggle/Label", "custom_cursor");
    setPanelText("smarthints_toggle/Label", "smart_hints");
    setPanelText("contrast_toggle/Label", "contrast_tiles");
    setPanelText("darkblocked_toggle/Label", "dark_blocked");

    MainMenuButton = componentAt<SimpleButtonScript>(panel, "mainmenu_button");
    // A button that isn't wanted is destroyed and its handle emptied before the replay button is
    // dealt with, because the placing below takes a filled MainMenuButton to mean that the button
    // stays.
    if (SimpleButtonScript* b = MainMenuButton.get(); b && !EnableMainMenuButton) {
        world.destroyNow(b->gameObject());
        MainMenuButton.reset();
    } else if (b) {
        wireButton("mainmenu_button", "main_menu", [this] { handleMainMenuClick(); });
    }
    ReplayButton = componentAt<SimpleButtonScript>(panel, "replay_button");
    if (SimpleButtonScript* b = ReplayButton.get(); b && !EnableReplayButton) {
        // The main-menu button alone stands in the middle of the pair's places.
        if (SimpleButtonScript* m = MainMenuButton.get()) {
            // Both positions must be read before the replay button is destroyed. With the buttons
            // at x = -120 and x = 80, for example, the remaining one moves to (-120 + 80) / 2 =
            // -20.
            auto* mt = m->gameObject().getComponent<engine::RectTransform>();
            auto* rt = b->gameObject().getComponent<engine::RectTransform>();
            if (mt && rt) mt->anchoredPosition.x = (mt->anchoredPosition.x + rt->anchoredPosition.x) / 2;
        }
        world.destroyNow(b->gameObject());
        ReplayButton.reset();
    } else if (b) {
        wireButton("replay_button", "replay", [this] { handleReplayClick(); });
    }

    // Only the common mode looks for these two switches; in the sound mode their handles stay
    // empty.
    if (mMode == DialogMode::CommonOptions) {
        FullscreenToggle = componentAt<engine::Toggle>(panel, "fullscreen_toggle");
        if (engine::Toggle* t = FullscreenToggle.get()) {
            // Without a game the switch shows off, as do the other switches below.
            t->setIsOnWithoutNotify(game && game->ProfileMgr.getBool("fullscreen"));
            t->onValueChanged.add(whileHeld([this](bool on) { handleFullscreenChanged(on); }));
        }
        CursorToggle = componentAt<engine::Toggle>(panel, "cursor_toggle");
        if (engine::Toggle* t = CursorToggle.get()) {
            t->setIsOnWithoutNotify(game && game->ProfileMgr.getBool("customcursor"));
            t->onValueChanged.add(whileHeld([this](bool on) { handleCursorChanged(on); }));
        }
    }

    // From here on the switches are looked for in both modes.
    SmartHintsToggle = componentAt<engine::Toggle>(panel, "smarthints_toggle");
    if (engine::Toggle* t = SmartHintsToggle.get()) {
        t->setIsOnWithoutNotify(game && game->ProfileMgr.getBool("smarthints"));
        t->onValueChanged.add(whileHeld([this](bool on) { handleSmartHintsChanged(on); }));
    }
    ContrastTilesToggle = componentAt<engine::Toggle>(panel, "contrast_toggle");
    if (engine::Toggle* t = ContrastTilesToggle.get()) {
        t->setIsOnWithoutNotify(game && game->ProfileMgr.getBool("contrasttiles"));
        t->onValueChanged.add(whileHeld([this](bool on) { handleContrastTilesChanged(on); }));
    }
    DarkBlockedToggle = componentAt<engine::Toggle>(panel, "darkblocked_toggle");
    if (engine::Toggle* t = DarkBlockedToggle.get()) {
        t->setIsOnWithoutNotify(game && game->ProfileMgr.getBool("darkblocked"));
        t->onValueChanged.add(whileHeld([this](bool on) { handleDarkBlockedChanged(on); }));
    }

    // Closing reports false to the owner, but nothing is rolled back: the handlers have already
    // applied the changes.
    wireButton("close_button", "", [this] { hide(false); });
    applyAppear(true, false);
    // The member starts out as SfxSlider, so it is set to None before the marks are drawn;
    // otherwise the sound slider would open marked.
    mSelectedOption = SelectedOption::None;
    updateSelection();
}

// Each mark is compared with the one selected option, so at most one is lit, and None puts out
// both.
void OptionsWindow::updateSelection() {
    if (engine::Image* i = SfxSliderSelection.get()) i->setEnabled(mSelectedOption == SelectedOption::SfxSlider);
    if (engine::Image* i = MusicSliderSelection.get()) i->setEnabled(mSelectedOption == SelectedOption::MusicSlider);
}

// Runs at each step of the slider. The percentage is set in the profile before the music is told,
// because updateVolume is not given v.
void OptionsWindow::handleMusicChanged(float v) {
    core::GameScript* game = GameScript.get();
    if (!game) return;
    game->ProfileMgr.set("music", volumePercent(v));
    if (audio::MusicScript* m = MusicScript.get()) m->updateVolume(1);
}

// Takes over the final value once more and then saves, so the profile is saved once per drag and
// not at each step.
void OptionsWindow::handleMusicDragEnd(float v) {
    handleMusicChanged(v);
    if (core::GameScript* game = GameScript.get()) game->ProfileMgr.save();
}

void OptionsWindow::handleSfxChanged(float v) {
    core::GameScript* game = GameScript.get();
    if (!game) return;
    game->ProfileMgr.set("sound", volumePercent(v));
    if (engine::AudioSource* out = Output.get()) out->setVolume(v);
    game->updateSoundVolume();
}

// SfxDragMode keeps a repeated begin event from starting the loop again. The value is passed on in
// either case, so a drag without a clip or an audio source still changes the volume, only without
// the loop.
void OptionsWindow::handleSfxDragBegin(float v) {
    if (!SfxDragMode) {
        SfxDragMode = true;
        if (engine::AudioSource* out = Output.get(); out && MagicLoopClip) {
            out->setClip(MagicLoopClip);
            // The clip has to repeat for as long as the drag lasts; handleSfxDragEnd stops it.
            out->setLoop(true);
            out->setVolume(v);
            out->play();
        }
    }
    handleSfxChanged(v);
}

// The value given here is not used: handleSfxChanged has been setting the volume during the drag,
// and this only ends the loop, clears the drag flag and saves.
void OptionsWindow::handleSfxDragEnd(float v) {
    (void)v;
    if (engine::AudioSource* out = Output.get(); out && out->isPlaying()) out->stop();
    SfxDragMode = false;
    if (core::GameScript* game = GameScript.get()) game->ProfileMgr.save();
}

// The setting is stored before the screen changes, and reloading the scene comes last, so nothing
// here touches the window after the reload.
void OptionsWindow::handleFullscreenChanged(bool on) {
    core::GameScript* game = GameScript.get();
    if (!game) return;
    game->ProfileMgr.set("fullscreen", on);
    game->ProfileMgr.save();
    core::RenderHelper::refreshResolution(on);
    if (engine::Engine* e = engine::Engine::current()) e->world().reloadScene();
}

// The profile must hold the new value before the cursor is checked, as the check is handed the
// game and not the switch's state.
void OptionsWindow::handleCursorChanged(bool on) {
    core::GameScript* game = GameScript.get();
    if (!game) return;
    game->ProfileMgr.set("customcursor", on);
    game->ProfileMgr.save();
    CursorScript::checkCursorVisible(game);
}

void OptionsWindow::handleSmartHintsChanged(bool on) {
    core::GameScript* game = GameScript.get();
    if (!game) return;
    game->ProfileMgr.set("smarthints", on);
    game->ProfileMgr.save();
}

void OptionsWindow::handleContrastTilesChanged(bool on) { setTileOption("contrasttiles", on); }

void OptionsWindow::handleDarkBlockedChanged(bool on) { setTileOption("darkblocked", on); }

// Shared by the two tile switches, which differ only in their key. The value is set first because
// applyTileOptions takes no arguments; with no board found the choice is just stored.
void OptionsWindow::setTileOption(const char* key, bool on) {
    core::GameScript* game = GameScript.get();
    if (!game) return;
    game->ProfileMgr.set(key, on);
    game->ProfileMgr.save();
    if (board::MahjongScript* board = board::MahjongScript::find()) board->applyTileOptions();
}

void OptionsWindow::handleMainMenuClick() {
    // The HUD lets go of this window as it closes.
    const engine::Ref<ui::MahjongUI> hudRef = MahjongUI;
    hide(true);
    // After hide() only the local handle is used, and it is asked again for its target, since
    // closing runs the owner's code in between.
    if (ui::MahjongUI* hud = hudRef.get()) hud->loadMainMenu();
}

// Needs both the HUD and its board and does nothing without either. Unlike the main menu handler,
// it doesn't hide the window itself.
void OptionsWindow::handleReplayClick() {
    ui::MahjongUI* hud = MahjongUI.get();
    if (board::MahjongScript* board = hud ? hud->MahjongScript.get() : nullptr) board->replayCurrentMahjong();
}

} // namespace ui
