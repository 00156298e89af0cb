// The balance report page: its numbers are the runs' own, in the tables, the mission lines and
// the JSON block alike; the page stands alone; the prices come from the game data.

#include "app/balance_report.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenes/game_config.h"

namespace holdout {
namespace {

// Derives the rest of a result from its arguments: a win gets 3 kills and health 100 minus the
// damage, a loss 1 kill and health 0. Med kits are the level minus 1, so a mission 2 result has
// one. An air strike needs level 3, which runs() never reaches, so the table test expects 0 air
// strikes throughout.
MissionResult mission(int level, bool won, int coins, double seconds, int damage, const char* bot) {
    MissionResult m;
    m.level = level;
    m.won = won;
    m.kills = won ? 3 : 1;
    m.coins = coins;
    m.seconds = seconds;
    m.health = won ? 100 - damage : 0;
    m.damage = damage;
    m.med_kits = level - 1;
    m.air_strikes = level == 3 ? 1 : 0;
    m.bot = bot;
    return m;
}

// Novice seed 4 loses mission 2 and seed 5 wins it, which gives that mission two tries, one win
// and two different amounts to average. The rows expected by the table test are worked out from
// these numbers, so a change here has to be carried over there.
std::vector<BotRun> runs() {
    return {
        {"expert", 4, {mission(1, true, 110, 1.5, 0, "expert"), mission(2, true, 160, 7.1, 5, "expert")}},
        {"novice", 4, {mission(1, true, 100, 4.0, 10, "novice"), mission(2, false, 20, 30.5, 120, "novice")}},
        {"novice", 5, {mission(1, true, 100, 5.2, 30, "novice"), mission(2, true, 150, 25.0, 50, "novice")}},
    };
}

// The body is a handle into the document and holds no data of its own, so it is usable only while
// its Page lives.
struct Page {
    std::string html;
    pugi::xml_document document;
    pugi::xml_node body;
};

// Fatal assertions need a function that returns void, so the page goes out through the reference.
// A failure here leaves load but not the calling test, which then goes on with a null body.
void load(Page& page, const std::vector<BotRun>& r) {
    page.html = balance_report_html({2, 4, 2}, r, price_list(default_game_config()));
    // The HTML goes through an XML parser, so an element left open, such as a bare br, fails the
    // load.
    ASSERT_TRUE(page.document.load_string(page.html.c_str(), pugi::parse_default | pugi::parse_doctype))
        << "the page is well-formed";
    page.body = page.document.child("html").child("body");
    ASSERT_TRUE(page.body);
}

// Reads the JSON without exceptions: bad text gives a discarded value, which callers have to rule
// out before indexing. A missing script ends the same way, because pugixml's null nodes yield an
// empty string.
nlohmann::json data_block(const Page& page) {
    pugi::xml_node script = page.body.find_child_by_attribute("script", "id", "balance-data");
    EXPECT_STREQ(script.attribute("type").value(), "application/json");
    return nlohmann::json::parse(script.text().get(), nullptr, false);
}

// The cells of the table under the chart of section `id`, row by row.
std::vector<std::vector<std::string>> table_of(const Page& page, const char* id) {
    // Lookups on a null node give null again, so a missing section, table or tbody results in no
    // rows and the caller's comparison fails without a crash.
    pugi::xml_node section = page.body.find_child_by_attribute("section", "id", id);
    std::vector<std::vector<std::string>> rows;
    for (pugi::xml_node tr : section.child("table").child("tbody").children("tr")) {
        rows.emplace_back();
        for (pugi::xml_node td : tr.children("td")) rows.back().push_back(td.text().get());
    }
    return rows;
}

TEST(BalanceReport, TheJsonBlockAndTheMissionLinesAreTheRunsOwn) {
    Page page;
    load(page, runs());
    nlohmann::json data = data_block(page);
    ASSERT_FALSE(data.is_discarded());
    ASSERT_EQ(data["runs"].size(), 3u);
    // Joins the blocks of the section, so a mission line is found whichever block holds it; the
    // order of the lines is not checked.
    std::string printed;
    for (const pugi::xpath_node& pre :
         page.body.find_child_by_attribute("section", "id", "mission-lines").select_nodes(".//pre"))
        printed += pre.node().text().get();
    const std::vector<BotRun> expected = runs();
    for (size_t r = 0; r < expected.size(); ++r) {
        const BotRun& run = expected[r];
        const nlohmann::json& json = data["runs"][r];
        EXPECT_EQ(json["bot"], run.bot);
        EXPECT_EQ(json["seed"], run.seed);
        ASSERT_EQ(json["missions"].size(), run.missions.size());
        for (size_t i = 0; i < run.missions.size(); ++i) {
            const MissionResult& m = run.missions[i];
            const nlohmann::json& j = json["missions"][i];
            SCOPED_TRACE(mission_line(m));
            EXPECT_EQ(j["line"], mission_line(m));
            // The newline makes the match reach the end of the printed line, so a longer line with
            // the same beginning does not count.
            EXPECT_NE(printed.find(mission_line(m) + "\n"), std::string::npos);
            EXPECT_EQ(j["level"], m.level);
            EXPECT_EQ(j["won"], m.won);
            EXPECT_EQ(j["kills"], m.kills);
            EXPECT_EQ(j["coins"], m.coins);
            // An exact comparison: 7.1 has to come back from the JSON text as the same double.
            EXPECT_EQ(j["seconds"], m.seconds);
            EXPECT_EQ(j["health"], m.health);
            EXPECT_EQ(j["damage"], m.damage);
            EXPECT_EQ(j["med_kits"], m.med_kits);
            EXPECT_EQ(j["air_strikes"], m.air_strikes);
        }
    }
}

// In the per-mission tables each bot's columns begin with its tries. The win rate adds wins and
// their percentage; coins, length and damage add the sum and the mean per try, so novice coins on
// mission 2 are 20 + 150 = 170 and 85.0.
TEST(BalanceReport, EachTableGivesTheSumsItsChartIsDrawnFrom) {
    Page page;
    load(page, runs());
    using Rows = std::vector<std::vector<std::string>>;
    // Mission, then per bot (expert, novice) the columns of the table.
    EXPECT_EQ(table_of(page, "win-rate"), (Rows{{"1", "1", "1", "100 %", "2", "2", "100 %"},
                                                {"2", "1", "1", "100 %", "2", "1", "50 %"}}));
    EXPECT_EQ(table_of(page, "coins"), (Rows{{"1", "1", "110", "110.0", "2", "200", "100.0"},
                                             {"2", "1", "160", "160.0", "2", "170", "85.0"}}));
    // Novice on mission 2: 30.5 + 25.0 = 55.5 seconds over 2 tries is 27.75, shown as 27.8.
    EXPECT_EQ(table_of(page, "mission-length"), (Rows{{"1", "1", "1.5", "1.5", "2", "9.2", "4.6"},
                                                      {"2", "1", "7.1", "7.1", "2", "55.5", "27.8"}}));
    EXPECT_EQ(table_of(page, "damage"),
              (Rows{{"1", "1", "0", "0.0", "2", "40", "20.0"}, {"2", "1", "5", "5.0", "2", "170", "85.0"}}));
    // After the tries come med kits and then air strikes, both as sums without a mean.
    EXPECT_EQ(table_of(page, "items"),
              (Rows{{"1", "1", "0", "0", "2", "0", "0"}, {"2", "1", "1", "0", "2", "2", "0"}}));
    // Holds means without tries: the novice runs have earned 120 and 250 coins after mission 2,
    // and (120 + 250) / 2 = 185.0.
    EXPECT_EQ(table_of(page, "running-coins"), (Rows{{"1", "110.0", "100.0"}, {"2", "270.0", "185.0"}}));
}

TEST(BalanceReport, ThePageNeedsNothingFromOutsideAndANameCannotEndItsDataEarly) {
    std::vector<BotRun> r = runs();
    r[0].bot = "</script><b>&";
    // Each result carries its own copy of the bot's name, so the awkward name has to be put there
    // as well.
    for (MissionResult& m : r[0].missions) m.bot = r[0].bot;
    Page page;
    load(page, r);
    // Starts one character past the first match, so any hit is a second script element. That there
    // is a first one is left to data_block.
    EXPECT_EQ(page.html.find("<script", page.html.find("<script") + 1), std::string::npos)
        << "one script: the data";
    for (const char* outside : {"src=", "href=", "<link", "@import", "url("})
        EXPECT_EQ(page.html.find(outside), std::string::npos) << outside;
    nlohmann::json data = data_block(page);
    ASSERT_FALSE(data.is_discarded());
    // The name comes back whole, so its closing script tag neither ended the data block nor was
    // altered in it.
    EXPECT_EQ(data["runs"][0]["bot"], "</script><b>&");
    EXPECT_EQ(page.body.select_nodes(".//*[local-name()='svg']").size(), 6u);
}

TEST(BalanceReport, PricesAreTheArmorysAndTheStoresAndTheMainOnesAreDrawn) {
    std::string error;
    auto shipped = load_game_config(HOLDOUT_TEST_DATA "/game.json", std::nullopt, &error);
    ASSERT_TRUE(shipped) << error;
    const GameConfig& config = *shipped;
    std::vector<Price> prices = price_list(config);
    // Returns a pointer into prices, or null when nothing is listed under that name; the vector
    // must stay unchanged while the pointer is used.
    auto price_of = [&](const std::string& item) -> const Price* {
        for (const Price& p : prices)
            if (p.item == item) return &p;
        return nullptr;
    };
    for (const WeaponConfig& w : config.weapons) {
        const Price* p = price_of(w.stats.display_name);
        // A weapon already owned or priced 0 must have no entry at all, not an entry of 0 coins.
        if (w.owned || w.price == 0) {
            EXPECT_FALSE(p) << w.stats.display_name << " is not for sale";
            continue;
        }
        ASSERT_TRUE(p) << w.stats.display_name;
        EXPECT_EQ(p->coins, w.price);
        EXPECT_TRUE(p->marked);
    }
    int upgrades = 0;
    // The rows are indexed by level, as damage_prices[3] for "Damage level 3" shows. The sum
    // starts at level 2 and leaves out entries 0 and 1.
    for (const auto* row :
         {&config.armory.clip_size_prices, &config.armory.damage_prices, &config.armory.zoom_prices})
        for (size_t level = 2; level < row->size(); ++level) upgrades += (*row)[level];
    ASSERT_TRUE(price_of("One weapon's upgrades"));
    EXPECT_EQ(price_of("One weapon's upgrades")->coins, upgrades);
    ASSERT_TRUE(price_of("Damage level 3"));
    EXPECT_EQ(price_of("Damage level 3")->coins, config.armory.damage_prices[3]);
    ASSERT_TRUE(price_of("3 med kits"));
    EXPECT_EQ(price_of("3 med kits")->coins, config.store.medic_packs[1].price);
    // Listed but not marked, unlike the weapons above.
    EXPECT_FALSE(price_of("3 med kits")->marked);
    ASSERT_TRUE(price_of("1 air strike"));
    EXPECT_EQ(price_of("1 air strike")->coins, config.store.air_strikes[0].price);
    ASSERT_TRUE(price_of("Armour"));
    EXPECT_EQ(price_of("Armour")->coins, config.store.armour_price);
}

}  // namespace
}  // namespace holdout
