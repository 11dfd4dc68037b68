#include "game/model/Solver.h"

#include <algorithm>
#include <bit>
#include <map>
#include <unordered_map>
#include <utility>

namespace model {
namespace {

using Bits = std::array<uint64_t, Solver::MAXTILES / 64>;

bool test(const Bits& b, int32_t i) { return (b[static_cast<size_t>(i >> 6)] >> (i & 63)) & 1u; }
void set(Bits& b, int32_t i) { b[static_cast<size_t>(i >> 6)] |= uint64_t{1} << (i & 63); }
void reset(Bits& b, int32_t i) { b[static_cast<size_t>(i >> 6)] &= ~(uint64_t{1} << (i & 63)); }

bool any(const Bits& b) {
    uint64_t x = 0;
    for (uint64_t w : b) x |= w;
    return x != 0;
}

bool intersects(const Bits& a, const Bits& b) {
    uint64_t x = 0;
    for (size_t w = 0; w < a.size(); ++w) x |= a[w] & b[w];
    return x != 0;
}

Bits operator&(const Bits& a, const Bits& b) {
    Bits r;
    for (size_t w = 0; w < a.size(); ++w) r[w] = a[w] & b[w];
    return r;
}

void addAll(Bits& into, const Bits& b) {
    for (size_t w = 0; w < into.size(); ++w) into[w] |= b[w];
}

int32_t count(const Bits& b) {
    int32_t n = 0;
    for (uint64_t w : b) n += std::popcount(w);
    return n;
}

// Calls f(index) for every member, in rising order.
template <typename F>
void forEach(const Bits& b, F&& f) {
    for (size_t w = 0; w < b.size(); ++w)
        for (uint64_t x = b[w]; x != 0; x &= x - 1) f(static_cast<int32_t>(w * 64) + std::countr_zero(x));
}

// A fixed key per tile index: the hash of a set of tiles is the exclusive or of its members' keys,
// so removing a pair updates it with two operations.
uint64_t tileKey(int32_t index) {
    uint64_t z = 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(index + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The positions proven lost, by their set of remaining tiles. Open addressing; a slot holds the
// whole set beside its hash, so two positions of one hash are never taken for each other.
class LostPositions {
public:
    LostPositions() : mSlots(1024) {}

    bool contains(const Bits& set, uint64_t hash) const {
        const uint64_t key = hash | 1;
        const size_t mask = mSlots.size() - 1;
        for (size_t i = key & mask;; i = (i + 1) & mask) {
            const Slot& s = mSlots[i];
            if (s.key == 0) return false;
            if (s.key == key && s.set == set) return true;
        }
    }

    void insert(const Bits& set, uint64_t hash) {
        if ((mUsed + 1) * 2 > mSlots.size()) grow();
        place({hash | 1, set});
        ++mUsed;
    }

private:
    struct Slot {
        uint64_t key = 0; // 0 = empty
        Bits set{};
    };

    void place(const Slot& slot) {
        const size_t mask = mSlots.size() - 1;
        size_t i = slot.key & mask;
        while (mSlots[i].key != 0) i = (i + 1) & mask;
        mSlots[i] = slot;
    }

    void grow() {
        std::vector<Slot> old(mSlots.size() * 2);
        old.swap(mSlots);
        for (const Slot& s : old)
            if (s.key != 0) place(s);
    }

    std::vector<Slot> mSlots;
    size_t mUsed = 0;
};

} // namespace

class Solver::Search {
public:
    enum class Outcome { Win, Lost, OutOfBudget };

    Search(const Solver& solver, const std::atomic<bool>* cancel) : s(solver), mCancel(cancel) {}

    // One descent from the top, ending when nodes reaches limit. The rounds differ in how they
    // order pairs of equal promise; the positions proven lost stay proven for the next round.
    void beginRound(uint64_t round, int64_t limit) {
        mRound = round;
        mLimit = limit;
    }

    // firstA, firstB: the indices of the first pair of a winning line.
    Outcome visit(const Bits& remaining, uint64_t hash, int32_t& firstA, int32_t& firstB) {
        if (!any(remaining)) return Outcome::Win;
        if (++nodes > mLimit) return Outcome::OutOfBudget;
        if ((nodes & 255) == 1 && mCancel && mCancel->load(std::memory_order_relaxed)) return Outcome::OutOfBudget;
        if (mLost.contains(remaining, hash)) return Outcome::Lost;
        if (pairsWaitInACircle(remaining)) {
            mLost.insert(remaining, hash);
            return Outcome::Lost;
        }

        Bits freeTiles{};
        forEach(remaining, [&](int32_t i) {
            if (isFree(i, remaining)) set(freeTiles, i);
        });

        // A face with every remaining tile free goes at once: there is nothing to choose.
        int32_t safeFace = -1;
        forEach(freeTiles, [&](int32_t i) {
            if (safeFace >= 0) return;
            const Bits& face = s.mFaceTiles[static_cast<size_t>(s.mFaces[static_cast<size_t>(i)])];
            const Bits left = remaining & face;
            if ((left & freeTiles) == left) safeFace = s.mFaces[static_cast<size_t>(i)];
        });
        if (safeFace >= 0) {
            Bits next = remaining;
            uint64_t nextHash = hash;
            int32_t a = -1;
            int32_t b = -1;
            forEach(remaining & s.mFaceTiles[static_cast<size_t>(safeFace)], [&](int32_t i) {
                if (a < 0) {
                    a = i;
                } else if (b < 0) {
                    b = i;
                }
                reset(next, i);
                nextHash ^= tileKey(i);
            });
            int32_t ignoredA = -1;
            int32_t ignoredB = -1;
            const Outcome o = visit(next, nextHash, ignoredA, ignoredB);
            if (o == Outcome::Win) {
                firstA = a;
                firstB = b;
            } else if (o == Outcome::Lost) {
                mLost.insert(remaining, hash);
            }
            return o;
        }

        struct Move {
            int32_t a, b;
            uint64_t score;
        };
        std::vector<Move> moves;
        forEach(freeTiles, [&](int32_t i) {
            const Bits partners = freeTiles & s.mFaceTiles[static_cast<size_t>(s.mFaces[static_cast<size_t>(i)])];
            forEach(partners, [&](int32_t j) {
                if (j > i) moves.push_back({i, j, score(i, j, remaining, freeTiles)});
            });
        });
        std::stable_sort(moves.begin(), moves.end(), [](const Move& l, const Move& r) { return l.score > r.score; });

        for (const Move& m : moves) {
            Bits next = remaining;
            reset(next, m.a);
            reset(next, m.b);
            if (faceStuck(next, s.mFaces[static_cast<size_t>(m.a)])) continue;
            int32_t ignoredA = -1;
            int32_t ignoredB = -1;
            const Outcome o = visit(next, hash ^ tileKey(m.a) ^ tileKey(m.b), ignoredA, ignoredB);
            if (o == Outcome::Win) {
                firstA = m.a;
                firstB = m.b;
            }
            if (o != Outcome::Lost) return o;
        }
        mLost.insert(remaining, hash);
        return Outcome::Lost;
    }

    // Whether the remaining tiles of the face can no longer all be paired: an odd number, or a
    // tile whose every possible partner lies above it or under it (stacked tiles are never free
    // together).
    bool faceStuck(const Bits& remaining, int32_t face) const {
        const Bits tiles = remaining & s.mFaceTiles[static_cast<size_t>(face)];
        const int32_t n = count(tiles);
        if (n % 2 != 0) return true;
        if (n == 0) return false;
        std::array<int32_t, 4> few{};
        if (n <= 4) {
            int32_t k = 0;
            forEach(tiles, [&](int32_t i) { few[static_cast<size_t>(k++)] = i; });
            if (n == 2) return !together(few[0], few[1]);
            // Four tiles: one of the three ways to pair them must work.
            return !((together(few[0], few[1]) && together(few[2], few[3])) ||
                     (together(few[0], few[2]) && together(few[1], few[3])) ||
                     (together(few[0], few[3]) && together(few[1], few[2])));
        }
        bool stuck = false;
        forEach(tiles, [&](int32_t i) {
            if (stuck) return;
            bool partner = false;
            forEach(tiles, [&](int32_t j) { partner = partner || (j != i && together(i, j)); });
            stuck = !partner;
        });
        return stuck;
    }

    // Whether some faces down to their last pair wait for each other in a circle: the last pair
    // of one face lies under a tile of the last pair of the next, and so on round.
    bool pairsWaitInACircle(const Bits& remaining) const {
        std::array<int32_t, MAXTILES / 2> lastPairFace{};
        std::array<Bits, MAXTILES / 2> waitsFor{};
        size_t n = 0;
        Bits lastPairTiles{};
        for (size_t f = 0; f < s.mFaceTiles.size(); ++f) {
            const Bits tiles = remaining & s.mFaceTiles[f];
            if (count(tiles) != 2) continue;
            lastPairFace[n] = static_cast<int32_t>(f);
            forEach(tiles, [&](int32_t i) { addAll(waitsFor[n], s.mBefore[static_cast<size_t>(i)]); });
            addAll(lastPairTiles, tiles);
            ++n;
        }
        if (n < 2) return false;
        // Peel off the pairs that wait for no other last pair; what remains waits in a circle.
        Bits waiting = lastPairTiles;
        bool peeled = true;
        while (peeled) {
            peeled = false;
            for (size_t k = 0; k < n; ++k) {
                const Bits& tiles = s.mFaceTiles[static_cast<size_t>(lastPairFace[k])];
                if (!intersects(tiles, waiting)) continue;
                if (intersects(waitsFor[k], waiting)) continue;
                for (size_t w = 0; w < waiting.size(); ++w) waiting[w] &= ~tiles[w];
                peeled = true;
            }
        }
        return any(waiting);
    }

    int64_t nodes = 0;

private:
    // The pairs that free the most tiles first, then those holding many others back; the round
    // shuffles pairs of equal promise.
    uint64_t score(int32_t a, int32_t b, const Bits& remaining, const Bits& freeTiles) const {
        Bits next = remaining;
        reset(next, a);
        reset(next, b);
        uint64_t freed = 0;
        for (int32_t t : {a, b})
            for (int32_t j : s.mAffects[static_cast<size_t>(t)])
                if (test(next, j) && !test(freeTiles, j) && isFree(j, next)) ++freed;
        const uint64_t weight =
            freed * 1000 + static_cast<uint64_t>(s.mWeight[static_cast<size_t>(a)] + s.mWeight[static_cast<size_t>(b)]);
        if (mRound == 0) return weight << 16;
        return (weight << 16) | (tileKey(a * 977 + b + static_cast<int32_t>(mRound) * 65537) & 0xFFFF);
    }

    bool isFree(int32_t i, const Bits& remaining) const {
        const auto u = static_cast<size_t>(i);
        return !intersects(s.mCover[u], remaining) &&
               (!intersects(s.mLeft[u], remaining) || !intersects(s.mRight[u], remaining));
    }

    // Whether the two tiles can ever be free at the same time.
    bool together(int32_t a, int32_t b) const {
        return !test(s.mBefore[static_cast<size_t>(a)], b) && !test(s.mBefore[static_cast<size_t>(b)], a);
    }

    const Solver& s;
    const std::atomic<bool>* mCancel;
    uint64_t mRound = 0;
    int64_t mLimit = 0;
    LostPositions mLost;
};

Solver::Solver(const Layout& layout) {
    const size_t n = layout.Tiles.size();
    if (n > static_cast<size_t>(MAXTILES)) {
        mTooBig = true;
        return;
    }
    std::unordered_map<int32_t, int32_t> indexOf;
    std::map<int32_t, int32_t> faceIndex;
    mIds.reserve(n);
    for (const auto& t : layout.Tiles) {
        const auto index = static_cast<int32_t>(mIds.size());
        indexOf[t->TileId] = index;
        mIds.push_back(t->TileId);
        const auto face = faceIndex.try_emplace(t->FaceId, static_cast<int32_t>(faceIndex.size())).first->second;
        mFaces.push_back(face);
        set(mAll, index);
    }
    mFaceTiles.resize(faceIndex.size());
    for (size_t i = 0; i < n; ++i) set(mFaceTiles[static_cast<size_t>(mFaces[i])], static_cast<int32_t>(i));

    // Who blocks whom, read from the layers' cells as the free-tile rule reads them.
    mCover.assign(n, Bits{});
    mLeft.assign(n, Bits{});
    mRight.assign(n, Bits{});
    const auto layers = static_cast<int32_t>(layout.Layers.size());
    auto note = [&](Bits& into, int32_t self, int32_t cell) {
        if (cell == 0) return;
        const auto it = indexOf.find(cell);
        if (it != indexOf.end() && it->second != self) set(into, it->second);
    };
    for (size_t i = 0; i < n; ++i) {
        const Tile& t = *layout.Tiles[i];
        const auto self = static_cast<int32_t>(i);
        const int32_t x0 = std::max(t.Position.x, 0);
        const int32_t x1 = std::min(t.Position.x + Tile::Size.x, Layer::GridSize.x);
        const int32_t y0 = std::max(t.Position.y, 0);
        const int32_t y1 = std::min(t.Position.y + Tile::Size.y, Layer::GridSize.y);
        for (int32_t l = std::max(t.Layer + 1, 0); l < layers; ++l) {
            const Layer& above = layout.Layers[static_cast<size_t>(l)];
            for (int32_t y = y0; y < y1; ++y)
                for (int32_t x = x0; x < x1; ++x) note(mCover[i], self, above.getCell(x, y));
        }
        if (t.Layer < 0 || t.Layer >= layers) continue;
        const Layer& own = layout.Layers[static_cast<size_t>(t.Layer)];
        for (int32_t y = y0; y < y1; ++y) {
            note(mLeft[i], self, own.getCell(t.Position.x - 1, y));
            note(mRight[i], self, own.getCell(t.Position.x + Tile::Size.x, y));
        }
    }

    // What must go before a tile: whatever lies on it, and what must go before those. The tiles
    // on a tile lie in higher layers, so the highest layers are done first.
    std::vector<int32_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = static_cast<int32_t>(i);
    std::stable_sort(order.begin(), order.end(), [&](int32_t l, int32_t r) {
        return layout.Tiles[static_cast<size_t>(l)]->Layer > layout.Tiles[static_cast<size_t>(r)]->Layer;
    });
    mBefore.assign(n, Bits{});
    for (int32_t i : order) {
        Bits& before = mBefore[static_cast<size_t>(i)];
        before = mCover[static_cast<size_t>(i)];
        forEach(mCover[static_cast<size_t>(i)], [&](int32_t c) { addAll(before, mBefore[static_cast<size_t>(c)]); });
    }

    mAffects.assign(n, {});
    for (size_t j = 0; j < n; ++j) {
        Bits on = mCover[j];
        addAll(on, mLeft[j]);
        addAll(on, mRight[j]);
        forEach(on, [&](int32_t i) { mAffects[static_cast<size_t>(i)].push_back(static_cast<int32_t>(j)); });
    }
    mWeight.assign(n, 0);
    for (size_t j = 0; j < n; ++j) {
        auto holdsBack = [&](int32_t i) { ++mWeight[static_cast<size_t>(i)]; };
        forEach(mBefore[j], holdsBack);
        forEach(mLeft[j], holdsBack);
        forEach(mRight[j], holdsBack);
    }
}

Solver::Answer Solver::solve(int64_t nodeBudget, const std::atomic<bool>* cancel) const {
    Answer answer;
    if (mTooBig) return answer;
    Search search(*this, cancel);
    for (size_t f = 0; f < mFaceTiles.size(); ++f) {
        if (search.faceStuck(mAll, static_cast<int32_t>(f))) {
            answer.verdict = Verdict::Lost;
            return answer;
        }
    }
    uint64_t hash = 0;
    forEach(mAll, [&](int32_t i) { hash ^= tileKey(i); });
    int32_t a = -1;
    int32_t b = -1;
    // Rounds of growing length, so that one unlucky early choice does not spend the budget.
    Search::Outcome o = Search::Outcome::OutOfBudget;
    int64_t roundLength = 2000;
    for (uint64_t round = 0; o == Search::Outcome::OutOfBudget && search.nodes < nodeBudget; ++round) {
        if (cancel && cancel->load(std::memory_order_relaxed)) break;
        search.beginRound(round, std::min(nodeBudget, search.nodes + roundLength));
        o = search.visit(mAll, hash, a, b);
        roundLength *= 2;
    }
    answer.nodes = std::min(search.nodes, nodeBudget);
    if (o == Search::Outcome::Win) {
        answer.verdict = Verdict::Winnable;
        if (a >= 0 && b >= 0) answer.pair = {mIds[static_cast<size_t>(a)], mIds[static_cast<size_t>(b)]};
    } else if (o == Search::Outcome::Lost) {
        answer.verdict = Verdict::Lost;
    }
    return answer;
}

int32_t Solver::removablePairs() const {
    std::vector<int32_t> freeOfFace(mFaceTiles.size(), 0);
    forEach(mAll, [&](int32_t i) {
        const auto u = static_cast<size_t>(i);
        if (!intersects(mCover[u], mAll) && (!intersects(mLeft[u], mAll) || !intersects(mRight[u], mAll)))
            ++freeOfFace[static_cast<size_t>(mFaces[u])];
    });
    int32_t pairs = 0;
    for (int32_t k : freeOfFace) pairs += k * (k - 1) / 2;
    return pairs;
}

} // namespace model
