// Peak resident memory of the program playing a level in a window: each run is a whole
// `holdout --script hud_in_play_screenshot.scenario` on a fresh data directory (so the consent
// dialog shows), and its peak is the kernel's maximum resident set size of that process.
// The scenario's screenshot stays in a folder of the benchmark's own.
// Needs a display (run under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy).
// "Warm" runs share a cache of GL programs and of the driver's compiled shaders, filled by one run
// before them; "cold" runs each start with an empty one, as a first start after installing.
// HOLDOUT_BENCH_BINARY=PATH measures another build of the program, for a before-and-after.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/machine_info.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 4;

// The process's peak resident set in megabytes, or nullopt when it did not run to a clean exit.
// The scenario's screenshot is written in `folder`.
std::optional<double> peak_of_run(std::vector<std::string> args, const fs::path& folder,
                                  const fs::path& cache) {
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void peak_of_level(benchmark::State& state, bool warm_cache) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const fs::path root = fs::temp_directory_path() / "holdout-bench-memory";
    fs::remove_all(root);
    fs::create_directories(root);
    const char* other = std::getenv("HOLDOUT_BENCH_BINARY");
    const fs::path binary = fs::absolute(other ? other : HOLDOUT_BINARY);  // the runs start in `root`
    auto args = [&](const fs::path& data) {
        return std::vector<std::string>{binary.string(), "--script", HOLDOUT_SCENARIO, "--data-dir",
                                        data.string()};
    };
    const fs::path shared_cache = root / "cache";
    if (warm_cache && !peak_of_run(args(root / "warm-up"), root, shared_cache)) {
        state.SkipWithError("holdout did not play the scenario");
        return;
    }
    std::vector<double> peaks;
    int run = 0;
    for (auto _ : state) {
        const fs::path data = root / ("data" + std::to_string(run));
        const fs::path cache = warm_cache ? shared_cache : root / ("cache" + std::to_string(run));
        ++run;
        std::optional<double> peak = peak_of_run(args(data), root, cache);
        if (!peak) {
            state.SkipWithError("holdout did not play the scenario");
            return;
        }
        peaks.push_back(*peak);
    }
    std::sort(peaks.begin(), peaks.end());
    state.counters["peak_MB_min"] = peaks.front();
    state.counters["peak_MB_median"] = peaks[peaks.size() / 2];
    state.counters["peak_MB_max"] = peaks.back();
    fs::remove_all(root);
}

void BM_LevelPeakMemoryWindowWarmCache(benchmark::State& state) {
    peak_of_level(state, true);
}
BENCHMARK(BM_LevelPeakMemoryWindowWarmCache)->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LevelPeakMemoryWindowColdCache(benchmark::State& state) {
    peak_of_level(state, false);
}
BENCHMARK(BM_LevelPeakMemoryWindowColdCache)->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return holdout::run_benchmarks(argc, argv);
}
