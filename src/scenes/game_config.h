#pragma once
// The tunables of data/game.json, validated at start.

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace holdout {

struct BootConfig {
    bool can_show_direct_rate_us = false;
    bool do_not_increase_coins = false;
    float time_to_load = 5.f;  // seconds the boot bar takes to fill
};

struct LoadingConfig {
    int scene_load_frames = 6;  // frames a background scene load takes before it is ready
};

struct GameConfig {
    BootConfig boot;
    LoadingConfig loading;
};

// Parses a document; nullopt with `error` naming the first bad field.
std::optional<GameConfig> parse_game_config(const nlohmann::json& document, std::string* error);
// Reads `file`, then applies `overrides` (a JSON merge patch) if given.
std::optional<GameConfig> load_game_config(const std::filesystem::path& file,
                                           const std::optional<std::filesystem::path>& overrides, std::string* error);

}  // namespace holdout
