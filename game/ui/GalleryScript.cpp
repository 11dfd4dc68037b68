/*
 * Steps through a fixed list of named exhibits on a timer. update calls showExhibit, which closes
 * the window of the exhibit before, switches the kit pieces on or off and opens the next window
 * through Host. The list's order gives the index that is logged and that FirstExhibit refers to,
 * while the branches go by name. The fader has to be made in awake, ahead of the first window.
 */
#include "game/ui/GalleryScript.h"

#include "common/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/core/GameScript.h"
#include "game/ui/AchievementHintScript.h"
#include "game/ui/AlertQuitWindow.h"
#include "game/ui/AlertRemoveProfile.h"
#include "game/ui/CursorScript.h"
#include "game/ui/DifficultyWindow.h"
#include "game/ui/InstructionsWindow.h"
#include "game/ui/LanguageWindow.h"
#include "game/ui/LevelHintScript.h"
#include "game/ui/NameRequestWindow.h"
#include "game/ui/OptionsWindow.h"
#include "game/ui/ProfileSelectWindow.h"
#include "game/ui/ProgressButtonScript.h"
#include "game/ui/RichDifficultyWindow.h"
#include "game/ui/SimpleButtonScript.h"
#include "game/ui/SimpleHintScript.h"

namespace ui {

void GalleryScript::describe(engine::ComponentFields<GalleryScript>& f) {
    f.field("Interval", &GalleryScript::Interval)
        .field("FirstExhibit", &GalleryScript::FirstExhibit)
        .field("Paused", &GalleryScript::Paused);
}

// showExhibit compares these strings, so a new entry needs a branch of the same name there;
// without one it is logged and shows no window.
const std::vector<std::string>& GalleryScript::exhibits() {
    static const std::vector<std::string> names = {
        "kit",      "options",    "options_mainmenu", "soundoptions", "profiles",     "profiles_new", "name_error",
        "language", "difficulty", "richdifficulty",   "alert_quit",   "alert_remove", "instructions", "keyboard_focus"};
    return names;
}

void GalleryScript::awake() {
    engine::GameObject* canvas = world().find("Canvas");
    if (!canvas) return;
    if (engine::GameObject* fader =
            world().instantiate("prefabs/ui/ui_fader_pref", canvas, engine::Placement::KeepLocal)) {
        fader->setName("ui_fader");
        // Handed to Host here, before any update can open a window.
        Host.Fader = fader->getComponent<UIFaderScript>();
    }
}

void GalleryScript::start() {}

void GalleryScript::update() {
    if (Paused) return;
    // The first exhibit waits for every piece's own start (the panels hide themselves there).
    if (mExhibit < 0) {
        // FirstExhibit must lie within the list, 0 to 13; otherwise showExhibit returns early and
        // mExhibit stays at -1.
        showExhibit(FirstExhibit);
        return;
    }
    mTimer += time().deltaTime();
    if (mTimer < Interval) return;
    // With 14 exhibits the last one, 13, leads to (13 + 1) % 14 = 0, back to the kit. showExhibit
    // resets the timer, so time beyond Interval isn't carried over.
    showExhibit((mExhibit + 1) % int(exhibits().size()));
}

void GalleryScript::addSampleProfiles() {
    core::GameScript* game = core::GameScript::find();
    // A list that already has players is left as it is, which also keeps a second visit from
    // adding the samples again.
    if (!game || game->ProfileMgr.getProfileCount() > 0) return;
    // In memory only: the gallery never writes a player's list.
    for (const char* name : {"Margaret", "WWWWWWWWWWWWWWWW", "Лукерья", "Ana"}) {
        core::ProfileMgr::ProfileData p;
        p.Name = name;
        // The count grows with each push, so the samples get gallery_0 to gallery_3, and the names
        // stay distinct.
        p.FileName = std::string("gallery_") + std::to_string(game->ProfileMgr.getProfileCount());
        game->ProfileMgr.Profiles.push_back(p);
    }
    // The current profile is named by its file, here gallery_0, not by the player's name.
    game->ProfileMgr.CurrentProfile = game->ProfileMgr.Profiles.front().FileName;
}

// Runs for every exhibit, with on true just for "kit", so moving to another exhibit is what puts
// the pop-ups and the cursor away. Each piece is looked up anew and skipped if the scene lacks it.
void GalleryScript::showKit(bool on) {
    if (auto* level = world().find("Canvas/level_hint")) {
        if (auto* s = level->getComponent<LevelHintScript>()) {
            // Near the top right corner: pulled in until it fits.
            if (on)
                s->show(9, 12, {8.5f, 5.0f});
            else
                s->hideInstantly();
        }
    }
    if (auto* o = world().find("Canvas/achievement_hint")) {
        if (auto* s = o->getComponent<AchievementHintScript>(); s && on) {
            const core::GameScript* game = core::GameScript::find();
            const auto text = [game](const char* key) {
                return game ? game->Localization.getString(key) : std::string(key);
            };
            s->show(text("ach0.title"), text("ach0.descr"), true, {-9.4f, -3.0f});
        } else if (s) {
            // Unlike the level panel above, this one fades, so it can still be seen for up to half
            // a second of the next exhibit.
            s->hide();
        }
    }
    if (auto* o = world().find("Canvas/kit/round/hint")) {
        if (auto* s = o->getComponent<SimpleHintScript>()) on ? s->show() : s->hide();
    }
    if (auto* o = world().find("Canvas/kit/cooldown")) {
        // The cool-down is only started here; leaving the kit doesn't stop it.
        if (auto* s = o->getComponent<ProgressButtonScript>(); s && on) {
            s->setDuration(3);
            s->setState(ProgressButtonScript::ProgressState::InProgress);
        }
    }
    const core::GameScript* game = core::GameScript::find();
    // A caption may belong to the button component or to a child "Label", so both are tried.
    for (const auto& [path, key] :
         {std::pair{"Canvas/kit/wide", "play"}, std::pair{"Canvas/kit/gold", "ok"},
          std::pair{"Canvas/kit/check", "full_screen"}, std::pair{"Canvas/kit/radio", "difficulty.easy"}}) {
        engine::GameObject* o = world().find(path);
        if (!o || !game) continue;
        if (auto* b = o->getComponent<SimpleButtonScript>()) b->setText(game->Localization.getString(key));
        if (engine::GameObject* l = o->findChild("Label"))
            if (auto* t = l->getComponent<engine::Text>()) t->setText(game->Localization.getString(key));
    }
    if (auto* top = world().find("CanvasTop")) {
        if (auto* c = top->getComponent<CursorScript>()) c->showCursor(on);
    }
}

void GalleryScript::showExhibit(int index) {
    const std::vector<std::string>& names = exhibits();
    if (index < 0 || index >= int(names.size())) return;
    mExhibit = index;
    mTimer = 0;
    // The local shared pointer keeps the window alive through its own hide, even if Host lets go
    // of it. Closing with false means no exhibit counts as confirmed.
    if (const std::shared_ptr<UIWindow> w = Host.CurrentWindow) w->hide(false);
    common::logf("Gallery: %d %s", index, names[size_t(index)].c_str());
    const std::string& name = names[size_t(index)];
    showKit(name == "kit");
    core::GameScript* game = core::GameScript::find();
    if (name == "options") {
        Host.open<OptionsWindow>({}, true, true, OptionsWindow::DialogMode::CommonOptions);
    } else if (name == "options_mainmenu") {
        Host.open<OptionsWindow>({}, true, false, OptionsWindow::DialogMode::CommonOptions);
    } else if (name == "soundoptions") {
        Host.open<OptionsWindow>({}, true, true, OptionsWindow::DialogMode::SoundOptions);
    } else if (name == "profiles" || name == "profiles_new") {
        addSampleProfiles();
        auto w = Host.open<ProfileSelectWindow>({});
        if (name == "profiles_new") {
            // A fourth player would leave no room for a new one.
            if (game && game->ProfileMgr.getProfileCount() >= core::ProfileMgr::MAXPROFILES)
                game->ProfileMgr.Profiles.pop_back();
            // The window was opened before the list may have been shortened, so its buttons are
            // refreshed before the create click.
            w->updateButtons();
            w->handleCreateClick();
        }
    } else if (name == "name_error") {
        // A fresh installation's request: no click beside it dismisses it.
        auto w = Host.open<NameRequestWindow>({.dismissable = false}, std::string(), false);
        // Ends the edit at once, with nothing typed.
        w->tryEndEdit();
    } else if (name == "language") {
        Host.open<LanguageWindow>({});
    } else if (name == "difficulty") {
        Host.open<DifficultyWindow>({});
    } else if (name == "richdifficulty") {
        Host.open<RichDifficultyWindow>({});
    } else if (name == "alert_quit") {
        Host.open<AlertQuitWindow>({});
    } else if (name == "alert_remove") {
        Host.open<AlertRemoveProfile>({});
    } else if (name == "instructions") {
        // Built by hand instead of with open, because Caption and TextData have to be set before
        // the window is shown.
        auto w = std::make_shared<InstructionsWindow>();
        w->Caption = "instructions";
        w->TextData = "instructions.mahjong";
        Host.show({}, w);
    } else if (name == "keyboard_focus") {
        Host.open<DifficultyWindow>({});
        // The same window as "difficulty", after two presses of the Next key.
        Host.keyPressed(UIWindowHost::KeyAction::Next);
        Host.keyPressed(UIWindowHost::KeyAction::Next);
    }
}

} // namespace ui
