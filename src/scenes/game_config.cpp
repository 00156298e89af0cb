#include "scenes/game_config.h"

#include <fmt/format.h>

#include <fstream>

#include "scenes/config_reader.h"

namespace holdout {

namespace {

std::optional<nlohmann::json> read_json(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        *error = fmt::format("{}: cannot be read", file.string());
        return std::nullopt;
    }
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        *error = fmt::format("{}: is not a JSON object", file.string());
        return std::nullopt;
    }
    return document;
}

}  // namespace

std::optional<GameConfig> parse_game_config(const nlohmann::json& document, std::string* error) {
    ConfigReader r(document);
    GameConfig config;
    config.boot.can_show_direct_rate_us = r.read_bool("boot.can_show_direct_rate_us", false);
    config.boot.do_not_increase_coins = r.read_bool("boot.do_not_increase_coins", false);
    config.boot.time_to_load = static_cast<float>(r.read_number("boot.time_to_load", 5.0, 0.01, 120.0));
    config.loading.scene_load_frames = r.read_int("loading.scene_load_frames", 6, 1, 600);
    if (!r.ok()) {
        *error = r.error();
        return std::nullopt;
    }
    return config;
}

std::optional<GameConfig> load_game_config(const std::filesystem::path& file,
                                           const std::optional<std::filesystem::path>& overrides, std::string* error) {
    auto document = read_json(file, error);
    if (!document) return std::nullopt;
    if (overrides) {
        auto patch = read_json(*overrides, error);
        if (!patch) return std::nullopt;
        document->merge_patch(*patch);
    }
    std::string why;
    auto config = parse_game_config(*document, &why);
    if (!config) {
        *error = fmt::format("{}{}: {}", file.string(), overrides ? " with " + overrides->string() : "", why);
        return std::nullopt;
    }
    return config;
}

}  // namespace holdout
