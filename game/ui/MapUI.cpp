/*
 * Runs the town map, where the player picks a level and goes on to it. start() gathers the scene's
 * objects, paints levels, stars and regions from the saved progress and launches the opening
 * animations. After that update() moves the camera and reads the keys, while lateUpdate() feeds
 * pointer states to processInputState(). Pointer and keyboard share SelectedIndex, and
 * updateLevels() must run after it changes to repaint the glow. An opening window slides the
 * corner buttons out and a closing one brings them back through onHide(). Both ways out set
 * mLeaving first, so that a second click or key cannot start another scene change.
 */
#include "game/ui/MapUI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/Log.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/present/TextMesh.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Waits.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/MusicScript.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameScript.h"
#include "game/core/PlatformHelper.h"
#include "game/input/ControlKeys.h"
#include "game/services/Advertisement.h"
#include "game/services/Analytics.h"
#include "game/ui/AchievementHintScript.h"
#include "game/ui/CursorScript.h"
#include "game/ui/DifficultyWindow.h"
#include "game/ui/InstructionsWindow.h"
#include "game/ui/LevelHintScript.h"
#include "game/ui/RichDifficultyWindow.h"
#include "game/ui/SimpleButtonScript.h"
#include "game/ui/StickSelectionScript.h"

namespace ui {
namespace {

using InputState = board::InputHandler::InputState;
using common::DeviceKind;

// Reads a canvas element's anchored position, or the plain local position of an object without a
// RectTransform. The depth comes from the local position in both cases, and a null object gives
// zeros.
engine::Vec3 anchoredOf(const engine::GameObject* o) {
    if (!o) return {};
    const auto* rt = o->getComponent<engine::RectTransform>();
    const engine::Vec2 a = rt ? rt->anchoredPosition : engine::Vec2{o->localPosition().x, o->localPosition().y};
    return {a.x, a.y, o->localPosition().z};
}

// Counterpart of anchoredOf(). On a RectTransform the depth is left as it is, since the anchored
// position holds just x and y.
void placeAt(engine::GameObject* o, engine::Vec3 p) {
    if (!o) return;
    if (auto* rt = o->getComponent<engine::RectTransform>()) {
        rt->anchoredPosition = {p.x, p.y};
    } else {
        o->setLocalPosition(p);
    }
}

// Accepts null, so callers can pass whatever a Ref resolves to without a check of their own.
void setGlow(engine::SpriteRenderer* sprite, float glow) {
    if (sprite) sprite->setFloat(engine::SpriteRenderer::GLOW_POWER, glow);
}

// Works one way: nothing on this screen switches such a child on again. The stars therefore have
// to be active in the scene, and updateLevels() takes away the ones not earned.
void switchOff(engine::GameObject* parent, const std::string& child) {
    if (engine::GameObject* o = parent ? parent->findChild(child) : nullptr) o->setActive(false);
}

} // namespace

// Decides whether the map can be dragged and zoomed. Elsewhere the map stays put, hints follow the
// hovering pointer, and lookToSpotCoroutine() has to bring the camera back by itself.
bool MapUI::ScrollEnabled() {
    const DeviceKind d = core::PlatformHelper::DeviceType();
    return d == DeviceKind::Handheld || d == DeviceKind::Console;
}

// --- start ------------------------------------------------------------------------------------

void MapUI::start() {
    engine::World& w = world();
    core::GameScript* game = core::GameScript::find();
    GameScript = engine::Ref<core::GameScript>(game);
    engine::GameObject* cameraObject = w.find("camera");
    // Without a camera the controller stays null, which is why each use below tests it first.
    if (engine::Camera* cam = cameraObject ? cameraObject->getComponent<engine::Camera>() : nullptr)
        CameraCtrl = std::make_unique<board::CameraCtrl>(*cam, false);
    if (engine::GameObject* plane = w.find("planecollider"))
        PlaneCollider = engine::Ref<engine::PlaneCollider>(plane->getComponent<engine::PlaneCollider>());
    engine::GameObject* canvas = w.find("Canvas");
    mCanvas = engine::ObjectRef(canvas);
    // With no game object the key itself becomes the label.
    auto text = [game](std::string_view key) { return game ? game->Localization.getString(key) : std::string(key); };
    const engine::Ref<MapUI> self(this);
    // The click handler holds a Ref and resolves it at the click, so a button that outlives the
    // map does nothing instead of calling into a dead object.
    auto handler = [self](void (MapUI::*fn)()) {
        return [self, fn] {
            if (MapUI* map = self.get()) (map->*fn)();
        };
    };

    if (canvas) {
        if (engine::GameObject* fader = w.instantiate(FADERPREF, canvas, engine::Placement::KeepLocal)) {
            fader->setName("ui_fader");
            mFader = engine::ObjectRef(fader);
            // If the fader has no script, mWindows.Fader stays empty and the two ways out skip the
            // fade but still change the scene.
            if (auto* f = fader->getComponent<UIFaderScript>()) {
                f->setSpeed(1);
                mWindows.Fader = engine::Ref<UIFaderScript>(f);
            }
        }
        // Windows and corner buttons take turns on screen: the buttons leave once a window is
        // shown and come back once it is hidden.
        mWindows.OnWindowHidden.add([this](bool successfully) { onHide(successfully); });
        mWindows.OnWindowShown.add([this] { buttonsShow(false); });

        const char* corner = core::PlatformHelper::isMobile() ? BUTTONSMOBILEPREF : BUTTONSCOMMONPREF;
        if (engine::GameObject* buttons = w.instantiate(corner, canvas, engine::Placement::KeepLocal)) {
            // Wires one corner button. The resting position is read before anything slides,
            // because buttonsShowCoroutine() measures its offsets from it. The button then stays
            // invisible until the first buttonsShow(true). A missing child yields an empty Ref,
            // which the slide skips.
            auto take = [&](const char* child, const char* key, void (MapUI::*fn)(), engine::Vec3& init) {
                engine::GameObject* o = buttons->findChild(child);
                auto* b = o ? o->getComponent<SimpleButtonScript>() : nullptr;
                if (!b) return engine::Ref<SimpleButtonScript>();
                b->setText(text(key));
                b->addListener(handler(fn));
                init = anchoredOf(o);
                b->setVisible(false);
                return engine::Ref<SimpleButtonScript>(b);
            };
            MenuButton = take("menu_button", "menu", &MapUI::handleMenuClick, MenuButtonInitPosition);
            PlayButton = take("play_button", "play", &MapUI::handlePlayClick, PlayButtonInitPosition);
            InstructionsButton =
                take("instructions_button", "instructions", &MapUI::showInstructions, InstructionsButtonInitPosition);
        }
        // This button sits on the canvas itself, not in the corner prefab, and is not hidden here,
        // yet it slides along with the other three.
        if (engine::GameObject* o = canvas->findChild("difficulty_button")) {
            if (auto* b = o->getComponent<SimpleButtonScript>()) {
                DifficultyButton = engine::Ref<SimpleButtonScript>(b);
                b->addListener(handler(&MapUI::showRichDifficulty));
                DifficultyButtonInitPosition = anchoredOf(o);
                updateDifficultyButtonText();
            }
        }
        if (engine::GameObject* o = canvas->findDescendant("achievement_hint"))
            AchievementHintScript =
                engine::Ref<ui::AchievementHintScript>(o->getComponent<ui::AchievementHintScript>());
        if (engine::GameObject* o = canvas->findDescendant("level_hint"))
            LevelHintScript = engine::Ref<ui::LevelHintScript>(o->getComponent<ui::LevelHintScript>());
    }

    engine::GameObject* levels = w.find("levels");
    if (game) {
        // An entry is added even when the level's object is missing, so that an index into
        // LevelSprites is also the game's level index.
        for (const auto& info : game->GamePlay.Levels) {
            engine::GameObject* o = levels ? levels->findChild(info.Name) : nullptr;
            LevelSprites.emplace_back(
                engine::Ref<engine::SpriteRenderer>(o ? o->getComponent<engine::SpriteRenderer>() : nullptr),
                engine::Ref<engine::Animator>(o ? o->getComponent<engine::Animator>() : nullptr));
        }
        // MaxLevel is the highest open index and counts as open itself: 13 opens indices 0 to 13.
        MaxLevel = core::PlatformHelper::DeviceType() == DeviceKind::Desktop ? 13 : game->ProfileMgr.getInt("maxlevel");
        // An unknown level name gives -1, which is raised to 0 so that the first level stands
        // selected.
        SelectedIndex = std::max<int32_t>(0, game->GamePlay.getLevelIndex(game->Level.LevelName));
    }

    // Needs LevelSprites, MaxLevel and SelectedIndex, all filled just above.
    updateLevels();
    updateLevelIndices();
    if (engine::GameObject* stellas = w.find("stellas")) {
        if (engine::GameObject* sel = stellas->findChild("stellasel")) {
            StellaSelection = engine::Ref<StickSelectionScript>(sel->getComponent<StickSelectionScript>());
            // The marker stays hidden until the first arrow key calls placeKeyboardMarker().
            // Without its script nothing could hide or show it, so the object itself is switched
            // off.
            if (StickSelectionScript* s = StellaSelection.get()) {
                s->show(false);
            } else {
                sel->setActive(false);
            }
        }
    }
    updateStellas();

    // On a first visit the buttons are not shown here: the instructions window opens instead, and
    // closing it runs onHide(), which slides them in. Without a game object each visit counts as
    // the first.
    const bool firstVisit = !(game && game->ProfileMgr.getBool("mapshown"));
    if (!firstVisit) {
        buttonsShow(true);
    } else {
        startSequence(showInstructionsCoroutine(true));
        if (game) game->ProfileMgr.set("mapshown", true);
    }

    engine::GameObject* map = w.find("map");
    mMap = engine::ObjectRef(map);
    if (game) {
        // Two levels share a region, so 14 levels give 7. The scene's names count from 1:
        // "citymap1" is Regions[0]. Both lists grow together and can be read with the same index.
        const size_t regions = game->GamePlay.Levels.size() / 2;
        for (size_t i = 0; i < regions; ++i) {
            const std::string n = std::to_string(i + 1);
            engine::GameObject* r = map ? map->findChild("citymap" + n) : nullptr;
            engine::GameObject* p = map ? map->findChild("regparticles" + n) : nullptr;
            Regions.emplace_back(r ? r->getComponent<engine::SpriteRenderer>() : nullptr);
            RegionParticles.emplace_back(p ? p->getComponent<engine::ParticleSystem>() : nullptr);
        }
    }
    const bool completed = game && game->IsCompleted();
    // The last level's index fills its region just halfway, so a completed game passes the level
    // count instead. With 14 levels, index 13 gives the seventh region (13 - 12) * 0.5 = 0.5,
    // while 14 gives 1.
    const int32_t reached = completed ? int32_t(game->GamePlay.Levels.size()) : MaxLevel;
    const bool pending = regionAppear(reached, firstVisit);

    if (engine::GameObject* rainbow = map ? map->findChild("rainbow") : nullptr) {
        Rainbow = engine::Ref<engine::SpriteRenderer>(rainbow->getComponent<engine::SpriteRenderer>());
        // Off unless the game is completed, in which case the sequence switches it on again and
        // fades it in.
        rainbow->setActive(false);
        if (completed) startSequence(rainbowAppearCoroutine());
    }

    if (engine::GameObject* music = w.findRoot("music"))
        MusicScript = engine::Ref<audio::MusicScript>(music->getComponent<audio::MusicScript>());
    // When a region is about to appear, the music is left alone here: regionAppearCoroutine()
    // muffles it for the effect and selects the group afterwards.
    if (!pending)
        if (audio::MusicScript* m = MusicScript.get()) m->selectGroup("game");

    CursorScript::checkCursorVisible(game);
    services::Analytics::mapShown();
    services::Advertisement::Impl().Ad().checkCache();

    // Only open levels become nodes, so the arrow keys cannot reach a locked one. Positions are in
    // world space, as moveKeyboardFocus() expects.
    std::vector<std::pair<std::string, engine::Vec2>> points;
    for (int32_t i = 0; i <= MaxLevel && i < int32_t(LevelSprites.size()); ++i)
        if (engine::GameObject* o = levelObject(i))
            points.emplace_back(o->name(), engine::Vec2{o->position().x, o->position().y});
    mStickMap.initNodes(points);
}

void MapUI::update() {
    if (CameraCtrl) CameraCtrl->update(time().deltaTime());
    handleKeyboard();
}

void MapUI::lateUpdate() {
    // The callback must also run while the state stays the same, because hovering and dragging are
    // handled on such steady frames.
    InputHandler.update([this](InputState state, InputState last) { processInputState(state, last); });
}

// --- windows ----------------------------------------------------------------------------------

void MapUI::showInstructions() { mWindows.open<InstructionsWindow>({}, "instructions", "instructions.map"); }

// On the map the difficulty windows only store the choice: no new game starts here.
void MapUI::showRichDifficulty() { mWindows.open<RichDifficultyWindow>({}); }
void MapUI::showDifficulty() { mWindows.open<DifficultyWindow>({}); }

// Later siblings on a canvas are drawn over earlier ones, so the fade covers the buttons and
// whatever else was added since.
void MapUI::bringFaderToFront() {
    if (engine::GameObject* f = mFader.get()) f->setAsLastSibling();
}

void MapUI::onHide(bool) {
    // handleKeyboard() compares this frame number, so the Esc or Enter that closed the window does
    // not also leave the map or start a level.
    mWindowHiddenFrame = time().frameCount();
    // The window just closed may have changed the difficulty, so the label is read afresh.
    updateDifficultyButtonText();
    buttonsShow(true);
}

void MapUI::handleFaderClicked() { mWindows.handleFaderClicked(); }

// --- levels, stars, regions -------------------------------------------------------------------

engine::GameObject* MapUI::levelObject(int32_t index) const {
    // Gives null for an index out of range and for a level without a sprite, so callers can pass
    // -1 or an unchecked index.
    if (index < 0 || index >= int32_t(LevelSprites.size())) return nullptr;
    engine::SpriteRenderer* s = LevelSprites[size_t(index)].first.get();
    return s ? &s->gameObject() : nullptr;
}

// Answers -1 for a null object, a missing game or a name that is no level. isLevelOpen() then
// refuses it.
int32_t MapUI::levelIndexOf(const engine::GameObject* level) const {
    const core::GameScript* game = GameScript.get();
    return level && game ? game->GamePlay.getLevelIndex(level->name()) : -1;
}

bool MapUI::isLevelOpen(int32_t index) const { return index >= 0 && index <= MaxLevel; }

// Repaints each plaque from MaxLevel, SelectedIndex and FocusedLevelOnTouchDown. It keeps no state
// of its own, so it can be called again after any of them changes.
void MapUI::updateLevels() {
    const core::GameScript* game = GameScript.get();
    for (int32_t i = 0; i < int32_t(LevelSprites.size()); ++i) {
        engine::SpriteRenderer* sprite = LevelSprites[size_t(i)].first.get();
        if (!sprite) continue;
        engine::GameObject* stars = sprite->gameObject().findChild("stars");
        float glow = 0;
        // A locked level loses its stars and their shadows; an open one keeps the shadows, which
        // show how many stars are still to be won.
        if (i > MaxLevel) {
            for (int k = 1; k <= 3; ++k) {
                switchOff(stars, "starshadow" + std::to_string(k));
                switchOff(stars, "star" + std::to_string(k));
            }
        } else {
            // The selected level and the one under a repeated press glow fully, other open levels
            // at half.
            glow = (i == SelectedIndex || i == FocusedLevelOnTouchDown) ? 1.0f : 0.5f;
            const int32_t boards = game ? game->GamePlay.Levels[size_t(i)].Mahjongs : 0;
            // The stars are the average over the level's boards, rounded down: 11 points on 4
            // boards give 11 / 4 = 2, so the third star goes out. Since boards is above zero only
            // when there is a game, the pointer can be used in that branch.
            const int32_t s = boards > 0 ? game->ProfileMgr.getTotalBestResult(i) / boards : 0;
            for (int32_t k = s + 1; k <= 3; ++k) switchOff(stars, "star" + std::to_string(k));
        }
        setGlow(sprite, glow);
        // A locked plaque stands greyed: it cannot be chosen.
        const float shade = i > MaxLevel ? 0.55f : 1.0f;
        sprite->color = {shade, shade, shade, 1};
    }
}

void MapUI::updateLevelIndices() {
    const core::GameScript* game = GameScript.get();
    engine::GameObject* levels = world().find("levels");
    if (!game || !levels) return;
    for (size_t i = 0; i < game->GamePlay.Levels.size(); ++i) {
        // The number is a separate object, named after the level with "ndx" added, and it counts
        // from 1 where the index counts from 0.
        engine::GameObject* o = levels->findChild(game->GamePlay.Levels[i].Name + "ndx");
        auto* mesh = o ? o->getComponent<engine::TextMesh>() : nullptr;
        if (!mesh) continue;
        mesh->text = std::to_string(i + 1);
        mesh->sortingOrder = 10;
    }
}

void MapUI::updateStellas() {
    engine::GameObject* stellas = world().find("stellas");
    core::GameScript* game = GameScript.get();
    if (!stellas || !game) return;
    core::AchievementMgr& achievements = game->AchievementMgr;
    const bool mobile = core::PlatformHelper::isMobile();
    for (size_t i = 0; i < achievements.Achievements.size(); ++i) {
        // The number in a star's name is its achievement index. Stars removed on a phone leave
        // gaps, and the others keep their numbers, which showAchievementHint() reads back.
        engine::GameObject* stella = stellas->findChild("stella" + std::to_string(i));
        if (!stella) continue;
        // The hidden-object achievements cannot be reached on a phone.
        if (mobile && (i == 5 || i == 7 || i == 8)) {
            world().destroy(*stella);
            continue;
        }
        const std::string& name = achievements.Achievements[i];
        auto* anim = stella->getComponent<engine::Animator>();
        if (achievements.isReached(name)) {
            // A newly reached star plays its "reach" animation, one reached earlier is sent the
            // "reached" trigger, and an unreached one loses its sparkle.
            if (achievements.isJustReached(name)) {
                if (anim) anim->setTrigger("reach");
                achievements.reach(name, false);
            } else if (anim) {
                anim->setTrigger("reached");
            }
        } else {
            switchOff(stella, "sparkle");
        }
    }
}

// Fills the regions up to the level reached and animates the newest step. Returns true when there
// is a step to animate, which tells start() to leave the music to the sequence.
bool MapUI::regionAppear(int32_t selectedIndex, bool waitForInstructions) {
    const int32_t r = (selectedIndex - 1) / 2; // truncates toward zero: 0 for 0, 1 and 2
    int32_t pending = 0;
    for (int32_t i = 0; i < REGIONS && i < int32_t(Regions.size()); ++i) {
        const float c = float(2 * i);
        // Each level adds half a region. For 5, regions 0 and 1 are full, region 2 gets (5 - 4) *
        // 0.5 = 0.5 and region 3 is clamped to 0. For 4, region 1 gets (4 - 2) * 0.5 = 1.
        const float to = std::clamp((float(selectedIndex) - c) * 0.5f, 0.0f, 1.0f);
        engine::SpriteRenderer* sprite = Regions[size_t(i)].get();
        if (i != r) {
            setGlow(sprite, to);
            continue;
        }
        setGlow(sprite, to - 0.5f);
        // The animation starts one level back: 0 to 0.5 for the first level of a region, 0.5 to 1
        // for the second. At level 0 both ends are 0 and nothing is pending.
        const float from = std::clamp(to - 0.5f, 0.0f, 1.0f);
        startSequence(
            regionAppearCoroutine(RegionParticles[size_t(i)], Regions[size_t(i)], from, to, waitForInstructions));
        // Counts from 1 to match the "lookspot" names, which leaves 0 free to mean that no region
        // is pending.
        if (to - from > 0.001f) pending = i + 1;
    }
    if (core::PlatformHelper::isMobile()) startSequence(lookToSpotCoroutine(pending));
    return pending != 0;
}

// Takes its Refs by value because the sequence outlives the call that started it. They are
// resolved again after each wait, as the objects may have gone meanwhile.
engine::Sequence MapUI::regionAppearCoroutine(engine::Ref<engine::ParticleSystem> ps,
                                              engine::Ref<engine::SpriteRenderer> sprite, float alphaFrom,
                                              float alphaTo, bool waitForInstructions) {
    if (waitForInstructions) {
        // The instructions open 0.25 s after start(). This longer wait makes sure the window is
        // already up; otherwise the next line would find none open and the effect would play
        // behind it.
        co_await engine::waitSeconds(0.5f);
        co_await engine::waitForPlayer([this] { return !windowOpen(); });
    }
    // Without particles, or with nothing to gain, the muffling, the stinger and the waits are
    // skipped, and just the glow below is set.
    const bool effect = ps && alphaTo - alphaFrom > 0.001f;
    if (effect) {
        // start() finds the music object after it has launched this sequence. Waiting for the end
        // of the frame lets MusicScript be set before it is used.
        co_await engine::endOfFrame();
        if (audio::MusicScript* m = MusicScript.get()) m->muffleDown();
        setGlow(sprite.get(), alphaFrom);
        if (engine::ParticleSystem* p = ps.get()) {
            p->play();
            // The list of children can include the system itself, which has already been started.
            for (auto* child : p->gameObject().getComponentsInChildren<engine::ParticleSystem>())
                if (child != p) child->play();
        }
        co_await engine::waitSeconds(1.5f);
        if (engine::ParticleSystem* p = ps.get())
            for (auto* each : p->gameObject().getComponentsInChildren<engine::ParticleSystem>()) each->stop();
        co_await engine::waitSeconds(1);
        const core::GameScript* game = GameScript.get();
        // The stinger follows the player's music setting, a percentage: 40 plays it at 0.4.
        // Without a game it plays at full volume.
        const float volume = game ? float(game->ProfileMgr.getInt("music")) / 100.0f : 1.0f;
        audio::SoundManager::playSoundCustomVolume(STINGER, volume);
    }
    float progress = alphaFrom;
    for (;;) {
        // Half a unit of glow per second, so a step of 0.5 takes 1 s. An open window holds the
        // glow where it is. When both ends are equal the loop ends on its first pass without
        // waiting.
        if (!windowOpen()) progress = std::min(alphaTo, progress + time().deltaTime() * 0.5f);
        setGlow(sprite.get(), progress);
        if (progress >= alphaTo) break;
        co_await engine::nextFrame();
    }
    // Ends the muffling begun above, and also makes the choice of music that start() left out.
    if (effect)
        if (audio::MusicScript* m = MusicScript.get()) m->selectGroup("game");
}

engine::Sequence MapUI::rainbowAppearCoroutine() {
    engine::SpriteRenderer* rainbow = Rainbow.get();
    if (!rainbow) co_return;
    rainbow->gameObject().setActive(true);
    // Made transparent in the same step that switches it on, so it does not flash at full strength
    // before the fade.
    rainbow->color = {1, 1, 1, 0};
    float alpha = 0;
    while (alpha < 1) {
        co_await engine::nextFrame();
        // The fade takes 2 s and pauses while a window is open.
        if (!windowOpen()) alpha = std::min(1.0f, alpha + time().deltaTime() * 0.5f);
        if (engine::SpriteRenderer* r = Rainbow.get()) r->color = {1, 1, 1, alpha};
    }
}

engine::Sequence MapUI::lookToSpotCoroutine(int32_t index) {
    // As in regionAppearCoroutine(), this outlasts the 0.25 s before the instructions open. With
    // no window in the way the region is filled after about 1.5 + 1 + 1 = 3.5 s, and the camera
    // turns back after 0.5 + 4.5 = 5 s, when the effect is over.
    co_await engine::waitSeconds(0.5f);
    co_await engine::waitForPlayer([this] { return !windowOpen(); });
    lookToSpot(index);
    if (ScrollEnabled()) co_return;
    // Where the map cannot be panned, the camera goes back to the whole town once the region
    // has come back, so every level stays within reach.
    co_await engine::waitSeconds(4.5f);
    co_await engine::waitForPlayer([this] { return !windowOpen(); });
    if (CameraCtrl) {
        CameraCtrl->zoomTo(board::CameraCtrl::MINZOOM, 1.5f);
        CameraCtrl->flyTo({0, 0}, 1.5f);
    }
}

void MapUI::lookToSpot(int32_t index) {
    engine::GameObject* map = mMap.get();
    // Spots count from 1. With no region pending the index is 0 and the camera looks at the first
    // spot.
    engine::GameObject* spot = map ? map->findChild("lookspot" + std::to_string(index == 0 ? 1 : index)) : nullptr;
    if (!CameraCtrl || !spot) return;
    CameraCtrl->zoomTo(2, 2);
    CameraCtrl->flyTo({spot->position().x, spot->position().y}, 2);
}

engine::Sequence MapUI::showInstructionsCoroutine(bool) {
    // Must stay shorter than the 0.5 s that the region and camera sequences wait before they look
    // for an open window.
    co_await engine::waitSeconds(0.25f);
    showInstructions();
}

// --- corner buttons ---------------------------------------------------------------------------

void MapUI::buttonsShow(bool show) {
    // Stops a slide still under way, since two sequences would otherwise place the same buttons in
    // turn. The new slide starts from its own end position, not from where the old one stopped.
    if (ButtonsCoroutine) stopSequence(ButtonsCoroutine);
    ButtonsCoroutine = startSequence(buttonsShowCoroutine(show));
}

engine::Sequence MapUI::buttonsShowCoroutine(bool show) {
    // A button, its resting place and the offset that takes it off screen. The signs of the offset
    // point to the button's own corner.
    struct Part {
        SimpleButtonScript* button;
        engine::Vec3 init;
        engine::Vec2 shift;
    };
    const float s = HIDESHIFT;
    // Builds the list anew at each use, so a button destroyed between two frames turns up as null
    // and is skipped.
    auto parts = [&] {
        return std::array<Part, 4>{Part{MenuButton.get(), MenuButtonInitPosition, {s, s}},
                                   Part{PlayButton.get(), PlayButtonInitPosition, {s, -s}},
                                   Part{InstructionsButton.get(), InstructionsButtonInitPosition, {-s, s}},
                                   Part{DifficultyButton.get(), DifficultyButtonInitPosition, {-s, s}}};
    };
    if (show) {
        for (const Part& p : parts()) {
            if (!p.button) continue;
            p.button->setVisible(true);
            if (engine::Animator* a = p.button->Animation.get()) a->setTrigger("show");
        }
    }
    float progress = 0;
    for (;;) {
        // The slide lasts 1 / BUTTONSSPEED seconds.
        progress = std::min(1.0f, progress + BUTTONSSPEED * time().deltaTime());
        // The share of the offset still applied: 0 is the resting place, 1 is fully out. When
        // showing, a progress of 0.25 leaves the button at 0.75 of its offset.
        const float b = show ? 1 - progress : progress;
        for (const Part& p : parts())
            if (p.button)
                placeAt(&p.button->gameObject(), {p.init.x + p.shift.x * b, p.init.y + p.shift.y * b, p.init.z});
        co_await engine::nextFrame();
        if (progress >= 1) break;
    }
    // Hidden only after the slide, or the buttons would vanish before moving out.
    if (!show)
        for (const Part& p : parts())
            if (p.button) p.button->setVisible(false);
    // Clears the handle so that the next buttonsShow() does not try to stop a finished sequence.
    ButtonsCoroutine = {};
}

void MapUI::updateDifficultyButtonText() {
    SimpleButtonScript* b = DifficultyButton.get();
    const core::GameScript* game = GameScript.get();
    if (!b || !game) return;
    b->setText(game->Localization.getString(game->HardMode() ? "difficulty.hard" : "difficulty.easy"));
}

// --- pointer ----------------------------------------------------------------------------------

engine::Vec2 MapUI::hitBackPlane(engine::Vec2 screenPos) const {
    // Turns a screen point into a point on the map, so distances do not depend on the screen's
    // resolution. A ray that meets nothing within 100 units gives (0, 0), as does a missing plane
    // or camera.
    const engine::PlaneCollider* plane = PlaneCollider.get();
    const engine::Camera* cam = CameraCtrl ? CameraCtrl->Camera() : engine::Camera::main();
    if (!plane || !cam) return {};
    const auto hit = plane->raycast(cam->screenPointToRay(screenPos), 100);
    return hit ? engine::Vec2{hit->point.x, hit->point.y} : engine::Vec2{};
}

void MapUI::processInputState(InputState state, InputState lastState) {
    // While the pointer is over the canvas, neither hints, presses nor drags reach the map.
    if (InputHandler.isPointerOverUI()) return;
    const engine::Vec2 p = hitBackPlane(InputHandler.Position());
    if (state != lastState) {
        // A press ends on release or when it turns into a drag. The flag has to be set before
        // onSingleTouchUp(), which reads it to keep a drag from starting the level.
        if ((state == InputState::None || state == InputState::Scroll) && lastState == InputState::Navigate) {
            mPressWasScroll = state == InputState::Scroll;
            onSingleTouchUp();
        } else if (state == InputState::Navigate) {
            mPressWasScroll = false;
            onSingleTouchDown();
        }
        return;
    }
    // Hovering exists only with a desktop pointer. These run each frame and get null or an empty
    // name when nothing is under it, which hides the hints and drops the highlight.
    if (state == InputState::None && core::PlatformHelper::DeviceType() == DeviceKind::Desktop) {
        showAchievementHint(focusStella());
        showLevelHint(focusLevelGO());
        highlightLevel(focusLevel());
    }
    // The previous pointer position is projected through the present camera, so p - q is the drag
    // of this frame in map units.
    const engine::Vec2 q = hitBackPlane(InputHandler.PositionLast());
    const bool busy = CameraCtrl && CameraCtrl->Busy();
    bool startScroll = false;
    if (state == InputState::Navigate && ScrollEnabled() && !busy && CameraCtrl) {
        const engine::Vec2 begin = hitBackPlane(InputHandler.BeginNavigatePosition());
        // How far the pointer must move, in map units, before a press becomes a drag. It shrinks
        // as the zoom grows: 2 * 0.15 = 0.3 at zoom 0.3 and 1 * 0.15 = 0.15 at zoom 2.
        const float threshold = (2 - (CameraCtrl->Zoom() - 0.3f) / 1.7f) * 0.15f;
        const float dx = p.x - begin.x, dy = p.y - begin.y;
        if (std::sqrt(dx * dx + dy * dy) > threshold) startScroll = true;
    }
    // The camera moves against the drag, so the map appears to follow the finger.
    if (state == InputState::Scroll && ScrollEnabled() && !busy && CameraCtrl)
        CameraCtrl->translate(-(p.x - q.x), -(p.y - q.y));
    if (!ScrollEnabled()) return;
    if (std::fabs(InputHandler.RelativeZoom()) > 0.001f && CameraCtrl)
        CameraCtrl->zoom(InputHandler.RelativeZoom() * 2, 4, 1.2f, 2);
    // Left to the end because the state change is reported back to this same method, where it ends
    // the press as a scroll. The hints are then closed, as they would be in the way of the drag.
    if (startScroll) {
        InputHandler.switchToState(InputState::Scroll, [this](InputState s, InputState l) { processInputState(s, l); });
        if (ui::LevelHintScript* h = LevelHintScript.get()) h->hide();
        if (ui::AchievementHintScript* h = AchievementHintScript.get()) h->hide();
    }
}

// A timer and nothing more: while its handle is set, the press is younger than 1 s and
// onSingleTouchUp() counts it as short.
engine::Sequence MapUI::longTapCoroutine() {
    co_await engine::waitSeconds(1);
    LongTapCoroutine = {};
}

void MapUI::onSingleTouchDown() {
    if (LongTapCoroutine) stopSequence(LongTapCoroutine);
    LongTapCoroutine = startSequence(longTapCoroutine());
    FocusedLevelOnTouchDown = -1;
    const bool busy = CameraCtrl && CameraCtrl->Busy();
    // While the camera is flying, a press counts as touching no level.
    const std::string name = busy ? std::string() : focusLevel();
    if (!name.empty()) {
        const int32_t k = GameScript ? GameScript->GamePlay.getLevelIndex(name) : -1;
        const ui::LevelHintScript* hint = LevelHintScript.get();
        // Records the level only if its hint was already showing before this press. It must be
        // read before showLevelHint() below, otherwise a first tap would already look like the
        // second one that starts the level.
        FocusedLevelOnTouchDown = (hint && hint->Visible() && hint->LevelIndex == k) ? k : -1;
        audio::SoundManager::playSound("click");
        updateLevels();
    }
    const DeviceKind d = core::PlatformHelper::DeviceType();
    // With no hovering on these devices, the press itself opens and closes the hints.
    if ((d == DeviceKind::Handheld || d == DeviceKind::Console) && !busy) {
        ui::AchievementHintScript* ach = AchievementHintScript.get();
        if (name.empty()) {
            // A tap anywhere closes a shown achievement panel; a tap on a star opens its own.
            if (ach && ach->Visible()) {
                ach->hide();
            } else {
                showAchievementHint(focusStella());
            }
            if (ui::LevelHintScript* h = LevelHintScript.get()) h->hide();
        } else {
            showLevelHint(focusLevelGO());
            const ui::LevelHintScript* h = LevelHintScript.get();
            // The achievement panel gives way only once the level's hint is really up.
            if (h && h->Visible() && ach) ach->hide();
        }
    }
}

void MapUI::onSingleTouchUp() {
    // Read before the handle is cleared two lines down, as the handle is the only record of how
    // long the press lasted.
    const bool shortPress = static_cast<bool>(LongTapCoroutine);
    if (LongTapCoroutine) stopSequence(LongTapCoroutine);
    LongTapCoroutine = {};
    // Copied and then reset, so the updateLevels() at the end repaints without the press's glow.
    const int32_t pressed = FocusedLevelOnTouchDown;
    FocusedLevelOnTouchDown = -1;
    const bool busy = CameraCtrl && CameraCtrl->Busy();
    const std::string name = busy ? std::string() : focusLevel();
    if (!name.empty()) {
        const int32_t k = GameScript ? GameScript->GamePlay.getLevelIndex(name) : -1;
        const ui::LevelHintScript* hint = LevelHintScript.get();
        // Releasing on another level just selects it. Releasing on the selected one starts it,
        // provided the press was short, was no drag, and began on that level with its hint already
        // visible.
        if (k != SelectedIndex) {
            SelectedIndex = k;
        } else if (shortPress && pressed == k && !mPressWasScroll && hint && hint->Visible() && hint->LevelIndex == k) {
            handlePlayClick();
        }
    }
    updateLevels();
}

// Returns the name of the open level under the pointer. The first collider named after a level
// decides: if that level is locked the answer is empty and nothing beneath it is tried.
std::string MapUI::focusLevel() const {
    const core::GameScript* game = GameScript.get();
    if (!game) return {};
    for (engine::Collider2D* c : engine::Collider2D::overlapPointAll(InputHandler.WorldPosition())) {
        const int32_t k = game->GamePlay.getLevelIndex(c->gameObject().name());
        if (k != -1) return isLevelOpen(k) ? c->gameObject().name() : std::string();
    }
    return {};
}

engine::GameObject* MapUI::focusLevelGO() const {
    // Unlike focusLevel(), this passes over a locked level and goes on to the next collider.
    for (engine::Collider2D* c : engine::Collider2D::overlapPointAll(InputHandler.WorldPosition()))
        if (isLevelOpen(levelIndexOf(&c->gameObject()))) return &c->gameObject();
    return nullptr;
}

engine::GameObject* MapUI::focusStella() const {
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix "stella".
    for (engine::Collider2D* c : engine::Collider2D::overlapPointAll(InputHandler.WorldPosition()))
        if (c->gameObject().name().rfind("stella", 0) == 0) return &c->gameObject();
    return nullptr;
}

void MapUI::showAchievementHint(engine::GameObject* stella) {
    ui::AchievementHintScript* hint = AchievementHintScript.get();
    const core::GameScript* game = GameScript.get();
    if (!hint || !game) return;
    if (!stella) {
        hint->hide();
        return;
    }
    // Skips the six letters of "stella": "stella12" gives 12. The argument must therefore come
    // from focusStella() or carry the same prefix.
    const int i = std::atoi(stella->name().c_str() + 6);
    // Hovering calls this each frame, and a hint already showing for this star must not be started
    // again.
    if (hint->Visible() && hint->AchievementIndex == i) return;
    const std::string key = "ach" + std::to_string(i);
    // The index comes from an object's name, so its range is checked before it is used on the
    // list. Outside it the achievement counts as not reached.
    const bool reached = i >= 0 && size_t(i) < game->AchievementMgr.Achievements.size() &&
                         game->AchievementMgr.isReached(game->AchievementMgr.Achievements[size_t(i)]);
    hint->show(game->Localization.getString(key + ".title"), game->Localization.getString(key + ".descr"), reached,
               {stella->position().x, stella->position().y});
    hint->AchievementIndex = i;
}

void MapUI::showLevelHint(engine::GameObject* level) {
    ui::LevelHintScript* hint = LevelHintScript.get();
    const core::GameScript* game = GameScript.get();
    if (!hint || !game) return;
    if (!level) {
        hint->hide();
        return;
    }
    const int32_t k = levelIndexOf(level);
    if (k < 0) return;
    if (hint->Visible() && hint->LevelIndex == k) return;
    // When moving straight from one level to another, the old hint goes at once so that the new
    // one can open in its own place.
    if (hint->Visible()) hint->hideInstantly();
    // Shown as points won out of the most possible, three for each board: a level of 4 boards
    // reads out of 12.
    hint->show(game->ProfileMgr.getTotalBestResult(k), 3 * game->GamePlay.Levels[size_t(k)].Mahjongs,
               {level->position().x, level->position().y});
    // The press handlers compare this index to tell whether the visible hint belongs to the level
    // being pressed.
    hint->LevelIndex = k;
}

void MapUI::highlightLevel(const std::string& name) {
    // Called each frame while hovering, so the animators are touched only when the level changes.
    // An empty name clears the old highlight and sets no new one.
    if (name == FocusedLevel) return;
    engine::GameObject* levels = world().find("levels");
    auto animatorOf = [levels](const std::string& n) -> engine::Animator* {
        engine::GameObject* o = levels && !n.empty() ? levels->findChild(n) : nullptr;
        return o ? o->getComponent<engine::Animator>() : nullptr;
    };
    if (engine::Animator* a = animatorOf(FocusedLevel)) a->setBool("focused", false);
    if (engine::Animator* a = animatorOf(name)) a->setBool("focused", true);
    FocusedLevel = name;
}

// --- leaving ----------------------------------------------------------------------------------

void MapUI::handlePlayClick() {
    if (mLeaving) return;
    core::GameScript* game = GameScript.get();
    // Progress is reset and saved only when the choice differs from the level in play. Choosing
    // the same level goes on with it as it stands. The selection comes before the save, so the
    // saved game already holds the new level.
    if (game && SelectedIndex != -1 && SelectedIndex != game->GamePlay.getLevelIndex(game->Level.LevelName)) {
        game->selectLevel(SelectedIndex);
        game->IspyData.reset();
        game->saveGame();
    }
    mLeaving = true;
    startSequence(playCoroutine());
}

void MapUI::handleMenuClick() {
    if (mLeaving) return;
    mLeaving = true;
    startSequence(mainMenuCoroutine());
}

engine::Sequence MapUI::playCoroutine() {
    if (audio::MusicScript* m = MusicScript.get()) m->muffleDown();
    bringFaderToFront();
    if (UIFaderScript* f = mWindows.Fader.get()) f->startShowing(nullptr, 0, 1, 2);
    buttonsShow(false);
    // Leaves half a second for the fade and the sliding buttons, since loading the scene takes
    // this one away.
    co_await engine::waitSeconds(0.5f);
    common::logf("%s: going on to mahjong", world().activeSceneName().c_str());
    world().loadScene("mahjong");
}

// Leaves in the same way as playCoroutine(), but does not muffle the music.
engine::Sequence MapUI::mainMenuCoroutine() {
    bringFaderToFront();
    if (UIFaderScript* f = mWindows.Fader.get()) f->startShowing(nullptr, 0, 1, 2);
    buttonsShow(false);
    co_await engine::waitSeconds(0.5f);
    common::logf("%s: going on to mainmenu", world().activeSceneName().c_str());
    world().loadScene("mainmenu");
}

// --- keyboard ---------------------------------------------------------------------------------

void MapUI::handleKeyboard() {
    const engine::Input* input = engine::Engine::current() ? &engine::Engine::current()->input() : nullptr;
    // The key that closed a window does nothing more.
    if (!input || mLeaving || time().frameCount() == mWindowHiddenFrame) return;
    // An open window takes the keys through its host: Esc closes it as a click beside it
    // would, Enter presses its confirming button.
    if (windowOpen()) return;
    using Control = board::ControlKeys::Control;
    // Checked before the other keys, so leaving wins when several are pressed in the same frame.
    if (board::ControlKeys::pressed(*input, Control::Back)) {
        handleMenuClick();
        return;
    }
    for (const Control c : board::ControlKeys::pressed(*input)) {
        if (c == Control::Confirm) {
            // Returns at once, so an arrow pressed in the same frame cannot move the selection
            // after the level has been started.
            handlePlayClick();
            return;
        }
        if (const auto dir = board::ControlKeys::direction(c)) moveKeyboardFocus(*dir);
    }
}

void MapUI::moveKeyboardFocus(engine::Vec2 direction) {
    engine::GameObject* from = levelObject(SelectedIndex);
    if (!from) return;
    // -1 means the marker has not been shown yet. That first arrow places it on the selected level
    // and leaves the selection alone.
    if (mKeyboardLevel == -1) {
        // The first arrow shows where the keyboard stands before it moves.
        mKeyboardLevel = SelectedIndex;
    } else if (const StickMap::Node* node =
                   mStickMap.stickNoNeighbor({from->position().x, from->position().y}, direction)) {
        // The nodes were built from open levels only, so the name leads to a level that may be
        // played. With no neighbour in that direction the selection stays, and the hint and marker
        // are simply refreshed.
        if (GameScript) SelectedIndex = GameScript->GamePlay.getLevelIndex(node->Name);
        mKeyboardLevel = SelectedIndex;
    }
    updateLevels();
    showLevelHint(levelObject(SelectedIndex));
    placeKeyboardMarker();
}

void MapUI::placeKeyboardMarker() {
    StickSelectionScript* marker = StellaSelection.get();
    engine::GameObject* level = levelObject(mKeyboardLevel);
    if (!marker || !level) return;
    // Moved before it is shown, so it does not appear for a moment at its former place.
    marker->gameObject().setPosition(level->position());
    marker->show(true);
}

} // namespace ui
