#pragma once
// The intro a new game plays before its first board: the caption "longago" over a dark screen,
// Odile's welcome, the backdrop lighting up as the music turns sad, the mayor's words, then the
// board scene. Its only input is the taps that move the dialogs on.
//
// The scene "intro" holds "game", "music", "camera", the backdrop "bkg" (a sprite whose material
// has "_GlowPower") and "Canvas" with the prompt "click_to_continue" and the text "long_ago_text".
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sequence.h"
#include "game/input/InputHandler.h"
#include "game/model/DialogMgr.h"

namespace engine {
class SpriteRenderer;
class Text;
} // namespace engine
namespace audio {
class MusicScript;
}
namespace board {
class CameraCtrl;
}
namespace core {
class GameScript;
}
namespace ui {
class UIFaderScript;
}

namespace story {

class CharacterScript;
class ClickToContinueScript;

class IntroScript : public engine::Component {
public:
    static constexpr const char* CHARACTER_PREF = "prefabs/scene/character_pref";
    static constexpr const char* FADER_PREF = "prefabs/ui/ui_fader_pref";
    static constexpr const char* NEXT_SCENE = "mahjong";

    std::unique_ptr<board::InputHandler> InputHandler;
    engine::ObjectRef mCanvas;
    engine::Ref<ui::UIFaderScript> mFaderScript;
    std::unique_ptr<board::CameraCtrl> CameraCtrl;
    std::string CharacterPref = CHARACTER_PREF;
    engine::Ref<story::CharacterScript> CharacterScript;
    engine::Ref<core::GameScript> GameScript;
    engine::Ref<ClickToContinueScript> ClickToContinue;
    engine::Ref<engine::Text> LongAgoText;
    engine::Ref<engine::SpriteRenderer> BkgMaterial; // the sprite whose own material glows
    engine::Ref<audio::MusicScript> MusicScript;

    IntroScript();
    ~IntroScript() override;

    void launchDialog(const model::DialogMgr::Dialog& dialog, bool playAppear);
    void onSingleTouchDown() {}
    void onSingleTouchUp();
    void processInputState(board::InputHandler::InputState state, board::InputHandler::InputState lastState);

protected:
    void start() override;
    void lateUpdate() override;

private:
    engine::Sequence introCoroutine();
    // Plays the named dialog of the table and waits until its character has gone.
    engine::Sequence dialogCoroutine(const char* name);
};

} // namespace story
