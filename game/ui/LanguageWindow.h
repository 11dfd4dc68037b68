#pragma once
// A row of flags, one for each language of the string tables, centred with a quarter flag
// between two; a language without a flag picture keeps its place empty. Picking a flag closes
// the window, selects the language, keeps it in the profiles and reloads the main menu.
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "game/ui/UIWindow.h"

namespace core {
class GameScript;
}

namespace ui {

class LanguageWindow : public UIWindow {
public:
    static constexpr const char* PREF = "prefabs/ui/dialog_language_pref";
    static constexpr const char* BUTTONPREF = "prefabs/ui/language_button_pref";

    engine::Ref<core::GameScript> GameScript;
    int SelectedIndex = -1;

    void show();
    // The flag clicked last: the selected control's group is named after its language.
    void handleFlagClick();
    void selectLanguage(const std::string& code);

    // Where flag i of n stands in the row, for flags w wide.
    static float flagX(int i, int n, float w) {
        return w / 2 - (float(n) * w + float(n - 1) * 0.25f * w) / 2 + 1.25f * w * float(i);
    }

private:
    void buildFlags();
};

} // namespace ui
