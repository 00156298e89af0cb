/*
 * Turns a plan into finished runs, one world at a time. The outer function walks bots and seeds;
 * the inner one resets the run state, has the caller's factory make a world and lets a headless
 * frame driver step it. A run ends when its bot is done or its frame budget is spent.
 */
#include "app/balance_run.h"

#include <spdlog/spdlog.h>

#include "app/autoplay.h"
#include "app/frame_driver.h"
#include "platform/engine/run_state.h"
#include "platform/engine/world.h"

namespace holdout {

namespace {

// Far past any mission's time limit: a bot that stops getting anywhere still ends its run.
constexpr int64_t kFramesPerMission = 60 * 60 * 20;

BotRun play_one(const BalanceRunPlan& plan, const WorldMaker& make_world, const BotProfile& bot,
                uint64_t seed, std::FILE* lines) {
    std::fprintf(lines, "# %s, seed %llu\n", bot.name.c_str(), static_cast<unsigned long long>(seed));
    std::fflush(lines);
    // The reset takes no world, so what it clears outlives each one; it must precede make_world or
    // the new world would start on the last run's state.
    reset_run_state();
    std::unique_ptr<World> world = make_world(bot, seed);
    AutoplayBot player(plan.missions, lines, bot, seed);
    FrameDriverOptions options;
    // One budget for the whole run: 3 missions get 216,000 frames, an hour of game time at the
    // fixed 1/60 s step.
    options.frames = kFramesPerMission * plan.missions;
    FrameDriver driver(*world, nullptr, options);
    driver.drive_with(player);
    driver.run();
    // A run cut short is still returned, with fewer results.
    if (player.missions_played() < plan.missions)
        spdlog::warn("balance report: the {} bot on seed {} played {} of {} missions in {} frames", bot.name,
                     seed, player.missions_played(), plan.missions, driver.frames());
    return BotRun{bot.name, seed, player.results()};
}

}  // namespace

std::vector<BotRun> play_balance_runs(const BalanceRunPlan& plan, const WorldMaker& make_world,
                                      std::FILE* lines) {
    std::vector<BotRun> runs;
    for (const BotProfile& bot : plan.bots)
        for (int i = 0; i < plan.seeds; ++i)
            runs.push_back(
                play_one(plan, make_world, bot, plan.first_seed + static_cast<uint64_t>(i), lines));
    return runs;
}

}  // namespace holdout
