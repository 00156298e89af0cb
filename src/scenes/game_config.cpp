/*
 * Turns JSON text into a GameConfig and checks whether its spawn points can supply the missions'
 * waves. A text passes a depth scan and a parse, an optional override is merged in, and one
 * ConfigReader then goes through the section readers, which fill the config and record a fault
 * instead of stopping. Nothing partly read gets out: a fault or an unknown key gives an error text
 * and no config. Missions count from 1 in the result but from 0 in the document's paths.
 * validate_spawn_pool() is a separate step on a config already read.
 */
#include "scenes/game_config.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

#include "ads/account.h"
#include "level/enemy_wave_system.h"
#include "platform/services/curl_web_client.h"
#include "platform/services/url_opener.h"
#include "scenes/config_reader.h"
#include "scenes/level_world.h"

namespace holdout {

namespace {

constexpr float kWallClearance = 1.f;  // world units kept free inside the compound's walls
constexpr float kHighestPlace = 30.f;  // world units above the ground
constexpr int kMostStorePack = 1000;   // items one buy button sells

// Walks a JSON text without building it, stopping at the first container nested deeper than
// the limit. nlohmann's parser itself keeps its own stack, but what is built from a deep text
// is merged and destroyed by recursion; its callback parser, which could drop deep parts, costs
// time quadratic in the length of a list of lists.
class DepthLimit final : public nlohmann::json_sax<nlohmann::json> {
  public:
    bool too_deep() const { return too_deep_; }

    // Plain values and keys pass unseen: true keeps the parser going, and only containers change
    // the depth.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    // Ends the scan without marking the text as too deep. read_json() parses the same text again
    // and reports the bad syntax there.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    // Counts the containers open at the moment, so siblings do not add up: [[1],[2]] reaches 2,
    // not 3. A depth of exactly kMaxConfigDepth passes; one more returns false, which makes the
    // parser stop at once.
    bool enter() {
        too_deep_ = ++depth_ > kMaxConfigDepth;
        return !too_deep_;
    }
    bool leave() {
        --depth_;
        return true;
    }
    int depth_ = 0;
    // Tells a stop for depth from a stop for bad syntax, since the parser ends early in both
    // cases. It stays set, because no enter() follows the one that refused.
    bool too_deep_ = false;
};

// Gives the file's top-level object, or nothing with the reason in `error`, which has to point to
// a string.
std::optional<nlohmann::json> read_json(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = fmt::format("{}: cannot be read", file.string());
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    DepthLimit depth;
    // The scan's own result is not needed, only whether it went too deep. The last argument lets
    // other text follow the first value; the full parse below turns such a file down.
    nlohmann::json::sax_parse(text, &depth, nlohmann::json::input_format_t::json, false);
    if (depth.too_deep()) {
        *error = fmt::format("{}: is nested more than {} levels deep", file.string(), kMaxConfigDepth);
        return std::nullopt;
    }
    // With exceptions off, bad syntax comes back as a discarded value. It shares one message with
    // valid JSON that is not an object, such as [1].
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        *error = fmt::format("{}: is not a JSON object", file.string());
        return std::nullopt;
    }
    return document;
}

std::string at_index(const std::string& list, size_t index) {
    return fmt::format("{}.{}", list, index);
}

// A missing field is no fault and gives the fallback. A bad number is reported under its own
// index: a text in the middle of player.first_level_position is a fault of
// player.first_level_position.1.
Vec3 read_vec3(ConfigReader& r, const std::string& path, Vec3 fallback) {
    const nlohmann::json* v = r.find(path);
    if (!v) return fallback;
    if (!v->is_array() || v->size() != 3) {
        r.fail(path, "must be three numbers [x, y, z]");
        return fallback;
    }
    float xyz[3];
    for (size_t i = 0; i < 3; ++i) {
        const nlohmann::json& e = (*v)[i];
        // Far beyond any place in the level, and still well inside a float.
        if (!e.is_number() || !std::isfinite(e.get<double>()) || std::fabs(e.get<double>()) > 1e6) {
            r.fail(at_index(path, i), "must be a number");
            return fallback;
        }
        xyz[i] = static_cast<float>(e.get<double>());
    }
    return {xyz[0], xyz[1], xyz[2]};
}

// A place where the player or a soldier stands: on the ground inside the compound's walls.
Vec3 read_place(ConfigReader& r, const std::string& path, Vec3 fallback) {
    // The fallback takes the same route as a value from the document, so a default outside the
    // walls is refused too.
    Vec3 p = read_vec3(r, path, fallback);
    Vec3 lo, hi;
    compound_bounds(lo, hi);
    const float coordinates[3] = {p.x, p.y, p.z};
    // Bounds of -40 and 40 would leave -39 to 39 for x or z. Height has fixed limits instead and
    // does not depend on the compound.
    const float lowest[3] = {lo.x + kWallClearance, 0.f, lo.z + kWallClearance};
    const float highest[3] = {hi.x - kWallClearance, kHighestPlace, hi.z - kWallClearance};
    for (size_t i = 0; i < 3; ++i) {
        // Both ends are allowed. The index added to the path names the axis, 0 for x, 1 for y and
        // 2 for z, and the first axis out of range is the one reported.
        if (coordinates[i] >= lowest[i] && coordinates[i] <= highest[i]) continue;
        r.fail(at_index(path, i),
               fmt::format("{} lies outside the compound ({} … {})", coordinates[i], lowest[i], highest[i]));
        return fallback;
    }
    return p;
}

// Gives 0 for a missing, mistyped or overlong list as well as for an empty one, so the callers'
// loops simply do not run. An empty list, or a missing one that is not required, leaves no fault
// here; callers that need an entry record their own.
size_t array_size(ConfigReader& r, const std::string& path, bool required, size_t most) {
    const nlohmann::json* v = r.find(path);
    if (!v) {
        if (required) r.fail(path, "is missing");
        return 0;
    }
    if (!v->is_array()) {
        r.fail(path, "must be a list");
        return 0;
    }
    if (v->size() > most) {
        r.fail(path, fmt::format("holds {} entries; at most {} are allowed", v->size(), most));
        return 0;
    }
    return v->size();
}

// Entries that are meant to be objects: anything else would read as an entry of defaults.
bool is_object_entry(ConfigReader& r, const std::string& path) {
    const nlohmann::json* v = r.find(path);
    if (v && v->is_object()) return true;
    r.fail(path, "must be an object");
    return false;
}

void read_levels(ConfigReader& r, GameConfig& config) {
    size_t count = array_size(r, "levels", true, kMaxLevels);
    if (r.ok() && count == 0) r.fail("levels", "needs at least one mission");
    // Index 0 holds a placeholder, so that a mission's number is its index: levels.0 of the
    // document becomes config.levels[1]. GameConfig::level() and validate_spawn_pool() count on
    // this.
    config.levels.assign(1, LevelConfig{});
    for (size_t i = 0; i < count; ++i) {
        std::string at = at_index("levels", i);
        LevelConfig level;
        // Skipping an entry moves the later missions down by one, but the fault just recorded
        // keeps this config from being returned.
        if (!is_object_entry(r, at)) continue;
        size_t waves = array_size(r, at + ".waves", true, kMaxWavesPerLevel);
        if (r.ok() && waves == 0) r.fail(at + ".waves", "a mission needs at least one wave");
        for (size_t w = 0; w < waves; ++w)
            level.waves.push_back(r.read_int(at_index(at + ".waves", w), 1, 0, 64));
        level.min_distance = static_cast<float>(r.read_number(at + ".min_distance", 12, 0, 1000));
        level.max_distance = static_cast<float>(r.read_number(at + ".max_distance", 60, 0, 1000));
        // A max_distance of 0 stands for no outer limit, as in count_in_band(), so it is exempt:
        // 12 with 0 is a valid band, 12 with 8 is inverted.
        if (r.ok() && level.max_distance != 0.f && level.max_distance < level.min_distance)
            r.fail(at + ".max_distance", fmt::format("the band is inverted: {} is below min_distance {}",
                                                     level.max_distance, level.min_distance));
        // The sum of what the waves spawn is the default for enemies_in_level. It goes through
        // enemies_spawned_for() and not the raw sizes. A number given in the document replaces it
        // and is not compared with the waves.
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
    size_t count = array_size(r, "spawn_points", true, kMaxSpawnPoints);
    if (r.ok() && count == 0) r.fail("spawn_points", "needs at least one point");
    for (size_t i = 0; i < count; ++i)
        config.spawn_points.push_back(read_place(r, at_index("spawn_points", i), {}));
}

Color read_color(ConfigReader& r, const std::string& path, Color fallback) {
    const nlohmann::json* v = r.find(path);
    if (!v) return fallback;
    // The range is tested on the JSON value before it becomes an int, so a huge number is refused
    // and not cut short. A component written as 128.0 is refused as well.
    if (!v->is_array() || v->size() != 3 || !std::all_of(v->begin(), v->end(), [](auto& e) {
            return e.is_number_integer() && e >= 0 && e <= 255;
        })) {
        r.fail(path, "must be three whole numbers 0 … 255 [r, g, b]");
        return fallback;
    }
    return Color::rgba((*v)[0].get<int>(), (*v)[1].get<int>(), (*v)[2].get<int>());
}

void read_enemies(ConfigReader& r, GameConfig& config) {
    size_t count = array_size(r, "enemies", true, kMaxEnemies);
    if (r.ok() && count == 0) r.fail("enemies", "needs at least one enemy template");
    for (size_t i = 0; i < count; ++i) {
        std::string at = at_index("enemies", i);
        if (!is_object_entry(r, at)) continue;
        EnemyConfig e;
        // Apart from the name, the fields of `t` pass their own current value as the fallback, so
        // what the document leaves out keeps the value a fresh EnemyTemplate starts with.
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
    // from_level is at least 1 when read, so the first mission can only draw on templates with
    // exactly 1. A list that starts at 2 would leave it without an enemy.
    if (r.ok() &&
        std::none_of(config.enemies.begin(), config.enemies.end(), [](auto& e) { return e.from_level == 1; }))
        r.fail("enemies", "no enemy template appears from the first mission (from_level 1)");
}

// Two weapons may not share a value of `field` (0 is "none" and may repeat).
void check_unique(ConfigReader& r, const std::vector<WeaponConfig>& weapons, const char* field,
                  int WeaponConfig::*member) {
    // Maps each value to the first weapon that has it. Numbers 1, 2, 1 make weapons.2.number the
    // fault and name weapons.0 as the earlier holder, because emplace() leaves an existing entry
    // as it is.
    std::unordered_map<int, size_t> first_with;
    for (size_t i = 0; i < weapons.size() && r.ok(); ++i) {
        int value = weapons[i].*member;
        if (value == 0) continue;
        auto [it, fresh] = first_with.emplace(value, i);
        if (!fresh)
            r.fail(fmt::format("weapons.{}.{}", i, field),
                   fmt::format("{} is already the {} of weapons.{}", value, field, it->second));
    }
}

void read_weapons(ConfigReader& r, GameConfig& config) {
    size_t count = array_size(r, "weapons", true, kMaxWeapons);
    if (r.ok() && count == 0) r.fail("weapons", "needs at least one weapon");
    for (size_t i = 0; i < count; ++i) {
        std::string at = at_index("weapons", i);
        if (!is_object_entry(r, at)) continue;
        WeaponConfig w;
        WeaponStats& s = w.stats;
        // The next reads build on each other, so their order matters. The number falls back to the
        // place in the list counted from 1, the id is made from the number, and the name falls
        // back to the id: a first entry with none of them is 1, "weapon1", "weapon1".
        w.number = r.read_int(at + ".number", static_cast<int>(i) + 1, 1, 1000);
        s.id = r.read_string(at + ".id", fmt::format("weapon{}", w.number));
        s.display_name = r.read_string(at + ".name", s.id);
        w.owned = r.read_bool(at + ".owned", false);
        w.gift_mission = r.read_int(at + ".gift_mission", 0, 0, 10000);
        w.price = r.read_int(at + ".price", 0, 0, 100'000'000);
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
    // The checks below compare weapons with one another and name them by index. After a skipped
    // entry those indices would no longer match the document.
    if (!r.ok()) return;
    // Numbers are at least 1 when read. If they are also distinct and none exceeds the count, they
    // must be exactly 1 to n. With three weapons, 1, 2, 2 fails here and 1, 2, 4 fails in the loop
    // below.
    check_unique(r, config.weapons, "number", &WeaponConfig::number);
    // The armory's cards are numbered like the weapons: a gap would leave a card empty.
    for (size_t i = 0; i < config.weapons.size() && r.ok(); ++i)
        if (config.weapons[i].number > static_cast<int>(config.weapons.size()))
            r.fail(fmt::format("weapons.{}.number", i),
                   fmt::format("weapons are numbered 1 to {} without gaps, not {}", config.weapons.size(),
                               config.weapons[i].number));
    // A mission grants one weapon: a second gift of the same mission would never be granted.
    check_unique(r, config.weapons, "gift_mission", &WeaponConfig::gift_mission);
    if (r.ok() && std::none_of(config.weapons.begin(), config.weapons.end(), [](auto& w) { return w.owned; }))
        r.fail("weapons", "the player owns no weapon at the start (mark one as owned)");
}

void read_store_deals(ConfigReader& r, const std::string& list, std::vector<StoreDeal>& deals) {
    // Without the list, the deals already in place stay. A list that is present replaces them as a
    // whole: one entry leaves one deal.
    if (!r.find(list)) return;
    size_t count = array_size(r, list, false, kMaxStoreDeals);
    if (r.ok() && count == 0) r.fail(list, "needs at least one deal");
    if (count == 0) return;
    // Cleared only once there is an entry to read, so an empty or refused list leaves the defaults
    // untouched.
    deals.clear();
    for (size_t i = 0; i < count; ++i) {
        std::string at = at_index(list, i);
        // Leaves the deals partly filled; the recorded fault keeps them from being used.
        if (!is_object_entry(r, at)) return;
        StoreDeal deal;
        deal.items = r.read_int(at + ".items", 1, 1, kMostStorePack);
        deal.price = r.read_int(at + ".price", 0, 0, kMostStorePrice);
        deals.push_back(deal);
    }
}

void read_store(ConfigReader& r, GameConfig& config) {
    read_store_deals(r, "store.medic_packs", config.store.medic_packs);
    read_store_deals(r, "store.air_strikes", config.store.air_strikes);
    config.store.armour_price =
        r.read_int("store.armour_price", config.store.armour_price, 0, kMostStorePrice);
}

// A page that the opener would refuse stops the start, rather than a tap that does nothing.
std::string read_page(ConfigReader& r, const UrlOpener& opener, const std::string& path,
                      const std::string& fallback) {
    std::string page = r.read_string(path, fallback);
    // The fallback is judged like an address from the document. After an earlier fault no
    // judgement is made and the text is returned as it is.
    if (r.ok() && !opener.accepts(page)) r.fail(path, fmt::format("\"{}\" is not an https address", page));
    return page;
}

void read_links(ConfigReader& r, LinksConfig& links) {
    // Read before the pages, because the opener that judges them is built from this prefix.
    links.store_page_prefix = r.read_string("links.store_page_prefix", links.store_page_prefix);
    if (r.ok() && !links.store_page_prefix.ends_with("id="))
        r.fail("links.store_page_prefix", "must end with the query key \"id=\" that the package id follows");
    const std::string& prefix = links.store_page_prefix;
    const size_t scheme_end = prefix.find("://");
    if (r.ok() && (scheme_end == 0 || scheme_end == std::string::npos ||
                   !std::all_of(prefix.begin(), prefix.begin() + static_cast<std::ptrdiff_t>(scheme_end),
                                [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }) ||
                   prefix.find_first_of(" \t\"<>\\") != std::string::npos))
        r.fail("links.store_page_prefix", "must be an address with a scheme, such as https://");
    // Built even when the prefix was refused: the reads below have to go on so that their keys
    // become known, and read_page() does not ask the opener after a fault.
    const UrlOpener opener(prefix);
    links.app_package = r.read_string("links.app_package", links.app_package);
    if (r.ok() && !UrlOpener::is_package_id(links.app_package))
        r.fail("links.app_package",
               fmt::format("\"{}\" is not a package id like com.maker.game", links.app_package));
    links.more_games = read_page(r, opener, "links.more_games", links.more_games);
    links.privacy = read_page(r, opener, "links.privacy", links.privacy);
    links.share_title = r.read_string("links.share_title", links.share_title);
    if (r.ok() && links.share_title.empty()) r.fail("links.share_title", "must not be empty");
    const std::string store = r.read_string("links.target_store", "android");
    if (r.ok() && store != "android" && store != "amazon")
        r.fail("links.target_store", "must be \"android\" or \"amazon\"");
    // Any name but "amazon" ends up as android here. Names other than these two have already been
    // recorded as a fault.
    links.target_store = store == "amazon" ? game_for::amazon : game_for::android;
    links.amazon_app_link = read_page(r, opener, "links.amazon_app_link", links.amazon_app_link);
    links.amazon_more_games = read_page(r, opener, "links.amazon_more_games", links.amazon_more_games);
    links.developer_page = read_page(r, opener, "links.developer_page", links.developer_page);
    links.ios_app_link_prefix = read_page(r, opener, "links.ios_app_link_prefix", links.ios_app_link_prefix);
    // One body serves both ids through a pointer to the field. The ids stay texts, so their length
    // is not limited by a number type.
    for (auto [path, id] : {std::pair{"links.ios_rate_app", &links.ios_rate_app},
                            std::pair{"links.ios_more_app", &links.ios_more_app}}) {
        *id = r.read_string(path, *id);
        // The empty text needs its own test, because a search for a non-digit finds nothing in it.
        if (r.ok() && (id->empty() || id->find_first_not_of("0123456789") != std::string::npos))
            r.fail(path, fmt::format("\"{}\" is not a numeric app id", *id));
    }
}

// One upgrade row's prices: whole numbers of coins, one per level up to the highest.
std::vector<int> read_upgrade_prices(ConfigReader& r, const std::string& path,
                                     const std::vector<int>& fallback) {
    // An absent row keeps its fallback. Past this point the key exists, so array_size() can only
    // object to its type or its length.
    if (!r.find(path)) return fallback;
    // One more than kMaxUpgradeLevel, since level 0 has a price too: a highest level of 5 would
    // allow six entries.
    size_t count = array_size(r, path, true, kMaxUpgradeLevel + 1);
    if (r.ok() && count < 2) r.fail(path, "needs a price for level 0 and level 1 at least");
    std::vector<int> prices;
    for (size_t k = 0; k < count && r.ok(); ++k)
        prices.push_back(r.read_int(at_index(path, k), 0, 0, 100'000'000));
    // All or nothing: one bad price gives back the whole fallback row rather than a mixture. A
    // fault recorded earlier, in another section, has the same effect.
    return r.ok() ? prices : fallback;
}

void read_armory(ConfigReader& r, GameConfig& config) {
    ArmoryConfig& a = config.armory;
    a.clip_size_prices = read_upgrade_prices(r, "armory.upgrade_prices.clipsize", a.clip_size_prices);
    a.damage_prices = read_upgrade_prices(r, "armory.upgrade_prices.damage", a.damage_prices);
    a.zoom_prices = read_upgrade_prices(r, "armory.upgrade_prices.zoom", a.zoom_prices);
}

}  // namespace

// Takes any mission number: 0 and below give the first mission, and numbers past the end give the
// last.
const LevelConfig& GameConfig::level(int mission) const {
    static const LevelConfig kNone;
    // Fewer than two entries means that there is no mission beside the placeholder, and
    // std::clamp() needs an upper bound that is not below 1. The empty level is static, so the
    // returned reference stays valid.
    if (levels.size() < 2) return kNone;
    return levels[std::clamp(mission, 1, last_level())];
}

// Sources in the order a placement tries them; an unknown name would show the promotion picture
// where the SDK's ad was meant, so only the names the orchestration knows are taken.
void read_priority(ConfigReader& r, const std::string& path, std::vector<std::string>& list) {
    constexpr size_t kLongestList = 8;
    const nlohmann::json* node = r.find(path);
    // An absent key keeps the default list. So does an earlier fault, after which the result will
    // not be used.
    if (!node || !r.ok()) return;
    if (!node->is_array() || node->empty() || node->size() > kLongestList)
        return r.fail(path,
                      fmt::format("must be a list of 1 to {} ad sources, such as [\"Vidora\", \"Server\"]",
                                  kLongestList));
    std::vector<std::string> sources;
    for (size_t i = 0; i < node->size(); ++i) {
        const nlohmann::json& source = (*node)[i];
        if (!source.is_string() || (source != "Vidora" && source != "Admob" && source != "Server"))
            return r.fail(path + "." + std::to_string(i), "must be \"Vidora\", \"Admob\" or \"Server\"");
        sources.push_back(source.get<std::string>());
    }
    // Replaced only after every name has passed. A list such as ["Vidora", "Other"] is a fault of
    // entry 1 and leaves `list` as it was.
    list = std::move(sources);
}

void read_ads(ConfigReader& r, AdsConfig& ads) {
    AdSdkSettings& sdk = ads.sdk;
    sdk.fill_rate = r.read_number("ads.fill_rate", sdk.fill_rate, 0.0, 1.0);
    sdk.load_seconds = r.read_number("ads.load_seconds", sdk.load_seconds, 0.0, 60.0);
    sdk.fail_initialization = r.read_bool("ads.fail_initialization", sdk.fail_initialization);
    sdk.fail_show = r.read_bool("ads.fail_show", sdk.fail_show);
    sdk.close_after_seconds = r.read_number("ads.close_after_seconds", sdk.close_after_seconds, 0.0, 60.0);
    sdk.video_seconds = r.read_number("ads.video_seconds", sdk.video_seconds, 0.5, 120.0);
    sdk.skip_rewarded = r.read_bool("ads.skip_rewarded", sdk.skip_rewarded);
    ads.game_id = r.read_string("ads.game_id", ads.game_id);
    if (r.ok() && ads.game_id.empty()) r.fail("ads.game_id", "must not be empty");
    read_priority(r, "ads.priority.main_menu", ads.main_menu_priority);
    read_priority(r, "ads.priority.level_load", ads.level_load_priority);
    read_priority(r, "ads.priority.level_end", ads.level_end_priority);
    read_priority(r, "ads.priority.pause", ads.pause_priority);
    ads.remote_config_url = r.read_string("ads.remote_config_url", ads.remote_config_url);
    const std::string& url = ads.remote_config_url;
    if (r.ok() && !url.empty() && !CurlWebClient::fetchable(url) && !url.starts_with("file:///"))
        r.fail("ads.remote_config_url", fmt::format("\"{}\" is not an http, https or file:/// address", url));
}

void read_promotion(ConfigReader& r, PromotionConfig& promotion) {
    promotion.base_url = r.read_string("promotion.base_url", promotion.base_url);
    const std::string& url = promotion.base_url;
    if (r.ok() && !url.empty() && (!CurlWebClient::fetchable(url) || !url.ends_with("/")))
        r.fail("promotion.base_url",
               fmt::format("\"{}\" is not an http or https address ending in \"/\"", url));
    // build_ads_object() casts this number to `account` without another test, so the range has to
    // be enforced here.
    promotion.account = r.read_int("promotion.account", promotion.account, -1, kAccountCount - 1);
}

// Reads all sections into one config and decides only at the end whether to return it. `error` is
// written only when nothing is returned.
std::optional<GameConfig> parse_game_config(const nlohmann::json& document, std::string* error) {
    if (!document.is_object()) {
        *error = "the configuration must be a JSON object";
        return std::nullopt;
    }
    // The reader keeps a reference to the document, and unknown_key() walks it again after the
    // last read, so the document must stay unchanged until then.
    ConfigReader r(document);
    GameConfig config;
    config.boot.can_show_direct_rate_us = r.read_bool("boot.can_show_direct_rate_us", false);
    config.boot.do_not_increase_coins = r.read_bool("boot.do_not_increase_coins", false);
    config.boot.time_to_load = static_cast<float>(r.read_number("boot.time_to_load", 5.0, 0.01, 120.0));
    config.loading.scene_load_frames = r.read_int("loading.scene_load_frames", 6, 1, 600);
    read_links(r, config.links);
    read_ads(r, config.ads);
    read_promotion(r, config.promotion);
    config.player.first_level_position =
        read_place(r, "player.first_level_position", config.player.first_level_position);
    config.player.first_level_yaw = static_cast<float>(r.read_number("player.first_level_yaw", 0, -360, 360));
    config.player.walk_speed = static_cast<float>(r.read_number("player.walk_speed", 6, 0.5, 40));
    config.first_level_enemy.position =
        read_place(r, "first_level_enemy.position", config.first_level_enemy.position);
    config.first_level_enemy.yaw = static_cast<float>(r.read_number("first_level_enemy.yaw", 180, -360, 360));
    config.mission_time_limit = static_cast<float>(r.read_number("mission_time_limit", 600, 0, 86400));
    // Every section is read even after a fault, so that every key the game knows has been
    // asked for when the document is searched for keys it does not know.
    read_levels(r, config);
    read_spawn_points(r, config);
    read_enemies(r, config);
    read_weapons(r, config);
    read_armory(r, config);
    read_store(r, config);
    // A misspelt key often shows first as a missing field: the key itself is the better news.
    if (auto unknown = r.unknown_key()) {
        *error = *unknown;
        return std::nullopt;
    }
    // Faults get here when the search for unknown keys found nothing. A misspelt "levls" has
    // recorded "levels" as missing, but the search has already answered with the likely name.
    if (!r.ok()) {
        *error = r.error();
        return std::nullopt;
    }
    return config;
}

std::optional<GameConfig> load_game_config(const std::filesystem::path& file,
                                           const std::optional<std::filesystem::path>& overrides,
                                           std::string* error) {
    auto document = read_json(file, error);
    if (!document) return std::nullopt;
    if (overrides) {
        auto patch = read_json(*overrides, error);
        if (!patch) return std::nullopt;
        // Objects merge key by key, a null removes its key, and a list replaces the old one whole,
        // so changing one mission means giving the full "levels" list. Both texts passed the depth
        // check and merging lines up equal levels, so the result is no deeper than the deeper of
        // the two.
        document->merge_patch(*patch);
    }
    // Kept apart from `error` so that the final message can open with the file. After a merge it
    // names both files, as the fault may come from either.
    std::string why;
    auto config = parse_game_config(*document, &why);
    if (!config) {
        *error = fmt::format("{}{}: {}", file.string(), overrides ? " with " + overrides->string() : "", why);
        return std::nullopt;
    }
    return config;
}

// Sends a small built-in document through the same parser as a file, so the fields it leaves out
// get the same defaults and the values the same checks.
GameConfig default_game_config() {
    // nlohmann reads a braced list of pairs that each begin with a text as an object. The extra
    // braces around the single level, enemy and weapon make each of them a list with one object.
    // The level has one wave of size 3 and, with max_distance 0, no outer limit.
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

namespace {

// The distances from `centre` to every point, shortest first.
std::vector<float> sorted_distances(const std::vector<Vec3>& points, Vec3 centre) {
    std::vector<float> distances;
    distances.reserve(points.size());
    for (Vec3 p : points) distances.push_back(distance(p, centre));
    // count_in_band() uses binary searches, which need this order.
    std::sort(distances.begin(), distances.end());
    return distances;
}

// How many of the sorted distances lie in [min, max]; a `max` of 0 has no outer limit.
int count_in_band(const std::vector<float>& sorted, float min, float max) {
    // Both ends count as inside. For distances 5, 10, 10, 20 and a band of 10 to 20, `from` is at
    // index 1 and `to` at 4, so three points lie in the band.
    auto from = std::lower_bound(sorted.begin(), sorted.end(), min);
    auto to = max == 0.f ? sorted.end() : std::upper_bound(sorted.begin(), sorted.end(), max);
    // An inverted band puts `to` before `from`: 20 to 5 on the distances 5, 10, 10, 20 gives 1 - 3
    // = -2, which becomes 0.
    return static_cast<int>(std::max<std::ptrdiff_t>(0, to - from));
}

// The largest size is picked first and turned into a spawn count afterwards. This holds as long as
// enemies_spawned_for() does not fall when the size grows. A level without waves counts as needing
// 1.
int largest_wave(const LevelConfig& level) {
    return level.waves.empty()
               ? 1
               : enemies_spawned_for(*std::max_element(level.waves.begin(), level.waves.end()));
}

// What the error message says about a place where a mission runs short.
struct Shortfall {
    Vec3 centre;
    int in_band = 0;
};

}  // namespace

// Tests a set of places: from each one, every mission must find enough spawn points within its
// distance band for its largest wave. Spots between the tested places are not covered.
bool validate_spawn_pool(const GameConfig& config, Vec3 area_min, Vec3 area_max, std::string* error) {
    // The spawn points are tested as places too. Each then meets itself at distance 0, which lies
    // in the band only when min_distance is 0.
    std::vector<Vec3> centres = config.spawn_points;
    // Adds a grid with a step of 10 that starts 5 inside the edges. An area from -30 to 30 gives
    // -25, -15, -5, 5, 15 and 25 on each axis, 36 places in all. A side shorter than 10 adds none.
    for (float x = area_min.x + 5; x <= area_max.x - 5; x += 10)
        for (float z = area_min.z + 5; z <= area_max.z - 5; z += 10) centres.push_back({x, 0, z});
    const int last = config.last_level();
    // Missions share their bands: each band is counted once per place, from that place's
    // distances sorted once, so the cost grows with places times points, not with missions.
    std::map<std::pair<float, float>, size_t> band_index;
    std::vector<std::pair<float, float>> bands;
    // Indexed by mission number like config.levels, so slot 0 stays unused. The max() keeps the
    // size at 1 or more even for a negative `last`.
    std::vector<size_t> band_of(static_cast<size_t>(std::max(last, 0)) + 1, 0);
    std::vector<int> largest(band_of.size(), 1);
    for (int n = 1; n <= last; ++n) {
        const LevelConfig& level = config.levels[n];
        // bands.size() is the index a new band is about to get; for a known band emplace() returns
        // the old entry. Missions with 12 to 60, 12 to 60 and 10 to 0 get the indices 0, 0 and 1,
        // so two counts per place serve all three.
        auto [it, fresh] =
            band_index.emplace(std::pair{level.min_distance, level.max_distance}, bands.size());
        if (fresh) bands.push_back(it->first);
        band_of[n] = it->second;
        largest[n] = largest_wave(level);
    }
    // Holds, for each mission, the first place in the order of `centres` that falls short; later
    // places do not overwrite it.
    std::vector<std::optional<Shortfall>> first_shortfall(band_of.size());
    std::vector<int> in_band(bands.size());
    for (Vec3 centre : centres) {
        std::vector<float> distances = sorted_distances(config.spawn_points, centre);
        for (size_t b = 0; b < bands.size(); ++b)
            in_band[b] = count_in_band(distances, bands[b].first, bands[b].second);
        for (int n = 1; n <= last; ++n)
            if (!first_shortfall[n] && in_band[band_of[n]] < largest[n])
                first_shortfall[n] = Shortfall{centre, in_band[band_of[n]]};
    }
    // Reports the lowest mission that ran short, whichever place showed it. The message uses n - 1
    // to get back to the document's index: mission 1 is levels.0.
    for (int n = 1; n <= last; ++n) {
        if (!first_shortfall[n]) continue;
        const LevelConfig& level = config.levels[n];
        const Shortfall& s = *first_shortfall[n];
        *error = fmt::format(
            "levels.{}: only {} spawn points lie between {} and {} units of ({}, {}), the largest wave needs "
            "{}",
            n - 1, s.in_band, level.min_distance, level.max_distance, s.centre.x, s.centre.z, largest[n]);
        return false;
    }
    return true;
}

}  // namespace holdout
