#pragma once
// Plays the balance report's missions: each bot profile from a fresh start on each seed, one
// world after another, printing every mission's line as autoplay does.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "app/balance_summary.h"
#include "app/bot_profile.h"

namespace holdout {

class World;

struct BalanceRunPlan {
    int missions = 1;  // per bot and seed
    uint64_t first_seed = 1;
    int seeds = 1;
    std::vector<BotProfile> bots{expert_profile(), novice_profile()};
};

// A fresh world for one run, its boot scene loaded: the store empty, the run state reset.
using WorldMaker = std::function<std::unique_ptr<World>(const BotProfile& bot, uint64_t seed)>;

// The runs in the plan's order: every seed of the first bot, then of the next. Each run's lines
// go to `lines` after a heading such as "# novice, seed 2".
std::vector<BotRun> play_balance_runs(const BalanceRunPlan& plan, const WorldMaker& make_world,
                                      std::FILE* lines);

}  // namespace holdout
