/*
 * Builds an HTML page that compares how several bots fared over the same missions, with charts,
 * tables, the raw mission lines and the same runs as JSON. balance_report_html condenses the runs
 * into one summary per bot, then collects the mission numbers found in any summary, and those two
 * lists feed the per-mission sections, so their charts and tables agree on rows and columns. Each
 * section pairs a chart with the table of numbers behind it, and section_html turns the pair into
 * markup. The lines and the JSON are written from the runs themselves. price_list turns the game
 * configuration into the prices the page takes as input, so it has to run first.
 */
#include "app/balance_report.h"

#include <fmt/format.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <set>

#include "app/svg_chart.h"
#include "scenes/game_config.h"

namespace holdout {

namespace {

using Row = std::vector<std::string>;

// Goes into the style element as it stands, with no escaping, so it must stay free of markup signs
// if the page is to remain well-formed XML. The raw string ends at the first closing bracket
// followed by a double quote, a pair the rules must not contain.
constexpr const char* kStyle =
    R"(body{font-family:"DejaVu Sans",Verdana,sans-serif;margin:24px auto;max-width:860px;color:#222;line-height:1.4}
h1{font-size:24px}h2{font-size:18px;margin-top:36px;border-bottom:1px solid #ccc}
svg.chart{max-width:100%;height:auto;display:block;margin:8px 0}
table{border-collapse:collapse;font-size:13px;margin:6px 0 12px}
th,td{border:1px solid #ccc;padding:2px 8px;text-align:right}th{background:#f2f2f2}
td:first-child,th:first-child{text-align:left}
details{margin:6px 0}pre{font-size:12px;background:#f7f7f7;padding:8px;overflow-x:auto}
.note{color:#555;font-size:14px})";

// Light and dark tones per bot: the second for a bot's second series in one chart.
const char* colour(size_t bot, bool second = false) {
    // Both palettes are indexed by the bot's position modulo 4, so matching entries must stay
    // light and dark versions of one hue. A fifth bot (index 4) gets the colours of the first
    // again.
    static const char* kFirst[] = {"#1f6fb4", "#e07b00", "#2a9d4a", "#a23bb0"};
    static const char* kSecond[] = {"#8dbde6", "#f5c27a", "#94d6a4", "#d7a3df"};
    return second ? kSecond[bot % 4] : kFirst[bot % 4];
}

std::string one_decimal(double value) {
    return fmt::format("{:.1f}", value);
}

// The set drops duplicates and sorts, so bots that played 1, 2 and 1, 3 give 1, 2, 3. A mission
// played by just one bot still gets its row, and the others show a gap there.
std::vector<int> missions_played(const std::vector<BotSummary>& summaries) {
    std::set<int> levels;
    for (const BotSummary& s : summaries)
        for (const auto& [level, totals] : s.per_mission) levels.insert(level);
    return {levels.begin(), levels.end()};
}

std::vector<std::string> names(const std::vector<int>& numbers) {
    std::vector<std::string> out;
    for (int n : numbers) out.push_back(std::to_string(n));
    return out;
}

// One value per mission for a bot, none where it never played that mission.
using PerMission = std::function<double(const MissionTotals&)>;

// The series has exactly one value per entry of `levels`, in the same order, because chart values
// are matched to categories by position. Skipping an unplayed mission would shift every later
// value one place to the left.
ChartSeries mission_series(const BotSummary& s, const std::vector<int>& levels, std::string name,
                           std::string colour, const PerMission& value) {
    ChartSeries series{std::move(name), std::move(colour), {}};
    for (int level : levels) {
        auto found = s.per_mission.find(level);
        // The explicit optional<double> is needed: nullopt and a plain double have no common type
        // for the conditional. An empty value also keeps "never played" apart from a true zero.
        series.values.push_back(found == s.per_mission.end() ? std::nullopt
                                                             : std::optional<double>(value(found->second)));
    }
    return series;
}

// Escapes every heading and cell, so callers pass plain text; markup in a cell would show up
// literally. Row lengths are not checked, so each row must have as many cells as the head.
std::string table(const Row& head, const std::vector<Row>& rows) {
    std::string out = "<table><thead><tr>";
    for (const auto& h : head) out += "<th>" + xml_escaped(h) + "</th>";
    out += "</tr></thead><tbody>\n";
    for (const Row& row : rows) {
        out += "<tr>";
        for (const auto& cell : row) out += "<td>" + xml_escaped(cell) + "</td>";
        out += "</tr>\n";
    }
    return out + "</tbody></table>\n";
}

// A row per mission: its number, then `cells` of each bot (blank where it never played it).
using Cells = std::function<Row(const MissionTotals&)>;

// The head repeats `columns` for each bot, so two bots with three columns make 1 + 2 * 3 = 7
// cells. `cells` must return exactly columns.size() entries in the same order, or the cells of the
// bots after it land under the wrong headings.
std::string mission_table(const std::vector<BotSummary>& summaries, const std::vector<int>& levels,
                          const Row& columns, const Cells& cells) {
    Row head{"Mission"};
    for (const BotSummary& s : summaries)
        for (const auto& c : columns) head.push_back(s.bot + ": " + c);
    std::vector<Row> rows;
    for (int level : levels) {
        Row row{std::to_string(level)};
        for (const BotSummary& s : summaries) {
            auto found = s.per_mission.find(level);
            // The filler is as wide as a played bot's part, which keeps the next bot's cells under
            // its own headings.
            Row part = found == s.per_mission.end() ? Row(columns.size(), "") : cells(found->second);
            row.insert(row.end(), part.begin(), part.end());
        }
        rows.push_back(std::move(row));
    }
    return table(head, rows);
}

// Heading and note are plain text, escaped when the section is written; `tables` is finished
// markup, and may hold more than one table. The builders leave it empty at first and fill it once
// the chart is in place.
struct Section {
    std::string heading;
    std::string note;
    SvgChart chart;
    std::string tables;
};

// The chart's id doubles as the id of the section element, so each chart needs an id that no other
// part of the page uses.
std::string section_html(const Section& s) {
    return fmt::format("<section id=\"{}\">\n<h2>{}</h2>\n<p class=\"note\">{}</p>\n{}{}</section>\n",
                       xml_escaped(s.chart.id), xml_escaped(s.heading), xml_escaped(s.note), s.chart.to_svg(),
                       s.tables);
}

// Sets neither kind, unit nor top; a caller that wants something other than the chart's defaults
// changes them on the result. A bot's index picks its colour, so it looks the same in every chart.
SvgChart per_mission_chart(const std::vector<BotSummary>& summaries, const std::vector<int>& levels,
                           std::string id, std::string title, std::string y_label, const PerMission& value) {
    SvgChart chart;
    chart.id = std::move(id);
    chart.title = std::move(title);
    chart.x_label = "Mission";
    chart.y_label = std::move(y_label);
    chart.categories = names(levels);
    for (size_t b = 0; b < summaries.size(); ++b)
        chart.series.push_back(mission_series(summaries[b], levels, summaries[b].bot, colour(b), value));
    return chart;
}

Section win_rate(const std::vector<BotSummary>& summaries, const std::vector<int>& levels) {
    Section s{"Win rate per mission",
              "Share of the tries at each mission that were won, over every seed. A lost mission is played "
              "again, so a hard mission gets more tries.",
              per_mission_chart(summaries, levels, "win-rate", "Win rate per mission", "Missions won",
                                [](const MissionTotals& t) { return 100.0 * t.win_rate(); }),
              {}};
    // The chart values are already percentages: a rate of 0.75 is plotted as 75 and printed in the
    // table as "75 %". Fixing the top at 100 fits that scale, so the factor and the top must
    // change together.
    s.chart.unit = " %";
    s.chart.top = 100.0;
    s.tables = mission_table(summaries, levels, {"tries", "won", "win rate"}, [](const MissionTotals& t) {
        return Row{std::to_string(t.tries), std::to_string(t.wins),
                   fmt::format("{:.0f} %", 100.0 * t.win_rate())};
    });
    return s;
}

// A per-try mean of one counted total: its chart, and a table of tries, the total and the mean.
Section counted_per_try(const std::vector<BotSummary>& summaries, const std::vector<int>& levels,
                        std::string heading, std::string note, std::string id, std::string title,
                        std::string y_label, const std::string& column, long long MissionTotals::*total) {
    // `id`, `title` and `y_label` are moved away here, while `column` is still needed for the
    // table below and is therefore taken by reference.
    Section s{
        std::move(heading),
        std::move(note),
        per_mission_chart(summaries, levels, std::move(id), std::move(title), std::move(y_label),
                          [total](const MissionTotals& t) { return t.mean(static_cast<double>(t.*total)); }),
        {}};
    s.tables =
        mission_table(summaries, levels, {"tries", column, "per try"}, [total](const MissionTotals& t) {
            return Row{std::to_string(t.tries), std::to_string(t.*total),
                       one_decimal(t.mean(static_cast<double>(t.*total)))};
        });
    return s;
}

Section coins(const std::vector<BotSummary>& summaries, const std::vector<int>& levels) {
    return counted_per_try(summaries, levels, "Coins per mission",
                           "Coins earned per try at each mission (a lost try earns what it earns).", "coins",
                           "Coins per try", "Coins", "coins", &MissionTotals::coins);
}

Section running_total(const std::vector<BotSummary>& summaries, const std::vector<Price>& prices) {
    SvgChart chart;
    chart.id = "running-coins";
    chart.title = "Coins earned so far, against the prices";
    chart.x_label = "Missions played";
    chart.y_label = "Coins earned";
    chart.kind = SvgChart::Kind::Lines;
    // The bots may have played different numbers of missions, so the axis runs to the longest
    // list. With 3 and 5 totals the categories are 1 to 5, the shorter line stops at 3, and its
    // table cells for 4 and 5 stay blank.
    size_t longest = 0;
    for (const BotSummary& s : summaries) longest = std::max(longest, s.running_coins.size());
    for (size_t k = 1; k <= longest; ++k) chart.categories.push_back(std::to_string(k));
    for (size_t b = 0; b < summaries.size(); ++b) {
        ChartSeries series{summaries[b].bot, colour(b), {}};
        for (double total : summaries[b].running_coins) series.values.push_back(total);
        chart.series.push_back(std::move(series));
    }
    // Only marked prices become reference levels in the chart; the price table further down lists
    // them all.
    for (const Price& p : prices)
        if (p.marked)
            chart.references.push_back({static_cast<double>(p.coins), fmt::format("{} {}", p.item, p.coins)});
    Section s{"Running total of coins",
              "Coins earned after each mission played, mean over the seeds (the store starts with its own "
              "few coins, and the bots buy nothing). The dashed levels are prices from the game data.",
              std::move(chart),
              {}};
    Row head{"Missions played"};
    for (const BotSummary& b : summaries) head.push_back(b.bot + ": coins earned");
    std::vector<Row> rows;
    for (size_t k = 0; k < longest; ++k) {
        Row row{std::to_string(k + 1)};
        for (const BotSummary& b : summaries)
            row.push_back(k < b.running_coins.size() ? one_decimal(b.running_coins[k]) : "");
        rows.push_back(std::move(row));
    }
    s.tables = table(head, rows);
    std::vector<Row> price_rows;
    for (const Price& p : prices) price_rows.push_back({p.item, std::to_string(p.coins)});
    s.tables += "<details open=\"open\"><summary>Prices</summary>\n" + table({"Item", "Coins"}, price_rows) +
                "</details>\n";
    return s;
}

// Does not go through counted_per_try, which takes a whole-number total; the seconds are shown to
// one decimal, and the chart is drawn as lines.
Section length(const std::vector<BotSummary>& summaries, const std::vector<int>& levels) {
    Section s{"Mission length",
              "Game time from START to the result, per try.",
              per_mission_chart(summaries, levels, "mission-length", "Mission length", "Seconds per try",
                                [](const MissionTotals& t) { return t.mean(t.seconds); }),
              {}};
    s.chart.kind = SvgChart::Kind::Lines;
    s.chart.unit = " s";
    s.tables = mission_table(summaries, levels, {"tries", "seconds", "per try"}, [](const MissionTotals& t) {
        return Row{std::to_string(t.tries), one_decimal(t.seconds), one_decimal(t.mean(t.seconds))};
    });
    return s;
}

Section damage(const std::vector<BotSummary>& summaries, const std::vector<int>& levels) {
    return counted_per_try(summaries, levels, "Damage taken",
                           "Hit points the soldiers took off the player, per try (a player starts with 100, "
                           "a tenth more after each armour bonus).",
                           "damage", "Damage taken per try", "Hit points", "damage", &MissionTotals::damage);
}

Section items(const std::vector<BotSummary>& summaries, const std::vector<int>& levels) {
    SvgChart chart;
    chart.id = "items";
    chart.title = "Items used per try";
    chart.x_label = "Mission";
    chart.y_label = "Items";
    chart.categories = names(levels);
    // Adds two series per bot, both coloured by the same index: the dark tone for med kits, the
    // light one for air strikes.
    for (size_t b = 0; b < summaries.size(); ++b) {
        chart.series.push_back(mission_series(summaries[b], levels, summaries[b].bot + " med kits", colour(b),
                                              [](const MissionTotals& t) { return t.mean(t.med_kits); }));
        chart.series.push_back(mission_series(summaries[b], levels, summaries[b].bot + " air strikes",
                                              colour(b, true),
                                              [](const MissionTotals& t) { return t.mean(t.air_strikes); }));
    }
    Section s{"Items used", "Med kits and air strikes spent per try.", std::move(chart), {}};
    s.tables =
        mission_table(summaries, levels, {"tries", "med kits", "air strikes"}, [](const MissionTotals& t) {
            return Row{std::to_string(t.tries), std::to_string(t.med_kits), std::to_string(t.air_strikes)};
        });
    return s;
}

// The JSON library reads a braced list as an object only if each element is a pair that starts
// with a string. An entry that breaks this pattern would turn the whole record into an array.
nlohmann::json mission_json(const MissionResult& m) {
    return {{"level", m.level},   {"won", m.won},           {"kills", m.kills},
            {"coins", m.coins},   {"seconds", m.seconds},   {"health", m.health},
            {"damage", m.damage}, {"med_kits", m.med_kits}, {"air_strikes", m.air_strikes},
            {"bot", m.bot},       {"line", mission_line(m)}};
}

// The runs as JSON inside the page: data for other tools, never run by the browser.
std::string data_block(const BalanceReportSetting& setting, const std::vector<BotRun>& runs) {
    nlohmann::json data{{"missions", setting.missions},
                        {"first_seed", setting.first_seed},
                        {"seeds", setting.seeds},
                        {"runs", nlohmann::json::array()}};
    for (const BotRun& run : runs) {
        nlohmann::json missions = nlohmann::json::array();
        for (const MissionResult& m : run.missions) missions.push_back(mission_json(m));
        data["runs"].push_back({{"bot", run.bot}, {"seed", run.seed}, {"missions", missions}});
    }
    // Markup signs only appear inside JSON strings, where escapes stand for them: none can end the
    // script element early, and the page stays well-formed XML.
    std::string text;
    // The replacement has to follow dump: a backslash put into the strings beforehand would itself
    // be escaped, and readers would get the six characters instead of the sign. Done here, a JSON
    // parser gives back the original text.
    for (char c : data.dump(1)) {
        if (c == '<')
            text += "\\u003c";
        else if (c == '>')
            text += "\\u003e";
        else if (c == '&')
            text += "\\u0026";
        else
            text += c;
    }
    return "<script type=\"application/json\" id=\"balance-data\">\n" + text + "\n</script>\n";
}

// Puts each run in its own collapsed block. The lines sit in a pre element, where the newline
// after each one is what separates them.
std::string mission_lines(const std::vector<BotRun>& runs) {
    std::string out =
        "<section id=\"mission-lines\">\n<h2>Mission lines</h2>\n"
        "<p class=\"note\">Each run's lines as it printed them; every number above comes from "
        "these.</p>\n";
    for (const BotRun& run : runs) {
        out += fmt::format("<details><summary>{}, seed {}</summary>\n<pre>", xml_escaped(run.bot), run.seed);
        for (const MissionResult& m : run.missions) out += xml_escaped(mission_line(m)) + "\n";
        out += "</pre></details>\n";
    }
    return out + "</section>\n";
}

}  // namespace

// Lists the prices in a fixed order: weapons, upgrades, their sum, deals, armour. `marked` picks
// those that also appear as levels in the running-total chart. Weapons already owned or without a
// price are left out.
std::vector<Price> price_list(const GameConfig& config) {
    std::vector<Price> prices;
    for (const WeaponConfig& w : config.weapons)
        if (!w.owned && w.price > 0) prices.push_back({w.stats.display_name, w.price, true});
    int all_upgrades = 0;
    auto upgrades = [&](const std::vector<int>& row, const char* name) {
        // The index in the row is the level itself, and entries 0 and 1 are passed over. A row of
        // 0, 0, 50, 80 lists level 2 at 50 and level 3 at 80, and adds 130 to the sum; a row with
        // fewer than three entries adds nothing.
        for (size_t level = 2; level < row.size(); ++level) {
            prices.push_back({fmt::format("{} level {}", name, level), row[level], false});
            all_upgrades += row[level];
        }
    };
    upgrades(config.armory.clip_size_prices, "Clip size");
    upgrades(config.armory.damage_prices, "Damage");
    upgrades(config.armory.zoom_prices, "Zoom");
    // Must come after the three calls above, which add to the sum through the captured reference.
    // It is the cost of taking one weapon through every listed level of clip, damage and zoom, and
    // is the only upgrade price that is marked.
    if (all_upgrades > 0) prices.push_back({"One weapon's upgrades", all_upgrades, true});
    auto deals = [&](const std::vector<StoreDeal>& row, const char* one, const char* many) {
        // Every deal is listed, but only the first in each row is marked, so the chart gets at
        // most one level for med kits and one for air strikes.
        for (size_t i = 0; i < row.size(); ++i)
            prices.push_back(
                {fmt::format("{} {}", row[i].items, row[i].items == 1 ? one : many), row[i].price, i == 0});
    };
    deals(config.store.medic_packs, "med kit", "med kits");
    deals(config.store.air_strikes, "air strike", "air strikes");
    prices.push_back({"Armour", config.store.armour_price, true});
    return prices;
}

// Returns the whole page as one string and writes no file. The summaries and levels are worked out
// once here and shared by the sections below.
std::string balance_report_html(const BalanceReportSetting& setting, const std::vector<BotRun>& runs,
                                const std::vector<Price>& prices) {
    std::vector<BotSummary> summaries = summarise(runs);
    std::vector<int> levels = missions_played(summaries);
    std::string bots;
    for (const BotSummary& s : summaries) bots += (bots.empty() ? "" : " and ") + s.bot;
    // The range includes both ends, hence the minus one: first seed 1 with 5 seeds reads "seeds 1
    // to 5". The count is cast so that the sum is done in the seed's unsigned 64-bit type.
    std::string seeds = setting.seeds == 1
                            ? fmt::format("seed {}", setting.first_seed)
                            : fmt::format("seeds {} to {}", setting.first_seed,
                                          setting.first_seed + static_cast<uint64_t>(setting.seeds) - 1);
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
        "<title>Holdout balance report</title>\n<style>\n";
    // Appended rather than passed through fmt::format, which would take the braces of the style
    // rules for replacement fields.
    out += kStyle;
    out += "\n</style>\n</head>\n<body>\n<h1>Holdout balance report</h1>\n";
    out += fmt::format(
        "<p>The {} bots each played {} missions from a fresh start on {}, through the game's own interface. "
        "Means are per try; the tables give the sums they come from, and the last section every mission "
        "line.</p>\n",
        xml_escaped(bots), setting.missions, seeds);
    // The order of this list is the order of the sections on the page. All six are built before
    // the first is written.
    for (const Section& s :
         {win_rate(summaries, levels), coins(summaries, levels), running_total(summaries, prices),
          length(summaries, levels), damage(summaries, levels), items(summaries, levels)})
        out += section_html(s);
    out += mission_lines(runs);
    out += data_block(setting, runs);
    out += "</body>\n</html>\n";
    return out;
}

}  // namespace holdout
