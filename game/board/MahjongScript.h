#pragma once
// The controller of the board scene "mahjong", on the object "camera" next to the HUD
// (ui::MahjongUI). It hosts, one after the other, the dialogs before and after a board, the board
// itself and the hidden-object scene of a level: it turns the current layout's tiles into sprites,
// frames them with the camera, routes touches to the dialog, the hidden-object scene or the tiles,
// selects and matches tiles, runs hint, shuffle and skip, animates the tiles and carries the level
// from step to step (doGameStep) until it hands over to the map.
//
// Tiles are named "tile:<id>" and found back by name; the model's tiles are never held by
// pointer across frames (a reload or a clear frees them): the focused tile and the tile under
// the touch are kept as ids and looked up in the current layout.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/present/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sequence.h"
#include "engine/scene/SequenceHandle.h"
#include "game/input/CameraCtrl.h"
#include "game/input/InputHandler.h"
#include "game/model/DialogMgr.h"
#include "game/model/Layout.h"
#include "game/model/MatchHistory.h"
#include "game/model/Tile.h"

namespace engine {
class SpriteRenderer;
class PlaneCollider;
} // namespace engine
namespace core {
class GameScript;
}
namespace audio {
class MusicScript;
}
namespace ui {
class MahjongUI;
}
namespace story {
class CharacterScript;
}
namespace ispy {
class IspyScript;
}

namespace board {

class MahjongScript : public engine::Component {
public:
    // A save after a match that leaves 16, 48, 80, ... tiles.
    static constexpr int32_t SAVESTEPS = 32;
    // StateTimer of a step resumed from a save, and what a skip adds: the time achievements are
    // out of reach then.
    static constexpr float RESUMEDSTATETIME = 600;
    static constexpr float SKIPPENALTY = 300;

    static constexpr engine::Color ColorHard{0.85f, 0.85f, 0.85f, 1};
    static constexpr engine::Color ColorTouchable{0.85f, 0.85f, 0.85f, 1};
    static constexpr engine::Color ColorUntouchable{0.6f, 0.6f, 0.6f, 1};
    static constexpr engine::Color ColorSelected{1, 1, 1, 1};

    // The two tile sets, each a folder of its own (the renderer packs a folder into one atlas,
    // so only the set in use is loaded): the standard faces and the high-contrast ones, chosen
    // by the player's option "contrasttiles".
    static constexpr const char* FACEFOLDER = "gfx/tile/";
    static constexpr const char* CONTRASTFACEFOLDER = "gfx/tile_contrast/";

    // Sorting orders of the board.
    static constexpr int32_t FIRSTTILEORDER = 100;
    static constexpr int32_t PRETTYPLANEORDER = 999;
    static constexpr int32_t FLYINGORDER = 1000;
    static constexpr int32_t PARTICLESORDER = 1001;
    static constexpr int32_t EXPLOSIONORDER = 1002;
    static constexpr int32_t THEENDORDER = 6001;

    struct Bounds {
        engine::Vec3 center;
        engine::Vec3 size;
    };

    // Scene references, found in start().
    engine::Ref<core::GameScript> GameScript;
    engine::Ref<audio::MusicScript> MusicScript;
    engine::Ref<ui::MahjongUI> MahjongUI;
    std::unique_ptr<board::InputHandler> InputHandler;
    std::unique_ptr<board::CameraCtrl> CameraCtrl;

    // Whole-view sizes (width, height) in world units at zoom 0.3 and at zoom 2.
    engine::Vec2 MaxOrthographicsSize;
    engine::Vec2 MinOrthographicsSize;

    engine::Ref<engine::SpriteRenderer> BackPlaneSprite;
    engine::Ref<engine::PlaneCollider> BackPlaneCollider;
    // The level's finished picture above the tiles; none when the level has no background.
    engine::Ref<engine::SpriteRenderer> PrettyPlaneSprite;

    // Index = face id - 1.
    std::vector<engine::Sprite> FaceSprites;
    engine::Sprite UnknownFaceSprite;

    // Template paths (scene-file values, so a test scene may point them elsewhere).
    std::string TilePref = "prefabs/scene/tile_pref";
    std::string TileSelectPref = "prefabs/scene/tile_select_pref";
    std::string TileHighlightedPref = "prefabs/scene/tile_highlighted_pref";
    std::string BackPlanePref = "prefabs/scene/back_plane_pref";
    std::string IspyPref = "prefabs/scene/ispy_pref";
    std::string CharacterPref = "prefabs/scene/character_pref";
    std::string HintParticlesPref = "prefabs/scene/hint_particles_pref";
    std::string FireworksPref = "prefabs/scene/fireworks_pref";
    std::string NewspaperScenePref = "prefabs/scene/newspaper_scene_pref";
    std::string TheEndPref = "prefabs/scene/theend_pref";

    // The one selection frame, hidden while nothing is selected.
    engine::Ref<engine::SpriteRenderer> TileSelect;
    // Unscaled size in world units of the tile template's sprite.
    engine::Vec2 TileBounds;

    engine::Ref<ispy::IspyScript> IspyScript;
    engine::Ref<story::CharacterScript> CharacterScript;

    // Seconds spent in the current step.
    float StateTimer = 0;
    // While set, touches on the board are ignored (the easy solver plays).
    bool Blocked = false;
    // An optional pointer object of the scene with a child "hand"; none in the shipped scene.
    engine::ObjectRef HandCursor;

    static void describe(engine::ComponentFields<MahjongScript>& f);

    // The running board controller on "camera", or null.
    static MahjongScript* find();

    // --- tiles and camera -------------------------------------------------------------------
    model::Layout* currentLayout() const;
    model::Tile* FocusedTile() const;
    void setFocusedTile(model::Tile* tile);
    model::Tile* TileOnTouchDown() const;

    bool ZoomAllowed() const;
    engine::Color TauchableColor() const;
    // Hard mode draws blocked tiles like free ones, unless the player's option "darkblocked"
    // asks for blocked tiles darker in every mode.
    engine::Color UntauchableColor() const;
    // The folder of the tile set the player chose (FACEFOLDER or CONTRASTFACEFOLDER).
    std::string faceFolder() const;
    // Loads FaceSprites and UnknownFaceSprite from the chosen set; every picture of the old set
    // on the scene changes to the same picture of the new one (a hidden face stays hidden, a
    // turned one turned, a pair flying off keeps its faces) and the renderer lets go of the old
    // set; the tints follow the options. The options window calls it when either option changes.
    void applyTileOptions();
    // Uniform scale of the tile template (from the screen's aspect).
    float TileScale() const { return mTileScale; }

    engine::Vec2 getTileTargetPosition(const model::Tile& tile) const;
    void updateTiles();
    void updateTouchableTiles();
    bool calcMahjongBounds(Bounds& bounds) const;
    void updateZoom(bool smooth);
    engine::Vec2 hitBackPlane(engine::Vec2 screenPosition) const;
    model::Tile* getTouched(engine::Vec2 worldPosition) const;
    void highlightTile(engine::GameObject& tileObject);
    void unhighlightTile(engine::GameObject& tileObject);
    void unhighlightTiles();
    void updateHandCursor();
    // Tile scale, camera sizes and framing for the screen as it is now (start and every resize).
    void fitToScreen();

    // --- input, selection, matching ---------------------------------------------------------
    void processInputState(board::InputHandler::InputState state, board::InputHandler::InputState lastState);
    void onSingleTouchDown();
    void onSingleTouchMove();
    void onSingleTouchUp();
    void updateFocused();
    void selectTile(model::Tile& tile);
    void unselectTile();
    void selectFocusedTile();
    // The tile taken as a tap on it would be (the keyboard's Enter).
    void tapTile(model::Tile& tile);

    // --- the level's steps and the board actions ---------------------------------------------
    void doGameStep(bool switchToNext);
    void hint();
    // Marks the pair as the hint: the tiles beat and stay highlighted until the next match.
    void showHint(model::Tile& a, model::Tile& b);
    void shuffle();
    void skip();
    void saveGame();
    void replayCurrentMahjong();
    void loadCustomLayout(int32_t customLayoutIndex);
    // 1 with a hint used, else 2 with a shuffle used, else 3: what a cleared board earns now.
    int32_t currentResult() const;

    // --- undo and redo of matches -------------------------------------------------------------
    // Whether a match can be taken back (made again) now: on the board, with one to take back
    // (to make again), no window open, the solver not playing and no tile turning.
    bool canUndo() const;
    bool canRedo() const;
    // The last match flies back onto the board as it lay; it counts against the board's result
    // as a hint does. False, changing nothing, unless canUndo().
    bool undo();
    // The last match taken back is made again, as the player made it. False unless canRedo().
    bool redo();
    // Forgets the board's matches: a shuffle deals new faces, a skip or a new or resumed board
    // replaces it, the solver deals it anew.
    void clearHistory();
    const model::MatchHistory& History() const { return mHistory; }
    // The tiles of a match taken back, from where each object starts (a pair still falling
    // starts where it is, one gone from below) onto their places.
    static constexpr float FLYBACKTIME = 0.6f;
    engine::Sequence flyBackCoroutine(int32_t tileId, engine::Vec3 fromPosition, engine::Vec3 fromScale,
                                      float fromRotation, float side);

    engine::Sequence skipCoroutine(bool fromUnshuffled);
    engine::Sequence skipIspyCoroutine();

    // --- board sequences --------------------------------------------------------------------
    std::map<int32_t, engine::Vec2> getTileFallFromPositions();
    engine::Sequence tilesFlyInCoroutine();
    engine::Sequence tilesFlyOutCoroutine(bool doFlyIn);
    // Need no controller: the caller starts them on any component (the hidden-object scene
    // sends its objects away with the fly-apart). go2 / objSelection may be empty.
    static engine::Sequence flyApartCoroutine(engine::ObjectRef go1, engine::ObjectRef go2, int32_t sortingOrder);
    static engine::Sequence beatCoroutine(engine::ObjectRef obj, engine::ObjectRef objSelection, float speed,
                                          float scaleinc, bool bringToFront, std::string particlesPref);
    engine::Sequence turnCoroutine(int32_t tileId, bool showFace);
    engine::Sequence burstCoroutine(int32_t mode);
    float showFireworks();
    void playFlyInShortSound();

    // --- level flow -------------------------------------------------------------------------
    engine::Sequence launchDialogCoroutine(bool before, bool playAppear);
    // False when no character could be made (its template is missing).
    bool launchDialog(const model::DialogMgr::Dialog& dialog, bool before, bool playAppear);
    engine::Sequence prettyPlaneCoroutine(bool animatePrettySprite);
    engine::Sequence launchIspyCoroutine(bool animatePrettySprite);
    // False when no hidden-object scene could be made.
    bool launchIspy();
    void removeIspy();
    engine::Sequence finishIspyCoroutine();
    engine::Sequence finishMajhongCoroutine();
    engine::Sequence reloadCoroutine(bool loadFinal, std::string scene);
    engine::Sequence newspapersCoroutine(bool final);
    engine::Sequence theendCoroutine();

protected:
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;
    void onApplicationQuit() override;

private:
    core::GameScript* game() const;
    ui::MahjongUI* hud() const;
    bool hudBusy() const;
    engine::GameObject* tileObject(const model::Tile& tile) const;
    void setTileSprite(engine::GameObject& object, const engine::Sprite& sprite) const;
    void setProfileFlag(const char* key, bool value, bool save);
    bool profileFlag(const char* key) const;
    void loadFaceSprites();
    // The board step: deal, draw, fly in (or pass a board over that cannot be played).
    void startBoard(bool switchToNext);
    // A pair the player matched: it leaves the board (with a lone tile it would leave behind).
    void matchTiles(int32_t firstId, int32_t secondId);
    // After the tiles of a match left the model: their objects fly apart, the board goes on.
    void afterMatch(const std::vector<engine::ObjectRef>& objects);
    // The board is in play and idle enough to take a match back or make it again.
    bool takesUndo() const;
    // Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z.
    void handleUndoKeys();
    // The selection goes (a hidden face is turned back), as before a tap beside the tiles.
    void dropSelection();

    int32_t mFocusedTileId = 0;
    std::string mFaceFolder; // the set FaceSprites come from
    int32_t mTileOnTouchDownId = 0;
    // While tapTile runs: the tile the tap is on, wherever the pointer is.
    int32_t mTappedTileId = 0;
    float mTileScale = 0.475f;
    engine::Vec2 mScreenSize;
    // The step that ends now was passed over, not played: it earns no achievement.
    bool mPassingOver = false;
    model::MatchHistory mHistory;
};

} // namespace board
