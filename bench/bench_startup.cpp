// From process start to the first frame of the boot scene, headless and (with a display) in a window.
// Each run is a whole `holdout --frames 1`, exit included, so it is an upper bound.
// HOLDOUT_BENCH_BINARY=PATH times another build of the program, for a before-and-after in one run.
// Saved GL programs live in a cache of the benchmark's own, warmed by the first run.

#include <benchmark/benchmark.h>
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
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void start_once(benchmark::State& state, bool headless) {
    auto data = std::filesystem::temp_directory_path() / "holdout-bench-startup";
    std::filesystem::create_directories(data);
    setenv("XDG_CACHE_HOME", (data / "cache").c_str(), 1);
    const char* other = std::getenv("HOLDOUT_BENCH_BINARY");
    std::vector<std::string> args{other ? other : HOLDOUT_BINARY, "--frames", "1", "--data-dir",
                                  data.string()};
    if (headless) args.push_back("--headless");
    for (auto _ : state)
        if (!run(args)) {
            state.SkipWithError("holdout did not start");
            break;
        }
}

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
