// One full frame of a busy screen at 1920 x 1080: 300 moving sprites and 20 world texts,
// updated and drawn, with a read-back so the GPU (or llvmpipe) has really finished. On the
// OpenGL renderer (offscreen through EGL) and, for reference, on the software renderer.
// The argument is the tiles' scale in hundredths: at 50 a tile covers exactly the pixels of
// its quarter-size level and is copied texel for texel; at 55 every tile is sampled smoothly.
//
//   bench_render --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//   taskset -c 0,1 bench_render ...
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/headless/Harness.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/present/TextMesh.h"
#include "engine/present/WorldPainter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"

namespace {

using namespace engine;

// Moves its object round a small circle: every sprite changes every frame. (No turning: the
// software renderer turns a sprite through a temporary picture, which only a flying tile pays.)
class Orbit : public Component {
public:
    float phase = 0;

protected:
    void update() override {
        phase += 2.0f * time().deltaTime();
        Vec3 p = gameObject().position();
        p.x += std::cos(phase) * 0.02f;
        p.y += std::sin(phase) * 0.02f;
        gameObject().setPosition(p);
    }
};

void buildScene(Harness& h, float tileScale) {
    GameObject& cam = h.world().createObject("camera");
    cam.setPosition({0, 0, -10});
    cam.addComponent<Camera>().orthographicSize = 5.4f;
    for (int i = 0; i < 300; ++i) {
        GameObject& o = h.world().createObject("tile");
        o.setPosition({-9.0f + float(i % 20) * 0.95f, -5.0f + float(i / 20) * 0.7f, 0});
        o.setLocalScale({tileScale, tileScale, 1});
        auto& r = o.addComponent<SpriteRenderer>();
        char name[32];
        std::snprintf(name, sizeof name, "gfx/tile/tile%02d", 1 + i % 44);
        r.sprite = Sprite::load(name);
        r.sortingOrder = 100 + i;
        o.addComponent<Orbit>().phase = float(i);
    }
    for (int i = 0; i < 20; ++i) {
        GameObject& o = h.world().createObject("label");
        o.setPosition({-8.0f + float(i % 5) * 4, -4.0f + float(i / 5) * 2.5f, 0});
        auto& t = o.addComponent<TextMesh>();
        t.text = "Level " + std::to_string(i + 1);
        t.size = 0.4f;
        t.sortingOrder = 2000;
        o.addComponent<Orbit>().phase = float(i);
    }
    h.runFrames(1);
}

HarnessConfig quiet() {
    HarnessConfig c;
    c.captureLog = false;
    return c;
}

void runFrames(benchmark::State& state, render::Renderer& renderer, Harness& h) {
    WorldPainter painter(renderer);
    for (int i = 0; i < 3; ++i) { // pictures and texts loaded
        h.runFrames(1);
        painter.paint();
        renderer.present();
    }
    for (auto _ : state) {
        h.runFrames(1);
        painter.paint();
        renderer.present();
        renderer.finish();
    }
    state.SetLabel(renderer.driverName());
}

void BM_FrameOpenGL(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1920, 1080, SDL_WINDOW_HIDDEN);
    {
        Harness h(quiet());
        auto renderer =
            window ? render::Renderer::createForWindow(window, render::Renderer::Kind::Accelerated, false) : nullptr;
        if (!renderer || renderer->kind() != render::Renderer::Kind::Accelerated) {
            state.SkipWithError("no accelerated renderer");
        } else {
            buildScene(h, float(state.range(0)) / 100.0f);
            runFrames(state, *renderer, h);
        }
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
// Real time: the drawing happens on llvmpipe's threads, not the one the CPU clock watches.
BENCHMARK(BM_FrameOpenGL)->Arg(50)->Arg(55)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_FrameSoftware(benchmark::State& state) {
    Harness h(quiet());
    auto renderer = render::Renderer::createOffscreen(1920, 1080);
    buildScene(h, float(state.range(0)) / 100.0f);
    runFrames(state, *renderer, h);
}
BENCHMARK(BM_FrameSoftware)->Arg(50)->Arg(55)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace
