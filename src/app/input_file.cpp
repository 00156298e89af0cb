/*
 * Reads a whole regular file of limited size into a string, or says why not. read_input_file first
 * asks check_input_file by name, which avoids opening a device or pipe at all, then opens the file
 * and puts the descriptor through the same check_status. read_bounded does the reading and holds
 * the limit itself, as the size in the status may be out of date by then.
 */
#include "app/input_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace holdout {

namespace {

std::string_view kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something else";
}

// Takes the reason from errno, so it has to be called before another system call can change it.
std::string system_error(const std::filesystem::path& file, std::string_view doing) {
    return fmt::format("{}: {}: {}", file.string(), doing, std::strerror(errno));
}

std::optional<std::string> check_status(const std::filesystem::path& file, const struct stat& status,
                                        std::uintmax_t max_bytes) {
    // The type is judged before the size: a device or pipe commonly reports size 0 and would pass
    // the limit.
    if (!S_ISREG(status.st_mode))
        return fmt::format("{}: is {}, not a regular file", file.string(), kind_of(status.st_mode));
    if (static_cast<std::uintmax_t>(status.st_size) > max_bytes)
        return fmt::format("{}: is {} bytes, more than the {} MiB allowed", file.string(), status.st_size,
                           max_bytes >> 20);
    return std::nullopt;
}

// Reads at most one byte past the limit: a file that grew since it was checked is still caught.
std::optional<std::string> read_bounded(int fd, const std::filesystem::path& file, std::string* error,
                                        std::uintmax_t max_bytes) {
    std::string text;
    char buffer[16384];
    // At a limit of 1 MiB, 64 full reads reach it exactly and the loop goes round once more: 0
    // bytes then means the file just fits, more ends the loop with the error.
    while (text.size() <= max_bytes) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return text;
        // A signal interrupted the read before it got any data, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = system_error(file, "cannot be read");
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    *error = fmt::format("{}: is more than the {} MiB allowed", file.string(), max_bytes >> 20);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> check_input_file(const std::filesystem::path& file, std::uintmax_t max_bytes) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return system_error(file, "cannot be read");
    return check_status(file, status, max_bytes);
}

std::optional<std::string> read_input_file(const std::filesystem::path& file, std::string* error,
                                           std::uintmax_t max_bytes) {
    if (auto refused = check_input_file(file, max_bytes)) {
        *error = *refused;
        return std::nullopt;
    }
    // Non-blocking, in case the checked name was swapped for a pipe in the meantime; the open
    // descriptor is checked again, and that one is what gets read.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = system_error(file, "cannot be read");
        return std::nullopt;
    }
    struct stat status {};
    std::optional<std::string> refused;
    if (::fstat(fd, &status) != 0) refused = system_error(file, "cannot be read");
    // After a failed fstat there is no status to judge, and its own error is kept.
    if (!refused) refused = check_status(file, status, max_bytes);
    std::optional<std::string> text;
    if (refused) {
        *error = *refused;
    } else {
        text = read_bounded(fd, file, error, max_bytes);
    }
    ::close(fd);
    return text;
}

}  // namespace holdout
