/*
 * Runs a level on the board scene, from set-up to the change to the next scene. doGameStep is the
 * hub: it starts the sequence of the current or next state, and dialogs, boards and hidden-object
 * scenes call it again when they end. Touches arrive through lateUpdate and processInputState and
 * end in onSingleTouchUp, which selects, turns or matches tiles. A match changes the model at once
 * and the sequences only animate it afterwards, so they hold tiles by id and objects by reference
 * and look them up as they go.
 */
#include "game/board/MahjongScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/Log.h"
#include "common/Random.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/present/TextMesh.h"
#include "engine/scene/Camera.h"
#include "engine/scene/World.h"
#include "game/audio/MusicScript.h"
#include "game/audio/SoundManager.h"
#include "game/board/SmartHintsScript.h"
#include "game/core/GameScript.h"
#include "game/core/RenderHelper.h"
#include "game/input/ControlKeys.h"
#include "game/ispy/IspyScript.h"
#include "game/services/Advertisement.h"
#include "game/services/Analytics.h"
#include "game/story/CharacterScript.h"
#include "game/story/NewspaperSceneScript.h"
#include "game/ui/MahjongUI.h"

namespace board {

namespace {

using GameState = core::GameFlow::GameState;
using InputState = board::InputHandler::InputState;

constexpr float PI = std::numbers::pi_v<float>;

// For the fly-apart and the beat, which work on objects alone and not on a script. Without a
// current world it gives 0, so an animation stands still.
float deltaTime() { return engine::World::current() ? engine::World::current()->time().deltaTime() : 0.0f; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

engine::Vec3 uniform(float s) { return {s, s, s}; }

engine::SpriteRenderer* spriteOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::SpriteRenderer>() : nullptr;
}

// Another picture in the place of a sprite's: the template's scale (pixels per unit) and pivot
// stay, so the face pictures and the level pictures draw at the size the board is laid out for.
void keepScale(engine::Sprite& target, const engine::Sprite& picture) {
    // Both are saved first, because the assignment below overwrites the whole sprite.
    const float pixelsPerUnit = target.pixelsPerUnit;
    const engine::Vec2 pivot = target.pivot;
    target = picture;
    target.pixelsPerUnit = pixelsPerUnit;
    target.pivot = pivot;
}

} // namespace

void MahjongScript::describe(engine::ComponentFields<MahjongScript>& f) {
    f.field("TilePref", &MahjongScript::TilePref)
        .field("TileSelectPref", &MahjongScript::TileSelectPref)
        .field("TileHighlightedPref", &MahjongScript::TileHighlightedPref)
        .field("BackPlanePref", &MahjongScript::BackPlanePref)
        .field("IspyPref", &MahjongScript::IspyPref)
        .field("CharacterPref", &MahjongScript::CharacterPref)
        .field("HintParticlesPref", &MahjongScript::HintParticlesPref)
        .field("FireworksPref", &MahjongScript::FireworksPref)
        .field("NewspaperScenePref", &MahjongScript::NewspaperScenePref)
        .field("TheEndPref", &MahjongScript::TheEndPref)
        .field("HandCursor", &MahjongScript::HandCursor);
}

// Gives null when there is no world, no root object named "camera" or no script on it, so callers
// have to check.
MahjongScript* MahjongScript::find() {
    engine::World* world = engine::World::current();
    engine::GameObject* camera = world ? world->findRoot("camera") : nullptr;
    return camera ? camera->getComponent<MahjongScript>() : nullptr;
}

core::GameScript* MahjongScript::game() const { return GameScript.get(); }

ui::MahjongUI* MahjongScript::hud() const { return MahjongUI.get(); }

// Without a HUD this is false, so the sequences that wait for a window to close go on at once and
// do not hang.
bool MahjongScript::hudBusy() const {
    const ui::MahjongUI* ui = hud();
    return ui && ui->State() != ui::MahjongUI::WindowState::None;
}

model::Layout* MahjongScript::currentLayout() const {
    const core::GameScript* g = game();
    return g ? g->Level.currentLayout() : nullptr;
}

// Only the id is kept, with 0 for none: a tile that has left the layout leaves no dangling pointer
// behind, just an id to look up.
model::Tile* MahjongScript::FocusedTile() const {
    model::Layout* layout = currentLayout();
    return layout && mFocusedTileId ? layout->getTile(mFocusedTileId) : nullptr;
}

void MahjongScript::setFocusedTile(model::Tile* tile) { mFocusedTileId = tile ? tile->TileId : 0; }

model::Tile* MahjongScript::TileOnTouchDown() const {
    model::Layout* layout = currentLayout();
    return layout && mTileOnTouchDownId ? layout->getTile(mTileOnTouchDownId) : nullptr;
}

// An object already marked for destruction counts as none. updateTiles then makes a new one for
// the tile, and the animations leave the dying one alone.
engine::GameObject* MahjongScript::tileObject(const model::Tile& tile) const {
    engine::GameObject* o = world().object(tile.Visual);
    return o && !o->isDying() ? o : nullptr;
}

void MahjongScript::setTileSprite(engine::GameObject& object, const engine::Sprite& sprite) const {
    // A missing face picture keeps the template's (its load has said so in the log once).
    if (sprite.empty()) return;
    if (auto* r = object.getComponent<engine::SpriteRenderer>()) keepScale(r->sprite, sprite);
}

bool MahjongScript::profileFlag(const char* key) const {
    const core::GameScript* g = game();
    return g && g->ProfileMgr.getBool(key);
}

void MahjongScript::setProfileFlag(const char* key, bool value, bool save) {
    core::GameScript* g = game();
    if (!g) return;
    g->ProfileMgr.set(key, value ? int32_t{1} : int32_t{0});
    if (save) g->ProfileMgr.save();
}

// --- set-up and frame hooks -------------------------------------------------------------------

void MahjongScript::start() {
    InputHandler = std::make_unique<board::InputHandler>();

    world().loadTemplate(TilePref);
    world().loadTemplate(TileSelectPref);
    world().loadTemplate(TileHighlightedPref);
    if (engine::GameObject* select = world().instantiate(TileSelectPref)) {
        TileSelect = select->getComponent<engine::SpriteRenderer>();
        if (TileSelect) TileSelect->setEnabled(false);
    }
    // Needed before any tile is placed: getTileTargetPosition derives the size of a grid cell from
    // it.
    if (engine::Template* t = world().loadTemplate(TilePref))
        if (auto* r = t->root().getComponent<engine::SpriteRenderer>()) TileBounds = r->sprite.boundsSize();

    world().loadTemplate(IspyPref);
    world().loadTemplate(CharacterPref);

    GameScript = core::GameScript::find();
    if (engine::GameObject* cameraObject = world().findRoot("camera"))
        if (auto* camera = cameraObject->getComponent<engine::Camera>())
            CameraCtrl = std::make_unique<board::CameraCtrl>(*camera, true);
    fitToScreen();

    MahjongUI = gameObject().getComponent<ui::MahjongUI>();

    core::GameScript* g = game();
    if (!g || !CameraCtrl) {
        common::Log::line("MahjongScript: the scene has no game root or no camera; nothing to play");
        return;
    }

    if (engine::GameObject* back = world().instantiate(BackPlanePref)) {
        BackPlaneSprite = back->getComponent<engine::SpriteRenderer>();
        BackPlaneCollider = back->getComponent<engine::PlaneCollider>();
    }
    const std::string& background = g->Level.BackGround;
    if (!background.empty()) {
        if (auto* sprite = BackPlaneSprite.get()) {
            const engine::Sprite picture = engine::Sprite::load("gfx/back/" + background);
            if (!picture.empty()) keepScale(sprite->sprite, picture);
        }
        if (engine::GameObject* pretty = world().instantiate(BackPlanePref)) {
            pretty->setName("pretty_plane");
            // This plane is only looked at; BackPlaneCollider alone turns screen points into
            // points on the board.
            if (auto* collider = pretty->getComponent<engine::PlaneCollider>()) world().destroy(*collider);
            if (auto* sprite = pretty->getComponent<engine::SpriteRenderer>()) {
                PrettyPlaneSprite = sprite;
                sprite->sortingOrder = PRETTYPLANEORDER;
                const engine::Sprite done = engine::Sprite::load("gfx/back/" + background + "done");
                if (!done.empty()) keepScale(sprite->sprite, done);
                // Shown at once only when the scene opens in the hidden-object state; otherwise
                // prettyPlaneCoroutine switches it on when the boards are done.
                sprite->setEnabled(g->State == GameState::Ispy);
            }
        }
    }

    world().loadTemplate(HintParticlesPref);

    loadFaceSprites();

    model::Layout* layout = currentLayout();
    if (!layout) {
        // A level whose file is missing or that has no board left: nothing here can be played.
        common::logf("MahjongScript: level \"%s\" has no board to play; back to the map", g->Level.LevelName.c_str());
        world().loadScene("map");
        return;
    }

    // A scene can open on a step that is already over: a board with fewer than two tiles has no
    // pair left, and a hidden-object state without objects has nothing to find. doGameStep(true)
    // then moves straight on instead of starting it again.
    bool finished = false;
    if (g->State == GameState::Mahjong) {
        finished = layout->Tiles.size() < 2;
    } else if (g->State == GameState::Ispy) {
        finished = !g->IspyData || g->IspyData->Objects.empty();
    }

    const bool firstBoard = !g->GamePlay.Levels.empty() && g->Level.LevelName == g->GamePlay.Levels.front().Name &&
                            g->Level.CurrentLayoutIndex == 0 && g->State == GameState::DialogBefore;
    if (firstBoard) {
        // The newspapers call doGameStep(false) themselves when they are over; calling it here as
        // well would start the first step twice.
        startSequence(newspapersCoroutine(false));
    } else {
        doGameStep(finished);
    }

    if (engine::GameObject* music = world().findRoot("music")) MusicScript = music->getComponent<audio::MusicScript>();
    if (auto* player = MusicScript.get()) player->selectGroup("game", "", false);

    common::logf("screen diagonal is %g", static_cast<double>(core::RenderHelper::getScreenDiagonal()));
    updateHandCursor();
}

void MahjongScript::update() {
    const float dt = time().deltaTime();
    // A resized window (or a switch to full screen) re-frames the board at once.
    const engine::ScreenInfo& screen = engine().screen();
    if (screen.width != static_cast<int>(mScreenSize.x) || screen.height != static_cast<int>(mScreenSize.y)) {
        fitToScreen();
        // Set at once and not glided to as after a match, because fitToScreen has just moved the
        // tiles to their new places in the same frame.
        updateZoom(false);
    }
    if (CameraCtrl) CameraCtrl->update(dt);
    StateTimer += dt;
    handleUndoKeys();
    if (engine::GameObject* hand = HandCursor.get(); hand && InputHandler) {
        const engine::Vec2 p = hitBackPlane(InputHandler->Position());
        hand->setPosition({p.x, p.y, 0});
    }
}

void MahjongScript::lateUpdate() {
    if (!InputHandler) return;
    // Comes after update has moved the camera, so that a touch is turned into a board position
    // with the view of this frame.
    InputHandler->update([this](InputState state, InputState last) { processInputState(state, last); });
}

void MahjongScript::onDestroy() {
    // The objects die with the scene; the tiles stay in the model for the next scene.
    if (model::Layout* layout = currentLayout())
        for (const auto& tile : layout->Tiles) tile->Visual = {};
}

// A board with one tile or none, or a scene with one object or none left, is not written: the last
// save stands.
void MahjongScript::onApplicationQuit() {
    const core::GameScript* g = game();
    if (!g) return;
    const model::Layout* layout = currentLayout();
    if (g->State == GameState::Mahjong && layout && layout->Tiles.size() > 1) {
        saveGame();
    } else if (g->State == GameState::Ispy && IspyScript && IspyScript->ObjectsCount() > 1) {
        saveGame();
    }
}

// --- tiles and camera -------------------------------------------------------------------------

void MahjongScript::fitToScreen() {
    const engine::ScreenInfo& screen = engine().screen();
    mScreenSize = {static_cast<float>(screen.width), static_cast<float>(screen.height)};
    if (!CameraCtrl || !CameraCtrl->Camera()) return;
    engine::Camera& camera = *CameraCtrl->Camera();
    // A new controller takes the sizes of the new aspect; the zoom and place are set again by
    // the caller's updateZoom.
    const float zoom = CameraCtrl->Zoom();
    CameraCtrl = std::make_unique<board::CameraCtrl>(camera, true);
    CameraCtrl->setZoomValue(zoom);
    // Orthographic sizes run from the middle of the view to its edge; doubled, they compare with
    // the full width and height from calcMahjongBounds. The smallest zoom shows the most, so
    // MINZOOM gives the maximum size and MAXZOOM the minimum.
    MaxOrthographicsSize = CameraCtrl->getScreenOrthographicSize(board::CameraCtrl::MINZOOM) * 2.0f;
    MinOrthographicsSize = CameraCtrl->getScreenOrthographicSize(board::CameraCtrl::MAXZOOM) * 2.0f;

    // Linear in the aspect delta: 0 gives a scale of 0.475 and 1 gives 0.575.
    mTileScale = board::CameraCtrl::getAspectDelta(camera) * 0.1f + 0.475f;
    // The template is scaled too, so that tiles made later by updateTiles come out at the size of
    // those already lying there.
    if (engine::Template* t = world().loadTemplate(TilePref)) t->root().setLocalScale(uniform(mTileScale));
    if (auto* select = TileSelect.get()) select->gameObject().setLocalScale(uniform(mTileScale));
    // Tiles on the board follow at once (those in flight are placed by their sequence).
    if (model::Layout* layout = currentLayout()) {
        for (const auto& tile : layout->Tiles) {
            if (engine::GameObject* o = tileObject(*tile)) {
                const engine::Vec2 p = getTileTargetPosition(*tile);
                o->setLocalScale(uniform(mTileScale));
                o->setPosition({p.x, p.y, 0});
            }
        }
        if (model::Tile* focused = FocusedTile(); focused && TileSelect)
            if (engine::GameObject* o = tileObject(*focused)) TileSelect->gameObject().setPosition(o->position());
    }
}

// The player may zoom and scroll only in the hidden-object scene of a handheld or console; on the
// tile board updateZoom alone frames the view.
bool MahjongScript::ZoomAllowed() const {
    const auto kind = engine().device().kind;
    const bool touchDevice = kind == engine::DeviceKind::Handheld || kind == engine::DeviceKind::Console;
    const core::GameScript* g = game();
    return touchDevice && g && g->State == GameState::Ispy;
}

engine::Color MahjongScript::TauchableColor() const {
    const core::GameScript* g = game();
    return g && g->HardMode() ? ColorHard : ColorTouchable;
}

// In hard mode free and blocked tiles share ColorHard, so the tint does not give away which can be
// taken. The "darkblocked" option brings the dark tint back for the blocked ones.
engine::Color MahjongScript::UntauchableColor() const {
    const core::GameScript* g = game();
    return g && g->HardMode() && !profileFlag("darkblocked") ? ColorHard : ColorUntouchable;
}

std::string MahjongScript::faceFolder() const { return profileFlag("contrasttiles") ? CONTRASTFACEFOLDER : FACEFOLDER; }

void MahjongScript::loadFaceSprites() {
    const std::string folder = faceFolder();
    mFaceFolder = folder;
    FaceSprites.clear();
    // Faces count from 1 and the vector from 0: face 5 is "tile05" at index 4. A picture that
    // fails to load still takes its place in the vector, otherwise every later face would show its
    // neighbour's picture.
    for (int i = 1; i <= model::Tile::MAXFACE; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "tile%02d", i);
        FaceSprites.push_back(engine::Sprite::load(folder + name));
    }
    UnknownFaceSprite = engine::Sprite::load(folder + "unknown");
}

void MahjongScript::applyTileOptions() {
    // Remembered first, since loadFaceSprites overwrites mFaceFolder.
    const std::string before = mFaceFolder;
    loadFaceSprites();
    if (mFaceFolder != before && !before.empty()) {
        // Each picture keeps its name in the other set's folder. Once nothing on the scene shows
        // the old set, the renderer can let go of it (drawn, it would be loaded again).
        for (engine::GameObject* root : world().roots()) {
            for (engine::SpriteRenderer* r : root->getComponentsInChildren<engine::SpriteRenderer>(true)) {
                if (!r->sprite.picture.starts_with(before)) continue;
                // Swaps only the folder: what follows the old folder's name, for example "tile05",
                // is looked for in the new one.
                const std::string picture = mFaceFolder + r->sprite.picture.substr(before.size());
                if (engine::Sprite::pictureSize(picture).x <= 0) continue; // the blank tile has no twin
                keepScale(r->sprite, engine::Sprite::load(picture));
            }
        }
        engine().resources().releasePictures(before);
    }
    // Runs even when the folder stayed the same, because "darkblocked" changes the colour of
    // blocked tiles and not their pictures.
    updateTouchableTiles();
}

// Gives the resting place of a tile's middle in world units. The grid's centre lies at x 0, y
// -0.5, columns go right, and rows count downwards while world y goes up. A tile at column halfW +
// 2 and row halfH - 1 on layer 0 therefore rests at (2 * cellW, cellH - 0.5). Each layer above
// adds the same small shift, which makes the stack look deep. Taps, flights and zoom all use this
// place.
engine::Vec2 MahjongScript::getTileTargetPosition(const model::Tile& tile) const {
    // World units per unit of the tile picture at the current scale, one factor for each axis.
    const float fx = TileBounds.x / model::Tile::TileSize.x * mTileScale;
    const float fy = TileBounds.y / model::Tile::TileSize.y * mTileScale;
    // A tile covers Size.x by Size.y grid cells, so a cell is a fraction of the tile's floor: with
    // a Size.x of 2, one column would be half a tile.
    const float cellW = model::Tile::TileFloor.width / static_cast<float>(model::Tile::Size.x) * fx;
    const float cellH = model::Tile::TileFloor.height / static_cast<float>(model::Tile::Size.y) * fy;
    const float layerX = model::Tile::TileCeil.x - model::Tile::TileFloor.x;
    // Floor minus ceiling, the other way round than for x, because picture rows count downwards
    // and the shift has to point up in the world.
    const float layerY = model::Tile::TileFloor.y - model::Tile::TileCeil.y;
    const float halfW = static_cast<float>(model::Layer::GridSize.x) / 2;
    const float halfH = static_cast<float>(model::Layer::GridSize.y) / 2;
    const float layer = static_cast<float>(tile.Layer);
    return {cellW * (static_cast<float>(tile.Position.x) - halfW) + layerX * fx * layer,
            cellH * (halfH - static_cast<float>(tile.Position.y)) - 0.5f + layerY * fy * layer};
}

// Brings the objects in line with the model and can be called again at any time: it makes objects
// only for tiles without one, then renews picture and drawing order for all. Colours are left to
// updateTouchableTiles, so the two are called together.
void MahjongScript::updateTiles() {
    model::Layout* layout = currentLayout();
    if (!layout) return;
    // The place in layout->Tiles decides the drawing order: the third tile gets FIRSTTILEORDER +
    // 2. flyBackCoroutine works out the same number when a tile lands, so both must change
    // together.
    int32_t order = FIRSTTILEORDER;
    for (const auto& tile : layout->Tiles) {
        engine::GameObject* o = tileObject(*tile);
        if (!o) {
            o = world().instantiate(TilePref);
            if (!o) return; // no template: the caller passes the board over
            o->setName(model::Tile::uid2name(tile->TileId));
            const engine::Vec2 p = getTileTargetPosition(*tile);
            o->setPosition({p.x, p.y, 0});
            tile->Visual = o->id();
        }
        // Faces count from 1. A FaceId of 0 has no picture, and without this test the subtraction
        // below would wrap to a huge index.
        if (tile->FaceId > 0) {
            const size_t index = static_cast<size_t>(tile->FaceId - 1);
            if (tile->Unknown) {
                setTileSprite(*o, UnknownFaceSprite);
            } else if (index < FaceSprites.size()) {
                setTileSprite(*o, FaceSprites[index]);
            }
        }
        if (auto* r = o->getComponent<engine::SpriteRenderer>()) r->sortingOrder = order;
        if (engine::GameObject* mark = o->findChild("highlight"))
            if (auto* r = spriteOf(mark)) r->sortingOrder = order;
        ++order;
    }
}

// Lets the model find the free tiles again, then paints each one. Call it after the focus or the
// tiles have changed: the focused tile takes ColorSelected here, and one that lost the focus gets
// its plain colour back. A blocked tile is dark even when it is focused.
void MahjongScript::updateTouchableTiles() {
    model::Layout* layout = currentLayout();
    if (!layout) return;
    layout->updateTouchableTiles();
    const engine::Color touchable = TauchableColor();
    const engine::Color untouchable = UntauchableColor();
    for (const auto& tile : layout->Tiles) {
        auto* r = spriteOf(tileObject(*tile));
        if (!r) continue;
        if (!tile->Touchable) {
            r->color = untouchable;
        } else if (tile->TileId == mFocusedTileId) {
            r->color = ColorSelected;
        } else {
            r->color = touchable;
        }
    }
}

bool MahjongScript::calcMahjongBounds(Bounds& bounds) const {
    bounds = {};
    const core::GameScript* g = game();
    const model::Layout* layout = currentLayout();
    // False stands for "nothing to frame": no board in play, or at most one tile. updateZoom then
    // falls back to the wide view.
    if (!g || g->State != GameState::Mahjong || !layout || layout->Tiles.size() <= 1) return false;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const auto& tile : layout->Tiles) {
        const engine::Vec2 p = getTileTargetPosition(*tile);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    bounds.center = {(minX + maxX) / 2, (minY + maxY) / 2, 0};
    // The positions are the middles of the tiles, so the box is widened to take in the outer
    // halves and leave a margin around the board.
    float px = 1.6f * TileBounds.x;
    float py = 0.6f * TileBounds.y;
    const float aspect = CameraCtrl && CameraCtrl->Camera() ? CameraCtrl->Camera()->aspect() : 16.0f / 9.0f;
    if (aspect < 1.7777778f) {
        // Screens narrower than 16:9 get more margin, growing until 4:3. At 16:10 the aspect is
        // 1.6, k is 0.4 and px becomes 1.6 + 0.24 = 1.84 tile bounds; at 4:3 and below k is 1 and
        // px is 2.2.
        const float k = std::clamp((aspect - 1.7777778f) / -0.44444442f, 0.0f, 1.0f);
        px += k * 0.6f * TileBounds.x;
        py += k * 0.6f * TileBounds.y;
    }
    bounds.size = {maxX - minX + px, maxY - minY + py, 0};
    return true;
}

void MahjongScript::updateZoom(bool smooth) {
    if (!CameraCtrl) return;
    // Without a board to frame, the view goes to the widest zoom over the origin.
    float zoom = board::CameraCtrl::MINZOOM;
    engine::Vec2 target;
    Bounds bounds;
    if (calcMahjongBounds(bounds)) {
        const float a =
            clamp01((bounds.size.x - MinOrthographicsSize.x) / (MaxOrthographicsSize.x - MinOrthographicsSize.x));
        const float b =
            clamp01((bounds.size.y - MinOrthographicsSize.y) / (MaxOrthographicsSize.y - MinOrthographicsSize.y));
        // The axis that needs more room decides. A board as small as the nearest view gives 0 and
        // a zoom of 2.0, one that fills the widest view gives 1 and a zoom of 0.3. With a = 0.5
        // and b = 0.2 the zoom is 0.5 * 1.7 + 0.3 = 1.15.
        zoom = (1 - std::max(a, b)) * 1.7f + 0.3f;
        target = {bounds.center.x, bounds.center.y + 0.05f};
    }
    if (smooth) {
        CameraCtrl->zoomTo(zoom, 1);
        CameraCtrl->flyTo(target, 1);
    } else {
        CameraCtrl->setZoomValue(zoom);
        CameraCtrl->updateOrthographicSize();
        CameraCtrl->setPosition(target);
    }
}

// The origin stands for every failure: no plane, no camera, or a ray that misses within 100 units.
// Callers cannot tell it from a real hit there.
engine::Vec2 MahjongScript::hitBackPlane(engine::Vec2 screenPosition) const {
    const engine::PlaneCollider* plane = BackPlaneCollider.get();
    const engine::Camera* camera = CameraCtrl ? CameraCtrl->Camera() : nullptr;
    if (!plane || !camera) return {};
    const auto hit = plane->raycast(camera->screenPointToRay(screenPosition), 100);
    return hit ? engine::Vec2{hit->point.x, hit->point.y} : engine::Vec2{};
}

// Tiles overlap, so one point can lie in several hit shapes. Blocked tiles are dropped before the
// sorting, and of the free ones the highest layer wins: with layers 0, 2 and 1 under the finger,
// the tile on layer 2 is taken. Objects whose names give no tile id are passed over.
model::Tile* MahjongScript::getTouched(engine::Vec2 worldPosition) const {
    model::Layout* layout = currentLayout();
    if (!layout) return nullptr;
    std::vector<model::Tile*> candidates;
    for (engine::Collider2D* c : engine::Collider2D::overlapPointAll(worldPosition)) {
        const int32_t id = model::Tile::name2uid(c->gameObject().name());
        model::Tile* tile = id ? layout->getTile(id) : nullptr;
        if (tile && tile->Touchable && std::find(candidates.begin(), candidates.end(), tile) == candidates.end())
            candidates.push_back(tile);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const model::Tile* a, const model::Tile* b) { return a->Layer > b->Layer; });
    return candidates.empty() ? nullptr : candidates.front();
}

void MahjongScript::highlightTile(engine::GameObject& tileObject) {
    engine::GameObject* mark = world().instantiate(TileHighlightedPref, &tileObject, engine::Placement::KeepLocal);
    if (!mark) return;
    // updateTiles and unhighlightTile find the mark by this name; as a child of the tile it moves
    // and scales along with it.
    mark->setName("highlight");
    // Drawn right after its own tile, under the tiles drawn after it.
    if (auto* r = spriteOf(mark))
        if (auto* t = spriteOf(&tileObject)) r->sortingOrder = t->sortingOrder;
}

void MahjongScript::unhighlightTile(engine::GameObject& tileObject) {
    // Destroyed at once and not at the end of the frame: showHint clears the marks and sets new
    // ones in the same call, and a lookup by name must not find the old one.
    if (engine::GameObject* mark = tileObject.findChild("highlight")) world().destroyNow(*mark);
}

void MahjongScript::unhighlightTiles() {
    model::Layout* layout = currentLayout();
    if (!layout) return;
    for (const auto& tile : layout->Tiles)
        if (engine::GameObject* o = tileObject(*tile)) unhighlightTile(*o);
}

void MahjongScript::updateHandCursor() {
    engine::GameObject* cursor = HandCursor.get();
    if (!cursor) return;
    engine::GameObject* hand = cursor->findChild("hand");
    auto* sprite = spriteOf(hand);
    if (!sprite) return;
    const core::GameScript* g = game();
    sprite->setEnabled(g && g->State == GameState::Mahjong && !hudBusy());
}

// --- input, selection, matching ---------------------------------------------------------------

void MahjongScript::processInputState(InputState state, InputState lastState) {
    if (!InputHandler) return;
    // Presses over the interface are not for the board. None is let through, so that a touch begun
    // on the board still ends when it is released over a button.
    if (state != InputState::None && InputHandler->isPointerOverUI()) return;
    const engine::Vec2 p = hitBackPlane(InputHandler->Position());
    bool switchToScroll = false;
    if (state != lastState) {
        if (state == InputState::Navigate) {
            onSingleTouchDown();
        } else if (state == InputState::Scroll && lastState == InputState::Navigate) {
            onSingleTouchUp();
        } else if (state == InputState::None && lastState == InputState::Navigate) {
            if (engine::GameObject* cursor = HandCursor.get()) {
                if (engine::GameObject* hand = cursor->findChild("hand"))
                    if (auto* animator = hand->getComponent<engine::Animator>()) animator->setTrigger("click");
                // With a drawn hand the tap waits 0.15 seconds, so that the click of the hand is
                // seen before its effect.
                invoke(0.15f, [this] { onSingleTouchUp(); });
            } else {
                onSingleTouchUp();
            }
        }
    } else {
        const engine::Vec2 q = hitBackPlane(InputHandler->PositionLast());
        if (state == InputState::Navigate) {
            const engine::Vec2 moved = InputHandler->Position() - InputHandler->PositionLast();
            if (std::hypot(moved.x, moved.y) > 0.001f) {
                onSingleTouchMove();
                const engine::Vec2 begin = hitBackPlane(InputHandler->BeginNavigatePosition());
                const bool captured = IspyScript && IspyScript->IsCaptured();
                // Measured from where the touch began and in world units, so many small moves add
                // up: beyond 0.2 the touch becomes a scroll, unless the hidden-object scene has
                // captured it.
                if (std::hypot(p.x - begin.x, p.y - begin.y) > 0.2f && !captured) switchToScroll = true;
            }
        } else if (state == InputState::Scroll) {
            // The view goes against the finger: a drag of 1 to the right moves the camera 1 to the
            // left, which keeps the picture under the finger.
            if (!InputHandler->SkipScrolling() && ZoomAllowed() && CameraCtrl)
                CameraCtrl->translate(-(p.x - q.x), -(p.y - q.y));
        }
    }
    // Stands after the touch handling, so that taps work everywhere and only zooming and scrolling
    // end here.
    if (!ZoomAllowed()) return;
    if (std::fabs(InputHandler->RelativeZoom()) > 0.001f && CameraCtrl)
        CameraCtrl->zoom(2 * InputHandler->RelativeZoom(), 4, 0.3f, 2);
    // Comes last, because the switch is given a callback that enters this method again with the
    // new state.
    if (switchToScroll)
        InputHandler->switchToState(InputState::Scroll,
                                    [this](InputState s, InputState l) { processInputState(s, l); });
}

void MahjongScript::onSingleTouchDown() {
    if (Blocked || !InputHandler) return;
    if (auto* ispy = IspyScript.get()) {
        ispy->onSingleTouchDown(InputHandler->WorldPosition());
        return;
    }
    model::Tile* touched = getTouched(InputHandler->WorldPosition());
    mTileOnTouchDownId = touched ? touched->TileId : 0;
}

void MahjongScript::onSingleTouchMove() {
    if (Blocked || !InputHandler) return;
    if (auto* ispy = IspyScript.get()) ispy->onSingleTouchMove(InputHandler->WorldPosition());
}

// tapTile names its tile through mTappedTileId, so a tap from the keyboard picks that tile
// wherever the pointer stands. Otherwise the tile under the pointer gets the focus, or none.
void MahjongScript::updateFocused() {
    if (mTappedTileId) {
        model::Layout* layout = currentLayout();
        setFocusedTile(layout ? layout->getTile(mTappedTileId) : nullptr);
        return;
    }
    setFocusedTile(InputHandler ? getTouched(InputHandler->WorldPosition()) : nullptr);
}

// Plays a whole touch on one tile. The touch-down id has to be set as well, because
// onSingleTouchUp drops a release whose tile differs from the one pressed. mTappedTileId is
// cleared afterwards, or the next real touch would pick this tile again. The tap may remove the
// tile, so it is not used after the call.
void MahjongScript::tapTile(model::Tile& tile) {
    if (!tile.Touchable) return;
    mTappedTileId = tile.TileId;
    mTileOnTouchDownId = tile.TileId;
    onSingleTouchUp();
    mTappedTileId = 0;
}

// Ends a touch for whoever has the scene: a dialog first, then the hidden objects, then the tiles.
// On the board prev is the tile selected before and cur the one tapped now. Without prev, cur is
// selected; a tap beside the tiles or on prev again drops the selection; another face moves the
// selection to cur; the same face makes a match. A tile whose hidden face was shown turns back
// when it loses the selection.
void MahjongScript::onSingleTouchUp() {
    if (Blocked || !InputHandler) return;
    if (auto* select = TileSelect.get()) select->setEnabled(false);

    if (auto* character = CharacterScript.get()) {
        if (character->onClick()) {
            if (auto* ui = hud()) ui->onDialogFinished();
            // Let go before the next step starts, since that step may launch another dialog, which
            // puts its own script here.
            CharacterScript.reset();
            doGameStep(true);
        }
        return;
    }
    if (auto* ispy = IspyScript.get()) {
        if (ispy->onSingleTouchUp(InputHandler->WorldPosition())) {
            IspyScript.reset();
            if (auto* ui = hud()) ui->onIspyFinished();
            startSequence(finishIspyCoroutine());
        }
        return;
    }
    const core::GameScript* g = game();
    if (!g || g->State != GameState::Mahjong) return;

    model::Tile* prev = FocusedTile();
    // The selected tile's turn still writes its scale and picture; a second turn started now would
    // fight with it, so the tap is dropped.
    if (prev && prev->Turning) return;
    updateFocused();
    model::Tile* cur = FocusedTile();
    const int32_t prevId = prev ? prev->TileId : 0;
    // A tap needs a touch-down of its own: one that began on the interface left no tile, and the
    // tile of an earlier touch must not stand in for it.
    const model::Tile* down = TileOnTouchDown();
    mTileOnTouchDownId = 0;
    // Only a tile marked Unknown has a hidden face to go back to; for any other this does nothing.
    const auto turnBack = [this](int32_t id) {
        model::Layout* layout = currentLayout();
        model::Tile* t = layout ? layout->getTile(id) : nullptr;
        if (t && t->Unknown) startSequence(turnCoroutine(id, false));
    };

    // Pressed on one tile and released on another or beside them, the touch only clears the
    // selection. Both are null for a tap on the bare table, which counts as equal and drops the
    // selection further down.
    if (down != cur) {
        if (prev) turnBack(prevId);
        setFocusedTile(nullptr);
        updateTouchableTiles();
        return;
    }
    if (cur) audio::SoundManager::playSound("mahjongclick");
    updateTouchableTiles();

    if (!prev) {
        if (cur && !cur->Turning) selectTile(*cur);
        return;
    }
    if (!cur) {
        turnBack(prevId);
        return;
    }
    if (cur == prev) {
        setFocusedTile(nullptr);
        updateTouchableTiles();
        turnBack(prevId);
        return;
    }
    if (cur->FaceId != prev->FaceId) {
        if (!cur->Turning) selectTile(*cur);
        turnBack(prevId);
        return;
    }

    // A match.
    matchTiles(prevId, cur->TileId);
}

void MahjongScript::matchTiles(int32_t firstId, int32_t secondId) {
    model::Layout* layout = currentLayout();
    if (!layout) return;
    unhighlightTiles();
    std::vector<int32_t> ids{firstId, secondId};
    // A lone tile can never be matched: it leaves with the last pair.
    if (layout->Tiles.size() == 3)
        for (const auto& t : layout->Tiles)
            if (t->TileId != firstId && t->TileId != secondId) ids.push_back(t->TileId);
    // Collected while the tiles are still in the layout; removeMatch takes them out, and their
    // Visual ids cannot be looked up afterwards. The order matters: afterMatch flies the first two
    // apart as the pair.
    std::vector<engine::ObjectRef> objects;
    for (const int32_t id : ids) {
        const model::Tile* t = layout->getTile(id);
        objects.emplace_back(t ? tileObject(*t) : nullptr);
    }
    // A refused match changes neither the layout nor the selection; only the hint marks are gone
    // by then.
    if (!mHistory.removeMatch(*layout, ids)) return;
    afterMatch(objects);
}

// The common end of a new match and of a redo, called when the tiles have already left the model.
// The focus goes before the colours are renewed, and an emptied board starts the finish in place
// of a save.
void MahjongScript::afterMatch(const std::vector<engine::ObjectRef>& objects) {
    model::Layout* layout = currentLayout();
    if (!layout) return;
    audio::SoundManager::playSound("mahjongdouble");
    if (objects.size() >= 2) startSequence(flyApartCoroutine(objects[0], objects[1], FLYINGORDER));
    for (size_t k = 2; k < objects.size(); ++k) startSequence(flyApartCoroutine(objects[k], {}, FLYINGORDER));
    setFocusedTile(nullptr);
    updateTouchableTiles();
    if (layout->Tiles.empty()) {
        if (auto* ui = hud()) ui->showButtons(false);
        startSequence(finishMajhongCoroutine());
    } else if (static_cast<int32_t>(layout->Tiles.size()) % SAVESTEPS == SAVESTEPS / 2) {
        // One save in every SAVESTEPS tiles, in the middle of the step. Were SAVESTEPS 20, an even
        // board would be saved with 50, 30 and 10 tiles left.
        saveGame();
    }
    updateZoom(true);
}

void MahjongScript::selectTile(model::Tile& tile) {
    engine::GameObject* o = tileObject(tile);
    if (auto* select = TileSelect.get(); select && o) {
        select->gameObject().setPosition(o->position());
        if (auto* r = spriteOf(o)) select->sortingOrder = r->sortingOrder + 1;
        select->setEnabled(true);
    }
    // A hidden tile turns instead of pulsing. Both sequences set the object's scale each frame, so
    // they must not run on one tile together.
    if (tile.Unknown) {
        startSequence(turnCoroutine(tile.TileId, true));
    } else if (o) {
        startSequence(beatCoroutine(engine::ObjectRef(o),
                                    TileSelect ? engine::ObjectRef(&TileSelect->gameObject()) : engine::ObjectRef(), 4,
                                    0.05f, false, HintParticlesPref));
    }
    setFocusedTile(&tile);
}

void MahjongScript::unselectTile() {
    if (auto* select = TileSelect.get()) select->setEnabled(false);
}

void MahjongScript::selectFocusedTile() {
    if (model::Tile* tile = FocusedTile(); tile && !tile->Turning) selectTile(*tile);
}

// --- the level's steps and the board actions --------------------------------------------------

int32_t MahjongScript::currentResult() const {
    // A hint is tested first because it costs more: with both a hint and a shuffle used the board
    // gives 1 star, with only a shuffle 2, with neither 3. An undo sets "hintused" as well.
    if (profileFlag("hintused")) return 1;
    if (profileFlag("shuffleused")) return 2;
    return 3;
}

// With false it starts the current state, as when a scene opens; with true it closes the current
// step, moves to the next and saves where the state asks for it. Achievements belong to the step
// being left, so they are given before nextStep changes the state.
void MahjongScript::doGameStep(bool switchToNext) {
    core::GameScript* g = game();
    common::logf("doGameStep(%s): %g", switchToNext ? "True" : "False", static_cast<double>(StateTimer));
    if (!g) return;
    // A copy, since loadNextLevel below replaces the level and the name of the finished one is
    // still compared after it.
    const std::string levelName = g->Level.LevelName;
    // mPassingOver marks a step that could not be shown, which earns nothing. It holds for one
    // call and is cleared below.
    if (switchToNext && !mPassingOver) {
        core::AchievementMgr& achievements = g->AchievementMgr;
        if (g->State == GameState::Ispy) {
            if (!profileFlag("hintused")) achievements.reach("independent", true);
            if (StateTimer < SKIPPENALTY) achievements.reach("dashing", true);
            if (levelName == "14") achievements.reach("watchful", true);
        } else if (g->State == GameState::Mahjong) {
            if (!profileFlag("shuffleused")) achievements.reach("intuitive", true);
            if (!profileFlag("hintused")) achievements.reach("detective", true);
            if (StateTimer < SKIPPENALTY) achievements.reach("professional", true);
        }
    }
    mPassingOver = false;

    const GameState s = switchToNext ? g->nextStep() : g->State;
    switch (s) {
    case GameState::DialogBefore:
        startSequence(launchDialogCoroutine(true, switchToNext));
        if (switchToNext) saveGame();
        break;
    case GameState::Mahjong:
        // A board reached by going on is a save point like a dialog: without it, a crash would
        // cost every board finished since the level's last dialog.
        if (switchToNext) saveGame();
        startBoard(switchToNext);
        break;
    case GameState::DialogAfter:
        startSequence(launchDialogCoroutine(false, switchToNext));
        if (switchToNext) saveGame();
        break;
    case GameState::Ispy: startSequence(launchIspyCoroutine(switchToNext)); break;
    case GameState::Finished:
        if (switchToNext) {
            // Read before loadNextLevel, for it belongs to the level just finished.
            const std::string cutScene = g->Level.CutScene;
            bool final = false;
            // True leads to the end of the whole game: the "completed" mark and the final
            // newspapers. Otherwise the next level is loaded and the name of the old one decides
            // the award.
            if (g->loadNextLevel()) {
                g->AchievementMgr.reach("winner", true);
                g->ProfileMgr.set("completed", int32_t{1});
                g->ProfileMgr.save();
                final = true;
            } else if (levelName == "03") {
                g->AchievementMgr.reach("diver", true);
            } else if (levelName == "07") {
                g->AchievementMgr.reach("naturalist", true);
            } else if (levelName == "11") {
                g->AchievementMgr.reach("environmentalist", true);
            }
            // Saved after the next level is in place, so that the game resumes there even if it
            // ends during the fireworks.
            saveGame();
            startSequence(reloadCoroutine(final, cutScene));
        }
        break;
    }
    // Set after the awards above have read it. A step entered anew counts from zero; a resumed one
    // starts from RESUMEDSTATETIME.
    StateTimer = switchToNext ? 0 : RESUMEDSTATETIME;
    updateZoom(true);
    updateHandCursor();
}

void MahjongScript::startBoard(bool switchToNext) {
    core::GameScript* g = game();
    model::Layout* layout = currentLayout();
    if (!g || !layout) return;
    setFocusedTile(nullptr);
    mTileOnTouchDownId = 0;
    clearHistory();
    // The result is looked at only after the tiles are drawn, because a board that is passed over
    // still flies its tiles out.
    const bool dealt = layout->calcFaceIds(true);
    updateTiles();
    updateTouchableTiles();
    // updateTiles stops at the first object it cannot make, so a single tile without one means
    // that the board cannot be shown.
    const bool drawn = std::all_of(layout->Tiles.begin(), layout->Tiles.end(),
                                   [this](const auto& t) { return tileObject(*t) != nullptr; });
    if (auto* ui = hud()) {
        ui->resetHintDuration();
        ui->resetSkipDuration();
    }
    // Only a board entered anew starts with clean help marks. A resumed one keeps them, and with
    // them its lower stars.
    if (switchToNext) {
        services::Analytics::levelStarted(g->Level.LevelName, g->Level.CurrentLayoutIndex, g->HardMode());
        if (services::Advertisement::isInitialized()) services::Advertisement::Impl().Ad().checkCache();
        if (profileFlag("shuffleused") || profileFlag("hintused")) {
            g->ProfileMgr.set("shuffleused", int32_t{0});
            g->ProfileMgr.set("hintused", int32_t{0});
            g->ProfileMgr.save();
        }
    }
    if (!drawn) {
        common::logf("MahjongScript: no tile template \"%s\"; the board is passed over", TilePref.c_str());
        startSequence(skipCoroutine(false));
        return;
    }
    if (!dealt) {
        // Not one pair is free however the faces fall: the board is passed over as skipped.
        common::logf("MahjongScript: board %d of level \"%s\" cannot be dealt; it is passed over",
                     g->Level.CurrentLayoutIndex, g->Level.LevelName.c_str());
        startSequence(skipCoroutine(false));
        return;
    }
    startSequence(tilesFlyInCoroutine());
}

void MahjongScript::hint() {
    core::GameScript* g = game();
    if (!g) return;
    // Marked and saved before a pair is even looked for, so the help counts however the hint turns
    // out.
    if (!profileFlag("hintused")) setProfileFlag("hintused", true, true);
    if (auto* ispy = IspyScript.get()) {
        ispy->hint();
        return;
    }
    model::Layout* layout = currentLayout();
    if (!layout || g->State != GameState::Mahjong) return;
    // With Smart hints the pair comes from the solver, once its answer is in.
    if (SmartHintsScript* smart = SmartHintsScript::find(); smart && smart->enabled() && smart->hint()) return;
    model::Tile* a = nullptr;
    model::Tile* b = nullptr;
    // No free pair is left, so the hint becomes a shuffle, with the cost of one.
    if (layout->getRandomPair(a, b)) {
        showHint(*a, *b);
    } else {
        shuffle();
    }
}

void MahjongScript::showHint(model::Tile& a, model::Tile& b) {
    core::GameScript* g = game();
    if (!g) return;
    services::Analytics::hintUsed(g->Level.LevelName, g->Level.CurrentLayoutIndex, g->HardMode());
    unhighlightTiles();
    for (model::Tile* t : {&a, &b}) {
        if (engine::GameObject* o = tileObject(*t)) {
            startSequence(beatCoroutine(engine::ObjectRef(o), {}, 1, 0.25f, true, HintParticlesPref));
            highlightTile(*o);
        }
    }
    audio::SoundManager::playSound("mahjonghint");
}

void MahjongScript::shuffle() {
    core::GameScript* g = game();
    model::Layout* layout = currentLayout();
    if (!g || !layout || g->State != GameState::Mahjong) return;
    services::Analytics::shuffleUsed(g->Level.LevelName, g->Level.CurrentLayoutIndex, g->HardMode());
    unhighlightTiles();
    clearHistory();
    if (!profileFlag("shuffleused")) setProfileFlag("shuffleused", true, true);
    // The new faces are in the model from here on, but the objects keep their old pictures until
    // they are out of view: tilesFlyOutCoroutine(true) calls updateTiles between its two flights.
    // When no deal is possible the board ends as skipped, with stars.
    if (layout->calcFaceIds(true)) {
        startSequence(tilesFlyOutCoroutine(true));
    } else {
        services::Analytics::skippedByShuffle(g->Level.LevelName, g->Level.CurrentLayoutIndex, g->HardMode());
        startSequence(skipCoroutine(true));
    }
}

void MahjongScript::skip() {
    core::GameScript* g = game();
    if (!g) return;
    // doGameStep gives its awards for speed only below SKIPPENALTY, so adding it here rules them
    // out; the two marks below do the same for the awards for playing without help.
    StateTimer += SKIPPENALTY;
    clearHistory();
    setProfileFlag("shuffleused", true, false);
    setProfileFlag("hintused", true, false);
    if (g->State == GameState::Ispy && IspyScript) {
        startSequence(skipIspyCoroutine());
    } else if (g->State == GameState::Mahjong) {
        startSequence(skipCoroutine(false));
    }
}

// Ends a board without clearing it. fromUnshuffled is true when a shuffle found no possible deal:
// that is not the player's doing, so it gives 2 stars, or 1 after a hint. A skip of any other kind
// gives 0 and records no result.
engine::Sequence MahjongScript::skipCoroutine(bool fromUnshuffled) {
    co_await tilesFlyOutCoroutine(false);
    core::GameScript* g = game();
    if (!g) co_return;
    const int32_t level = g->GamePlay.getLevelIndex(g->Level.LevelName);
    const int32_t layoutIndex = g->Level.CurrentLayoutIndex;
    // Read before addBestResult can change it, because the result window compares the new result
    // with the former best.
    const int32_t best = level != -1 ? g->ProfileMgr.getBestResult(level, layoutIndex) : 0;
    int32_t result = 0;
    if (level != -1 && fromUnshuffled) {
        result = profileFlag("hintused") ? 1 : 2;
        if (g->ProfileMgr.addBestResult(level, layoutIndex, result)) g->ProfileMgr.save();
    }
    if (model::Layout* layout = currentLayout()) {
        // The flown-out objects go with the tiles.
        for (const auto& tile : layout->Tiles)
            if (engine::GameObject* o = tileObject(*tile)) world().destroy(*o);
        // Cleared after the objects are destroyed, since they are found only through the tiles.
        layout->clear();
    }
    setFocusedTile(nullptr);
    updateZoom(true);
    co_await engine::waitUntil([this] { return !CameraCtrl || !CameraCtrl->Busy(); });
    // A level outside the game's list has the index -1: it gets no stars and no window, and the
    // next step follows at once.
    if (level != -1) {
        common::logf("MahjongScript: board %d of level \"%s\": %d stars (best before %d)", layoutIndex,
                     g->Level.LevelName.c_str(), result, best);
        services::Analytics::levelComplete(g->Level.LevelName, layoutIndex, result, g->HardMode());
        if (auto* ui = hud()) ui->showMahjongComplete(result, best);
        co_await engine::waitUntil([this] { return !hudBusy(); });
    }
    doGameStep(true);
}

engine::Sequence MahjongScript::skipIspyCoroutine() {
    if (auto* ispy = IspyScript.get()) ispy->explodeAll();
    // Let go before the wait, so that touches during the three seconds of fireworks no longer
    // reach the scene.
    IspyScript.reset();
    if (auto* ui = hud()) ui->onIspyFinished();
    const engine::SequenceHandle burst = startSequence(burstCoroutine(0));
    co_await engine::waitSeconds(3);
    // burstCoroutine loops forever, so whoever starts it has to stop it.
    stopSequence(burst);
    doGameStep(true);
}

// --- undo and redo of matches -----------------------------------------------------------------

namespace {

// The way the fly-apart takes a tile at progress p (0 = on its place, 1 = fallen): up by one
// unit in the first half, then down 11 below its place, and sideways by 1.5.
engine::Vec2 flyApartPath(float p, float side) {
    // Both halves meet at p = 0.5, where the rise is 1 (12 - 11) and the way aside 0.5. At 0.25
    // the tile is about 0.71 up, and at 1 it is 11 below its place and 1.5 aside.
    const float rise = p < 0.5f ? std::sin(PI * p) : 12 * std::sin(PI * p) - 11;
    const float away = p < 0.5f ? p : 0.5f + 2 * (p - 0.5f);
    return {side * away, rise};
}

// About how far a falling tile has turned when it leaves the screen.
constexpr float FLYAPARTTURN = 200;

} // namespace

// Undo and redo wait while something else has the board: the solver, a window, a dialog or a tile
// in mid-turn. An empty board refuses as well, because its finish is already running.
bool MahjongScript::takesUndo() const {
    const core::GameScript* g = game();
    const model::Layout* layout = currentLayout();
    if (!g || g->State != GameState::Mahjong || Blocked || !layout || layout->Tiles.empty() || hudBusy()) return false;
    if (CharacterScript || IspyScript) return false;
    return std::none_of(layout->Tiles.begin(), layout->Tiles.end(), [](const auto& t) { return t->Turning; });
}

bool MahjongScript::canUndo() const { return mHistory.canUndo() && takesUndo(); }

bool MahjongScript::canRedo() const { return mHistory.canRedo() && takesUndo(); }

void MahjongScript::clearHistory() { mHistory.clear(); }

void MahjongScript::dropSelection() {
    // A hidden tile that was shown must turn back now; once the focus is gone, no later tap would
    // do it.
    if (model::Tile* focused = FocusedTile(); focused && focused->Unknown && !focused->Turning)
        startSequence(turnCoroutine(focused->TileId, false));
    setFocusedTile(nullptr);
    mTileOnTouchDownId = 0;
    if (auto* select = TileSelect.get()) select->setEnabled(false);
}

bool MahjongScript::undo() {
    model::Layout* layout = currentLayout();
    const model::MatchHistory::Match* last = mHistory.lastDone();
    if (!canUndo() || !layout || !last) return false;
    // A pair still falling is taken from where it is; its objects give way to new ones.
    struct Start {
        int32_t id;
        engine::ObjectRef falling;
        engine::Vec3 position;
        engine::Vec3 scale;
        float rotation = 0;
    };
    // The ids are copied out because last points into the history, which mHistory.undo changes
    // below.
    std::vector<Start> starts;
    for (const auto& taken : *last) {
        Start s{taken.TileId, {}, {}, {}, 0};
        // The tile is no longer in the layout, but its falling object still carries its name,
        // which is the way to find it. None is found once the fall is over.
        if (engine::GameObject* o = world().findRoot(model::Tile::uid2name(taken.TileId))) {
            s.falling = engine::ObjectRef(o);
            s.position = o->position();
            s.scale = o->localScale();
            s.rotation = o->rotation();
        }
        starts.push_back(s);
    }
    dropSelection();
    unhighlightTiles();
    if (!mHistory.undo(*layout)) return false;
    for (const Start& s : starts)
        if (engine::GameObject* o = s.falling.get()) world().destroy(*o);
    // Makes new objects for the returned tiles at their resting places; the flights started below
    // take them from there.
    updateTiles();
    updateTouchableTiles();

    // The left tile of the pair came from the left, the right one from the right.
    std::vector<float> sides(starts.size(), 1.0f);
    const model::Tile* first = starts.size() >= 2 ? layout->getTile(starts[0].id) : nullptr;
    const model::Tile* second = first ? layout->getTile(starts[1].id) : nullptr;
    // With the first tile at x -2 and the second at 1, the first gets side -1 and the second 1,
    // just as flyApartCoroutine sends the left tile left.
    if (first && second) sides[getTileTargetPosition(*first).x <= getTileTargetPosition(*second).x ? 0 : 1] = -1.0f;
    for (size_t k = 2; k < sides.size(); ++k) sides[k] = common::Random::global().range(0, 100) < 50 ? -1.0f : 1.0f;
    for (size_t k = 0; k < starts.size(); ++k) {
        const model::Tile* tile = layout->getTile(starts[k].id);
        if (!tile || !tileObject(*tile)) continue;
        const Start& s = starts[k];
        // Asks whether a falling object was found before, not whether it still lives: it has just
        // been destroyed.
        if (s.falling.id() != common::ObjectId{}) {
            startSequence(flyBackCoroutine(s.id, s.position, s.scale, s.rotation, sides[k]));
        } else {
            const engine::Vec2 target = getTileTargetPosition(*tile);
            // A tile that had gone already starts at the end of the fly-apart: 11 below, three
            // times its size (1 + 2 * sin 90 degrees), and turned against its side, so the left
            // tile begins at +200 degrees.
            const engine::Vec2 away = flyApartPath(1, sides[k]);
            startSequence(flyBackCoroutine(s.id, {target.x + away.x, target.y + away.y, 0}, uniform(3 * mTileScale),
                                           -sides[k] * FLYAPARTTURN, sides[k]));
        }
    }
    audio::SoundManager::playSound("mahjongflyinshort");
    // Taking a match back is help, as a hint is: the board earns one star at most.
    if (!profileFlag("hintused")) setProfileFlag("hintused", true, true);
    if (auto* ui = hud()) ui->onMatchUndone();
    common::logf("MahjongScript: a match is taken back; %zu tiles on the board", layout->Tiles.size());
    updateZoom(true);
    return true;
}

bool MahjongScript::redo() {
    model::Layout* layout = currentLayout();
    const model::MatchHistory::Match* next = mHistory.lastUndone();
    if (!canRedo() || !layout || !next) return false;
    dropSelection();
    unhighlightTiles();
    // Taken before mHistory.redo removes the tiles, as in matchTiles. A tile still on its way back
    // is simply caught: flyBackCoroutine stops once its tile has left the layout.
    std::vector<engine::ObjectRef> objects;
    for (const auto& taken : *next) {
        const model::Tile* t = layout->getTile(taken.TileId);
        objects.emplace_back(t ? tileObject(*t) : nullptr);
    }
    if (!mHistory.redo(*layout)) return false;
    common::logf("MahjongScript: a match is made again; %zu tiles on the board", layout->Tiles.size());
    afterMatch(objects);
    return true;
}

void MahjongScript::handleUndoKeys() {
    const engine::Input& in = engine().input();
    if (!in.key(engine::Key::LeftCtrl) && !in.key(engine::Key::RightCtrl)) return;
    const bool shift = in.key(engine::Key::LeftShift) || in.key(engine::Key::RightShift);
    // keyDown answers once per press while Ctrl is held: Ctrl+Z takes back, Ctrl+Shift+Z and
    // Ctrl+Y make the match again.
    if (in.keyDown(engine::Key::Z)) {
        if (shift) {
            redo();
        } else {
            undo();
        }
    } else if (in.keyDown(engine::Key::Y)) {
        redo();
    }
}

engine::Sequence MahjongScript::flyBackCoroutine(int32_t tileId, engine::Vec3 fromPosition, engine::Vec3 fromScale,
                                                 float fromRotation, float side) {
    model::Layout* layout = currentLayout();
    model::Tile* tile = layout ? layout->getTile(tileId) : nullptr;
    engine::GameObject* o = tile ? tileObject(*tile) : nullptr;
    if (!o) co_return;
    const engine::ObjectRef object(o);
    // Not to be picked before it lies on its place.
    const engine::Ref<engine::Collider2D> hitShape(o->getComponent<engine::Collider2D>());
    if (auto* c = hitShape.get()) c->setEnabled(false);
    if (auto* r = spriteOf(o)) r->sortingOrder = FLYINGORDER;
    // The reversed fly-apart, bent so that it begins where the object is.
    const engine::Vec2 start = getTileTargetPosition(*tile);
    const engine::Vec2 pathStart = flyApartPath(1, side);
    // The gap between the path's end and the object's real place. For a target at (2, 1) and side
    // 1 the path ends at (3.5, -10); an object caught at (3, -4) gives (-0.5, 6). Multiplied by p,
    // the gap is full at the start, half of it remains at p = 0.5, and none at landing.
    const engine::Vec2 offset{fromPosition.x - start.x - pathStart.x, fromPosition.y - start.y - pathStart.y};
    const float scaleOffset = fromScale.x - 3 * mTileScale;
    // It is ours while the tile lies on the board with this object; a redo takes it away.
    const auto ours = [&]() -> engine::GameObject* {
        model::Layout* l = currentLayout();
        model::Tile* t = l ? l->getTile(tileId) : nullptr;
        engine::GameObject* g = object.get();
        return t && g && !g->isDying() && t->Visual == object.id() ? g : nullptr;
    };
    float t = 0;
    for (;;) {
        t = std::min(1.0f, t + time().deltaTime() / FLYBACKTIME);
        const float p = 1 - t;
        engine::GameObject* g = ours();
        if (!g) co_return;
        model::Tile* now = currentLayout()->getTile(tileId);
        // Worked out anew each frame, so that a window resized during the flight moves the landing
        // place along with the board.
        const engine::Vec2 target = getTileTargetPosition(*now);
        const engine::Vec2 path = flyApartPath(p, side);
        g->setPosition({target.x + path.x + offset.x * p, target.y + path.y + offset.y * p, 0});
        g->setLocalScale(uniform(mTileScale * (1 + 2 * std::sin(p * PI / 2)) + scaleOffset * p));
        g->setRotation(fromRotation * p);
        if (t >= 1) break;
        co_await engine::nextFrame();
    }
    engine::GameObject* g = ours();
    if (!g) co_return;
    if (auto* c = hitShape.get()) c->setEnabled(true);
    // Back to its place in the drawing order, which later matches may have moved.
    model::Layout* l = currentLayout();
    const auto it = std::find_if(l->Tiles.begin(), l->Tiles.end(), [&](const auto& x) { return x->TileId == tileId; });
    // The search cannot come up empty, because ours() has just found the tile in this layout.
    if (auto* r = spriteOf(g)) r->sortingOrder = FIRSTTILEORDER + static_cast<int32_t>(it - l->Tiles.begin());
}

void MahjongScript::saveGame() {
    core::GameScript* g = game();
    if (!g) return;
    if (g->State == GameState::Ispy && IspyScript) {
        g->IspyData = IspyScript->makeIspyData();
    } else {
        // Outside a hidden-object scene old object data is dropped, so that it is not saved with a
        // board or a dialog.
        g->IspyData.reset();
    }
    g->saveGame();
}

void MahjongScript::replayCurrentMahjong() {
    const core::GameScript* g = game();
    if (g && g->Level.CurrentLayoutIndex != -1) loadCustomLayout(g->Level.CurrentLayoutIndex);
}

void MahjongScript::loadCustomLayout(int32_t customLayoutIndex) {
    core::GameScript* g = game();
    if (!g || g->Level.LevelName.empty()) return;
    const std::string name = g->Level.LevelName;
    // Reading the level again brings back the tiles that were already taken.
    if (!g->Level.loadFromFile(name)) {
        common::logf("MahjongScript: level \"%s\" cannot be read again; the board is not replayed", name.c_str());
        return;
    }
    const int32_t count = static_cast<int32_t>(g->Level.Layouts.size());
    if (customLayoutIndex < 0 || customLayoutIndex >= count) {
        common::logf("MahjongScript: level \"%s\" has no board %d; its first board is played", name.c_str(),
                     customLayoutIndex);
        customLayoutIndex = 0;
    }
    // The boards before the chosen one are emptied, as if they had been played: index 2 clears
    // boards 0 and 1.
    for (int32_t i = 0; i < customLayoutIndex; ++i) g->Level.Layouts[static_cast<size_t>(i)]->clear();
    g->Level.CurrentLayoutIndex = customLayoutIndex;
    g->State = GameState::Mahjong;
    g->IspyData.reset();
    // Cleared here because the scene opens with doGameStep(false), and startBoard keeps the help
    // marks of a resumed board.
    g->ProfileMgr.set("shuffleused", int32_t{0});
    g->ProfileMgr.set("hintused", int32_t{0});
    g->ProfileMgr.save();
    world().loadScene("mahjong");
}

// --- board sequences --------------------------------------------------------------------------

std::map<int32_t, engine::Vec2> MahjongScript::getTileFallFromPositions() {
    // Besides returning the far points, this moves the tile objects there at once. A caller that
    // needs their present places must read them first.
    std::map<int32_t, engine::Vec2> from;
    model::Layout* layout = currentLayout();
    if (!layout) return from;
    for (const auto& tile : layout->Tiles) {
        engine::Vec2 p = getTileTargetPosition(*tile);
        float length = std::hypot(p.x, p.y);
        // A tile at the very centre has no direction to be pushed in and would divide by zero; it
        // goes straight down instead, on layer 0 to (0, -17).
        if (length < 0.00001f) {
            p = {0, -1};
            length = 1;
        }
        // Pushes the tile outwards along its line from the origin by 16 units and 4 more per
        // layer. From (3, 4) on layer 1, the length of 5 becomes 25, k is 5 and the point is (15,
        // 20).
        const float k = (length + 16 + 4 * static_cast<float>(tile->Layer)) / length;
        const engine::Vec2 fall{p.x * k, p.y * k};
        if (engine::GameObject* o = tileObject(*tile)) o->setPosition({fall.x, fall.y, 0});
        from[tile->TileId] = fall;
    }
    return from;
}

engine::Sequence MahjongScript::tilesFlyInCoroutine() {
    if (auto* ui = hud()) ui->showButtons(false);
    model::Layout* layout = currentLayout();
    if (!layout) co_return;
    if (layout->Tiles.size() >= 20) {
        audio::SoundManager::playSound("mahjongflyin");
    } else {
        invoke(0.7f, [this] { playFlyInShortSound(); });
    }
    const std::map<int32_t, engine::Vec2> from = getTileFallFromPositions();
    struct Flight {
        int32_t id;
        float start;
        engine::Vec2 from;
    };
    int32_t minRow = INT32_MAX, maxRow = INT32_MIN;
    for (const auto& tile : layout->Tiles) {
        minRow = std::min(minRow, tile->Position.y);
        maxRow = std::max(maxRow, tile->Position.y);
    }
    std::vector<Flight> flights;
    for (size_t layer = 0; layer < layout->Layers.size(); ++layer) {
        for (const auto& tile : layout->Tiles) {
            if (tile->Layer != static_cast<int32_t>(layer)) continue;
            const float rowShare =
                static_cast<float>(tile->Position.y - minRow) / static_cast<float>(maxRow - minRow + 1);
            // Layers start half a second apart, and within a layer the lower rows go first. With
            // rows 0 to 3, row 3 of layer 0 starts at 0.125 and row 0 at 0.5; on layer 1 they
            // start at 0.625 and 1.0.
            flights.push_back(
                {tile->TileId, 0.5f * static_cast<float>(layer) + 0.5f * (1 - rowShare), from.at(tile->TileId)});
        }
    }
    // The last tile starts at half a second per layer and flies for one second, which leaves half
    // a second to spare: with three layers it lands at 2.5 and the sequence ends at 3.0.
    const float total = 0.5f * static_cast<float>(layout->Layers.size()) + 1.5f;
    float progress = 0;
    bool finished = false;
    while (!finished) {
        progress += time().deltaTime();
        if (progress >= total) {
            progress = total;
            finished = true;
        }
        model::Layout* now = currentLayout();
        for (const Flight& f : flights) {
            model::Tile* tile = now ? now->getTile(f.id) : nullptr;
            engine::GameObject* o = tile ? tileObject(*tile) : nullptr;
            if (!o) continue; // matched meanwhile: its fly-apart has it
            const engine::Vec2 target = getTileTargetPosition(*tile);
            const float t = clamp01(progress - f.start);
            // A quarter of a sine: fast at first and slowing towards the place, while the scale
            // shrinks from four times to once.
            const float b = std::sin(t * PI / 2);
            o->setPosition({f.from.x + b * (target.x - f.from.x), f.from.y + b * (target.y - f.from.y), 0});
            o->setLocalScale(uniform(mTileScale * (1 + 3 * (1 - b))));
            const engine::Vec2 d = target - f.from;
            const float length = std::hypot(d.x, d.y);
            float g = 0;
            // The angle between the flight and straight down, from 0 to 180 degrees. The tile
            // starts turned by twice that and straightens as it lands: coming straight down it
            // does not turn, coming from the side it starts at 180.
            if (length >= 1e-15f) g = std::acos(std::clamp(-d.y / length, -1.0f, 1.0f)) * 180 / PI;
            float rotation = (1 - b) * 2 * g;
            if (target.x < 0) rotation = -rotation;
            o->setRotation(rotation);
        }
        co_await engine::nextFrame();
    }
    if (auto* ui = hud()) ui->showButtons(true);
    // The instructions come up once per profile, after the first board has landed.
    if (!profileFlag("mahjongstarted")) {
        if (auto* ui = hud()) ui->showMahjongInstructions();
        setProfileFlag("mahjongstarted", true, true);
    }
}

engine::Sequence MahjongScript::tilesFlyOutCoroutine(bool doFlyIn) {
    if (auto* ui = hud()) ui->showButtons(false);
    audio::SoundManager::playSound("mahjongflyout");
    setFocusedTile(nullptr);
    unselectTile();
    // Read before getTileFallFromPositions below, which moves the objects to where they should
    // end.
    std::map<int32_t, engine::Vec2> from;
    if (model::Layout* layout = currentLayout())
        for (const auto& tile : layout->Tiles)
            if (engine::GameObject* o = tileObject(*tile)) from[tile->TileId] = {o->position().x, o->position().y};
    const std::map<int32_t, engine::Vec2> to = getTileFallFromPositions();
    float progress = 0;
    bool finished = false;
    while (!finished) {
        // Half a second for the way out. It ends at four times the size, which is where the fly-in
        // begins.
        progress += 2 * time().deltaTime();
        if (progress >= 1) {
            progress = 1;
            finished = true;
        }
        model::Layout* layout = currentLayout();
        for (const auto& [id, start] : from) {
            model::Tile* tile = layout ? layout->getTile(id) : nullptr;
            engine::GameObject* o = tile ? tileObject(*tile) : nullptr;
            const auto end = to.find(id);
            if (!o || end == to.end()) continue;
            o->setPosition(
                {start.x + progress * (end->second.x - start.x), start.y + progress * (end->second.y - start.y), 0});
            o->setLocalScale(uniform(mTileScale * (1 + 3 * progress)));
        }
        co_await engine::nextFrame();
    }
    if (doFlyIn) {
        // The tiles are out of view now, so the shuffled faces can be put on unseen.
        updateTiles();
        updateTouchableTiles();
        co_await tilesFlyInCoroutine();
    }
}

engine::Sequence MahjongScript::flyApartCoroutine(engine::ObjectRef go1, engine::ObjectRef go2, int32_t sortingOrder) {
    // Nothing may pick these objects any more. A disabled hit shape also tells a running
    // beatCoroutine to let go of the object.
    for (const engine::ObjectRef& r : {go1, go2})
        if (engine::GameObject* o = r.get())
            if (auto* c = o->getComponent<engine::Collider2D>()) c->setEnabled(false);
    // From here on go1 is the left one, so the pair parts without crossing. A lone object is moved
    // into go1 and flies to a random side.
    if (go1 && go2 && go1->position().x > go2->position().x) std::swap(go1, go2);
    if (!go1 && go2) std::swap(go1, go2);
    if (!go1) co_return;
    common::Random& random = common::Random::global();
    const bool invert = go2 ? false : random.range(0, 99) < 50;
    for (const engine::ObjectRef& r : {go1, go2}) {
        if (auto* s = spriteOf(r.get())) {
            s->sortingOrder = sortingOrder;
            s->color = ColorSelected;
        }
    }
    const engine::Vec3 start1 = go1->position();
    const engine::Vec3 start2 = go2 ? go2->position() : engine::Vec3{};
    const engine::Vec3 scale = go1->localScale();
    const float seedL = random.range(0.5f, 1.5f);
    const float seedR = random.range(0.5f, 1.5f);
    const float d = invert ? -1.0f : 1.0f;
    float progress = 0;
    for (;;) {
        const float dt = deltaTime();
        // The first half takes a quarter of a second and the second half a whole one: a quick hop,
        // then a slower fall.
        progress += dt * (progress < 0.5f ? 2.0f : 0.5f);
        const bool finished = progress >= 1;
        if (finished) progress = 1;
        // The same curve as flyApartPath. They have to agree, because an undo runs the path
        // backwards from where this one ends.
        float rise, side;
        if (finished) {
            rise = -11;
            side = 1.5f;
        } else if (progress < 0.5f) {
            rise = std::sin(PI * progress);
            side = progress;
        } else {
            rise = 12 * std::sin(PI * progress) - 11;
            side = 0.5f + 2 * (progress - 0.5f);
        }
        const float grow = 1 + 2 * std::sin(progress * PI / 2);
        // The spin slows from 300 to 120 degrees a second while the object grows to three times
        // its size.
        const float w = (1 - 0.6f * std::sin(progress * PI / 2)) * 300 * dt;
        if (engine::GameObject* o = go1.get()) {
            o->setPosition({start1.x - d * side * seedL, start1.y + rise, 0});
            o->setLocalScale(scale * grow);
            o->setRotation(o->rotation() + (invert ? -w : w));
        }
        if (engine::GameObject* o = go2.get()) {
            o->setPosition({start2.x + d * side * seedR, start2.y + rise, 0});
            o->setLocalScale(scale * grow);
            o->setRotation(o->rotation() + (invert ? w : -w));
        }
        co_await engine::nextFrame();
        if (finished) break;
    }
    // The layout no longer knows these objects, so the sequence has to remove them. One that an
    // undo has taken already is just skipped.
    for (const engine::ObjectRef& r : {go1, go2})
        if (engine::GameObject* o = r.get()) o->world().destroy(*o);
}

engine::Sequence MahjongScript::beatCoroutine(engine::ObjectRef obj, engine::ObjectRef objSelection, float speed,
                                              float scaleinc, bool bringToFront, std::string particlesPref) {
    engine::GameObject* o = obj.get();
    if (!o) co_return;
    engine::World& world = o->world();
    // A tile hinted or selected again within the second that its particles linger would otherwise
    // carry two sets.
    if (engine::GameObject* old = o->findChild("hint_particles")) world.destroyNow(*old);
    engine::ObjectRef particles;
    if (!particlesPref.empty()) {
        if (engine::GameObject* p = world.instantiate(particlesPref, o, engine::Placement::KeepLocal)) {
            p->setName("hint_particles");
            if (auto* ps = p->getComponent<engine::ParticleSystem>()) {
                ps->sortingOrder = PARTICLESORDER;
                ps->play();
            }
            particles = p;
        }
    }
    const engine::Vec3 initial = o->localScale();
    auto* sprite = spriteOf(o);
    const int32_t order = sprite ? sprite->sortingOrder : 0;
    if (bringToFront && sprite) sprite->sortingOrder = FLYINGORDER;
    // A tile matched while it pulses is taken over by its fly-apart, which switches its hit
    // shape off: from then on the pulse leaves it alone.
    const engine::Collider2D* collider = o->getComponent<engine::Collider2D>();
    // Watched only when the hit shape is on at the start; a tile whose shape is already off would
    // seem taken over from the first frame.
    const engine::Ref<engine::Collider2D> hitShape(
        collider && collider->enabled() ? o->getComponent<engine::Collider2D>() : nullptr);
    const auto takenOver = [&] { return hitShape.id() != common::ObjectId{} && hitShape && !hitShape->enabled(); };
    float progress = 0;
    for (;;) {
        progress += deltaTime() * speed;
        const bool finished = progress >= 1;
        if (finished) progress = 1;
        engine::GameObject* target = obj.get();
        if (!target || takenOver()) break;
        // Half a sine wave, added to the scale: it swells by scaleinc and is back at the start
        // when progress reaches 1. A speed of 4 makes it a quarter of a second long.
        const float inc = std::sin(PI * progress) * scaleinc;
        target->setLocalScale({initial.x + inc, initial.y + inc, initial.z + inc});
        if (engine::GameObject* frame = objSelection.get()) frame->setLocalScale(target->localScale());
        co_await engine::nextFrame();
        if (finished) break;
    }
    // Not after a take-over: the old order would drop the flying tile back among the tiles on the
    // board.
    if (engine::GameObject* target = obj.get(); target && !takenOver() && bringToFront)
        if (auto* s = spriteOf(target)) s->sortingOrder = order;
    if (engine::GameObject* p = particles.get()) {
        if (auto* ps = p->getComponent<engine::ParticleSystem>()) ps->stop();
        // Stopped but kept for one more second, so that the particles already out can fade.
        p->world().destroy(*p, 1.0f);
    }
}

engine::Sequence MahjongScript::turnCoroutine(int32_t tileId, bool showFace) {
    model::Layout* layout = currentLayout();
    model::Tile* tile = layout ? layout->getTile(tileId) : nullptr;
    engine::GameObject* o = tile ? tileObject(*tile) : nullptr;
    if (!tile || !o) co_return;
    // Taps, selection and undo look at this flag and leave the tile alone until the turn is over.
    // The Unknown mark stays as it is, which is why the tile can be turned back later.
    tile->Turning = true;
    const engine::ObjectRef object(o);
    const engine::Vec3 initial = o->localScale();
    float progress = 0;
    bool swapped = false;
    for (;;) {
        progress += 6 * time().deltaTime();
        const bool finished = progress >= 1;
        if (finished) progress = 1;
        layout = currentLayout();
        tile = layout ? layout->getTile(tileId) : nullptr;
        o = object.get();
        if (!tile || !o) co_return;
        const float a = finished ? 1.0f : progress < 0.5f ? 1 - 2 * progress : 2 * (progress - 0.5f);
        // Only the width changes, down to a quarter at half time and back: with a scale of 0.5 it
        // goes to 0.125. It is taken from the height, which a turn leaves alone.
        o->setLocalScale({(0.25f + 0.75f * a) * initial.y, initial.y, initial.z});
        if (showFace && TileSelect) TileSelect->gameObject().setLocalScale(o->localScale());
        // The picture changes once, when the tile is at its narrowest and the swap shows least.
        if (!swapped && progress >= 0.5f) {
            swapped = true;
            const size_t index = static_cast<size_t>(tile->FaceId - 1);
            if (!showFace) {
                setTileSprite(*o, UnknownFaceSprite);
            } else if (tile->FaceId > 0 && index < FaceSprites.size()) {
                setTileSprite(*o, FaceSprites[index]);
            }
        }
        co_await engine::nextFrame();
        if (finished) break;
    }
    layout = currentLayout();
    if (model::Tile* t = layout ? layout->getTile(tileId) : nullptr) t->Turning = false;
}

engine::Sequence MahjongScript::burstCoroutine(int32_t mode) {
    bool soundAllowed = true;
    float nextBurst = 0;
    float soundCooldown = 0;
    common::Random& random = common::Random::global();
    for (;;) {
        const float dt = time().deltaTime();
        if (!soundAllowed) {
            soundCooldown -= dt;
            if (soundCooldown <= 0) {
                soundCooldown = 1.25f;
                soundAllowed = true;
            }
        }
        nextBurst -= dt;
        if (nextBurst <= 0) {
            // Every mode but 0 and 1 has the slowest rhythm, so the 2 of the level's end and the 3
            // of a cleared board look alike.
            nextBurst = mode == 0   ? random.range(0.1f, 0.3f)
                        : mode == 1 ? random.range(0.05f, 0.3f)
                                    : random.range(0.1f, 0.5f);
            showFireworks();
            if (soundAllowed) {
                audio::SoundManager::playSound("fireworks");
                soundAllowed = false;
            }
        }
        co_await engine::nextFrame();
    }
}

float MahjongScript::showFireworks() {
    common::Random& random = common::Random::global();
    const float x = random.range(-6.0f, 6.0f);
    const float y = random.range(-3.0f, 3.0f);
    engine::GameObject* o = world().instantiate(FireworksPref);
    if (!o) return 3;
    o->setPosition({x, y, 0});
    const float size = random.range(1.0f, 2.0f);
    for (const auto& [child, order] : {std::pair{"explosion", EXPLOSIONORDER}, std::pair{"glowdot", PARTICLESORDER}}) {
        if (engine::GameObject* c = o->findChild(child)) {
            if (auto* ps = c->getComponent<engine::ParticleSystem>()) ps->sortingOrder = order;
            c->setLocalScale(uniform(size));
        }
    }
    world().destroy(*o, 3.0f);
    return 3;
}

void MahjongScript::playFlyInShortSound() { audio::SoundManager::playSound("mahjongflyinshort"); }

// --- level flow -------------------------------------------------------------------------------

engine::Sequence MahjongScript::launchDialogCoroutine(bool before, bool playAppear) {
    // Only a dialog reached by playing on waits for a second; one that a scene opens with comes up
    // at once.
    if (playAppear) co_await engine::waitSeconds(1);
    core::GameScript* g = game();
    const model::Layout* layout = currentLayout();
    if (!g || !layout) co_return;
    const std::string& name = before ? layout->DialogBefore : layout->DialogAfter;
    const auto it = g->DialogMgr.Dialogs.find(name);
    bool launched = false;
    if (it == g->DialogMgr.Dialogs.end()) {
        common::logf("MahjongScript: the dialog table has no dialog \"%s\"; the step ends at once", name.c_str());
    } else {
        launched = launchDialog(it->second, before, playAppear);
        if (!launched)
            common::logf("MahjongScript: no dialog character (\"%s\"); the dialog \"%s\" ends at once",
                         CharacterPref.c_str(), name.c_str());
    }
    if (!launched) {
        // Never inside the doGameStep that started this.
        co_await engine::nextFrame();
        doGameStep(true);
    }
}

bool MahjongScript::launchDialog(const model::DialogMgr::Dialog& dialog, bool before, bool playAppear) {
    engine::GameObject* o = world().instantiate(CharacterPref);
    auto* character = o ? o->getComponent<story::CharacterScript>() : nullptr;
    if (!character) {
        // An object without the script would stay on the scene with nobody to remove it, so it
        // goes before the failure is reported.
        if (o) world().destroy(*o);
        return false;
    }
    // From now on touches go to the dialog, since onSingleTouchUp asks for this script first.
    CharacterScript = character;
    character->Dialog = dialog;
    character->Before = before;
    character->PlayAppear = playAppear;
    if (auto* ui = hud()) ui->onDialogLaunched();
    if (!dialog.Sound.empty()) audio::SoundManager::playSound(dialog.Sound);
    return true;
}

// Shows the finished picture over the board. Faded in, it takes about 5 seconds: one of waiting,
// two for the fade at 0.5 a second and two to look at it. Without the fade, or without a plane, it
// is one second, so the callers keep a pause either way.
engine::Sequence MahjongScript::prettyPlaneCoroutine(bool animatePrettySprite) {
    if (engine::GameObject* cursor = HandCursor.get())
        if (auto* hand = spriteOf(cursor->findChild("hand"))) hand->setEnabled(false);
    if (auto* plane = PrettyPlaneSprite.get()) {
        plane->setEnabled(true);
        if (animatePrettySprite) {
            plane->color = plane->color.withAlpha(0);
            co_await engine::waitSeconds(1);
            float alpha = 0;
            while (alpha < 1) {
                alpha = std::min(1.0f, alpha + 0.5f * time().deltaTime());
                if (auto* p = PrettyPlaneSprite.get()) p->color = p->color.withAlpha(alpha);
                co_await engine::nextFrame();
            }
            co_await engine::waitSeconds(1);
            co_await engine::waitSeconds(1);
        } else {
            plane->color = plane->color.withAlpha(1);
            co_await engine::waitSeconds(1);
        }
    } else {
        co_await engine::waitSeconds(1);
    }
}

engine::Sequence MahjongScript::launchIspyCoroutine(bool animatePrettySprite) {
    co_await prettyPlaneCoroutine(animatePrettySprite);
    if (!launchIspy()) {
        common::logf("MahjongScript: no hidden-object scene (\"%s\"); the step is passed over", IspyPref.c_str());
        // Tells doGameStep that nothing was played here, so no hidden-object awards are given.
        mPassingOver = true;
        doGameStep(true);
        co_return;
    }
    co_await engine::waitSeconds(1);
    if (auto* ui = hud()) ui->showIspyInstructions(IspyScript ? IspyScript->GameMode : model::Layout::IspyMode{});
}

bool MahjongScript::launchIspy() {
    // A second launch replaces the running scene, so that two never take touches together.
    if (IspyScript) removeIspy();
    engine::GameObject* o = world().instantiate(IspyPref);
    auto* ispy = o ? o->getComponent<ispy::IspyScript>() : nullptr;
    if (!ispy) {
        if (o) world().destroy(*o);
        return false;
    }
    IspyScript = ispy;
    if (const model::Layout* layout = currentLayout()) ispy->GameMode = layout->IspyGameMode;
    if (auto* ui = hud()) ui->onIspyLaunched();
    return true;
}

void MahjongScript::removeIspy() {
    if (auto* ispy = IspyScript.get()) world().destroy(ispy->gameObject());
    IspyScript.reset();
}

engine::Sequence MahjongScript::finishIspyCoroutine() {
    const engine::SequenceHandle burst = startSequence(burstCoroutine(0));
    co_await engine::waitSeconds(3);
    stopSequence(burst);
    doGameStep(true);
}

// The end of a cleared board, started by afterMatch or awaited by EasySolver: fireworks, stars,
// the result window, then the next step. The stars are read before doGameStep, because the next
// board clears the help marks they come from.
engine::Sequence MahjongScript::finishMajhongCoroutine() {
    const engine::SequenceHandle burst = startSequence(burstCoroutine(3));
    co_await engine::waitSeconds(3);
    stopSequence(burst);
    core::GameScript* g = game();
    if (!g) co_return;
    const int32_t level = g->GamePlay.getLevelIndex(g->Level.LevelName);
    if (level == -1) {
        doGameStep(true);
        co_return;
    }
    const int32_t layoutIndex = g->Level.CurrentLayoutIndex;
    const int32_t result = currentResult();
    // Taken before addBestResult, so that the window can set the new result against the former
    // one.
    const int32_t best = g->ProfileMgr.getBestResult(level, layoutIndex);
    if (g->ProfileMgr.addBestResult(level, layoutIndex, result)) g->ProfileMgr.save();
    common::logf("MahjongScript: board %d of level \"%s\": %d stars (best before %d)", layoutIndex,
                 g->Level.LevelName.c_str(), result, best);
    services::Analytics::levelComplete(g->Level.LevelName, layoutIndex, result, g->HardMode());
    if (auto* ui = hud()) ui->showMahjongComplete(result, best);
    co_await engine::waitUntil([this] { return !hudBusy(); });
    doGameStep(true);
}

// The scene name is taken by value: the sequence runs on for seconds after the caller's string has
// gone.
engine::Sequence MahjongScript::reloadCoroutine(bool loadFinal, std::string scene) {
    core::GameScript* g = game();
    if (loadFinal) {
        co_await newspapersCoroutine(true);
    } else {
        // With the hidden-object scenes switched off, the finished picture has not been shown yet,
        // so it comes here.
        if (g && !g->IspyEnabled) co_await prettyPlaneCoroutine(true);
        const engine::SequenceHandle burst = startSequence(burstCoroutine(2));
        co_await engine::waitSeconds(2);
        if (auto* ui = hud()) ui->showLevelComplete();
        co_await engine::waitUntil([this] { return !hudBusy(); });
        stopSequence(burst);
    }
    // The fade lasts as long as the wait below, so the scene changes only when it is complete.
    if (auto* ui = hud()) ui->fadeIn(1);
    if (loadFinal || scene.empty())
        if (auto* player = MusicScript.get()) player->muffleDown();
    co_await engine::waitSeconds(1);
    common::logf("MahjongScript: the level is over; on to %s", !loadFinal && !scene.empty() ? scene.c_str() : "map");
    // The end of the game goes to the map even if the level names a cut scene. The music is
    // muffled above only on the way to the map.
    world().loadScene(!loadFinal && !scene.empty() ? scene : std::string("map"));
}

engine::Sequence MahjongScript::newspapersCoroutine(bool final) {
    if (final) {
        if (auto* player = MusicScript.get()) {
            // The old music gets half a second to fade before the new group starts.
            player->muffleDown();
            co_await engine::waitSeconds(0.5f);
            if (auto* p = MusicScript.get()) p->selectGroup("positive", "", false);
        }
    }
    engine::GameObject* o = world().instantiate(NewspaperScenePref);
    auto* newspapers = o ? o->getComponent<story::NewspaperSceneScript>() : nullptr;
    if (!newspapers) {
        if (o) world().destroy(*o);
        common::logf("MahjongScript: no newspapers (\"%s\"); they count as read", NewspaperScenePref.c_str());
    } else {
        newspapers->MahjongUI = MahjongUI;
        newspapers->GameScript = GameScript;
        newspapers->Final = final;
        // Held as a reference because the scene can go away during the waits; the loop then ends
        // by itself.
        const engine::Ref<story::NewspaperSceneScript> scene(newspapers);
        auto pressed = [this] {
            return (InputHandler && InputHandler->State() != InputState::None) ||
                   board::ControlKeys::continuePressed(input());
        };
        while (scene && !scene->Done) {
            if (pressed()) scene->skip();
            // The pages' fades are drawn frame by frame; between them the screen waits for a tap.
            co_await engine::waitForPlayer([&] { return !scene || scene->Done || pressed(); });
        }
        if (auto* s = scene.get()) world().destroy(s->gameObject());
    }
    // The opening newspapers go on to the level's first step. The final ones show the closing
    // caption and return to reloadCoroutine, which changes the scene.
    if (!final) {
        doGameStep(false);
    } else {
        co_await theendCoroutine();
    }
}

engine::Sequence MahjongScript::theendCoroutine() {
    engine::GameObject* o = world().instantiate(TheEndPref);
    auto* text = o ? o->getComponent<engine::TextMesh>() : nullptr;
    if (!text) {
        if (o) world().destroy(*o);
        co_return;
    }
    const engine::ObjectRef caption(o);
    text->sortingOrder = THEENDORDER;
    if (const core::GameScript* g = game()) text->text = g->Localization.getString("theend");
    const engine::Color color = text->color;
    // Made clear at once, so that the caption does not flash up before its fade begins.
    text->color = color.withAlpha(0);
    // Three phases of two seconds each: fade in, stand, fade out. Phase and progress together make
    // k grow without a jump from 0.1 to 0.4.
    for (int phase = 1; phase <= 3; ++phase) {
        float progress = 0;
        bool finished = false;
        while (!finished) {
            progress += 0.5f * time().deltaTime();
            if (progress >= 1) {
                progress = 1;
                finished = true;
            }
            engine::GameObject* c = caption.get();
            auto* t = c ? c->getComponent<engine::TextMesh>() : nullptr;
            if (!t) co_return;
            const float k = 0.1f * (static_cast<float>(phase) + progress);
            if (phase == 1) t->color = color.withAlpha(progress);
            if (phase == 3) t->color = color.withAlpha(1 - progress);
            c->setLocalScale(uniform(k));
            // The caption swings up and down while it grows: 50 * k runs from 5 to 20 radians, a
            // little over two swings, and each is wider than the one before.
            c->setPosition({0, k * std::sin(50 * k), 0});
            co_await engine::nextFrame();
        }
    }
    if (engine::GameObject* c = caption.get()) world().destroy(*c);
}

} // namespace board
