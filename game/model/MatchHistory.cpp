#include "game/model/MatchHistory.h"

#include <algorithm>

namespace model {
namespace {

// Takes the tiles off in order; false, with the board as it was, if one of them is missing.
bool takeAll(Layout& layout, std::span<const int32_t> tileIds, MatchHistory::Match& out) {
    out.clear();
    for (const int32_t id : tileIds) {
        const Tile* tile = layout.getTile(id);
        const auto taken = tile ? layout.takeTile(*tile) : std::nullopt;
        if (!taken) continue;
        out.push_back(*taken);
    }
    return !out.empty();
}

// Lays back the tiles of a match, last taken first; on a refusal the ones already laid back
// are taken off again, so the board is left as it was.
bool putAllBack(Layout& layout, const MatchHistory::Match& match) {
    for (size_t k = match.size(); k-- > 0;) {
        if (layout.putBack(match[k])) continue;
        for (size_t j = k + 1; j < match.size(); ++j)
            if (const Tile* t = layout.getTile(match[j].TileId)) layout.takeTile(*t);
        return false;
    }
    return true;
}

} // namespace

const MatchHistory::Match* MatchHistory::removeMatch(Layout& layout, std::span<const int32_t> tileIds) {
    Match match;
    if (!takeAll(layout, tileIds, match)) return nullptr;
    mUndone.clear();
    mDone.push_back(std::move(match));
    return &mDone.back();
}

const MatchHistory::Match* MatchHistory::undo(Layout& layout) {
    if (mDone.empty() || !putAllBack(layout, mDone.back())) return nullptr;
    mUndone.push_back(std::move(mDone.back()));
    mDone.pop_back();
    return &mUndone.back();
}

const MatchHistory::Match* MatchHistory::redo(Layout& layout) {
    if (mUndone.empty()) return nullptr;
    const Match& match = mUndone.back();
    const bool allThere =
        std::all_of(match.begin(), match.end(), [&](const auto& t) { return layout.getTile(t.TileId) != nullptr; });
    if (!allThere) return nullptr;
    std::vector<int32_t> ids;
    ids.reserve(match.size());
    for (const auto& t : match) ids.push_back(t.TileId);
    Match again;
    takeAll(layout, ids, again);
    mUndone.pop_back();
    mDone.push_back(std::move(again));
    return &mDone.back();
}

void MatchHistory::clear() {
    mDone.clear();
    mUndone.clear();
}

} // namespace model
