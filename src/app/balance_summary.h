#pragma once
// The missions of the bots' runs, gathered per bot and per mission for the balance report.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/mission_result.h"

namespace holdout {

// One bot's play from a fresh start on one seed.
struct BotRun {
    std::string bot;
    uint64_t seed = 1;
    std::vector<MissionResult> missions;  // in play order
};

// Every try at one mission by one bot, over all its seeds.
struct MissionTotals {
    int tries = 0;
    int wins = 0;
    long long coins = 0;
    double seconds = 0.0;
    long long damage = 0;
    int med_kits = 0;
    int air_strikes = 0;

    double win_rate() const { return tries > 0 ? static_cast<double>(wins) / tries : 0.0; }
    // Per try.
    double mean(double total) const { return tries > 0 ? total / tries : 0.0; }
};

struct BotSummary {
    std::string bot;
    int runs = 0;
    std::map<int, MissionTotals> per_mission;  // by mission number
    // Coins earned after the first k missions played, averaged over the runs that played them.
    std::vector<double> running_coins;
};

// One summary per bot, in the order the bots first appear in `runs`.
std::vector<BotSummary> summarise(const std::vector<BotRun>& runs);

}  // namespace holdout
