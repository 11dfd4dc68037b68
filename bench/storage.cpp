// A save at a save point, as the frame thread pays for it. BM_AtomicSave: the atomic replace of
// a saved game (temporary file, write, fsync, rename, fsync of the folder) made on the calling
// thread, as every save was before the file writer; BM_QueuedSave: the same save handed to the
// game's file writer, which makes that replace on its own thread (the write it queues is waited
// for outside the timing, so every save is a new one). Both in a folder on the disk the data
// folder lives on. The argument is the file's size in bytes.
//
//   bench_storage --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//   DATA=~/.local/share bench_storage      # a folder on the disk to measure, instead of the temp folder
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/FileWriter.h"

namespace {

std::filesystem::path makeFolder() {
    const char* base = std::getenv("DATA");
    std::string pattern =
        ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / "bench-save-XXXXXX";
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

void report(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["max_ms"] = ms.back();
}

void BM_AtomicSave(benchmark::State& state) {
    const std::filesystem::path folder = makeFolder();
    if (folder.empty()) {
        state.SkipWithError("no folder");
        return;
    }
    const std::string file = (folder / "0000102").string();
    std::string text(size_t(state.range(0)), 'x');
    unsigned n = 0;
    std::vector<double> ms; // every save: a frame hitches on the slow ones, not on the median
    for (auto _ : state) {
        text[n % text.size()] = char('a' + n % 26); // a new text every time, as after every match
        ++n;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = common::AtomicFile::write(file, text);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!ok) {
            state.SkipWithError("the write failed");
            break;
        }
    }
    report(state, ms);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_AtomicSave)
    ->Arg(1024)
    ->Arg(6 * 1024)
    ->Arg(64 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

void BM_QueuedSave(benchmark::State& state) {
    const std::filesystem::path folder = makeFolder();
    if (folder.empty()) {
        state.SkipWithError("no folder");
        return;
    }
    common::FileWriter writer;
    writer.start();
    const std::string file = (folder / "0000102").string();
    std::string text(size_t(state.range(0)), 'x');
    unsigned n = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        text[n % text.size()] = char('a' + n % 26);
        ++n;
        const auto start = std::chrono::steady_clock::now();
        writer.write(file, text, "bench: cannot save");
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took / 1000);
        ms.push_back(took);
        state.PauseTiming();
        writer.drain();
        state.ResumeTiming();
    }
    writer.stop();
    report(state, ms);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_QueuedSave)
    ->Arg(1024)
    ->Arg(6 * 1024)
    ->Arg(64 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

} // namespace
