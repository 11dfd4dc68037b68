#pragma once
// The exact answer to "can this board still be cleared, and by which pair?". A Solver is a
// snapshot of one board: every tile's face (hidden faces too: the game knows them even when the
// player does not) and who blocks whom. It keeps no reference to the layout, so a snapshot taken
// on the frame thread may be solved on another one.
//
// The search is depth first over the removable pairs, with the positions already proven lost
// remembered by their set of remaining tiles. Removing tiles never blocks a tile, which gives the
// two prunings: a face whose remaining tiles are all free is taken off at once without trying
// the alternatives (its tiles can only pair among themselves, and taking them first keeps every
// other move open), and a position where some tile can no longer meet a partner (every other
// tile of its face lies above it or under it) is lost without a search. A node budget bounds the
// work; when it runs out the answer is "unknown".
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "game/model/Layout.h"

namespace model {

class Solver {
public:
    enum class Verdict : int32_t { Winnable, Lost, Unknown };

    struct Answer {
        Verdict verdict = Verdict::Unknown;
        // With Winnable and tiles left: a free pair (tile ids) whose removal keeps the board
        // winnable; 0 and 0 otherwise.
        Layout::WalkthroughTile pair;
        // Positions expanded.
        int64_t nodes = 0;
    };

    // The largest board the solver takes (the campaign's boards hold up to 144 tiles); a bigger
    // one is answered "unknown".
    static constexpr int32_t MAXTILES = 256;
    // Some 30 ms of search on one busy core (bench/solver.cpp measures it): the budget keeps
    // every query well inside 200 ms.
    static constexpr int64_t DEFAULTBUDGET = 100000;

    explicit Solver(const Layout& layout);

    // cancel, when given, is read every few hundred positions: set, the answer is "unknown".
    Answer solve(int64_t nodeBudget = DEFAULTBUDGET, const std::atomic<bool>* cancel = nullptr) const;

    int32_t tileCount() const { return static_cast<int32_t>(mIds.size()); }

    // The distinct pairs of free tiles of equal face in the position as it stands ("moves
    // left"): a face with k free tiles counts k (k - 1) / 2. 0 for a board too big to take.
    int32_t removablePairs() const;

private:
    using Bits = std::array<uint64_t, MAXTILES / 64>;
    class Search;

    std::vector<int32_t> mIds;                  // tile ids by index
    std::vector<int32_t> mFaces;                // face by index, numbered densely from 0
    std::vector<Bits> mCover;                   // the tiles lying on it
    std::vector<Bits> mLeft;                    // its neighbours on the left, in its layer
    std::vector<Bits> mRight;                   // and on the right
    std::vector<Bits> mBefore;                  // every tile that must go before it: those on it, on those, ...
    std::vector<std::vector<int32_t>> mAffects; // the tiles it covers or stands beside
    std::vector<int32_t> mWeight;               // how many tiles it holds back: tried first
    std::vector<Bits> mFaceTiles;               // the tiles of each face
    Bits mAll{};
    bool mTooBig = false;
};

} // namespace model
