#include "scenes/game_config.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "level/enemy_wave_system.h"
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

Vec3 read_vec3(ConfigReader& r, const std::string& path, Vec3 fallback) {
    const nlohmann::json* v = r.find(path);
    if (!v) return fallback;
    if (!v->is_array() || v->size() != 3 || !std::all_of(v->begin(), v->end(), [](auto& e) { return e.is_number(); })) {
        r.fail(path, "must be three numbers [x, y, z]");
        return fallback;
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

size_t array_size(ConfigReader& r, const std::string& path, bool required) {
    const nlohmann::json* v = r.find(path);
    if (!v) {
        if (required) r.fail(path, "is missing");
        return 0;
    }
    if (!v->is_array()) {
        r.fail(path, "must be a list");
        return 0;
    }
    return v->size();
}

void read_levels(ConfigReader& r, GameConfig& config) {
    size_t count = array_size(r, "levels", true);
    if (r.ok() && count == 0) r.fail("levels", "needs at least one mission");
    config.levels.assign(1, LevelConfig{});
    for (size_t i = 0; i < count && r.ok(); ++i) {
        std::string at = fmt::format("levels.{}", i);
        LevelConfig level;
        size_t waves = array_size(r, at + ".waves", true);
        if (r.ok() && waves == 0) r.fail(at + ".waves", "a mission needs at least one wave");
        for (size_t w = 0; w < waves && r.ok(); ++w)
            level.waves.push_back(r.read_int(fmt::format("{}.waves.{}", at, w), 1, 0, 64));
        level.min_distance = static_cast<float>(r.read_number(at + ".min_distance", 12, 0, 1000));
        level.max_distance = static_cast<float>(r.read_number(at + ".max_distance", 60, 0, 1000));
        if (r.ok() && level.max_distance != 0.f && level.max_distance < level.min_distance)
            r.fail(at + ".max_distance", fmt::format("the band is inverted: {} is below min_distance {}",
                                                     level.max_distance, level.min_distance));
        int total = 0;
        for (int size : level.waves) total += enemies_spawned_for(size);
        level.enemies_in_level = r.read_int(at + ".enemies_in_level", total, 0, 10000);
        level.soldier_accuracy = static_cast<float>(r.read_number(at + ".soldier_accuracy", 1, 0, 4));
        level.soldier_damage = static_cast<float>(r.read_number(at + ".soldier_damage", 1, 0, 10));
        level.soldier_reaction = static_cast<float>(r.read_number(at + ".soldier_reaction", 1, 0, 20));
        config.levels.push_back(level);
    }
}

void read_spawn_points(ConfigReader& r, GameConfig& config) {
    size_t count = array_size(r, "spawn_points", true);
    if (r.ok() && count == 0) r.fail("spawn_points", "needs at least one point");
    for (size_t i = 0; i < count && r.ok(); ++i)
        config.spawn_points.push_back(read_vec3(r, fmt::format("spawn_points.{}", i), {}));
}

Color read_color(ConfigReader& r, const std::string& path, Color fallback) {
    const nlohmann::json* v = r.find(path);
    if (!v) return fallback;
    if (!v->is_array() || v->size() != 3 ||
        !std::all_of(v->begin(), v->end(), [](auto& e) { return e.is_number_integer() && e >= 0 && e <= 255; })) {
        r.fail(path, "must be three whole numbers 0 … 255 [r, g, b]");
        return fallback;
    }
    return Color::rgba((*v)[0].get<int>(), (*v)[1].get<int>(), (*v)[2].get<int>());
}

void read_enemies(ConfigReader& r, GameConfig& config) {
    size_t count = array_size(r, "enemies", true);
    if (r.ok() && count == 0) r.fail("enemies", "needs at least one enemy template");
    for (size_t i = 0; i < count && r.ok(); ++i) {
        std::string at = fmt::format("enemies.{}", i);
        EnemyConfig e;
        EnemyTemplate& t = e.stats;
        t.name = r.read_string(at + ".name", "soldier");
        e.from_level = r.read_int(at + ".from_level", 1, 1, 10000);
        t.hit_points = static_cast<float>(r.read_number(at + ".hit_points", t.hit_points, 1, 100000));
        t.accuracy = static_cast<float>(r.read_number(at + ".accuracy", t.accuracy, 0, 1));
        t.speed = static_cast<float>(r.read_number(at + ".speed", t.speed, 0.1, 50));
        t.sight_range = static_cast<float>(r.read_number(at + ".sight_range", t.sight_range, 1, 1000));
        t.burst_size = r.read_int(at + ".burst_size", t.burst_size, 1, 100);
        t.shot_interval = static_cast<float>(r.read_number(at + ".shot_interval", t.shot_interval, 0.01, 10));
        t.burst_pause = static_cast<float>(r.read_number(at + ".burst_pause", t.burst_pause, 0, 60));
        t.damage = static_cast<float>(r.read_number(at + ".damage", t.damage, 0, 1000));
        t.reaction_time = static_cast<float>(r.read_number(at + ".reaction_time", t.reaction_time, 0, 10));
        t.uniform = read_color(r, at + ".uniform", t.uniform);
        config.enemies.push_back(e);
    }
    if (r.ok() && std::none_of(config.enemies.begin(), config.enemies.end(), [](auto& e) { return e.from_level == 1; }))
        r.fail("enemies", "no enemy template appears from the first mission (from_level 1)");
}

void read_weapons(ConfigReader& r, GameConfig& config) {
    size_t count = array_size(r, "weapons", true);
    if (r.ok() && count == 0) r.fail("weapons", "needs at least one weapon");
    for (size_t i = 0; i < count && r.ok(); ++i) {
        std::string at = fmt::format("weapons.{}", i);
        WeaponConfig w;
        WeaponStats& s = w.stats;
        w.number = r.read_int(at + ".number", static_cast<int>(i) + 1, 1, 1000);
        s.id = r.read_string(at + ".id", fmt::format("weapon{}", w.number));
        s.display_name = r.read_string(at + ".name", s.id);
        w.owned = r.read_bool(at + ".owned", false);
        w.gift_mission = r.read_int(at + ".gift_mission", 0, 0, 10000);
        s.knife = r.read_bool(at + ".knife", false);
        s.automatic = r.read_bool(at + ".automatic", s.automatic);
        s.damage = static_cast<float>(r.read_number(at + ".damage", s.damage, 0, 100000));
        s.pellets = r.read_int(at + ".pellets", 1, 1, 64);
        s.fire_interval = static_cast<float>(r.read_number(at + ".fire_interval", s.fire_interval, 0.01, 10));
        s.clip_size = r.read_int(at + ".clip_size", s.clip_size, 1, 1000);
        s.reserve_ammo = r.read_int(at + ".reserve_ammo", s.reserve_ammo, 0, 100000);
        s.reload_seconds = static_cast<float>(r.read_number(at + ".reload_seconds", s.reload_seconds, 0, 30));
        s.range = static_cast<float>(r.read_number(at + ".range", s.range, 0.5, 10000));
        s.spread_degrees = static_cast<float>(r.read_number(at + ".spread", s.spread_degrees, 0, 45));
        s.recoil_degrees = static_cast<float>(r.read_number(at + ".recoil", s.recoil_degrees, 0, 45));
        s.zoom_fov = static_cast<float>(r.read_number(at + ".zoom_fov", s.zoom_fov, 5, 90));
        config.weapons.push_back(w);
    }
    if (r.ok() && std::none_of(config.weapons.begin(), config.weapons.end(), [](auto& w) { return w.owned; }))
        r.fail("weapons", "the player owns no weapon at the start (mark one as owned)");
}

}  // namespace

const LevelConfig& GameConfig::level(int mission) const {
    static const LevelConfig kNone;
    if (levels.size() < 2) return kNone;
    return levels[std::clamp(mission, 1, last_level())];
}

std::optional<GameConfig> parse_game_config(const nlohmann::json& document, std::string* error) {
    ConfigReader r(document);
    GameConfig config;
    config.boot.can_show_direct_rate_us = r.read_bool("boot.can_show_direct_rate_us", false);
    config.boot.do_not_increase_coins = r.read_bool("boot.do_not_increase_coins", false);
    config.boot.time_to_load = static_cast<float>(r.read_number("boot.time_to_load", 5.0, 0.01, 120.0));
    config.loading.scene_load_frames = r.read_int("loading.scene_load_frames", 6, 1, 600);
    config.player.first_level_position = read_vec3(r, "player.first_level_position", config.player.first_level_position);
    config.player.first_level_yaw = static_cast<float>(r.read_number("player.first_level_yaw", 0, -360, 360));
    config.player.walk_speed = static_cast<float>(r.read_number("player.walk_speed", 6, 0.5, 40));
    config.first_level_enemy.position = read_vec3(r, "first_level_enemy.position", config.first_level_enemy.position);
    config.first_level_enemy.yaw = static_cast<float>(r.read_number("first_level_enemy.yaw", 180, -360, 360));
    config.mission_time_limit = static_cast<float>(r.read_number("mission_time_limit", 600, 0, 86400));
    if (r.ok()) read_levels(r, config);
    if (r.ok()) read_spawn_points(r, config);
    if (r.ok()) read_enemies(r, config);
    if (r.ok()) read_weapons(r, config);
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

GameConfig default_game_config() {
    nlohmann::json document = {
        {"levels", {{{"waves", {3}}, {"min_distance", 10}, {"max_distance", 0}}}},
        {"spawn_points", {{0, 0, 20}, {20, 0, 0}, {-20, 0, 0}, {0, 0, -20}, {15, 0, 15}, {-15, 0, -15}}},
        {"enemies", {{{"name", "rifleman"}}}},
        {"weapons", {{{"number", 1}, {"id", "rifle"}, {"owned", true}}}},
    };
    std::string error;
    auto config = parse_game_config(document, &error);
    if (!config) {
        // The defaults are the program's own: failing to read them is a fault of this file.
        std::fprintf(stderr, "default game configuration is invalid: %s\n", error.c_str());
        std::abort();
    }
    return *config;
}

}  // namespace holdout

namespace holdout {

bool validate_spawn_pool(const GameConfig& config, Vec3 area_min, Vec3 area_max, std::string* error) {
    std::vector<Vec3> centres = config.spawn_points;
    for (float x = area_min.x + 5; x <= area_max.x - 5; x += 10)
        for (float z = area_min.z + 5; z <= area_max.z - 5; z += 10) centres.push_back({x, 0, z});
    for (int n = 1; n <= config.last_level(); ++n) {
        const LevelConfig& level = config.levels[n];
        int largest = enemies_spawned_for(*std::max_element(level.waves.begin(), level.waves.end()));
        for (Vec3 centre : centres) {
            int in_band = 0;
            for (Vec3 p : config.spawn_points) {
                float d = distance(p, centre);
                if (d >= level.min_distance && (level.max_distance == 0.f || d <= level.max_distance)) ++in_band;
            }
            if (in_band < largest) {
                *error = fmt::format(
                    "levels.{}: only {} spawn points lie between {} and {} units of ({}, {}), the largest wave needs {}",
                    n - 1, in_band, level.min_distance, level.max_distance, centre.x, centre.z, largest);
                return false;
            }
        }
    }
    return true;
}

}  // namespace holdout
