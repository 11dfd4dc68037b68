#pragma once
// The players of this installation: up to four profile buttons (the current one lit, the others
// greyed), a new player, removing the current one, and ok. Creating asks for a name and
// removing asks for confirmation in a sub-window opened over this one (Overlap): this panel
// fades out meanwhile and comes back when the sub-window closes, whatever its outcome.
// Picking a profile loads its game; a profile whose full-screen setting differs from the
// last one's reloads the scene so the screen is laid out anew.
#include <array>
#include <memory>

#include "engine/scene/Ref.h"
#include "game/ui/UIWindow.h"

namespace core {
class GameScript;
}
namespace audio {
class MusicScript;
}

namespace ui {

class SimpleButtonScript;

class ProfileSelectWindow : public UIWindow {
public:
    static constexpr const char* PREF = "prefabs/ui/dialog_profileselect_pref";
    static constexpr int SLOTS = 4;

    engine::Ref<core::GameScript> GameScript;
    engine::Ref<audio::MusicScript> MusicScript;
    engine::Ref<SimpleButtonScript> CreateButton;
    engine::Ref<SimpleButtonScript> RemoveButton;
    engine::Ref<SimpleButtonScript> OkButton;
    std::array<engine::Ref<SimpleButtonScript>, SLOTS> ProfileButtons;

    void show();
    std::string confirmingButton() const override { return "ok_button"; }
    void updateButtons();
    // The profile button clicked last (the selected control is "profile_button_<n>/button").
    void handleProfileClick();
    void handleCreateClick();
    void handleRemoveClick();
    void handleOkClick();
    void handleOverlapHide(bool successfully);

    // Everything the game sets from a profile, after another became current.
    void onProfileSelected();

private:
    // Which kind of sub-window is open over this one.
    enum class SubWindow { None, Name, Remove };
    void openOverlap(std::shared_ptr<UIWindow> window, SubWindow kind);
    SubWindow mSubWindow = SubWindow::None;
};

} // namespace ui
