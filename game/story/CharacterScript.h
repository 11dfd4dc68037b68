#pragma once
// One dialog played by one character: it slides in, a speech bubble opens beside it and each tap
// shows the next line; after the last line it leaves. The board (dialogs before and after a
// board) and the intro make it from a character template and set Dialog, Before and PlayAppear
// before it starts, then route every tap to onClick until it answers true.
//
// The template has "dialog_left"/"dialog_right" (each "obj" with an Animator and the bubble
// sprite "dialog") and "character_left"/"character_right" (each "obj" with an Animator and the
// sprite "character"). The line itself is an interface text ("prefabs/ui/comment_left_pref" or
// "comment_right_pref") under "Canvas", kept on the bubble's text area; the bubble is as tall as
// the dialog's longest line needs at the text's width, whatever the language and the screen.
#include <cstdint>
#include <string>

#include "engine/core/Rect.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sequence.h"
#include "game/model/DialogMgr.h"

namespace engine {
class Animator;
class Camera;
class SpriteRenderer;
class Text;
} // namespace engine
namespace core {
class GameScript;
}
namespace board {
class MahjongScript;
}

namespace story {

class ClickToContinueScript;

class CharacterScript : public engine::Component {
public:
    enum class CharacterState : int32_t { Appear = 0, Beat = 1, Stay = 2, Disappear = 3, Hidden = 4 };

    static constexpr const char* COMMENT_LEFT_PREF = "prefabs/ui/comment_left_pref";
    static constexpr const char* COMMENT_RIGHT_PREF = "prefabs/ui/comment_right_pref";
    // The view height (half) the template is laid out for; other views scale it.
    static constexpr float LAYOUT_HALF_HEIGHT = 5.4f;
    // Margins of the bubble pictures round their text area, in game pixels.
    static constexpr float TEXT_LEFT = 52, TEXT_RIGHT = 52, TEXT_TOP = 34, TEXT_BOTTOM = 82;

    model::DialogMgr::Dialog Dialog;
    int CurrentSpeech = 0;
    // Set by the launcher; the character plays the same either way.
    bool Before = true;
    bool PlayAppear = true;
    // The tap prompt; the board's HUD prompt when the launcher sets none.
    engine::Ref<ClickToContinueScript> ClickToContinue;
    engine::Ref<board::MahjongScript> MahjongScript;
    engine::Ref<core::GameScript> GameScript;
    engine::ObjectRef CommentObject;
    engine::Ref<engine::Text> CommentText;
    engine::Ref<engine::Animator> DialogAnimation;
    engine::Ref<engine::SpriteRenderer> DialogSprite;
    engine::ObjectRef Character;
    engine::Ref<engine::Animator> CharacterAnimation;

    CharacterState State() const { return mState; }
    bool Left() const { return mLeft; }

    // A tap: true once the dialog is over (the character has started to leave).
    bool onClick();
    // Shows the current line.
    void updateText();
    // The characters who stand on the left; everyone else stands on the right.
    static bool standsLeft(const std::string& character);
    // How far the bubble rises on a screen of this aspect ratio (width / height), so it clears
    // the board's top corner pieces on very wide screens.
    static float bubbleRise(float aspect);

    // The bubble's text area in screen pixels (origin bottom left) as it is now.
    engine::Rect textAreaOnScreen() const;

protected:
    void start() override;
    void lateUpdate() override;

private:
    engine::Sequence appearCoroutine();
    engine::Sequence beatCoroutine();
    engine::Sequence disappearCoroutine();
    std::string lineText(size_t index) const;
    // The bubble made as tall as the longest line needs, the text as wide as the bubble's area.
    void fitBubble();
    // The speech text laid over the bubble's text area.
    void placeText();
    float screenPixelsPerUnit() const;

    struct FitKey {
        float canvasPerUnit = 0, areaWidth = 0;
        int fontSize = 0;
        std::string font;
        bool operator==(const FitKey&) const = default;
    };
    FitKey mFitKey;
    CharacterState mState = CharacterState::Stay;
    bool mLeft = false;
};

} // namespace story
