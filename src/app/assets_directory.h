#pragma once
// The game's data folder (game.json, textures, audio, languages): --assets, or the first of the
// places a build or an installation keeps it, relative to the program.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

// The folder of the running program, symbolic links resolved; nullopt when it cannot be told.
std::optional<std::filesystem::path> program_directory();
// Where to look, in order: `data` beside the program (a build tree), then `../share/holdout`
// (an installation: bin/holdout and share/holdout under one prefix).
std::vector<std::filesystem::path> assets_candidates(const std::filesystem::path& program_dir);
// `requested` when given, else the first candidate that holds game.json; nullopt with `error`
// naming every place looked at when none does.
std::optional<std::filesystem::path> find_assets_directory(
    const std::optional<std::filesystem::path>& requested,
    const std::optional<std::filesystem::path>& program_dir, std::string* error);

}  // namespace holdout
