#pragma once
// The player's data folder: $XDG_DATA_HOME/holdout, ~/.local/share/holdout, or --data-dir.

#include <filesystem>
#include <optional>
#include <string>

namespace holdout {

// $XDG_DATA_HOME/holdout when it is an absolute path, else ~/.local/share/holdout; nullopt when
// neither is set.
std::optional<std::filesystem::path> default_data_directory(const char* xdg_data_home, const char* home);
// Creates the folder if needed and checks that it can be written; nullopt with `error` if not.
std::optional<std::filesystem::path> prepare_data_directory(
    const std::optional<std::filesystem::path>& requested, std::string* error);

}  // namespace holdout
