#pragma once
// The tunables of data/game.json, validated at start.

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include <vector>

#include "ads/links.h"
#include "platform/engine/math.h"
#include "platform/services/ad_sdk.h"
#include "platform/shooter/enemy_ai.h"
#include "platform/shooter/weapon.h"

namespace holdout {

struct BootConfig {
    bool can_show_direct_rate_us = false;
    bool do_not_increase_coins = false;
    float time_to_load = 5.f;  // seconds the boot bar takes to fill
};

struct LoadingConfig {
    int scene_load_frames = 6;  // frames a background scene load takes before it is ready
};

// The pages the game opens, until the promotion catalogue fills them from the network.
struct LinksConfig {
    std::string store_page_prefix = "https://store.example.com/apps/details?id=";
    std::string app_package = "com.holdout.game";  // this game's store page is the prefix and this
    std::string more_games = "https://store.example.com/apps/developer?id=Holdout";
    std::string privacy = "https://holdout.example.com/privacy";
    std::string share_title = "Holdout";  // the game's display title in a share
    game_for target_store = game_for::android;
    std::string amazon_app_link = "https://store.example.com/amazon/apps/details?id=com.holdout.game";
    std::string amazon_more_games = "https://store.example.com/amazon/apps/developer?id=Holdout&showAll=1";
    std::string ios_app_link_prefix = "https://store.example.com/ios/app/id";
    std::string ios_rate_app = "1000000001";  // numeric app ids in the iOS store
    std::string ios_more_app = "1000000002";
    std::string developer_page = "https://holdout.example.com/";
};

// The ad SDK stand-in's behaviour, and where the remote ad setting comes from.
struct AdsConfig {
    AdSdkSettings sdk;
    std::string game_id = "holdout";  // the game's id with the ad SDK
    std::string remote_config_url;    // http, https or file; "" fetches nothing
    // The sources each interstitial placement tries in turn: "Vidora" is the SDK's ad, and any
    // other source ("Server") the game's own promotion picture.
    std::vector<std::string> main_menu_priority{"Vidora", "Server"};
    std::vector<std::string> level_load_priority{"Vidora", "Server"};
    std::vector<std::string> level_end_priority{"Vidora", "Server"};
    std::vector<std::string> pause_priority{"Vidora", "Server"};
};

// The maker's promotion site: the game list, icon atlas and pictures are downloaded from here.
struct PromotionConfig {
    std::string base_url;  // http or https, ending in "/"; "" keeps the built-in catalogue
    // The publishing account, 0-44: its folder code names the analytics events and its folder
    // under base_url holds the downloads. -1 downloads from base_url itself, with no code.
    int account = 0;
};

struct PlayerConfig {
    Vec3 first_level_position{0, 0, -38};
    float first_level_yaw = 0.f;  // degrees
    float walk_speed = 6.f;       // world units per second
};

struct Placement {
    Vec3 position;
    float yaw = 0.f;  // degrees
};

// One mission: its waves in play order and the band around the player where enemies appear.
struct LevelConfig {
    std::vector<int> waves;
    float min_distance = 12.f;
    float max_distance = 60.f;  // 0: no outer limit
    int enemies_in_level = 0;
    // The soldiers of this mission against their templates: factors on the chance that a shot
    // hits, on the damage of a hit and on the time before the first burst at a player just seen.
    float soldier_accuracy = 1.f;
    float soldier_damage = 1.f;
    float soldier_reaction = 1.f;
};

struct EnemyConfig {
    EnemyTemplate stats;
    int from_level = 1;  // first mission in which this soldier appears
};

struct WeaponConfig {
    int number = 1;  // the armory's weapon number
    WeaponStats stats;
    bool owned = false;    // the level's own weapons, owned without a gift
    int gift_mission = 0;  // the mission whose result grants it; 0 none
    int price = 0;         // coins the armory asks for it; owned weapons ask nothing
};

// The armory's upgrade rows: entry k is the price of reaching level k (entries 0 and 1, the
// level every weapon starts at, cost nothing); the last index is the highest level.
struct ArmoryConfig {
    std::vector<int> clip_size_prices{0, 0, 150, 300};
    std::vector<int> damage_prices{0, 0, 200, 400};
    std::vector<int> zoom_prices{0, 0, 100, 200};
};

// A buy button of the item store: a pack of items for coins.
struct StoreDeal {
    int items = 1;
    int price = 0;  // coins
};

// The item store's offers; each row holds one to kMaxStoreDeals deals.
struct StoreConfig {
    std::vector<StoreDeal> medic_packs{{1, 100}, {3, 250}, {6, 450}};
    std::vector<StoreDeal> air_strikes{{1, 150}, {3, 400}, {6, 700}};
    int armour_price = 300;  // coins for a plate that lasts the next mission
};

struct GameConfig {
    BootConfig boot;
    LoadingConfig loading;
    LinksConfig links;
    AdsConfig ads;
    PromotionConfig promotion;
    PlayerConfig player;
    Placement first_level_enemy{{0, 0, -14}, 180.f};
    std::vector<LevelConfig> levels;  // entry 0 belongs to no mission
    std::vector<Vec3> spawn_points;
    std::vector<EnemyConfig> enemies;
    std::vector<WeaponConfig> weapons;
    ArmoryConfig armory;
    StoreConfig store;
    float mission_time_limit = 600.f;  // seconds of game time before a mission is lost; 0: none

    // The table entry of a mission; missions beyond the table use its last entry.
    const LevelConfig& level(int mission) const;
    int last_level() const { return static_cast<int>(levels.size()) - 1; }
};

// Lists longer than these are refused: far above what the game ships, and low enough that the
// checks at start stay quick.
inline constexpr size_t kMaxLevels = 1000;
inline constexpr size_t kMaxWavesPerLevel = 100;
inline constexpr size_t kMaxSpawnPoints = 1000;
inline constexpr size_t kMaxEnemies = 100;
inline constexpr size_t kMaxWeapons = 100;
// A weapon scales its clip, damage and zoom up to this level.
inline constexpr size_t kMaxUpgradeLevel = 3;
inline constexpr size_t kMaxStoreDeals = 3;        // buy buttons a store page has room for
inline constexpr int kMostStorePrice = 1'000'000;  // coins
// Objects and lists nested deeper than this in a configuration file are refused.
inline constexpr int kMaxConfigDepth = 64;

// A default configuration that every part of the game can run with (tests).
GameConfig default_game_config();

// Parses a document; nullopt with `error` naming the first bad field. Places must lie inside
// the compound's walls; a key the game does not read is refused with the nearest one it does.
std::optional<GameConfig> parse_game_config(const nlohmann::json& document, std::string* error);
// Reads `file`, then applies `overrides` (a JSON merge patch) if given.
std::optional<GameConfig> load_game_config(const std::filesystem::path& file,
                                           const std::optional<std::filesystem::path>& overrides,
                                           std::string* error);

}  // namespace holdout

namespace holdout {

// Checks that every mission's band holds enough spawn points for its largest wave around
// every spawn point and every place on a grid over the walkable area; `error` names the field.
bool validate_spawn_pool(const GameConfig& config, Vec3 area_min, Vec3 area_max, std::string* error);

}  // namespace holdout
