#pragma once
// The result of a cleared board: what it gave and the best result so far, with the stars
// counted up one by one on a plaque over the panel (a scene object of its own, drawn over the
// canvas, with a slowly turning shine), then "next" (go on) and "replay" (the board again).
// The counting and the shine are sequences of the HUD: a window is a plain object. Next and
// replay do nothing until the stars are counted.
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SequenceHandle.h"
#include "game/ui/UIWindow.h"

namespace engine {
class Image;
}
namespace core {
class GameScript;
}
namespace audio {
class MusicScript;
}

namespace ui {

class MahjongUI;
class SimpleButtonScript;

class MahjongCompleteWindow : public UIWindow {
public:
    static constexpr const char* PANELPREF = "prefabs/ui/dialog_mahjongcomplete_pref";
    static constexpr const char* STARSPREF = "prefabs/scene/stars_pref";

    // Stars earned on this board (0..3) and the better of that and the stored best result.
    int32_t Result = 0;
    int32_t BestResult = 0;

    engine::Ref<audio::MusicScript> MusicScript;
    engine::Ref<ui::MahjongUI> MahjongUI;
    engine::Ref<core::GameScript> GameScript;
    engine::Ref<SimpleButtonScript> ReplayButton;
    engine::Ref<SimpleButtonScript> NextButton;

    // The root of the stars object; its first child "plaque" carries the pictures and is what
    // the window scales with its panel (a root canvas places and scales itself).
    engine::ObjectRef Stars;
    engine::ObjectRef Plaque;
    engine::Ref<engine::Image> Frame;
    engine::Ref<engine::Image> Shine;
    engine::Ref<engine::Image> Darkstar1;
    engine::Ref<engine::Image> Darkstar2;
    engine::Ref<engine::Image> Darkstar3;
    engine::Color ShineInitColor;
    engine::Color DarkstarInitColor;
    engine::SequenceHandle ShowStarsCoroutine;
    engine::SequenceHandle RotateShineCoroutine;

    // Does nothing while the panel is up.
    void show();
    // Enter goes on to the next board once the stars are counted (the button shows then).
    std::string confirmingButton() const override { return "next_button"; }
    // Every close goes through internalHide, which also takes the stars away.
    void hide(bool successfully) override { internalHide(successfully); }
    void internalHide(bool successfully);
    void handleReplayClick();
    void handleNextClick();
    void setStarsAlpha(float alpha);
    // The earned star i (1..3) of the plaque, or null.
    engine::GameObject* plaqueStar(int i) const;

private:
    bool mHidden = false;
};

} // namespace ui
