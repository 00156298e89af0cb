// From process start to the first frame of the boot scene, headless and (with a display) in a window.
// Each run is a whole `holdout --frames 1`, exit included, so it is an upper bound. `--help` alone
// is the dynamic loader's share: every linked library is mapped and bound before main().
// HOLDOUT_BENCH_BINARY=PATH times another build of the program, for a before-and-after in one run.
// Saved GL programs live in a cache of the benchmark's own, warmed by the first run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/machine_info.h"

extern char** environ;

namespace {

bool run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The program's own output would only mix with the benchmark's table.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const bool spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    if (!spawned) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const char* program() {
    const char* other = std::getenv("HOLDOUT_BENCH_BINARY");
    return other ? other : HOLDOUT_BINARY;
}

void run_each_iteration(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state)
        if (!run(args)) {
            state.SkipWithError("holdout did not start");
            break;
        }
}

void start_once(benchmark::State& state, bool headless) {
    auto data = std::filesystem::temp_directory_path() / "holdout-bench-startup";
    std::filesystem::create_directories(data);
    setenv("XDG_CACHE_HOME", (data / "cache").c_str(), 1);
    std::vector<std::string> args{program(), "--frames", "1", "--data-dir", data.string()};
    if (headless) args.push_back("--headless");
    run_each_iteration(state, args);
}

void BM_StartToHelp(benchmark::State& state) {
    run_each_iteration(state, {program(), "--help"});
}
BENCHMARK(BM_StartToHelp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartToFirstFrameHeadless(benchmark::State& state) {
    start_once(state, true);
}
BENCHMARK(BM_StartToFirstFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartToFirstFrameWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    start_once(state, false);
}
BENCHMARK(BM_StartToFirstFrameWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return holdout::run_benchmarks(argc, argv);
}
