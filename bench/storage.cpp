// A save at a save point, as the frame thread pays for it: the atomic replace of a saved game
// (temporary file, write, fsync, rename, fsync of the folder) in a folder on the disk the data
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

namespace {

std::filesystem::path makeFolder() {
    const char* base = std::getenv("DATA");
    std::string pattern =
        ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / "bench-save-XXXXXX";
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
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
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["p50_ms"] = ms[ms.size() / 2];
        state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
        state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
        state.counters["max_ms"] = ms.back();
    }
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

} // namespace
