/*
 * Builds a row of flag buttons and acts on the one clicked. show() looks up the game script first,
 * because buildFlags() reads the language list from it. Each flag object is renamed to its
 * language code, and handleFlagClick() reads that name back through the event system's selection
 * and passes it to selectLanguage().
 */
#include "game/ui/LanguageWindow.h"

#include "engine/core/Engine.h"
#include "engine/present/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameScript.h"
#include "game/ui/SimpleButtonScript.h"

namespace ui {

void LanguageWindow::show() {
    GameScript = core::GameScript::find();
    if (!createPanel(PREF)) return;
    setPanelText("text", "select_language");
    buildFlags();
    wireButton("close_button", "", [this] { hide(false); });
    applyAppear(true, false);
}

void LanguageWindow::buildFlags() {
    engine::Engine* e = engine::Engine::current();
    engine::GameObject* panel = CurrentPanel.get();
    engine::GameObject* row = panel ? panel->find("buttons") : nullptr;
    const core::GameScript* game = GameScript.get();
    if (!e || !row || !game) return;
    SelectedIndex = 0;
    const std::vector<std::string> codes = game->Localization.LocKeys();
    const int n = int(codes.size());
    float w = 0;
    for (int i = 0; i < n; ++i) {
        const std::string sprite = "gfx/ui/flag_" + codes[size_t(i)];
        if (engine::Sprite::pictureSize(sprite).x <= 0) continue;
        engine::GameObject* flag = e->world().instantiate(BUTTONPREF, row, engine::Placement::KeepLocal);
        if (!flag) return;
        auto* rt = flag->getComponent<engine::RectTransform>();
        // The first flag built gives the width for the whole row.
        if (w <= 0) w = rt ? rt->sizeDelta.x : 0;
        flag->setName(codes[size_t(i)]);
        // The index also counts languages passed over above, hence the gaps. With n = 3 and w =
        // 100 the flags stand at -125, 0 and 125.
        if (rt) rt->anchoredPosition = {flagX(i, n, w), 0};
        proc::AppearLerp::keepAuthoredAlphas(*flag);
        if (auto* b = flag->getComponent<SimpleButtonScript>()) {
            b->setButtonSprite(sprite);
            // The path uses the name given above, so the renaming has to come first.
            wireButton("buttons/" + codes[size_t(i)], "", [this] { handleFlagClick(); });
        }
    }
}

void LanguageWindow::handleFlagClick() {
    const engine::EventSystem* es = engine::EventSystem::current();
    const engine::GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    // The flag's button is the child "button" of the group named after the language.
    const engine::GameObject* group = selected ? selected->parent() : nullptr;
    if (group) selectLanguage(group->name());
}

void LanguageWindow::selectLanguage(const std::string& code) {
    // The hide callbacks may let go of this window.
    const engine::Ref<core::GameScript> gameRef = GameScript;
    hide(false);
    core::GameScript* game = gameRef.get();
    // A language that isn't loaded changes nothing; the window is closed by then all the same.
    if (!game || !game->Localization.isLoaded(code)) return;
    game->Localization.selectLanguage(code);
    game->ProfileMgr.LocLanguage = code;
    game->ProfileMgr.save();
    if (engine::Engine* e = engine::Engine::current()) e->world().loadScene("mainmenu");
}

} // namespace ui
