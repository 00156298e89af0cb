/*
 * Picks the folder for the player's data and proves it usable before anything relies on it. A
 * requested folder wins; otherwise the environment decides, and without either the caller gets an
 * error text. The chosen folder is created with its parents, then tested with a small file.
 */
#include "app/data_directory.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace holdout {

std::optional<std::filesystem::path> default_data_directory(const char* xdg_data_home, const char* home) {
    // Set but empty counts as unset.
    if (xdg_data_home && *xdg_data_home) {
        std::filesystem::path xdg(xdg_data_home);
        if (xdg.is_absolute()) return xdg / "holdout";
        // The base-directory rules say a relative value is invalid and must be ignored; it would
        // also move the player's progress whenever the game starts from another folder.
        spdlog::warn("XDG_DATA_HOME is not an absolute path ({}); it is ignored", xdg_data_home);
    }
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "holdout";
    return std::nullopt;
}

std::optional<std::filesystem::path> prepare_data_directory(
    const std::optional<std::filesystem::path>& requested, std::string* error) {
    // A requested path is used as it stands, with no "holdout" appended.
    auto dir = requested;
    if (!dir) dir = default_data_directory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!dir) {
        *error = "No data directory: set HOME or an absolute XDG_DATA_HOME, or pass --data-dir";
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(*dir, ec);
    if (ec || !std::filesystem::is_directory(*dir)) {
        *error = fmt::format("Cannot create the data directory {}: {}", dir->string(),
                             ec ? ec.message() : "it is not a directory");
        return std::nullopt;
    }
    auto probe = *dir / ".write-test";
    {
        // The inner scope closes the file before it is removed.
        std::ofstream out(probe);
        out << "ok";
        // A stream that failed to open also fails the write, so one check serves.
        if (!out) {
            *error = fmt::format("Cannot write to the data directory {}", dir->string());
            return std::nullopt;
        }
    }
    // Passing ec keeps a failed removal from throwing; the folder is still accepted.
    std::filesystem::remove(probe, ec);
    return dir;
}

}  // namespace holdout
