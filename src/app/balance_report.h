#pragma once
// The balance report: one self-contained HTML page of charts and tables over the bots' runs,
// with every mission line the runs printed and the same missions as JSON for other tools.

#include <cstdint>
#include <string>
#include <vector>

#include "app/balance_summary.h"

namespace holdout {

struct GameConfig;

// Something a player can buy, and what it costs.
struct Price {
    std::string item;
    int coins = 0;
    bool marked = false;  // drawn as a level on the running total of coins
};

// The armory's weapons and upgrades and the item store's deals, as the game data gives them.
std::vector<Price> price_list(const GameConfig& config);

struct BalanceReportSetting {
    int missions = 0;  // played by each bot on each seed
    uint64_t first_seed = 1;
    int seeds = 1;
};

std::string balance_report_html(const BalanceReportSetting& setting, const std::vector<BotRun>& runs,
                                const std::vector<Price>& prices);

}  // namespace holdout
