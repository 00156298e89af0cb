// Gathering the bots' runs per mission: tries, wins and sums per bot, and the running total of
// coins averaged over the runs.

#include "app/balance_summary.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

// Kills, health and air strikes are not set and keep the defaults of MissionResult; no test here
// looks at them.
MissionResult mission(int level, bool won, int coins, double seconds, int damage, int med_kits,
                      const char* bot) {
    MissionResult m;
    m.level = level;
    m.won = won;
    m.coins = coins;
    m.seconds = seconds;
    m.damage = damage;
    m.med_kits = med_kits;
    m.bot = bot;
    return m;
}

// Two novice seeds that part at mission 2, and one expert run.
std::vector<BotRun> runs() {
    // Novice seed 1 loses mission 2 and then wins it, so a single run holds two results for the
    // same mission.
    return {
        {"novice",
         1,
         {mission(1, true, 100, 4.0, 10, 0, "novice"), mission(2, false, 20, 30.5, 120, 1, "novice"),
          mission(2, true, 150, 20.0, 60, 1, "novice")}},
        {"expert",
         1,
         {mission(1, true, 110, 1.5, 0, 0, "expert"), mission(2, true, 160, 7.0, 5, 0, "expert")}},
        {"novice",
         2,
         {mission(1, true, 100, 5.0, 30, 0, "novice"), mission(2, true, 150, 25.0, 50, 0, "novice"),
          mission(3, false, 0, 15.0, 140, 2, "novice")}},
    };
}

// Novice on mission 2 has 3 tries from 2 runs: coins 20 + 150 + 150 = 320, seconds 30.5 + 20 + 25
// = 75.5, damage 120 + 60 + 50 = 230.
TEST(BalanceSummary, EachBotKeepsItsOwnTriesWinsAndSumsPerMissionOverAllItsSeeds) {
    std::vector<BotSummary> summaries = summarise(runs());
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_EQ(summaries[0].bot, "novice") << "in the order the bots first appear";
    EXPECT_EQ(summaries[0].runs, 2);
    EXPECT_EQ(summaries[1].runs, 1);

    struct Case {
        // Index into the summaries, so it relies on the order checked above: 0 is novice, 1 is
        // expert.
        size_t bot;
        int level, tries, wins;
        long long coins;
        double seconds;
        long long damage;
        int med_kits;
    };
    const Case cases[] = {
        {0, 1, 2, 2, 200, 9.0, 40, 0}, {0, 2, 3, 2, 320, 75.5, 230, 2}, {0, 3, 1, 0, 0, 15.0, 140, 2},
        {1, 1, 1, 1, 110, 1.5, 0, 0},  {1, 2, 1, 1, 160, 7.0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(summaries[c.bot].bot + " mission " + std::to_string(c.level));
        const MissionTotals& t = summaries[c.bot].per_mission.at(c.level);
        EXPECT_EQ(t.tries, c.tries);
        EXPECT_EQ(t.wins, c.wins);
        EXPECT_EQ(t.coins, c.coins);
        EXPECT_DOUBLE_EQ(t.seconds, c.seconds);
        EXPECT_EQ(t.damage, c.damage);
        EXPECT_EQ(t.med_kits, c.med_kits);
    }
    // A mission the bot did not play has no entry, rather than one filled with zeros.
    EXPECT_FALSE(summaries[1].per_mission.count(3));
    // Wins are divided by tries, not by runs: 2 of 3.
    EXPECT_DOUBLE_EQ(summaries[0].per_mission.at(2).win_rate(), 2.0 / 3.0);
}

// Positions count results played, not mission numbers. Novice seed 1 stands at 100, 120 and 270
// after its three results, seed 2 at 100, 250 and 250; the means are 100, 185 and 260.
TEST(BalanceSummary, TheRunningTotalIsTheMeanOverRunsOfTheCoinsEarnedSoFar) {
    std::vector<BotSummary> summaries = summarise(runs());
    EXPECT_EQ(summaries[0].running_coins, (std::vector<double>{100, (120 + 250) / 2.0, (270 + 250) / 2.0}));
    EXPECT_EQ(summaries[1].running_coins, (std::vector<double>{110, 270}));
}

// The first run ends after one result, so the second mean is that of the other run alone: (100 +
// 50) / 2 = 75, then 50 + 30 = 80.
TEST(BalanceSummary, ARunCutShortCountsOnlyInTheTotalsItReached) {
    std::vector<BotRun> cut = {
        {"expert", 1, {mission(1, true, 100, 1, 0, 0, "expert")}},
        {"expert", 2, {mission(1, true, 50, 1, 0, 0, "expert"), mission(2, true, 30, 1, 0, 0, "expert")}}};
    std::vector<BotSummary> summaries = summarise(cut);
    EXPECT_EQ(summaries[0].running_coins, (std::vector<double>{75, 80}));
}

}  // namespace
}  // namespace holdout
