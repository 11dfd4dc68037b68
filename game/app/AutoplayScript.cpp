#include "game/app/AutoplayScript.h"

#include <array>
#include <cmath>

#include "common/Log.h"
#include "engine/core/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/board/MahjongScript.h"
#include "game/model/Layout.h"
#include "game/story/ClickToContinueScript.h"

namespace core {
namespace {

void collectNamed(engine::GameObject& o, std::string_view name, std::vector<engine::GameObject*>& out) {
    if (o.isDying() || !o.activeInHierarchy()) return;
    if (o.name() == name) out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) collectNamed(*o.child(i), name, out);
}

std::vector<engine::GameObject*> activeObjectsNamed(engine::World& world, std::string_view name) {
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* root : world.roots()) collectNamed(*root, name, found);
    return found;
}

bool onScreen(engine::Vec2 p) {
    engine::Engine* e = engine::Engine::current();
    return e && p.x >= 0 && p.y >= 0 && p.x < float(e->screen().width) && p.y < float(e->screen().height);
}

// A point the event system would hand to that object (or to a part of it).
bool reaches(engine::Vec2 p, const engine::GameObject& target) {
    const engine::EventSystem* events = engine::EventSystem::current();
    const engine::GameObject* hit = events ? events->raycast(p) : nullptr;
    return hit && (hit == &target || hit->isDescendantOf(target));
}

std::optional<engine::Vec2> prompt(engine::World& world) {
    for (engine::GameObject* o : activeObjectsNamed(world, "click_to_continue")) {
        const auto* script = o->getComponent<story::ClickToContinueScript>();
        const auto* graphic = o->getComponent<engine::Graphic>();
        if (!script || (graphic && (!graphic->isActiveAndEnabled() || graphic->color.a < 0.5f))) continue;
        return AutoplayScript::freeSpot(world);
    }
    return std::nullopt;
}

// The solver's button, while the board's tiles are drawn for playing (the button is also there
// during a dialog, before the board is laid out, and again during the board's finish, when
// nothing is left for it).
std::optional<engine::Vec2> walkthrough(engine::World& world) {
    const board::MahjongScript* board = board::MahjongScript::find();
    const model::Layout* layout = board ? board->currentLayout() : nullptr;
    if (!layout || layout->Tiles.empty()) return std::nullopt;
    for (const auto& tile : layout->Tiles) {
        const engine::GameObject* o = world.object(tile->Visual);
        if (!o || !o->activeInHierarchy() || o->isDying()) return std::nullopt;
    }
    return AutoplayScript::clickableButton(world, "walkthrough_button");
}

} // namespace

std::vector<AutoplayScript::Rule> AutoplayScript::defaultRules() {
    auto button = [](std::string name) {
        return Rule{name, [name](engine::World& w) { return clickableButton(w, name); }};
    };
    // Windows first: what they cover cannot be reached anyway. Forward before back: the
    // result window's next board, the level's end, a closing window's cross, a question's yes.
    return {button("next_button"),
            button("ok_button"),
            button("close_button"),
            button("yes_button"),
            Rule{"click_to_continue", prompt},
            Rule{"walkthrough_button", walkthrough},
            button("newgame_button"),
            button("play_button")};
}

std::optional<engine::Vec2> AutoplayScript::clickableButton(engine::World& world, std::string_view name) {
    for (engine::GameObject* o : activeObjectsNamed(world, name)) {
        auto* button = o->getComponentInChildren<engine::Button>();
        if (!button || !button->isActiveAndEnabled() || !button->interactable) continue;
        engine::GameObject& part = button->gameObject();
        const auto* rect = part.getComponent<engine::RectTransform>();
        if (!rect) continue;
        if (const auto* graphic = part.getComponent<engine::Graphic>(); graphic && graphic->color.a < 0.5f) continue;
        const engine::Rect r = rect->screenRect();
        const engine::Vec2 middle{r.x + r.width / 2, r.y + r.height / 2};
        if (r.width > 0 && r.height > 0 && onScreen(middle) && reaches(middle, part)) return middle;
    }
    return std::nullopt;
}

std::optional<engine::Vec2> AutoplayScript::freeSpot(engine::World&) {
    engine::Engine* e = engine::Engine::current();
    const engine::EventSystem* events = engine::EventSystem::current();
    if (!e || !events) return std::nullopt;
    const float w = float(e->screen().width), h = float(e->screen().height);
    // The middle first, then towards the edges, where boards end and corner buttons begin.
    constexpr std::array<std::array<float, 2>, 7> kSpots = {
        {{0.5f, 0.5f}, {0.5f, 0.12f}, {0.5f, 0.88f}, {0.2f, 0.5f}, {0.8f, 0.5f}, {0.3f, 0.25f}, {0.7f, 0.75f}}};
    for (const auto& s : kSpots) {
        const engine::Vec2 p{std::round(w * s[0]), std::round(h * s[1])};
        if (!events->raycast(p)) return p;
    }
    return std::nullopt;
}

void AutoplayScript::update() {
    const float dt = time().deltaTime();
    if (world().activeSceneName() != mScene) {
        mScene = world().activeSceneName();
        mIdleSeconds = 0;
        mIdleReported = false;
        mCandidate.clear();
    }
    // Tiles leaving the board are progress too (the solver plays for minutes without a click).
    const board::MahjongScript* board = board::MahjongScript::find();
    const model::Layout* layout = board ? board->currentLayout() : nullptr;
    const size_t tiles = layout ? layout->Tiles.size() : 0;
    if (tiles != mBoardTiles) {
        mBoardTiles = tiles;
        mIdleSeconds = 0;
    }
    if (mButtonDown) { // the press of the last frame lets go
        Inject(engine::InputEvent::of(engine::InputEvent::Kind::MouseUp, 0));
        mButtonDown = false;
        return;
    }
    mSinceClick += dt;
    mIdleSeconds += dt;
    if (mIdleSeconds >= IDLE_REPORT_SECONDS && !mIdleReported) {
        mIdleReported = true;
        common::logf("Autoplay: nothing to do for %g s in the scene %s", double(IDLE_REPORT_SECONDS), mScene.c_str());
    }
    if (mSinceClick < PAUSE_SECONDS || world().sceneLoadPending()) return;
    for (const Rule& rule : Rules) {
        const std::optional<engine::Vec2> at = rule.Find(world());
        if (!at) continue;
        if (mCandidate != rule.Name) {
            mCandidate = rule.Name;
            mCandidateSeconds = 0;
            return;
        }
        mCandidateSeconds += dt;
        if (mCandidateSeconds < SETTLE_SECONDS) return;
        common::logf("Autoplay: %s at %g,%g", rule.Name.c_str(), double(at->x), double(at->y));
        click(*at);
        mCandidate.clear();
        return;
    }
    mCandidate.clear();
}

void AutoplayScript::click(engine::Vec2 at) {
    using K = engine::InputEvent::Kind;
    Inject(engine::InputEvent::at(K::MouseMove, 0, at));
    Inject(engine::InputEvent::of(K::MouseDown, 0));
    mButtonDown = true;
    mSinceClick = 0;
    mIdleSeconds = 0;
}

} // namespace core
