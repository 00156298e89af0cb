#include "bench/machine_info.h"
#include "platform/engine/prefs_store.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <string>

namespace holdout {
namespace {

namespace fs = std::filesystem;

class TempDir {
  public:
    TempDir() : path(fs::temp_directory_path() / fmt::format("holdout-prefs-bench-{}", getpid())) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    fs::path path;
};

// A store about the size of a player's progress after a long campaign.
void fill(PrefsStore& store, int keys) {
    for (int i = 0; i < keys; ++i) store.set_int(fmt::format("progress.level_{}.best_wave", i), i);
    store.commit();
}

void BM_CachedGetInt(benchmark::State& state) {
    std::unique_ptr<PrefsStore> store = PrefsStore::open_in_memory();
    if (!store) return state.SkipWithError("could not open an in-memory store");
    fill(*store, 500);
    const std::string key = "progress.level_250.best_wave";
    for (auto _ : state) benchmark::DoNotOptimize(store->get_int(key));
}
BENCHMARK(BM_CachedGetInt);

// The end of a busy frame: ten keys changed, then one commit to the file.
void BM_FrameOfTenSetIntAndCommit(benchmark::State& state) {
    TempDir dir;
    std::string error;
    std::unique_ptr<PrefsStore> store = PrefsStore::open_file(dir.path / "prefs.db", &error);
    if (!store) return state.SkipWithError(error.c_str());
    fill(*store, 500);
    std::array<std::string, 10> keys;
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = fmt::format("stats.counter_{}", i);
    int32_t frame = 0;
    // The mean would hide a checkpoint inside a frame, one slow frame in several hundred; the store
    // leaves checkpoints to a thread of its own, so the worst frame shows whether one slipped back in.
    std::chrono::steady_clock::duration worst{};
    int64_t over_a_millisecond = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ++frame;
        for (const std::string& key : keys) store->set_int(key, frame);
        store->commit();
        const auto took = std::chrono::steady_clock::now() - start;
        worst = std::max(worst, took);
        if (took > std::chrono::milliseconds(1)) ++over_a_millisecond;
        // A game's frames leave the checkpoint thread the rest of each 16 ms; back to back, they would
        // never let it catch up and the log would only grow.
        state.PauseTiming();
        store->wait_for_checkpoints();
        state.ResumeTiming();
    }
    if (store->has_pending_writes()) state.SkipWithError("commit failed");
    state.counters["worst_frame_us"] = std::chrono::duration<double, std::micro>(worst).count();
    // On a busy machine the worst frame may be the scheduler's; a checkpoint in frames shows as a count.
    state.counters["frames_over_1ms"] = static_cast<double>(over_a_millisecond);
    // The log is written again from its start once folded in, so it stays near the checkpoint size.
    std::error_code missing;
    const auto log_bytes = fs::file_size(dir.path / "prefs.db-wal", missing);
    state.counters["log_mb"] = missing ? 0.0 : static_cast<double>(log_bytes) / 1e6;
}
BENCHMARK(BM_FrameOfTenSetIntAndCommit)->Unit(benchmark::kMicrosecond);

// Start-up cost: open, check and load a store of the given number of keys.
void BM_OpenFile(benchmark::State& state) {
    TempDir dir;
    const fs::path path = dir.path / "prefs.db";
    std::string error;
    {
        std::unique_ptr<PrefsStore> store = PrefsStore::open_file(path, &error);
        if (!store) return state.SkipWithError(error.c_str());
        fill(*store, static_cast<int>(state.range(0)));
    }
    for (auto _ : state) {
        std::unique_ptr<PrefsStore> store = PrefsStore::open_file(path, &error);
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(BM_OpenFile)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout

int main(int argc, char** argv) {
    return holdout::run_benchmarks(argc, argv);
}
