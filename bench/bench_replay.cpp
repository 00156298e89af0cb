// Recording and replaying runs. A recording must cost next to nothing in a frame (2 µs at
// most); a replay of ten missions must play at least 300 times faster than real time.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "app/input_file.h"
#include "app/replay_file.h"
#include "app/replay_recorder.h"
#include "platform/engine/game_clock.h"
#include "platform/engine/input.h"

namespace holdout {
namespace {

std::filesystem::path scratch(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / fmt::format("holdout_bench_replay_{}", ::getpid());
    std::filesystem::create_directories(dir);
    return dir / name;
}

int64_t replay_frames(const std::filesystem::path& file) {
    std::string error;
    auto text = read_input_file(file, &error, 256u << 20);
    auto replay = text ? parse_replay(*text, &error) : std::nullopt;
    return replay ? replay->frames : 0;
}

// One iteration is a bot's busiest frame: the view finger drags, the fire finger presses and the
// walk key changes.
void BM_RecordFrame(benchmark::State& state) {
    std::string error;
    auto writer = ReplayWriter::create(scratch("record.replay").string(), &error);
    if (!writer) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameClock clock;
    ReplayRecorder recorder(std::move(writer), clock);
    Input input;
    input.set_event_sink(&recorder);
    float x = 600.f;
    bool down = false;
    for (auto _ : state) {
        input.begin_frame();
        input.touch_move(1, {x, 360.5f});
        input.touch_down(2, {1100.f, 180.f});
        input.key_event(Key::W, down = !down);
        recorder.end_frame();
        clock.advance(1.0 / 60.0);
        x += 0.37f;
    }
}
BENCHMARK(BM_RecordFrame);

// Runs the program with `args`, its output thrown away; its exit code.
int run_program(const std::string& args) {
    const std::string command = fmt::format("'{}' {} > /dev/null 2>&1", HOLDOUT_BINARY, args);
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Ten missions of the bot, recorded once, then replayed headless, each a run of the program
// from its start to its exit; the counter is game time over wall time.
void BM_ReplayTenMissions(benchmark::State& state) {
    const auto recording = scratch("ten_missions.replay");
    const auto data = scratch("data");
    std::filesystem::remove_all(data);
    if (run_program(fmt::format("--headless --autoplay 10 --seed 3 --data-dir '{}' --record '{}'",
                                data.string(), recording.string())) != 0) {
        state.SkipWithError("the recording run failed");
        return;
    }
    const int64_t frames = replay_frames(recording);
    double game_seconds = 0.0, wall_seconds = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (run_program(fmt::format("--replay '{}'", recording.string())) != 0) {
            state.SkipWithError("the replay did not end where the recording did");
            return;
        }
        wall_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game_seconds += static_cast<double>(frames) / 60.0;
    }
    state.counters["times_real_time"] = game_seconds / wall_seconds;
    state.counters["game_minutes"] = game_seconds / 60.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReplayTenMissions)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
