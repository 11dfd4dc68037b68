// The exact solver on the positions a player meets: the opening deal of every campaign board and
// positions reached by random play (many of them lost). A query is the snapshot of the board and
// the search, as Smart hints runs them. The goals: 99 % of the queries get a definite answer
// (winnable or lost) within 50 ms, "unknown" counting as a miss, and every query ends by 200 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/Random.h"
#include "game/model/Layout.h"
#include "game/model/Level.h"
#include "game/model/Solver.h"

namespace {

// Deals the campaign's boards, plays more of them down at random, and times the solver on a layout
// rebuilt from each stored position. A position is a plain list of tiles, so it outlives the
// layout it was taken from. Both benchmarks draw on one set of positions, made on first use from
// fixed seeds, and hand their part of it to the same query loop, which counts verdicts and ranks
// the times.
struct PlacedTile {
    int32_t layer, x, y, face;
};
using Position = std::vector<PlacedTile>;

// A level that does not load is left out without an error. The layouts are moved out of the level,
// which dies at the end of each pass, so the caller owns them.
std::vector<std::unique_ptr<model::Layout>> campaignBoards() {
    std::vector<std::unique_ptr<model::Layout>> boards;
    for (int level = 1; level <= 14; ++level) {
        char name[8];
        std::snprintf(name, sizeof name, "%02d", level);
        std::ifstream in(std::string(BENCH_CONTENT_DIR) + "/levelmobile/" + name + ".xml");
        std::stringstream text;
        text << in.rdbuf();
        model::Level l;
        if (!l.loadFromXmlData(text.str(), name)) continue;
        for (auto& layout : l.Layouts) boards.push_back(std::move(layout));
    }
    return boards;
}

Position positionOf(const model::Layout& layout) {
    Position p;
    for (const auto& t : layout.Tiles) p.push_back({t->Layer, t->Position.x, t->Position.y, t->FaceId});
    return p;
}

// Expects an empty layout, since it only adds tiles. The free-tile update comes last because it
// needs the whole board in place.
void build(model::Layout& layout, const Position& p) {
    for (const PlacedTile& t : p) layout.addTile(t.layer, {t.x, t.y}).FaceId = t.face;
    layout.updateTouchableTiles();
}

struct Positions {
    std::vector<Position> openings;
    std::vector<Position> played;
};

// The static is filled once, on the first call. The benchmarks call this before their timed loop,
// so the dealing and playing stay out of the measured time.
const Positions& positions() {
    static const Positions all = [] {
        Positions p;
        common::Random::global().seed(22);
        const auto boards = campaignBoards();
        for (const auto& b : boards) {
            b->calcFaceIds(true);
            p.openings.push_back(positionOf(*b));
        }
        // Random play: a board dealt anew, then free pairs picked at random for a random number
        // of moves; the play stops early where no pair is left.
        common::Random rnd(2026);
        while (p.played.size() < 1000) {
            model::Layout layout;
            Position dealt =
                positionOf(*boards[static_cast<size_t>(rnd.range(0, static_cast<int32_t>(boards.size())))]);
            // Only the tiles' places are reused; the opening's faces are wiped before the new
            // deal.
            for (PlacedTile& t : dealt) t.face = 0;
            build(layout, dealt);
            layout.calcFaceIds(true);
            // A move takes two tiles, so a board of 144 is bounded by 72 moves.
            const int32_t moves = rnd.range(0, static_cast<int32_t>(layout.Tiles.size()) / 2);
            for (int32_t m = 0; m < moves; ++m) {
                // Each removal can free other tiles, so the free ones are worked out again before
                // every pick.
                layout.updateTouchableTiles();
                model::Tile* a = nullptr;
                model::Tile* b = nullptr;
                if (!layout.getRandomPair(a, b)) break;
                layout.removeTile(*a);
                layout.removeTile(*b);
            }
            // A board played down to nothing is no query; the loop goes on until 1,000 positions
            // are kept.
            if (!layout.Tiles.empty()) p.played.push_back(positionOf(layout));
        }
        return p;
    }();
    return all;
}

void runQueries(benchmark::State& state, const std::vector<Position>& set) {
    std::vector<double> ms;
    int64_t winnable = 0;
    int64_t lost = 0;
    int64_t unknown = 0;
    int64_t definiteIn50 = 0;
    int64_t maxNodes = 0;
    for (auto _ : state) {
        ms.clear();
        // Reset on every pass, so the counters describe the last pass and not a sum over all of
        // them.
        winnable = lost = unknown = definiteIn50 = maxNodes = 0;
        for (const Position& p : set) {
            model::Layout layout;
            build(layout, p);
            // The clock starts after the layout is built: a query's time covers making the solver
            // from the board and the search, not the rebuilding.
            const auto begin = std::chrono::steady_clock::now();
            const model::Solver::Answer answer = model::Solver(layout).solve(state.range(0));
            const double took =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            ms.push_back(took);
            maxNodes = std::max(maxNodes, answer.nodes);
            switch (answer.verdict) {
            case model::Solver::Verdict::Winnable: ++winnable; break;
            case model::Solver::Verdict::Lost: ++lost; break;
            case model::Solver::Verdict::Unknown: ++unknown; break;
            }
            if (answer.verdict != model::Solver::Verdict::Unknown && took <= 50.0) ++definiteIn50;
        }
    }
    std::sort(ms.begin(), ms.end());
    // Reads the sorted times by rank: with 1,000 queries, 0.99 gives index 990, leaving nine
    // slower ones above it. The cap keeps the index valid when q reaches 1.
    const auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))];
    };
    state.counters["queries"] = static_cast<double>(set.size());
    state.counters["winnable"] = static_cast<double>(winnable);
    state.counters["lost"] = static_cast<double>(lost);
    state.counters["unknown"] = static_cast<double>(unknown);
    state.counters["definite_50ms_pct"] = 100.0 * static_cast<double>(definiteIn50) / static_cast<double>(set.size());
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
    state.counters["max_nodes"] = static_cast<double>(maxNodes);
}

void CampaignOpenings(benchmark::State& state) { runQueries(state, positions().openings); }
// One iteration already runs the whole set, so the benchmark's own time is for all queries
// together; the times per query are in the counters. The argument is the budget given to each
// search.
BENCHMARK(CampaignOpenings)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(model::Solver::DEFAULTBUDGET);

void RandomPlay(benchmark::State& state) { runQueries(state, positions().played); }
BENCHMARK(RandomPlay)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(model::Solver::DEFAULTBUDGET);

} // namespace
