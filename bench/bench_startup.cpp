// From process start to the first frame of the boot scene, headless and (with a display) in a window.
// A window run is timed to the program's "first frame shown" line, written as its first swap
// returns (it runs with --verbose); the other runs, and the window run "AndExit", are whole
// `holdout --frames 1` runs, exit included, an upper bound. `--help` alone is the dynamic
// loader's share: every linked library is mapped and bound before main().
// HOLDOUT_BENCH_BINARY=PATH times another build of the program, for a before-and-after in one run
// (builds that do not write the line can only be timed to their exit).
// Saved GL programs live in a cache of the benchmark's own, warmed by the first run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/machine_info.h"

extern char** environ;

namespace {

constexpr std::string_view kFirstFrameLine = "first frame shown";

using Clock = std::chrono::steady_clock;

// Runs `args` to its end, reading its standard error. Returns the seconds from the spawn to the
// first time `marker` appeared there, or to the exit when no marker is asked for; nothing when
// the program failed or never wrote the marker.
std::optional<double> timed_run(std::vector<std::string> args, std::string_view marker) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int errors[2];
    if (pipe(errors) != 0) return std::nullopt;
    // The program's own output would only mix with the benchmark's table.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    posix_spawn_file_actions_addclose(&actions, errors[0]);
    posix_spawn_file_actions_addclose(&actions, errors[1]);
    const Clock::time_point started = Clock::now();
    pid_t pid;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(errors[1]);
    std::optional<Clock::time_point> marked;
    std::string seen;
    char chunk[4096];
    for (ssize_t n; spawned && (n = read(errors[0], chunk, sizeof chunk)) > 0;) {
        if (marked || marker.empty()) continue;
        seen.append(chunk, static_cast<size_t>(n));
        if (seen.find(marker) != std::string::npos) marked = Clock::now();
    }
    close(errors[0]);
    if (!spawned) return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    const Clock::time_point ended = Clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    if (!marker.empty() && !marked) return std::nullopt;
    return std::chrono::duration<double>((marked ? *marked : ended) - started).count();
}

const char* program() {
    const char* other = std::getenv("HOLDOUT_BENCH_BINARY");
    return other ? other : HOLDOUT_BINARY;
}

void run_each_iteration(benchmark::State& state, const std::vector<std::string>& args,
                        std::string_view marker = {}) {
    for (auto _ : state) {
        std::optional<double> seconds = timed_run(args, marker);
        if (!seconds) {
            state.SkipWithError(marker.empty() ? "holdout did not start"
                                               : "holdout did not start or did not log its first frame");
            break;
        }
        state.SetIterationTime(*seconds);
    }
}

enum class Until { Exit, FirstFrameShown };

void start_once(benchmark::State& state, bool headless, Until until = Until::Exit) {
    auto data = std::filesystem::temp_directory_path() / "holdout-bench-startup";
    std::filesystem::create_directories(data);
    setenv("XDG_CACHE_HOME", (data / "cache").c_str(), 1);
    std::vector<std::string> args{program(), "--frames", "1", "--data-dir", data.string()};
    if (headless) args.push_back("--headless");
    if (until == Until::FirstFrameShown) args.push_back("--verbose");
    run_each_iteration(state, args, until == Until::FirstFrameShown ? kFirstFrameLine : std::string_view{});
}

bool has_display(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("no display: run under xvfb-run");
    return false;
}

void BM_StartToHelp(benchmark::State& state) {
    run_each_iteration(state, {program(), "--help"});
}
BENCHMARK(BM_StartToHelp)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_StartToFirstFrameHeadless(benchmark::State& state) {
    start_once(state, true);
}
BENCHMARK(BM_StartToFirstFrameHeadless)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_StartToFirstFrameWindow(benchmark::State& state) {
    if (has_display(state)) start_once(state, false, Until::FirstFrameShown);
}
BENCHMARK(BM_StartToFirstFrameWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_StartToFirstFrameWindowAndExit(benchmark::State& state) {
    if (has_display(state)) start_once(state, false);
}
BENCHMARK(BM_StartToFirstFrameWindowAndExit)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return holdout::run_benchmarks(argc, argv);
}
