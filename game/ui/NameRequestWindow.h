#pragma once
// Asks for a player's name: a text field with the name so far, an ok button and an error line.
// A name is accepted when it is not empty and, outside single-name mode, no profile has it;
// the window closes with hide(true) only then, on Enter or ok, and has no close button of its
// own (its owner decides whether a click beside it may dismiss it: such a click ends the edit
// too, but never accepts the name). The owner reads NameText in its OnHide.
//
// What is typed is cleaned before it is judged: spaces at either end, control and invisible
// format characters (line breaks, direction marks) are taken out and the name is cut to
// MAXNAMELENGTH characters; a name so changed is written back into the field for the player to
// see, and the window stays open until the edit ends again. Names are compared exactly, so
// "anna" beside "Anna" is a name of its own. A name with a character the name font cannot
// draw, or in a right-to-left script (the labels draw left to right), is refused with a message.
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "game/ui/UIWindow.h"

namespace engine {
class InputField;
}
namespace core {
class GameScript;
}

namespace ui {

class SimpleButtonScript;

class NameRequestWindow : public UIWindow {
public:
    NameRequestWindow(std::string initialPlayerName, bool singleNameMode)
        : InitialPlayerName(std::move(initialPlayerName)), NameText(InitialPlayerName), SingleNameMode(singleNameMode) {
    }

    static constexpr const char* PREF = "prefabs/ui/dialog_namerequest_pref";
    // Characters (not bytes): what a profile button shows on one line.
    static constexpr size_t MAXNAMELENGTH = 16;
    // The font the profile buttons draw names with.
    static constexpr const char* NAMEFONT = "DejaVuSans-Bold";

    const std::string InitialPlayerName;
    std::string NameText;
    bool ErrorEnabled = false;
    const bool SingleNameMode;
    engine::Ref<core::GameScript> GameScript;
    engine::Ref<engine::InputField> NameInput;
    engine::Ref<SimpleButtonScript> OkButton;

    void show();
    std::string confirmingButton() const override { return "ok_button"; }
    // With an error showing, the field is focused again; otherwise its text is judged as at
    // the end of an edit.
    void tryEndEdit();
    void forceBeginEdit();
    // The confirming action: closes when no error shows (after judging a text not yet judged).
    void handleOkClick();

    // The name as it would be kept: ends trimmed of spaces, control and format characters
    // dropped, at most MAXNAMELENGTH characters.
    static std::string cleanName(std::string_view typed);
    // Whether every character of a cleaned name can be shown on a profile button.
    static bool isShowable(std::string_view name);

private:
    // mayClose: an accepted name closes the window (Enter, ok); otherwise it is only judged.
    void handleEndEdit(const std::string& typed, bool mayClose);
    void showError(std::string_view key);
    void hideError();
};

} // namespace ui
