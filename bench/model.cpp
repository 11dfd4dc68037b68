// The board model's hot paths on a full-size board: the deal at the start of every board and
// after a shuffle, the free-tile update after every match, and the hint's random pair. The deal
// is measured on a made-up 144-tile board and on the campaign's own boards (DealCampaignBoard:
// the argument picks the level; each of its boards is dealt in turn, whole and, as a shuffle
// deals it, with half its pairs taken off along a clearing order).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/Random.h"
#include "game/model/Layout.h"
#include "game/model/Level.h"

namespace {

// 144 tiles on four layers (10 x 6, 8 x 5, 6 x 4, 5 x 4), each layer half a tile right of and
// below the one under it.
void fillBoard(model::Layout& layout) {
    struct Block {
        int32_t layer, x, y, cols, rows;
    };
    for (const Block& b :
         {Block{0, 0, 0, 10, 6}, Block{1, 9, 12, 8, 5}, Block{2, 18, 16, 6, 4}, Block{3, 21, 20, 5, 4}})
        for (int32_t r = 0; r < b.rows; ++r)
            for (int32_t c = 0; c < b.cols; ++c) layout.addTile(b.layer, {b.x + c * 6, b.y + r * 8});
}

void CalcFaceIds(benchmark::State& state) {
    common::Random::global().seed(1);
    model::Layout layout;
    fillBoard(layout);
    for (auto _ : state) benchmark::DoNotOptimize(layout.calcFaceIds(true));
    state.counters["tiles"] = static_cast<double>(layout.Tiles.size());
    state.counters["complete"] = layout.Walkthrough ? 1 : 0;
}
BENCHMARK(CalcFaceIds)->Unit(benchmark::kMicrosecond);

void UpdateTouchableTiles(benchmark::State& state) {
    model::Layout layout;
    fillBoard(layout);
    for (auto _ : state) {
        layout.updateTouchableTiles();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(UpdateTouchableTiles)->Unit(benchmark::kMicrosecond);

void GetRandomPair(benchmark::State& state) {
    common::Random::global().seed(1);
    model::Layout layout;
    fillBoard(layout);
    layout.calcFaceIds(true);
    layout.updateTouchableTiles();
    model::Tile* a = nullptr;
    model::Tile* b = nullptr;
    for (auto _ : state) benchmark::DoNotOptimize(layout.getRandomPair(a, b));
}
BENCHMARK(GetRandomPair)->Unit(benchmark::kMicrosecond);

std::string levelText(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "/levelmobile/%02d.xml", level);
    std::ifstream in(std::string(BENCH_CONTENT_DIR) + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes pairs off along the board's clearing order until `keep` of its tiles are left.
void playDown(model::Layout& layout, size_t keep) {
    if (!layout.Walkthrough) return;
    for (const auto& pair : *layout.Walkthrough) {
        if (layout.Tiles.size() <= keep) break;
        for (const int32_t id : {pair.TileId1, pair.TileId2})
            if (model::Tile* t = layout.getTile(id)) layout.removeTile(*t);
    }
}

void DealCampaignBoard(benchmark::State& state) {
    common::Random::global().seed(1);
    const std::string text = levelText(int(state.range(0)));
    model::Level level;
    if (!level.loadFromXmlData(text) || level.Layouts.empty()) {
        state.SkipWithError("the level could not be read");
        return;
    }
    const bool shuffle = state.range(1) != 0;
    size_t board = 0, most = 0;
    int incomplete = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The board as its level holds it (or half played), dealt afresh every time.
        model::Level fresh;
        fresh.loadFromXmlData(text);
        model::Layout& layout = *fresh.Layouts[board++ % fresh.Layouts.size()];
        if (shuffle) {
            layout.calcFaceIds(true);
            playDown(layout, layout.Tiles.size() / 2);
        }
        most = std::max(most, layout.Tiles.size());
        state.ResumeTiming();
        benchmark::DoNotOptimize(layout.calcFaceIds(true));
        state.PauseTiming();
        incomplete += !layout.Walkthrough;
        state.ResumeTiming();
    }
    state.counters["boards"] = double(level.Layouts.size());
    state.counters["largest"] = double(most);
    state.counters["no_clearing_order"] = double(incomplete);
}
BENCHMARK(DealCampaignBoard)
    ->ArgsProduct({{1, 7, 14}, {0, 1}})
    ->ArgNames({"level", "shuffle"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
