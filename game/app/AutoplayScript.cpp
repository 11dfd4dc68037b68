/*
 * Turns what is on the screen into queued mouse events, one gesture at a time. Each update notes
 * level changes and progress, then finishes a press or drag already under way; only with the
 * button up and the pause over does it go through Rules in order. The first rule that finds a
 * point becomes the candidate, and once it has held long enough its point is clicked or dragged.
 * The finders work from the live scene and judge a point by what the event system's raycast
 * reports there. Inject must be set before the first gesture, since calling an empty std::function
 * throws.
 */
#include "game/app/AutoplayScript.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <unistd.h>

#include "common/Log.h"
#include "engine/core/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/board/MahjongScript.h"
#include "game/core/GameScript.h"
#include "game/ispy/IspyScript.h"
#include "game/model/Layout.h"
#include "game/story/ClickToContinueScript.h"
#include "game/ui/MahjongUI.h"

namespace core {
namespace {

// An inactive or dying object cuts off its whole subtree. A match does not stop the descent, so
// namesakes nested in each other are all collected, the parent first.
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

// The far edges lie outside: at a width of 1920, x = 1919.5 passes and x = 1920 does not. Without
// an engine no point is on the screen.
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
        // A prompt with no Graphic counts as shown. One that has a Graphic must be enabled and at
        // least half opaque, so a prompt that is still faint is passed over.
        if (!script || (graphic && (!graphic->isActiveAndEnabled() || graphic->color.a < 0.5f))) continue;
        // The tap goes to a spot clear of the interface, not to the prompt's own place.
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
    // One tile without a live, active object is enough to hold the button back.
    for (const auto& tile : layout->Tiles) {
        const engine::GameObject* o = world.object(tile->Visual);
        if (!o || !o->activeInHierarchy() || o->isDying()) return std::nullopt;
    }
    return AutoplayScript::clickableButton(world, "walkthrough_button");
}

// The running hidden-object scene while nothing covers it (windows are clicked first).
const ispy::IspyScript* openIspy() {
    const board::MahjongScript* board = board::MahjongScript::find();
    const ispy::IspyScript* ispy = board ? board->IspyScript.get() : nullptr;
    if (!ispy || ispy->Finished() || ispy->ObjectsCount() == 0) return nullptr;
    const ui::MahjongUI* hud = board->MahjongUI.get();
    if (hud && hud->State() != ui::MahjongUI::WindowState::None) return nullptr;
    return ispy;
}

engine::Vec2 toScreen(engine::Vec2 world) {
    const engine::Camera* camera = engine::Camera::main();
    // A negative point fails onScreen, so without a camera tappable turns everything down.
    if (!camera) return {-1, -1};
    const engine::Vec3 s = camera->worldToScreen({world.x, world.y, 0});
    return {s.x, s.y};
}

// A world point that shows on the screen and that the interface does not take.
bool tappable(engine::Vec2 world) {
    const engine::Vec2 p = toScreen(world);
    const engine::EventSystem* events = engine::EventSystem::current();
    return onScreen(p) && !(events && events->raycast(p));
}

} // namespace

// Points are found and tested in world space, with tappable as the test handed to tapPointOf, and
// turned into screen points only on return.
std::optional<engine::Vec2> AutoplayScript::ispyObject(engine::World&) {
    const ispy::IspyScript* ispy = openIspy();
    if (!ispy) return std::nullopt;
    const auto findable = ispy->findableObjects();
    const auto pointOf = [&](const engine::ObjectRef& r) -> std::optional<engine::Vec2> {
        // The reference may point to nothing by now; such an object simply has no point.
        const engine::GameObject* o = r.get();
        return o ? ispy->tapPointOf(*o, tappable) : std::nullopt;
    };
    if (ispy::IspyScript::isSingleMode(ispy->GameMode)) {
        for (const engine::ObjectRef& r : findable)
            if (const auto p = pointOf(r)) return toScreen(*p);
        return std::nullopt;
    }
    // Pair modes list the pairs one after the other: with one object selected its partner is
    // next; otherwise the first pair whose two objects both show.
    const engine::GameObject* focused = ispy->FocusedObject.get();
    // The list is read as pairs (0,1), (2,3) and so on: with entry 3 selected, i = 2 picks entry
    // 2. An odd entry at the end is never read as half a pair. If the partner has no point to tap,
    // the search goes on to the other pairs below.
    for (size_t i = 0; focused && i + 1 < findable.size(); i += 2) {
        const engine::ObjectRef& partner = findable[i].get() == focused       ? findable[i + 1]
                                           : findable[i + 1].get() == focused ? findable[i]
                                                                              : engine::ObjectRef{};
        if (partner.get())
            if (const auto p = pointOf(partner)) return toScreen(*p);
    }
    for (size_t i = 0; i + 1 < findable.size(); i += 2) {
        // With nothing selected focused is null, so this also skips a pair in which an object is
        // gone.
        if (findable[i].get() == focused || findable[i + 1].get() == focused) continue;
        const auto a = pointOf(findable[i]);
        // The first object is tapped only when its partner shows too; a later pass finds that
        // partner through FocusedObject.
        if (a && pointOf(findable[i + 1])) return toScreen(*a);
    }
    return std::nullopt;
}

std::optional<engine::Vec2> AutoplayScript::ispyCover(engine::World& world) {
    // While anything can be tapped normally there is no reason to move things about.
    if (ispyObject(world)) return std::nullopt;
    const ispy::IspyScript* ispy = openIspy();
    if (!ispy) return std::nullopt;
    // The first object of the list that something lies over, and what lies over it.
    for (const engine::ObjectRef& r : ispy->findableObjects()) {
        const engine::GameObject* hidden = r.get();
        // In pair modes one half of a pair may show while the other is hidden, so objects that
        // show are skipped here and the search goes on to a hidden one.
        if (!hidden || ispy->tapPointOf(*hidden, tappable)) continue;
        const engine::Vec3 c = hidden->position();
        const engine::GameObject* cover = ispy->getTouched({c.x, c.y}).Object.get();
        // When the touch at its centre gives the object itself, or nothing, there is no cover to
        // drag and the next object is tried.
        if (!cover || cover == hidden) continue;
        if (const auto p = ispy->tapPointOf(*cover, tappable)) return toScreen(*p);
    }
    return std::nullopt;
}

std::vector<AutoplayScript::Rule> AutoplayScript::defaultRules() {
    auto button = [](std::string name) {
        // The name is captured by value because the rule outlives this call. The empty DragTo
        // makes update click instead of drag.
        return Rule{name, [name](engine::World& w) { return clickableButton(w, name); }, {}};
    };
    // Windows first: what they cover cannot be reached anyway. Forward before back: the
    // result window's next board, the level's end, a closing window's cross, a question's yes.
    return {button("next_button"), button("ok_button"), button("close_button"), button("yes_button"),
            Rule{"click_to_continue", prompt, {}}, Rule{"walkthrough_button", walkthrough, {}},
            Rule{"ispy_object", ispyObject, {}},
            // Away from the middle, towards the nearer side; the scene keeps it in the field.
            Rule{"ispy_uncover", ispyCover,
                 [](engine::Vec2 at) {
                     engine::Engine* e = engine::Engine::current();
                     // On a screen 1280 wide the middle is 640: a press at x = 500 is carried to
                     // 100, and one at x = 640 to 1040.
                     const float middle = e ? float(e->screen().width) / 2 : 0;
                     return engine::Vec2{at.x + (at.x < middle ? -400.0f : 400.0f), at.y};
                 }},
            button("newgame_button"), button("play_button")};
}

std::optional<engine::Vec2> AutoplayScript::clickableButton(engine::World& world, std::string_view name) {
    for (engine::GameObject* o : activeObjectsNamed(world, name)) {
        auto* button = o->getComponentInChildren<engine::Button>();
        if (!button || !button->isActiveAndEnabled() || !button->interactable) continue;
        // The button may sit on a child of the named object, so its size, opacity and reach are
        // all judged on the part that carries it. A namesake that fails a check does not end the
        // search.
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
        // On 1280 by 720 the second spot, {0.5, 0.12}, becomes (640, 86).
        const engine::Vec2 p{std::round(w * s[0]), std::round(h * s[1])};
        if (!events->raycast(p)) return p;
    }
    // With all the spots taken there is no tap this frame, and the rule counts as finding nothing.
    return std::nullopt;
}

long AutoplayScript::residentKilobytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long size = 0, resident = -1;
    // The second number is the resident size in pages: 25000 pages of 4096 bytes come out as
    // 100000 kB.
    if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) resident = -1;
    std::fclose(f);
    const long page = ::sysconf(_SC_PAGESIZE);
    return resident < 0 || page <= 0 ? -1 : resident * (page / 1024);
}

void AutoplayScript::noteLevel() {
    const GameScript* game = GameScript::find();
    // mLevel starts empty, so a run that begins without a level sees no change and logs no
    // campaign end.
    if (!game || !GameScript::sInitialized || game->Level.LevelName == mLevel) return;
    const std::string& level = game->Level.LevelName;
    if (level.empty()) {
        // The last level's end clears the level (the map then offers the first one again).
        common::logf("Autoplay: campaign %d is over; resident %ld kB", mCampaign, residentKilobytes());
    } else {
        // Campaigns are counted by their first level, so a run that begins at a later one logs
        // campaign 0 until the first level comes round.
        if (!game->GamePlay.Levels.empty() && level == game->GamePlay.Levels.front().Name) ++mCampaign;
        common::logf("Autoplay: level %s of campaign %d starts; resident %ld kB", level.c_str(), mCampaign,
                     residentKilobytes());
    }
    mLevel = level;
}

void AutoplayScript::update() {
    noteLevel();
    const float dt = time().deltaTime();
    if (world().activeSceneName() != mScene) {
        mScene = world().activeSceneName();
        mIdleSeconds = 0;
        // Only a change of scene arms the report again; a click resets the seconds but not this
        // flag.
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
    const ispy::IspyScript* ispy = board ? board->IspyScript.get() : nullptr;
    // -1 means no hidden-object script, which differs from one with 0 entries, so its coming and
    // going counts as progress too.
    const int32_t entries = ispy ? ispy->ObjectsCount() : -1;
    if (entries != mIspyEntries) {
        mIspyEntries = entries;
        mIdleSeconds = 0;
    }
    // Nothing else may be injected while the button is held, so this returns before the rules, and
    // the idle and pause clocks stand still.
    if (mDragFrames > 0) { // the press travels, then lets go
        using K = engine::InputEvent::Kind;
        --mDragFrames;
        // The count runs down from the 6 set in drag, so t goes 1/6, 2/6 and up to 1, and the last
        // move lands on mDragTo before the release. The two sixes must stay equal.
        const float t = 1.0f - float(mDragFrames) / 6.0f;
        const engine::Vec2 p = mDragFrom + (mDragTo - mDragFrom) * t;
        Inject(engine::InputEvent::at(K::MouseMove, 0, p));
        if (mDragFrames == 0) {
            Inject(engine::InputEvent::of(K::MouseUp, 0));
            // After a drag the pause runs from the release; after a click it runs from the press.
            mSinceClick = 0;
        }
        return;
    }
    // Press and release are queued by different updates, so they do not arrive together in one
    // frame.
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
        // A different rule coming first takes over and starts the wait from zero. Only the rule's
        // name is compared, so a target that moves while it settles keeps its time and is clicked
        // at its latest point.
        if (mCandidate != rule.Name) {
            mCandidate = rule.Name;
            mCandidateSeconds = 0;
            return;
        }
        mCandidateSeconds += dt;
        if (mCandidateSeconds < SETTLE_SECONDS) return;
        common::logf("Autoplay: %s at %g,%g", rule.Name.c_str(), double(at->x), double(at->y));
        if (rule.DragTo) {
            drag(*at, rule.DragTo(*at));
        } else {
            click(*at);
        }
        mCandidate.clear();
        return;
    }
    // No rule found a point, so a target that vanishes for a single frame has to settle all over
    // again.
    mCandidate.clear();
}

void AutoplayScript::click(engine::Vec2 at) {
    using K = engine::InputEvent::Kind;
    // The press carries no point of its own, so the move has to be queued before it.
    Inject(engine::InputEvent::at(K::MouseMove, 0, at));
    Inject(engine::InputEvent::of(K::MouseDown, 0));
    mButtonDown = true;
    mSinceClick = 0;
    mIdleSeconds = 0;
}

void AutoplayScript::drag(engine::Vec2 from, engine::Vec2 to) {
    using K = engine::InputEvent::Kind;
    Inject(engine::InputEvent::at(K::MouseMove, 0, from));
    Inject(engine::InputEvent::of(K::MouseDown, 0));
    mDragFrom = from;
    mDragTo = to;
    // mButtonDown stays false: the countdown in update sends the moves and the release itself.
    mDragFrames = 6;
    mIdleSeconds = 0;
}

} // namespace core
