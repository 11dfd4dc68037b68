#pragma once
// The matches made on one board, for undo and redo. A match is the tiles it took off, in the
// order they went (a pair, and the lone tile that leaves with the last pair); undo lays them
// back in reverse order, so the board is exactly as before the match, and keeps the match for
// redo, which takes the same tiles off again. A new match forgets what was undone.
//
// The history holds no tiles, only what putting them back needs; it belongs to the board it
// was recorded on and must be cleared whenever that board changes in another way (a shuffle
// deals new faces, a skip or a new board replaces it).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/model/Layout.h"

namespace model {

class MatchHistory {
public:
    using Match = std::vector<Layout::TakenTile>;

    // Takes the tiles off in the order given and records them as one match; the redo list is
    // forgotten. Ids that are not on the board are passed over; with none left nothing is
    // recorded. The record, or null.
    const Match* removeMatch(Layout& layout, std::span<const int32_t> tileIds);
    // The last match put back (its tiles without scene objects and with stale free flags), or
    // null when there is none or the board is not as the match left it (then nothing changes).
    const Match* undo(Layout& layout);
    // The last undone match taken off again, or null when there is none or one of its tiles is
    // no longer on the board (then nothing changes).
    const Match* redo(Layout& layout);
    void clear();

    // The match undo would put back, the one redo would take off again; null when none.
    const Match* lastDone() const { return mDone.empty() ? nullptr : &mDone.back(); }
    const Match* lastUndone() const { return mUndone.empty() ? nullptr : &mUndone.back(); }
    bool canUndo() const { return !mDone.empty(); }
    bool canRedo() const { return !mUndone.empty(); }
    size_t undoCount() const { return mDone.size(); }
    size_t redoCount() const { return mUndone.size(); }

private:
    std::vector<Match> mDone;
    std::vector<Match> mUndone;
};

} // namespace model
