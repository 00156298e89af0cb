#pragma once
// What starting a recording or a replay needs beyond an ordinary run: the hash of the game
// data, the recording read and checked, the start of a recording written.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/replay_file.h"
#include "platform/engine/prefs_store.h"

namespace holdout {

class ReplayPlayer;
struct Date;

// The hash of the game data a run plays with: `game_json` with `overrides` merged over it, as a
// canonical text (sorted keys, no spaces), so that formatting does not count but every value
// does. Nullopt with *error set when a file cannot be read.
std::optional<std::string> game_data_hash(const std::filesystem::path& game_json,
                                          const std::optional<std::filesystem::path>& overrides,
                                          std::string* error);

// Reads a recording and checks that it can be played against this game data; otherwise null
// with *error = "replay FILE: why".
std::unique_ptr<ReplayPlayer> load_replay(const std::filesystem::path& file, const std::string& game_data,
                                          std::string* error);

// A store in memory that holds what the recorded run's store held at its start.
std::unique_ptr<PrefsStore> replay_store(const ReplayStart& start);

std::string date_text(const Date& date);

}  // namespace holdout
