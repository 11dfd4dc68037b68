/*
 * Shows the profiles on a fixed row of buttons and lets the player switch, create or remove one.
 * Creating and removing run through a sub-window: the click handler opens it, openOverlap() notes
 * its kind and listens for its closing, and handleOverlapHide() acts on the outcome and brings
 * this panel back. Overlap and mSubWindow are set and cleared together, and while Overlap is set a
 * second sub-window and the ok button are refused. After the current profile changes,
 * onProfileSelected() applies its settings and updateButtons() redraws the row.
 */
#include "game/ui/ProfileSelectWindow.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/MusicScript.h"
#include "game/core/GameScript.h"
#include "game/core/RenderHelper.h"
#include "game/ui/AlertRemoveProfile.h"
#include "game/ui/CursorScript.h"
#include "game/ui/NameRequestWindow.h"
#include "game/ui/SimpleButtonScript.h"

namespace ui {
namespace {

SimpleButtonScript* buttonAt(engine::GameObject* panel, const std::string& child) {
    engine::GameObject* o = panel ? panel->find(child) : nullptr;
    return o ? o->getComponent<SimpleButtonScript>() : nullptr;
}

} // namespace

void ProfileSelectWindow::show() {
    GameScript = core::GameScript::find();
    if (engine::Engine* e = engine::Engine::current())
        if (engine::GameObject* music = e->world().findRoot("music"))
            MusicScript = music->getComponent<audio::MusicScript>();
    engine::GameObject* panel = createPanel(PREF);
    if (!panel) return;
    setPanelText("caption", "main_menu.select_profile");
    CreateButton = buttonAt(panel, "create_button");
    RemoveButton = buttonAt(panel, "remove_button");
    OkButton = buttonAt(panel, "ok_button");
    wireButton("create_button", "create_profile", [this] { handleCreateClick(); });
    wireButton("remove_button", "remove_profile", [this] { handleRemoveClick(); });
    wireButton("ok_button", "ok", [this] { handleOkClick(); });
    // Children are numbered from 1 and the array from 0, so "profile_button_1" goes to
    // ProfileButtons[0]. The buttons share one handler, which finds out for itself which of them
    // was clicked.
    for (int k = 1; k <= SLOTS; ++k) {
        const std::string child = "profile_button_" + std::to_string(k);
        ProfileButtons[size_t(k - 1)] = buttonAt(panel, child);
        wireButton(child, "", [this] { handleProfileClick(); });
    }
    updateButtons();
    applyAppear(true, false);
}

// Redraws the whole row from the profile store, so it has to be called after each change there;
// nothing is kept from the last call but the button handles.
void ProfileSelectWindow::updateButtons() {
    core::GameScript* game = GameScript.get();
    if (!game) return;
    core::ProfileMgr& profiles = game->ProfileMgr;
    for (int slot = 0; slot < SLOTS; ++slot) {
        SimpleButtonScript* b = ProfileButtons[size_t(slot)].get();
        if (!b) continue;
        const core::ProfileMgr::ProfileData* p = profiles.getProfile(slot);
        // An empty slot hides its button but keeps its place, so a button's number goes on
        // matching the store's index.
        if (!p) {
            b->setVisible(false);
            continue;
        }
        b->setVisible(true);
        b->setText(p->Name);
        // The current profile is recognised by its file name, not by the player's name on the
        // button.
        const float grey = p->FileName == profiles.CurrentProfileFileName() ? 1.0f : 0.4f;
        engine::Image* image = b->Image.get() ? b->Image.get() : b->ButtonImage.get();
        if (image) image->color = engine::Color{grey, grey, grey, 1};
    }
    if (SimpleButtonScript* b = CreateButton.get())
        b->setEnabled(profiles.getProfileCount() < core::ProfileMgr::MAXPROFILES);
    // An empty name means that no profile is current, and then there is nothing to remove.
    if (SimpleButtonScript* b = RemoveButton.get()) b->setEnabled(!profiles.CurrentProfileName().empty());
}

// The click carries no slot, so it is read from the name of the selected control's parent. Without
// a selected control the click is dropped.
void ProfileSelectWindow::handleProfileClick() {
    core::GameScript* game = GameScript.get();
    const engine::EventSystem* es = engine::EventSystem::current();
    const engine::GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    const engine::GameObject* group = selected ? selected->parent() : nullptr;
    if (!game || !group) return;
    const std::string& name = group->name();
    const std::string prefix = "profile_button";
    // rfind with position 0 tests only the start of the name. The last character must lie in
    // '1'..'4' for four slots, so "profile_button_3" passes and gives slot '3' - '1' = 2.
    if (name.rfind(prefix, 0) != 0 || name.empty() || name.back() < '1' || name.back() > '0' + SLOTS) return;
    const int slot = name.back() - '1';
    // Read before selectProfile, since afterwards the same call answers for the newly chosen
    // profile.
    const bool fullscreen = game->ProfileMgr.getBool("fullscreen");
    if (!game->ProfileMgr.selectProfile(slot)) return;
    onProfileSelected();
    updateButtons();
    // The reload comes last, when the new profile is already applied and the buttons are redrawn.
    if (game->ProfileMgr.getBool("fullscreen") != fullscreen)
        if (engine::Engine* e = engine::Engine::current()) e->world().reloadScene();
}

// Also used after a profile is created or removed, as either can change which one is current. The
// game is told first, then the screen, music, cursor and sound follow.
void ProfileSelectWindow::onProfileSelected() {
    core::GameScript* game = GameScript.get();
    if (!game) return;
    game->onProfileSelected();
    core::RenderHelper::refreshResolution(game->ProfileMgr.getBool("fullscreen"));
    if (audio::MusicScript* m = MusicScript.get()) m->updateVolume(1);
    CursorScript::checkCursorVisible(game);
    game->updateSoundVolume();
}

// Takes a sub-window that has already been shown; when one is open or this window has closed, the
// call is ignored.
void ProfileSelectWindow::openOverlap(std::shared_ptr<UIWindow> window, SubWindow kind) {
    if (Overlap || Closed()) return;
    mSubWindow = kind;
    Overlap = window;
    // This window owns the sub-window through Overlap, so the listener holds only a weak pointer
    // back; a shared one would make a cycle and keep both alive. It also means that this window
    // must itself be held by a shared_ptr, or the outcome never arrives.
    std::weak_ptr<UIWindow> self = weak_from_this();
    window->OnHide.add([self](bool successfully) {
        if (auto me = std::static_pointer_cast<ProfileSelectWindow>(self.lock())) me->handleOverlapHide(successfully);
    });
    applyAppear(false, false);
}

void ProfileSelectWindow::handleCreateClick() {
    core::GameScript* game = GameScript.get();
    // The same limit disables the button in updateButtons(); it is tested again here because the
    // handler is public and can be called without the button.
    if (!game || game->ProfileMgr.getProfileCount() >= core::ProfileMgr::MAXPROFILES || Overlap) return;
    auto window = std::make_shared<NameRequestWindow>(game->ProfileMgr.getFreePlayerName(), false);
    window->show();
    openOverlap(window, SubWindow::Name);
}

void ProfileSelectWindow::handleRemoveClick() {
    core::GameScript* game = GameScript.get();
    if (!game || game->ProfileMgr.CurrentProfileName().empty() || Overlap) return;
    auto window = std::make_shared<AlertRemoveProfile>();
    window->show();
    openOverlap(window, SubWindow::Remove);
}

// The window can't be confirmed without a current profile, so an owner told true may count on
// there having been one.
void ProfileSelectWindow::handleOkClick() {
    const core::GameScript* game = GameScript.get();
    if (!game || game->ProfileMgr.CurrentProfileName().empty() || Overlap) return;
    hide(true);
}

// Runs from the sub-window's OnHide for either outcome; a cancelled one skips both branches and
// only restores this panel.
void ProfileSelectWindow::handleOverlapHide(bool successfully) {
    core::GameScript* game = GameScript.get();
    const SubWindow kind = mSubWindow;
    // This copy keeps the sub-window alive until the method returns, although Overlap is reset
    // further down.
    const std::shared_ptr<UIWindow> sub = Overlap;
    if (successfully && game && kind == SubWindow::Name) {
        // The cast is unchecked and rests on the kind: only handleCreateClick opens a window as
        // SubWindow::Name, and it passes a NameRequestWindow.
        const auto* name = static_cast<const NameRequestWindow*>(sub.get());
        // When the profile can't be created, the achievements and the current settings are left as
        // they were.
        if (name && game->ProfileMgr.createProfile(name->NameText)) {
            game->AchievementMgr.clear();
            onProfileSelected();
        }
    } else if (successfully && game && kind == SubWindow::Remove) {
        game->ProfileMgr.removeSelectedProfile();
        onProfileSelected();
    }
    updateButtons();
    // Clearing this lets the next sub-window open, since openOverlap() refuses while it is set.
    Overlap.reset();
    mSubWindow = SubWindow::None;
    if (!Closed()) applyAppear(true, false);
}

} // namespace ui
