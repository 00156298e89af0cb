/*
 * Checks the path from configuration text to a usable GameConfig: loading the shipped file, laying
 * an optional override over it, parsing the merged document, and testing whether the spawn points
 * can serve the waves. The parsing tables start from one small valid document and patch a single
 * fault into it, so the reported field can only come from that patch. A refusal leaves a message
 * that leads with the faulty place, behind the file names when files were loaded. Missions are
 * levels.0 onwards in messages but start at index 1 in GameConfig::levels.
 */
#include "scenes/game_config.h"

#include "ads/account.h"

#include <gtest/gtest.h>

#include <fstream>

namespace holdout {
namespace {

using nlohmann::json;

// The eight points ring the centre about 20 units out, with neighbours some 15.2 apart, as from
// (20, 0) to (14, 14). A place halfway between two of them is within 10 of both, which leaves 6
// points beyond min_distance: just enough for the largest wave here, 6. Moving or dropping a point
// can therefore break the spawn pool test that shares this document.
nlohmann::json valid_document() {
    return {
        {"levels", {{{"waves", {4, 6, 5}}, {"min_distance", 10}, {"max_distance", 0}}}},
        {"spawn_points",
         {{0, 0, 20},
          {20, 0, 0},
          {-20, 0, 0},
          {0, 0, -20},
          {14, 0, 14},
          {-14, 0, -14},
          {14, 0, -14},
          {-14, 0, 14}}},
        {"enemies", {{{"name", "rifleman"}}}},
        {"weapons", {{{"number", 1}, {"id", "rifle"}, {"owned", true}}}},
    };
}

TEST(GameConfig, ShippedConfigurationIsValid) {
    std::string error;
    auto config =
        load_game_config(std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json", std::nullopt, &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->last_level(), 55);
    EXPECT_GE(config->spawn_points.size(), 30u);
    EXPECT_GE(config->enemies.size(), 3u);
    // The area reaches one unit past the compound's limit of 55 on both axes, so places at its
    // very edge are covered too.
    EXPECT_TRUE(validate_spawn_pool(*config, {-56, 0, -56}, {56, 0, 56}, &error)) << error;
}

// The shipped game downloads from nowhere until a configuration names a promotion site, and its
// account still names the analytics events.
TEST(GameConfig, ShippedPromotionNamesNoSiteButAnAccount) {
    std::string error;
    auto config =
        load_game_config(std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json", std::nullopt, &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->promotion.base_url, "");
    EXPECT_GE(config->promotion.account, 0);
    EXPECT_LT(config->promotion.account, kAccountCount);
}

json spawn_points(size_t count) {
    json points = json::array();
    // x runs from -20 to 19 and then repeats, so however long the list grows its points stay
    // inside the compound and only the count can be refused. The cast comes before the subtraction
    // because i is unsigned: 0 - 20 would wrap to a huge number.
    for (size_t i = 0; i < count; ++i) points.push_back({static_cast<double>(i % 40) - 20, 0, 20});
    return points;
}

json list_of(size_t count, const json& entry) {
    json list = json::array();
    for (size_t i = 0; i < count; ++i) list.push_back(entry);
    return list;
}

// Numbers run from 1 without repeats or gaps and the first weapon is owned, because a list
// breaking any of those rules is refused for that reason, which could hide the length check under
// test.
json numbered_weapons(size_t count) {
    json weapons = json::array();
    for (size_t i = 0; i < count; ++i) weapons.push_back({{"number", i + 1}, {"owned", i == 0}});
    return weapons;
}

TEST(GameConfig, BadValuesNameTheirField) {
    struct Case {
        const char* name;
        nlohmann::json patch;
        const char* field;
    };
    // Indexes in the expected field count from 0, and for positions they are the axis: .0, .1 and
    // .2 are x, y and z, so {0, 0, 80} is faulted at .2. An inverted band is refused at
    // max_distance, yet the 0 in valid_document() passes with a minimum of 10, since 0 means no
    // outer limit. Upgrade rows start at level 0, so kMaxUpgradeLevel + 2 entries are one too
    // many.
    const Case cases[] = {
        {"no waves", {{"levels", {{{"waves", nlohmann::json::array()}}}}}, "levels.0.waves"},
        {"negative band", {{"levels", {{{"waves", {3}}, {"min_distance", -1}}}}}, "levels.0.min_distance"},
        {"inverted band",
         {{"levels", {{{"waves", {3}}, {"min_distance", 30}, {"max_distance", 20}}}}},
         "levels.0.max_distance"},
        {"no missions", {{"levels", nlohmann::json::array()}}, "levels"},
        {"no templates", {{"enemies", nlohmann::json::array()}}, "enemies"},
        {"accuracy above one", {{"enemies", {{{"accuracy", 1.5}}}}}, "enemies.0.accuracy"},
        {"no owned weapon", {{"weapons", {{{"id", "rifle"}}}}}, "weapons"},
        {"boot time as text", {{"boot", {{"time_to_load", "soon"}}}}, "boot.time_to_load"},
        {"spawn point of two numbers", {{"spawn_points", {{1, 2}}}}, "spawn_points.0"},
        {"negative soldier accuracy",
         {{"levels", {{{"waves", {3}}, {"soldier_accuracy", -0.5}}}}},
         "levels.0.soldier_accuracy"},
        {"soldier damage as text",
         {{"levels", {{{"waves", {3}}, {"soldier_damage", "double"}}}}},
         "levels.0.soldier_damage"},
        {"negative soldier reaction",
         {{"levels", {{{"waves", {3}}, {"soldier_reaction", -1}}}}},
         "levels.0.soldier_reaction"},
        {"negative reaction time", {{"enemies", {{{"reaction_time", -0.1}}}}}, "enemies.0.reaction_time"},
        {"negative time limit", {{"mission_time_limit", -1}}, "mission_time_limit"},
        {"promotion site without a scheme",
         {{"promotion", {{"base_url", "promo.example.com/"}}}},
         "promotion.base_url"},
        {"promotion site not ending in a slash",
         {{"promotion", {{"base_url", "https://promo.example.com"}}}},
         "promotion.base_url"},
        {"promotion site on ftp",
         {{"promotion", {{"base_url", "ftp://promo.example.com/"}}}},
         "promotion.base_url"},
        {"account past the table", {{"promotion", {{"account", 45}}}}, "promotion.account"},
        {"empty ad game id", {{"ads", {{"game_id", ""}}}}, "ads.game_id"},
        {"empty priority list",
         {{"ads", {{"priority", {{"level_end", json::array()}}}}}},
         "ads.priority.level_end"},
        {"unknown ad source",
         {{"ads", {{"priority", {{"pause", {"Vidora", "Banner"}}}}}}},
         "ads.priority.pause.1"},
        {"priority as text", {{"ads", {{"priority", {{"main_menu", "Vidora"}}}}}}, "ads.priority.main_menu"},
        {"account below none", {{"promotion", {{"account", -2}}}}, "promotion.account"},
        // Sections and entries of the wrong type would otherwise read as all defaults.
        {"boot section as a number", {{"boot", 5}}, "boot"},
        {"player section as a list", {{"player", {1, 2}}}, "player"},
        {"mission entry as text", {{"levels", {"NaN"}}}, "levels.0"},
        {"enemy entry as text", {{"enemies", {"NaN"}}}, "enemies.0"},
        {"weapon entry as a number", {{"weapons", {{{"owned", true}}, 3}}}, "weapons.1"},
        {"wave size as text", {{"levels", {{{"waves", {3, "NaN"}}}}}}, "levels.0.waves.1"},
        {"wave size beyond every integer",
         {{"levels", {{{"waves", {18446744073709551615ull}}}}}},
         "levels.0.waves.0"},
        {"two weapons with one number",
         {{"weapons", {{{"number", 2}, {"owned", true}}, {{"number", 2}}}}},
         "weapons.1.number"},
        {"two gifts of one mission",
         {{"weapons", {{{"owned", true}}, {{"gift_mission", 3}}, {{"gift_mission", 3}}}}},
         "weapons.2.gift_mission"},
        {"weapon numbers with a gap",
         {{"weapons", {{{"number", 1}, {"owned", true}}, {{"number", 3}}}}},
         "weapons.1.number"},
        {"weapon price with a fraction",
         {{"weapons", {{{"owned", true}}, {{"price", 12.5}}}}},
         "weapons.1.price"},
        {"negative weapon price", {{"weapons", {{{"owned", true}}, {{"price", -1}}}}}, "weapons.1.price"},
        {"upgrade price as text",
         {{"armory", {{"upgrade_prices", {{"damage", {0, 0, "cheap"}}}}}}},
         "armory.upgrade_prices.damage.2"},
        {"upgrade price with a fraction",
         {{"armory", {{"upgrade_prices", {{"zoom", {0, 0, 99.5}}}}}}},
         "armory.upgrade_prices.zoom.2"},
        {"upgrade row without level 1",
         {{"armory", {{"upgrade_prices", {{"clipsize", {0}}}}}}},
         "armory.upgrade_prices.clipsize"},
        {"upgrade row beyond the weapon's levels",
         {{"armory", {{"upgrade_prices", {{"clipsize", list_of(kMaxUpgradeLevel + 2, 10)}}}}}},
         "armory.upgrade_prices.clipsize"},
        // Places must be on the ground inside the compound's walls.
        {"player behind the north wall",
         {{"player", {{"first_level_position", {0, 0, 80}}}}},
         "player.first_level_position.2"},
        {"player under the ground",
         {{"player", {{"first_level_position", {0, -5, 0}}}}},
         "player.first_level_position.1"},
        {"first soldier beyond the west wall",
         {{"first_level_enemy", {{"position", {-90, 0, 0}}}}},
         "first_level_enemy.position.0"},
        {"spawn point outside the compound",
         {{"spawn_points", {{0, 0, 20}, {500, 0, 0}}}},
         "spawn_points.1.0"},
        {"spawn coordinate as text", {{"spawn_points", {{0, 0, 20}, {0, "x", 0}}}}, "spawn_points.1.1"},
        {"spawn coordinate out of float range", {{"spawn_points", {{1e300, 0, 0}}}}, "spawn_points.0.0"},
        // Lists far longer than the game ships are refused before they are read.
        {"too many missions", {{"levels", list_of(kMaxLevels + 1, {{"waves", {3}}})}}, "levels"},
        {"too many waves", {{"levels", {{{"waves", list_of(kMaxWavesPerLevel + 1, 1)}}}}}, "levels.0.waves"},
        {"too many spawn points", {{"spawn_points", spawn_points(kMaxSpawnPoints + 1)}}, "spawn_points"},
        {"too many enemy templates", {{"enemies", list_of(kMaxEnemies + 1, json::object())}}, "enemies"},
        {"too many weapons", {{"weapons", numbered_weapons(kMaxWeapons + 1)}}, "weapons"},
        {"a store row without deals", {{"store", {{"medic_packs", json::array()}}}}, "store.medic_packs"},
        {"more deals than a store page holds",
         {{"store", {{"air_strikes", list_of(kMaxStoreDeals + 1, {{"items", 1}, {"price", 10}})}}}},
         "store.air_strikes"},
        {"a pack of no items",
         {{"store", {{"medic_packs", {{{"items", 0}, {"price", 10}}}}}}},
         "store.medic_packs.0.items"},
        {"a negative price",
         {{"store", {{"air_strikes", {{{"items", 1}, {"price", -1}}}}}}},
         "store.air_strikes.0.price"},
        {"armour price as text", {{"store", {{"armour_price", "cheap"}}}}, "store.armour_price"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json document = valid_document();
        // merge_patch merges objects key by key but replaces lists whole. A "boot" row thus only
        // adds its section, while a "weapons" row drops the owned rifle, which is why those rows
        // bring an owned weapon of their own unless its absence is the fault.
        document.merge_patch(c.patch);
        std::string error;
        EXPECT_FALSE(parse_game_config(document, &error));
        // rfind from position 0 can match only at the start, so this is a starts-with test. The
        // added colon keeps "levels.0.waves" from accepting a message about "levels.0.waves.1".
        EXPECT_EQ(error.rfind(std::string(c.field) + ":", 0), 0u) << error;
    }
}

TEST(GameConfig, ListsAtTheirLimitsAreAccepted) {
    nlohmann::json document = valid_document();
    // The lists here are one entry shorter than in the matching "too many" rows above, so together
    // they fix these five limits from both sides.
    document["levels"] = list_of(kMaxLevels, {{"waves", {3}}});
    // Set after the mission list, since assigning "levels" replaces its entries.
    document["levels"][0]["waves"] = list_of(kMaxWavesPerLevel, 1);
    document["spawn_points"] = spawn_points(kMaxSpawnPoints);
    document["enemies"] = list_of(kMaxEnemies, json::object());
    document["weapons"] = numbered_weapons(kMaxWeapons);
    std::string error;
    auto config = parse_game_config(document, &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->last_level(), static_cast<int>(kMaxLevels));
    EXPECT_EQ(config->weapons.back().number, static_cast<int>(kMaxWeapons));
}

TEST(GameConfig, UnknownKeysNameThemselvesAndTheNearestKnownKey) {
    struct Case {
        const char* name;
        nlohmann::json patch;
        const char* message;
    };
    // Keys are case-sensitive: "Position" is one replacement away from "position" and gets it as
    // the suggestion. Entries in lists are named by index, so the second weapon's typo is reported
    // under weapons.1.
    const Case cases[] = {
        {"top level", {{"levles", json::array()}}, R"(unknown key "levles"; did you mean "levels"?)"},
        {"in a section",
         {{"boot", {{"time_to_lod", 3}}}},
         R"(boot: unknown key "time_to_lod"; did you mean "time_to_load"?)"},
        {"in a mission",
         {{"levels", {{{"waves", {3}}, {"min_distanse", 10}}}}},
         R"(levels.0: unknown key "min_distanse"; did you mean "min_distance"?)"},
        {"in a later weapon",
         {{"weapons", {{{"owned", true}}, {{"damge", 30}}}}},
         R"(weapons.1: unknown key "damge"; did you mean "damage"?)"},
        {"in the first soldier's place",
         {{"first_level_enemy", {{"yaw", 90}, {"Position", {0, 0, 0}}}}},
         R"(first_level_enemy: unknown key "Position"; did you mean "position"?)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json document = valid_document();
        document.merge_patch(c.patch);
        std::string error;
        EXPECT_FALSE(parse_game_config(document, &error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(GameConfig, MisspeltRequiredKeyIsReportedAsMisspeltNotMissing) {
    nlohmann::json document = valid_document();
    // Two faults at once: "levels" is gone and "levles" is unknown. The misspelling must win,
    // since a message about a missing "levels" would not point at the key that was actually
    // written. The copy has to be taken before the erase.
    document["levles"] = document["levels"];
    document.erase("levels");
    std::string error;
    EXPECT_FALSE(parse_game_config(document, &error));
    EXPECT_EQ(error, R"(unknown key "levles"; did you mean "levels"?)");
}

class GameConfigFileTest : public ::testing::Test {
  protected:
    std::filesystem::path write(const std::string& name, const std::string& text) {
        std::filesystem::path path =
            std::filesystem::path(::testing::TempDir()) / ("game_config_test_" + name);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out. Writing the same name again replaces the old
        // content.
        std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path shipped() const { return std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json"; }
};

// An override whose key "x" holds lists nested so that the whole document is `depth` deep.
std::string nested_override(int depth) {
    // The object itself is one level, so depth - 1 brackets go inside: depth 3 gives {"x": [[]]}.
    // The depth must be at least 1, as 0 would turn into a huge size_t count.
    return "{\"x\": " + std::string(static_cast<size_t>(depth - 1), '[') +
           std::string(static_cast<size_t>(depth - 1), ']') + "}";
}

TEST_F(GameConfigFileTest, NestingDeeperThanTheLimitIsRefusedWithoutCrashing) {
    struct Case {
        const char* name;
        int depth;
        const char* message_part;
    };
    // The last row is deep enough that plain recursion over it could exhaust the stack, so the
    // limit has to take effect before anything recurses that far.
    const Case cases[] = {
        // At the limit the document is read, and refused only for its unknown key.
        {"at the limit", kMaxConfigDepth, R"(unknown key "x")"},
        {"one past the limit", kMaxConfigDepth + 1, "is nested more than 64 levels deep"},
        {"far past the limit", 200000, "is nested more than 64 levels deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = write("nested.json", nested_override(c.depth));
        std::string error;
        EXPECT_FALSE(load_game_config(shipped(), file, &error));
        EXPECT_NE(error.find(c.message_part), std::string::npos) << error;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
}

TEST_F(GameConfigFileTest, OverrideNamesTheFilesAndTheField) {
    auto file = write("override.json", R"({"player": {"first_level_position": [0, 0, 70]}})");
    std::string error;
    EXPECT_FALSE(load_game_config(shipped(), file, &error));
    // Files are named in merge order, then the field: 70 is the third coordinate, index 2, and
    // exceeds 55.
    EXPECT_EQ(error, shipped().string() + " with " + file.string() +
                         ": player.first_level_position.2: 70 lies outside the compound (-55 … 55)");
}

TEST(GameConfig, MissionsBeyondTheTableUseItsLastEntry) {
    std::string error;
    nlohmann::json document = valid_document();
    document["levels"].push_back({{"waves", {9}}});
    auto config = parse_game_config(document, &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->level(1).waves, (std::vector<int>{4, 6, 5}));
    EXPECT_EQ(config->level(2).waves, std::vector<int>{9});
    EXPECT_EQ(config->level(99).waves, std::vector<int>{9});
    // Zero lies below the first mission and is answered with the first entry, just as 99 gets the
    // last.
    EXPECT_EQ(config->level(0).waves, (std::vector<int>{4, 6, 5}));
}

TEST(GameConfig, SpawnPoolMustServeTheLargestWaveEverywhere) {
    std::string error;
    auto config = parse_game_config(valid_document(), &error);
    ASSERT_TRUE(config) << error;
    EXPECT_TRUE(validate_spawn_pool(*config, {-20, 0, -20}, {20, 0, 20}, &error)) << error;
    // Index 1 is the first mission, which messages call levels.0. Nine soldiers cannot be served
    // by eight points, whatever the distances.
    config->levels[1].waves = {9};  // more soldiers than points
    EXPECT_FALSE(validate_spawn_pool(*config, {-20, 0, -20}, {20, 0, 20}, &error));
    EXPECT_EQ(error.rfind("levels.0:", 0), 0u) << error;
}

TEST(GameConfig, SpawnPoolCountsPointsOnTheEdgesOfTheBand) {
    // Three points in a row, 10 apart; the area is too small for a grid, so only the points
    // themselves are tested as places: each sees the others at 10 and 20 (or 10 and 10).
    struct Case {
        const char* name;
        float min_distance, max_distance;
        int wave;
        const char* error;  // empty: the pool serves the mission
    };
    // A point at the place itself counts when the minimum is 0. In the last row (0, 0) sees itself
    // at 0 and its neighbour at 10, which makes 2 where the wave needs 3; the middle point would
    // see all three. In "one short" the minimum of 10 leaves out the place itself, so the points
    // at 10 and 20 are the 2 found.
    const Case cases[] = {
        {"both edges count", 10, 20, 2, ""},
        {"no outer limit", 10, 0, 2, ""},
        {"one short", 10, 20, 3, "levels.0: only 2 spawn points lie between 10 and 20 units of (0, 0)"},
        {"band between the points", 11, 19, 1,
         "levels.0: only 0 spawn points lie between 11 and 19 units of (0, 0)"},
        {"outer edge missed by the end points", 0, 10, 3,
         "levels.0: only 2 spawn points lie between 0 and 10 units of (0, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameConfig config = default_game_config();
        config.spawn_points = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
        config.levels[1].min_distance = c.min_distance;
        config.levels[1].max_distance = c.max_distance;
        config.levels[1].waves = {c.wave};
        std::string error;
        // Both corners are the origin, giving an area of no size. An empty expected error stands
        // for success.
        EXPECT_EQ(validate_spawn_pool(config, {}, {}, &error), std::string(c.error).empty());
        // An empty prefix matches any text, so for the rows that succeed the result above decides.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(GameConfig, SpawnPoolNamesTheFirstMissionItCannotServe) {
    GameConfig config = default_game_config();
    config.spawn_points = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    // One wave each: 2 soldiers fit the two points that lie 10 to 20 away, 5 do not.
    LevelConfig served{{2}, 10, 20, 2}, too_large{{5}, 10, 20, 5};
    // Slot 0 is a filler because missions count from 1. The two oversized missions sit in slots 2
    // and 3, and the earlier one must be reported, as levels.1.
    config.levels = {LevelConfig{}, served, too_large, too_large};
    std::string error;
    EXPECT_FALSE(validate_spawn_pool(config, {}, {}, &error));
    EXPECT_EQ(error.rfind("levels.1: only 2 spawn points", 0), 0u) << error;
}

}  // namespace
}  // namespace holdout
