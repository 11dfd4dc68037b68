// The board model's hot paths on a full-size board: the deal at the start of every board and
// after a shuffle, the free-tile update after every match, and the hint's random pair.
#include <benchmark/benchmark.h>

#include "common/Random.h"
#include "game/model/Layout.h"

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

} // namespace
