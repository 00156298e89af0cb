#include "scenes/game_config.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

nlohmann::json valid_document() {
    return {
        {"levels", {{{"waves", {4, 6, 5}}, {"min_distance", 10}, {"max_distance", 0}}}},
        {"spawn_points", {{0, 0, 20}, {20, 0, 0}, {-20, 0, 0}, {0, 0, -20}, {14, 0, 14}, {-14, 0, -14}, {14, 0, -14},
                          {-14, 0, 14}}},
        {"enemies", {{{"name", "rifleman"}}}},
        {"weapons", {{{"number", 1}, {"id", "rifle"}, {"owned", true}}}},
    };
}

TEST(GameConfig, ShippedConfigurationIsValid) {
    std::string error;
    auto config = load_game_config(std::filesystem::path(HOLDOUT_TEST_DATA) / "game.json", std::nullopt, &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->last_level(), 55);
    EXPECT_GE(config->spawn_points.size(), 30u);
    EXPECT_GE(config->enemies.size(), 3u);
    EXPECT_TRUE(validate_spawn_pool(*config, {-56, 0, -56}, {56, 0, 56}, &error)) << error;
}

TEST(GameConfig, BadValuesNameTheirField) {
    struct Case {
        const char* name;
        nlohmann::json patch;
        const char* field;
    };
    const Case cases[] = {
        {"no waves", {{"levels", {{{"waves", nlohmann::json::array()}}}}}, "levels.0.waves"},
        {"negative band", {{"levels", {{{"waves", {3}}, {"min_distance", -1}}}}}, "levels.0.min_distance"},
        {"inverted band", {{"levels", {{{"waves", {3}}, {"min_distance", 30}, {"max_distance", 20}}}}},
         "levels.0.max_distance"},
        {"no missions", {{"levels", nlohmann::json::array()}}, "levels"},
        {"no templates", {{"enemies", nlohmann::json::array()}}, "enemies"},
        {"accuracy above one", {{"enemies", {{{"accuracy", 1.5}}}}}, "enemies.0.accuracy"},
        {"no owned weapon", {{"weapons", {{{"id", "rifle"}}}}}, "weapons"},
        {"boot time as text", {{"boot", {{"time_to_load", "soon"}}}}, "boot.time_to_load"},
        {"spawn point of two numbers", {{"spawn_points", {{1, 2}}}}, "spawn_points.0"},
        {"negative soldier accuracy", {{"levels", {{{"waves", {3}}, {"soldier_accuracy", -0.5}}}}},
         "levels.0.soldier_accuracy"},
        {"soldier damage as text", {{"levels", {{{"waves", {3}}, {"soldier_damage", "double"}}}}},
         "levels.0.soldier_damage"},
        {"negative soldier reaction", {{"levels", {{{"waves", {3}}, {"soldier_reaction", -1}}}}},
         "levels.0.soldier_reaction"},
        {"negative reaction time", {{"enemies", {{{"reaction_time", -0.1}}}}}, "enemies.0.reaction_time"},
        {"negative time limit", {{"mission_time_limit", -1}}, "mission_time_limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json document = valid_document();
        document.merge_patch(c.patch);
        std::string error;
        EXPECT_FALSE(parse_game_config(document, &error));
        EXPECT_EQ(error.rfind(std::string(c.field) + ":", 0), 0u) << error;
    }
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
    EXPECT_EQ(config->level(0).waves, (std::vector<int>{4, 6, 5}));
}

TEST(GameConfig, SpawnPoolMustServeTheLargestWaveEverywhere) {
    std::string error;
    auto config = parse_game_config(valid_document(), &error);
    ASSERT_TRUE(config) << error;
    EXPECT_TRUE(validate_spawn_pool(*config, {-20, 0, -20}, {20, 0, 20}, &error)) << error;
    config->levels[1].waves = {9};  // more soldiers than points
    EXPECT_FALSE(validate_spawn_pool(*config, {-20, 0, -20}, {20, 0, 20}, &error));
    EXPECT_EQ(error.rfind("levels.0:", 0), 0u) << error;
}

}  // namespace
}  // namespace holdout
