#pragma once
// Keyboard and game controller play on the board, on "camera" next to MahjongScript and the HUD.
// The arrows, the d-pad and the left stick move a focus between the free tiles (a StickMap over
// their resting places, the same weighting as every stick on the game's screens); Enter or A
// takes the focused tile as a tap would; H or Y presses the hint button, S or X the shuffle
// button and Esc or B the menu button, each only while it could be clicked. While the HUD shows
// a window, the keys go to that window instead (Tab, the arrows, Enter, Space, Esc), as in
// every other screen's windows; Enter, Space or A go on through the board's dialogs.
//
// The focus is drawn as the frame of FocusPref over the tile, above every tile, and only while
// the board can be played. It never stands on a blocked tile: the graph is rebuilt whenever the
// free tiles or their places change (a match, a shuffle, an undo, a resized screen), and a focus
// whose tile was taken or covered moves to the free tile nearest to where it stood. Mouse or
// touch play hides it (it then follows the tile the player selected); the next key shows it
// again where it stands, without moving it.
#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "game/ui/StickMap.h"
#include "game/ui/WindowFocus.h"

namespace board {

class MahjongScript;

class BoardKeyboard : public engine::Component {
public:
    // Drawn over every tile (the board's tiles take 100 and up, one order each) and under the
    // tiles that fly off.
    static constexpr int32_t FOCUSORDER = 998;

    std::string FocusPref = "prefabs/scene/tile_focus_pref";

    static void describe(engine::ComponentFields<BoardKeyboard>& f) { f.field("FocusPref", &BoardKeyboard::FocusPref); }

    // The tile the keyboard stands on (0 for none) and whether its frame shows.
    int32_t FocusedTileId() const { return mFocusId; }
    bool FocusShown() const;
    // The focus graph as last built: one node per free tile, named after its object.
    const ui::StickMap& Graph() const { return mGraph; }

protected:
    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    MahjongScript* board() const;
    // No window, dialog or solver: the corner buttons take clicks.
    bool buttonsIn() const;
    // And a board lies there to be played.
    bool playing() const;
    // True when a window of the HUD had the keys this frame.
    bool windowKeys();
    void dialogKeys();
    void boardKeys();
    void refreshGraph();
    void keepFocusFree();
    void placeMarker();
    bool pointerUsed();

    ui::StickMap mGraph;
    std::string mGraphKey; // the free tiles and places the graph was built from
    int32_t mFocusId = 0;
    engine::Vec2 mFocusPosition;
    bool mShown = false;
    engine::ObjectRef mMarker;
    engine::Vec2 mLastMouse;
    bool mMouseKnown = false;
    ui::WindowFocus mWindowFocus;
    uint64_t mWindowClosedFrame = 0;
};

} // namespace board
