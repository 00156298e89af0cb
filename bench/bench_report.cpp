// Writing the balance report: the summary, the charts, the tables and the page of a long run,
// and the file, without the playing. The missions are made up but shaped like the bots' own: a
// climb through the missions with lost tries that are played again.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/balance_report.h"
#include "app/report_file.h"
#include "bench/bench_support.h"

namespace holdout {
namespace {

std::vector<BotRun> made_up_runs(int missions, int seeds) {
    std::vector<BotRun> runs;
    for (const char* bot : {"expert", "novice"})
        for (int seed = 1; seed <= seeds; ++seed) {
            BotRun run{bot, static_cast<uint64_t>(seed), {}};
            int level = 1;
            for (int i = 0; i < missions; ++i) {
                MissionResult m;
                m.level = level;
                m.won = (i * 7 + seed * 3 + level) % 5 != 0;
                m.kills = 3 + level;
                m.coins = m.won ? 100 + 25 * level : 10;
                m.seconds = 5.0 + 3.3 * level;
                m.health = m.won ? 40 + (i % 60) : 0;
                m.damage = 100 - m.health + 50 * (i % 2);
                m.med_kits = i % 2;
                m.bot = bot;
                if (m.won) ++level;
                run.missions.push_back(m);
            }
            runs.push_back(std::move(run));
        }
    return runs;
}

// Arguments: missions per run, seeds per bot.
void BM_WriteBalanceReport(benchmark::State& state) {
    const int missions = static_cast<int>(state.range(0));
    const int seeds = static_cast<int>(state.range(1));
    std::vector<BotRun> runs = made_up_runs(missions, seeds);
    std::vector<Price> prices = price_list(bench::shipped_config(HOLDOUT_DATA));
    auto path = std::filesystem::temp_directory_path() / "holdout-bench-report.html";
    size_t bytes = 0;
    for (auto _ : state) {
        std::string error;
        auto file = ReportFile::open(path, &error);
        std::string page = balance_report_html({missions, 1, seeds}, runs, prices);
        bytes = page.size();
        if (!file || !file->write_and_close(page, &error)) state.SkipWithError(error.c_str());
    }
    std::filesystem::remove(path);
    state.counters["page_kib"] = static_cast<double>(bytes) / 1024.0;
    state.counters["missions"] = static_cast<double>(missions) * seeds * 2;
}
BENCHMARK(BM_WriteBalanceReport)->Args({200, 1})->Args({200, 3})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
