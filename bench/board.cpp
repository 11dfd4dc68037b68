// One frame of the board scene with the campaign's largest board (level "14", 144 tiles) at
// 1920 x 1080, updated and drawn in full, on the software renderer (what the game draws with on a
// machine without a GPU) and on OpenGL (offscreen through EGL, synced by a read-back). Each frame
// is drawn whether or not it changed (the window would skip a still one). Besides a settled
// board, the busiest moments are measured frame by frame: the 144 tiles flying in, a shuffle's
// fly-out and fly-in, a match with its fly-apart and particles, and the board's finish
// (fireworks and the result window counting its stars).
//
// Each benchmark reports the frames' median, 95th percentile and slowest frame (p50_ms, p95_ms,
// max_ms); the settled board also reports the process's resident memory (rss_mb).
//
//   bench_board --benchmark_filter=Software
//   taskset -c 0,1 bench_board --benchmark_filter=Software
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Log.h"
#include "common/Random.h"
#include "common/TextResources.h"
#include "engine/headless/Harness.h"
#include "engine/present/WorldPainter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "game/app/GameComponents.h"
#include "game/audio/SoundManager.h"
#include "game/board/MahjongScript.h"
#include "game/core/GameScript.h"
#include "game/model/Layout.h"
#include "game/services/Advertisement.h"
#include "game/services/Analytics.h"

namespace {

using Clock = std::chrono::steady_clock;

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

// A data folder whose one profile resumes level "14" at its first board.
class BoardRun {
public:
    explicit BoardRun(engine::render::Renderer& renderer) : mRenderer(renderer) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bench-board-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) mData = tmpl;
        services::Analytics::resetForTesting();
        services::Advertisement::resetForTesting();
        common::Random::global().seed(7);
        engine::HarnessConfig c;
        c.dataDir = mData.string();
        c.registerComponents = game::registerComponents;
        c.device = engine::DeviceKind::Desktop;
        c.atlasFolders = {"gfx/tile/"}; // as the game has it
        c.captureLog = false;
        common::Log::setStderr(std::getenv("BENCH_LOG") != nullptr);
        mHarness = std::make_unique<engine::Harness>(c);
        mPainter = std::make_unique<engine::WorldPainter>(renderer);
        common::AtomicFile::write((mData / "data").string(),
                                  "<?xml version=\"1.0\"?>\n<data language=\"en\" counter=\"102\" current=\"0000102\">"
                                  "<profile name=\"Player\" filename=\"0000102\"><param name=\"maxlevel\" "
                                  "value=\"13\"/><param name=\"mahjongstarted\" value=\"1\"/></profile></data>\n");
        const std::string level = common::TextResources::load("levelmobile/14").value_or("");
        const size_t from = level.find('>', level.find("<level")) + 1;
        mGame = "<?xml version=\"1.0\"?>\n<game state=\"mahjong\"><level currentlayout=\"0\" background=\"14\" "
                "cutscene=\"\">" +
                level.substr(from, level.rfind("</level>") - from) + "</level><achievements/></game>\n";
        restart();
    }
    ~BoardRun() {
        mPainter.reset();
        mHarness.reset();
        audio::SoundManager::releaseClips();
        services::Analytics::resetForTesting();
        services::Advertisement::resetForTesting();
        std::error_code ec;
        std::filesystem::remove_all(mData, ec);
        common::Log::setStderr(true);
    }

    // The board afresh: the saved game written again, the scene loaded, the fly-in over.
    void restart() {
        common::AtomicFile::write((mData / "0000102").string(), mGame);
        mHarness->world().loadScene("mahjong");
        frames(0.5f * 4 + 2.5f);
    }
    // Untimed frames.
    void frames(float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) frame(false);
    }
    // One frame, updated and drawn in full; answers its time in seconds. The parts of measured
    // frames add up in updateSeconds, paintSeconds and presentSeconds.
    double frame(bool measured = true) {
        const auto start = Clock::now();
        mHarness->runFrames(1);
        const auto updated = Clock::now();
        mPainter->paint();
        const auto painted = Clock::now();
        mRenderer.present();
        mRenderer.finish();
        const auto end = Clock::now();
        if (measured) {
            updateSeconds += std::chrono::duration<double>(updated - start).count();
            paintSeconds += std::chrono::duration<double>(painted - updated).count();
            presentSeconds += std::chrono::duration<double>(end - painted).count();
            ++framesRun;
        }
        return std::chrono::duration<double>(end - start).count();
    }
    double updateSeconds = 0, paintSeconds = 0, presentSeconds = 0;
    int framesRun = 0;

    engine::Harness& harness() { return *mHarness; }
    board::MahjongScript* board() { return board::MahjongScript::find(); }
    model::Layout* layout() { return board() ? board()->currentLayout() : nullptr; }
    size_t tiles() { return layout() ? layout()->Tiles.size() : 0; }

    // A free pair of the board as it stands; false when there is none.
    bool freePair(model::Tile*& a, model::Tile*& b) {
        model::Layout* l = layout();
        if (!l) return false;
        l->updateTouchableTiles();
        a = b = nullptr;
        return l->getRandomPair(a, b);
    }
    // A free pair matched the way a player does, by two taps; false when there is none.
    bool tapPair() {
        model::Tile* a = nullptr;
        model::Tile* b = nullptr;
        if (!freePair(a, b)) return false;
        const engine::Vec2 pa = screenOf(*a), pb = screenOf(*b);
        mHarness->tap(pa);
        frames(0.25f);
        mHarness->touchDown(0, pb);
        mHarness->runFrames(1);
        mHarness->touchUp(0); // the match happens in the next (timed) frame
        return true;
    }
    // Every tile but one free pair leaves the board at once (outside any timing).
    bool keepOnePair() {
        model::Tile* a = nullptr;
        model::Tile* b = nullptr;
        if (!freePair(a, b)) return false;
        model::Layout* l = layout();
        const int32_t ka = a->TileId, kb = b->TileId;
        std::vector<int32_t> others;
        for (const auto& t : l->Tiles)
            if (t->TileId != ka && t->TileId != kb) others.push_back(t->TileId);
        for (int32_t id : others) {
            model::Tile* t = l->getTile(id);
            if (engine::GameObject* o = mHarness->world().object(t->Visual)) mHarness->world().destroy(*o);
            l->removeTile(*t);
        }
        l->updateTouchableTiles();
        board()->updateTouchableTiles();
        frames(0.2f);
        return true;
    }

private:
    engine::Vec2 screenOf(const model::Tile& t) {
        engine::GameObject* o = mHarness->world().object(t.Visual);
        const float s = o->localScale().x;
        const engine::Vec3 p = o->position();
        const engine::Vec3 screen = engine::Camera::main()->worldToScreen({p.x + 0.08f * s, p.y + 0.08f * s, 0});
        return {screen.x, screen.y};
    }

    std::filesystem::path mData;
    std::string mGame;
    engine::render::Renderer& mRenderer;
    std::unique_ptr<engine::Harness> mHarness;
    std::unique_ptr<engine::WorldPainter> mPainter;
};

// The frames of one kind of moment: `begin` sets it up (untimed) and answers how many seconds of
// frames it lasts; the benchmark's iterations are those frames, timed one by one.
void measure(benchmark::State& state, engine::render::Renderer& renderer, const std::function<float(BoardRun&)>& begin,
             bool reportMemory = false) {
    BoardRun run(renderer);
    if (run.tiles() != 144) {
        state.SkipWithError("the board of level 14 did not come up with 144 tiles");
        return;
    }
    std::vector<double> ms;
    int left = 0;
    for (auto _ : state) {
        while (left <= 0) left = int(begin(run) * 60);
        --left;
        const double seconds = run.frame();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["p50_ms"] = ms[ms.size() / 2];
        state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
        state.counters["max_ms"] = ms.back();
    }
    if (reportMemory) state.counters["rss_mb"] = residentMegabytes();
    state.counters["upd_ms"] = run.updateSeconds * 1000 / run.framesRun;
    state.counters["paint_ms"] = run.paintSeconds * 1000 / run.framesRun;
    state.counters["present_ms"] = run.presentSeconds * 1000 / run.framesRun;
    state.SetLabel(renderer.driverName());
}

float settled(BoardRun&) { return 1; }

float flyIn(BoardRun& run) {
    run.board()->startSequence(run.board()->tilesFlyInCoroutine());
    return 0.5f * float(run.layout()->Layers.size()) + 1.5f;
}

float shuffleOut(BoardRun& run) {
    if (run.tiles() < 100) run.restart();
    run.board()->shuffle(); // flies out, deals anew, flies in
    return 0.5f + 0.5f * float(run.layout()->Layers.size()) + 1.5f;
}

float match(BoardRun& run) {
    if (run.tiles() < 100) run.restart();
    run.frames(0.3f);
    return run.tapPair() ? 1.0f : 0.0f;
}

float finish(BoardRun& run) {
    run.restart();
    run.keepOnePair();
    run.tapPair();
    return 7.0f; // the last fly-apart, three seconds of fireworks, the window and its stars
}

std::unique_ptr<engine::render::Renderer> software() { return engine::render::Renderer::createOffscreen(1920, 1080); }

template <typename Phase>
void BM_BoardSoftware(benchmark::State& state, Phase phase, bool memory) {
    auto renderer = software();
    measure(state, *renderer, phase, memory);
}

template <typename Phase>
void BM_BoardOpenGL(benchmark::State& state, Phase phase, bool memory) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1920, 1080, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    {
        auto renderer =
            window
                ? engine::render::Renderer::createForWindow(window, engine::render::Renderer::Kind::Accelerated, false)
                : nullptr;
        if (!renderer || renderer->kind() != engine::render::Renderer::Kind::Accelerated)
            state.SkipWithError("no accelerated renderer");
        else
            measure(state, *renderer, phase, memory);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

#define BOARD_BENCH(name, phase, memory)                                                                               \
    BENCHMARK_CAPTURE(BM_BoardSoftware, name, phase, memory)                                                           \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->UseManualTime()                                                                                              \
        ->MinTime(3.0);                                                                                                \
    BENCHMARK_CAPTURE(BM_BoardOpenGL, name, phase, memory)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0)

BOARD_BENCH(settled, settled, true);
BOARD_BENCH(fly_in, flyIn, false);
BOARD_BENCH(shuffle, shuffleOut, false);
BOARD_BENCH(match, match, false);
BOARD_BENCH(finish, finish, false);

} // namespace
