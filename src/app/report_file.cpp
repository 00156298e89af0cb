/*
 * Claims a report's file early and fills it once later. Opening tests the folder and the path
 * first, for clearer messages than fopen would give, then holds the handle until the single write,
 * or until the destructor closes it unused.
 */
#include "app/report_file.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace holdout {

namespace fs = std::filesystem;

std::unique_ptr<ReportFile> ReportFile::open(const fs::path& path, std::string* error) {
    std::error_code ec;
    fs::path folder = path.parent_path();
    // A bare name such as "out.txt" has no parent folder and skips this test.
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        *error = fmt::format("{}: the folder {} does not exist", path.string(), folder.string());
        return nullptr;
    }
    if (fs::is_directory(path, ec)) {
        *error = fmt::format("{}: is a folder, not a file", path.string());
        return nullptr;
    }
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        *error = fmt::format("{}: cannot be written: {}", path.string(), std::strerror(errno));
        return nullptr;
    }
    return std::unique_ptr<ReportFile>(new ReportFile(path, file));
}

ReportFile::~ReportFile() {
    if (file_) std::fclose(file_);
}

bool ReportFile::write_and_close(std::string_view text, std::string* error) {
    if (!file_) {
        *error = fmt::format("{}: already written", path_.string());
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    // Kept now because fclose may change errno before the message is made.
    int write_errno = errno;
    bool closed = std::fclose(file_) == 0;
    // Null marks the file as spent: a second write is refused and the destructor does not close it
    // again.
    file_ = nullptr;
    if (written && closed) return true;
    *error = fmt::format("{}: cannot be written: {}", path_.string(),
                         std::strerror(written ? errno : write_errno));
    return false;
}

}  // namespace holdout
