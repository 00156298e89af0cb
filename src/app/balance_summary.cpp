/*
 * Folds the runs into one summary per bot in a single pass, then turns the summed running coins
 * into averages. Totals per mission are keyed by level, while running coins are indexed by play
 * order, so a mission tried twice fills two places there. The counts behind the averages sit in a
 * table kept parallel to the summaries.
 */
#include "app/balance_summary.h"

#include <algorithm>

namespace holdout {

namespace {

// The reference lasts only until the next new bot, since push_back may move the vector.
BotSummary& summary_of(std::vector<BotSummary>& summaries, const std::string& bot) {
    auto found =
        std::find_if(summaries.begin(), summaries.end(), [&](const auto& s) { return s.bot == bot; });
    if (found != summaries.end()) return *found;
    summaries.push_back(BotSummary{bot, 0, {}, {}});
    return summaries.back();
}

void add(MissionTotals& totals, const MissionResult& m) {
    ++totals.tries;
    if (m.won) ++totals.wins;
    totals.coins += m.coins;
    totals.seconds += m.seconds;
    totals.damage += m.damage;
    totals.med_kits += m.med_kits;
    totals.air_strikes += m.air_strikes;
}

}  // namespace

std::vector<BotSummary> summarise(const std::vector<BotRun>& runs) {
    std::vector<BotSummary> summaries;
    // Sums and counts of the running totals, per bot.
    std::vector<std::vector<int>> reached;
    for (const BotRun& run : runs) {
        BotSummary& summary = summary_of(summaries, run.bot);
        // The summary's place in the vector also picks its row in `reached`.
        size_t index = static_cast<size_t>(&summary - summaries.data());
        reached.resize(summaries.size());
        ++summary.runs;
        long long coins = 0;
        for (size_t k = 0; k < run.missions.size(); ++k) {
            const MissionResult& m = run.missions[k];
            add(summary.per_mission[m.level], m);
            coins += m.coins;
            // Runs earning 10, 20 and 30 alone give sums 40, 30 and counts 2, 1, so averages 20,
            // 30.
            if (summary.running_coins.size() <= k) {
                summary.running_coins.resize(k + 1, 0.0);
                reached[index].resize(k + 1, 0);
            }
            summary.running_coins[k] += static_cast<double>(coins);
            ++reached[index][k];
        }
    }
    // No count is zero: a slot is added only by the run that at once counts itself there.
    for (size_t s = 0; s < summaries.size(); ++s)
        for (size_t k = 0; k < summaries[s].running_coins.size(); ++k)
            summaries[s].running_coins[k] /= reached[s][k];
    return summaries;
}

}  // namespace holdout
