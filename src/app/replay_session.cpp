/*
 * Prepares both ends of a replay: a hash that ties a recording to its game data, and the loading
 * that compares the two before a player is built. Loading reads the file, parses it, checks the
 * hash and the date, and only then hands the recording to the player. The recorded preferences are
 * laid out again in a store kept in memory.
 */
#include "app/replay_session.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "app/input_file.h"
#include "app/replay_player.h"
#include "app/state_digest.h"
#include "platform/services/calendar.h"

namespace holdout {

namespace {

// Ten missions of a bot's taps and drags come to a few megabytes.
constexpr std::uintmax_t kMaxReplayBytes = 256u << 20;

// Parsing runs with exceptions off, so bad JSON comes back as a discarded value and is reported
// through *error.
std::optional<nlohmann::json> read_json_file(const std::filesystem::path& file, std::string* error) {
    auto text = read_input_file(file, error);
    if (!text) return std::nullopt;
    auto document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        *error = file.string() + ": is not JSON";
        return std::nullopt;
    }
    return document;
}

}  // namespace

std::optional<std::string> game_data_hash(const std::filesystem::path& game_json,
                                          const std::optional<std::filesystem::path>& overrides,
                                          std::string* error) {
    auto document = read_json_file(game_json, error);
    if (!document) return std::nullopt;
    if (overrides) {
        auto patch = read_json_file(*overrides, error);
        if (!patch) return std::nullopt;
        // A JSON merge patch: objects merge key by key, a null in the overrides removes its key,
        // and an array replaces the old one whole.
        document->merge_patch(*patch);
    }
    return hex_digest(fnv1a(document->dump()));
}

std::unique_ptr<ReplayPlayer> load_replay(const std::filesystem::path& file, const std::string& game_data,
                                          std::string* error) {
    std::string why;
    auto text = read_input_file(file, &why, kMaxReplayBytes);
    if (!text) {
        *error = "replay " + why;
        return nullptr;
    }
    // From here `why` doubles as the verdict: it stays empty while the checks pass, and any text
    // in it keeps the player from being created.
    auto replay = parse_replay(*text, &why);
    if (replay && replay->start.game_data != game_data)
        why = fmt::format("it was recorded against other game data (hash {}; this game data hashes to {})",
                          replay->start.game_data, game_data);
    if (replay && !Calendar::parse(replay->start.date))
        why = fmt::format("its date {} is not a date of the form YYYY-MM-DD", replay->start.date);
    std::unique_ptr<ReplayPlayer> player;
    // The recording is moved out here, so checks that read it must come before.
    if (replay && why.empty()) player = ReplayPlayer::create(std::move(*replay), &why);
    if (!player) *error = fmt::format("replay {}: {}", file.string(), why);
    return player;
}

std::unique_ptr<PrefsStore> replay_store(const ReplayStart& start) {
    auto store = PrefsStore::open_in_memory();
    for (const auto& [key, value] : start.prefs) {
        if (auto i = std::get_if<int32_t>(&value)) store->set_int(key, *i);
        if (auto f = std::get_if<float>(&value)) store->set_float(key, *f);
        if (auto s = std::get_if<std::string>(&value)) store->set_string(key, *s);
    }
    store->commit();
    return store;
}

std::string date_text(const Date& date) {
    return fmt::format("{:04}-{:02}-{:02}", date.year, date.month, date.day);
}

}  // namespace holdout
