// The engine core's frame costs: one frame for 5,000 objects with one component each, and
// starting and resuming 1,000 running sequences. The bar is under 1 ms for each in a release
// build.
#include <benchmark/benchmark.h>

#include "engine/headless/Harness.h"
#include "engine/scene/Waits.h"

namespace {

// Times the headless world in three benchmarks: whole frames over a tree of spinning objects, the
// starting of a batch of endless coroutines, and frames that resume such a batch. Each benchmark
// builds its own harness, so no objects or sequences carry over from one to the next.
class Spinner : public engine::Component {
public:
    float angle = 0;

protected:
    void update() override { angle += 90 * time().deltaTime(); }
    void lateUpdate() override {
        if (angle > 360) angle -= 360;
    }
};

class Runner : public engine::Component {
public:
    int steps = 0;
    // Never returns, so a sequence made from it runs until it is stopped. All sequences of one
    // runner add to the same steps.
    engine::Sequence loop() {
        for (;;) {
            ++steps;
            co_await engine::nextFrame();
        }
    }
};

engine::HarnessConfig quiet() {
    engine::HarnessConfig c;
    c.captureLog = false;
    return c;
}

void BM_FrameOf5000Objects(benchmark::State& state) {
    engine::Harness h(quiet());
    // A shallow tree, as a board's tiles under their layers.
    engine::GameObject& root = h.world().createObject("board");
    for (int layer = 0; layer < 50; ++layer) {
        engine::GameObject& l = h.world().createObject("layer", &root);
        for (int i = 0; i < 100; ++i) h.world().createObject("tile", &l).addComponent<Spinner>();
    }
    h.runFrames(1);
    for (auto _ : state) h.runFrames(1);
    // Counts the parents too: the root, 50 layers and 5,000 tiles make 5,051 objects created here.
    state.counters["objects"] = double(h.world().objectCount());
}
BENCHMARK(BM_FrameOf5000Objects)->Unit(benchmark::kMicrosecond);

// The pointers are borrowed from the harness's world. Callers start ten loops on each of the 100
// runners, which makes the 1,000 sequences.
std::vector<Runner*> makeRunners(engine::Harness& h) {
    std::vector<Runner*> runners;
    for (int i = 0; i < 100; ++i) runners.push_back(&h.world().createObject("runner").addComponent<Runner>());
    return runners;
}

void BM_Start1000Sequences(benchmark::State& state) {
    engine::Harness h(quiet());
    const auto runners = makeRunners(h);
    for (auto _ : state) {
        for (Runner* r : runners) {
            for (int k = 0; k < 10; ++k) r->startSequence(r->loop());
        }
        state.PauseTiming();
        // The loops never end by themselves; without this, every iteration would leave 1,000 more
        // of them running.
        for (Runner* r : runners) r->stopAllSequences();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Start1000Sequences)->Unit(benchmark::kMicrosecond);

void BM_FrameResuming1000Sequences(benchmark::State& state) {
    engine::Harness h(quiet());
    const auto runners = makeRunners(h);
    for (Runner* r : runners) {
        for (int k = 0; k < 10; ++k) r->startSequence(r->loop());
    }
    h.runFrames(1);
    for (auto _ : state) h.runFrames(1);
    state.counters["sequences"] = double(h.world().runningSequenceCount());
}
BENCHMARK(BM_FrameResuming1000Sequences)->Unit(benchmark::kMicrosecond);

} // namespace
