/*
 * Shows a board's result in two objects that have to move together, a panel on the canvas and a
 * separate stars object. show() creates both with the stars at zero alpha and hands the animation
 * to sequences run by the HUD, which call back into setStarsAlpha() and plaqueStar().
 * ShowStarsCoroutine stays set while the stars are counted and blocks both buttons meanwhile.
 * Closing goes through internalHide(), which tells the listeners first and then takes the pieces
 * away.
 */
#include "game/ui/MahjongCompleteWindow.h"

#include <string>

#include "common/Log.h"
#include "engine/core/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/audio/MusicScript.h"
#include "game/board/MahjongScript.h"
#include "game/core/GameScript.h"
#include "game/services/Advertisement.h"
#include "game/ui/MahjongUI.h"
#include "game/ui/SimpleButtonScript.h"

namespace ui {
namespace {

engine::Image* imageAt(engine::GameObject* root, std::string_view path) {
    engine::GameObject* o = root ? root->find(path) : nullptr;
    return o ? o->getComponent<engine::Image>() : nullptr;
}

} // namespace

void MahjongCompleteWindow::show() {
    if (CurrentPanel) return;
    engine::Engine* e = engine::Engine::current();
    if (!e) return;
    engine::World& world = e->world();
    if (engine::GameObject* music = world.findRoot("music")) MusicScript = music->getComponent<audio::MusicScript>();
    if (engine::GameObject* camera = world.find("camera")) MahjongUI = camera->getComponent<ui::MahjongUI>();
    GameScript = core::GameScript::find();

    engine::GameObject* panel = createPanel(PANELPREF);
    if (!panel) return;
    // Set back so that a window shown again can also be closed again.
    mHidden = false;
    if (engine::GameObject* o = panel->find("replay_button")) ReplayButton = o->getComponent<SimpleButtonScript>();
    if (engine::GameObject* o = panel->find("next_button")) NextButton = o->getComponent<SimpleButtonScript>();
    wireButton("replay_button", "replay", [this] { handleReplayClick(); });
    wireButton("next_button", "next", [this] { handleNextClick(); });
    // Both buttons come back at the end of the counting sequence.
    if (SimpleButtonScript* b = ReplayButton.get()) b->setVisible(false);
    if (SimpleButtonScript* b = NextButton.get()) b->setVisible(false);

    setPanelText("caption", "mahjongcomplete");
    setPanelText("best_result_text", "bestresult");
    setPanelText("result_text", "level.reward" + std::to_string(Result));

    if (engine::GameObject* stars = world.instantiate(STARSPREF)) {
        Stars = engine::ObjectRef(stars);
        Plaque = engine::ObjectRef(stars->findChild("plaque"));
        Frame = imageAt(stars, "plaque/frame");
        Shine = imageAt(stars, "plaque/shine");
        Darkstar1 = imageAt(stars, "plaque/darkstar1");
        Darkstar2 = imageAt(stars, "plaque/darkstar2");
        Darkstar3 = imageAt(stars, "plaque/darkstar3");
        // The colours are kept before setStarsAlpha(0) overwrites them; read afterwards they would
        // have no alpha left to scale.
        if (const engine::Image* s = Shine.get()) ShineInitColor = s->color;
        if (const engine::Image* d = Darkstar1.get()) DarkstarInitColor = d->color;
        setStarsAlpha(0);
    }
    for (int k = 1; k <= 3; ++k)
        if (engine::GameObject* star = panel->findChild("star" + std::to_string(k))) star->setActive(BestResult >= k);

    const std::shared_ptr<proc::AppearLerp> appear = applyAppear(true, false);
    if (ui::MahjongUI* hud = MahjongUI.get()) {
        const auto me = std::static_pointer_cast<MahjongCompleteWindow>(shared_from_this());
        ShowStarsCoroutine = hud->startSequence(hud->mahjongCompleteWindowShowStarsCoroutine(appear, me));
        RotateShineCoroutine = hud->startSequence(hud->mahjongCompleteWindowRotateShineCoroutine(me));
    }
}

engine::GameObject* MahjongCompleteWindow::plaqueStar(int i) const {
    engine::GameObject* stars = Stars.get();
    return stars ? stars->find("plaque/stars/star" + std::to_string(i)) : nullptr;
}

// Scales the authored alpha instead of replacing it: a shine authored at 0.8 stands at 0.4 for an
// alpha of 0.5. The frame is simply white at the given alpha.
void MahjongCompleteWindow::setStarsAlpha(float alpha) {
    if (engine::Image* f = Frame.get()) f->color = engine::Color{1, 1, 1, alpha};
    if (engine::Image* s = Shine.get()) s->color = ShineInitColor.withAlpha(ShineInitColor.a * alpha);
    for (engine::Image* d : {Darkstar1.get(), Darkstar2.get(), Darkstar3.get()})
        if (d) d->color = DarkstarInitColor.withAlpha(DarkstarInitColor.a * alpha);
}

void MahjongCompleteWindow::handleReplayClick() {
    if (ShowStarsCoroutine) return;
    ui::MahjongUI* hud = MahjongUI.get();
    if (board::MahjongScript* board = hud ? hud->MahjongScript.get() : nullptr) board->replayCurrentMahjong();
}

void MahjongCompleteWindow::handleNextClick() {
    // A window already closing is ignored too, so a second click asks for no second advertisement.
    if (ShowStarsCoroutine || mHidden) return;
    const core::GameScript* game = GameScript.get();
    const int32_t board = game ? game->Level.CurrentLayoutIndex : -1;
    services::AdInterface& ad = services::Advertisement::Impl().Ad();
    // Layout indices 3 and 8 are the fourth and ninth boards. The others, and -1 without a game
    // script, take the other branch.
    if (board == 3 || board == 8) {
        ad.showRewarded();
    } else {
        ad.showInterstitial();
    }
    internalHide(true);
}

// The HUD's listener drops its pointer to this window, so one is held here until the end. mHidden
// goes up before the listeners run, which makes a close asked for from inside a callback do
// nothing.
void MahjongCompleteWindow::internalHide(bool successfully) {
    // A window closes once, whoever asks (next, or the HUD opening another window).
    const std::shared_ptr<UIWindow> keep = weak_from_this().lock();
    if (mHidden) return;
    mHidden = true;
    common::Log::line("CompleteWindow: internalHide called");
    if (!OnHide.empty()) {
        common::Log::line("CompleteWindow: OnHide called");
        OnHide(successfully);
    }
    ui::MahjongUI* hud = MahjongUI.get();
    if (RotateShineCoroutine) {
        common::Log::line("CompleteWindow: stop rotate shine");
        if (hud) hud->stopSequence(RotateShineCoroutine);
        RotateShineCoroutine = {};
    }
    engine::Engine* e = engine::Engine::current();
    // The counted stars are not among the pictures setStarsAlpha() fades, so they go at once and
    // the plaque fades without them.
    for (int i = 1; i <= 3; ++i)
        if (engine::GameObject* star = plaqueStar(i); star && e) e->world().destroy(*star);
    common::Log::line("CompleteWindow: stars destroyed");
    const std::shared_ptr<proc::AppearLerp> disappear = applyAppear(false, true);
    // The sequence destroys the stars object itself when the fade is over.
    if (disappear && hud) {
        const auto me = std::static_pointer_cast<MahjongCompleteWindow>(shared_from_this());
        hud->startSequence(hud->mahjongCompleteWindowHideStarsCoroutine(disappear, me));
    } else if (e) {
        // Nothing fades the panel and the plaque out: both go at once.
        if (engine::GameObject* panel = CurrentPanel.get()) e->world().destroy(*panel);
        if (engine::GameObject* stars = Stars.get()) e->world().destroy(*stars);
        Stars.reset();
    }
    common::Log::line("CompleteWindow: stars hidden");
    CurrentPanel.reset();
}

} // namespace ui
