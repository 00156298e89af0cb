/*
 * Locates the data folder from the path of the running executable, not from the working directory,
 * so the game can be started from anywhere. The program's folder yields the candidates, and each
 * is tested for game.json in turn.
 */
#include "app/assets_directory.h"

#include <fmt/format.h>

#include <system_error>

namespace holdout {

namespace {

namespace fs = std::filesystem;

bool holds_game_data(const fs::path& dir) {
    // With an error_code, a missing or unreadable folder counts as a no instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(dir / "game.json", ec);
}

}  // namespace

std::optional<fs::path> program_directory() {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec || program.empty()) return std::nullopt;
    return program.parent_path();
}

std::vector<fs::path> assets_candidates(const fs::path& program_dir) {
    // Normalising works on the text alone: /usr/bin gives /usr/share/holdout.
    return {program_dir / "data", (program_dir / ".." / "share" / "holdout").lexically_normal()};
}

std::optional<fs::path> find_assets_directory(const std::optional<fs::path>& requested,
                                              const std::optional<fs::path>& program_dir,
                                              std::string* error) {
    // An explicit folder is returned without a look for game.json, and no candidate replaces it.
    if (requested) return requested;
    if (!program_dir) {
        *error = "cannot tell where the program is, so not where its data is; pass --assets";
        return std::nullopt;
    }
    std::string looked_at;
    for (const fs::path& candidate : assets_candidates(*program_dir)) {
        if (holds_game_data(candidate)) return candidate;
        looked_at += fmt::format("{}{}", looked_at.empty() ? "" : ", ", (candidate / "game.json").string());
    }
    *error = fmt::format("no game data: none of {} exists; pass --assets", looked_at);
    return std::nullopt;
}

}  // namespace holdout
