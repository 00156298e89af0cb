#include "app/data_directory.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace holdout {

namespace {

std::optional<std::filesystem::path> default_directory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "holdout";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "holdout";
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> prepare_data_directory(const std::optional<std::filesystem::path>& requested,
                                                            std::string* error) {
    auto dir = requested ? requested : default_directory();
    if (!dir) {
        *error = "No data directory: set XDG_DATA_HOME or HOME, or pass --data-dir";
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
        std::ofstream out(probe);
        out << "ok";
        if (!out) {
            *error = fmt::format("Cannot write to the data directory {}", dir->string());
            return std::nullopt;
        }
    }
    std::filesystem::remove(probe, ec);
    return dir;
}

}  // namespace holdout
