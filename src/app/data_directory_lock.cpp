#include "app/data_directory_lock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace holdout {

namespace {

// What the holder wrote: its process id, or nothing yet if it has only just taken the lock.
std::string holder_of(int fd) {
    char buffer[32] = {};
    ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string text(buffer, n > 0 ? static_cast<size_t>(n) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text.empty() ? "another process" : "process " + text;
}

void write_holder(int fd, const std::filesystem::path& file) {
    std::string pid = std::to_string(::getpid()) + "\n";
    bool written = ::ftruncate(fd, 0) == 0 &&
                   ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    if (!written)
        spdlog::warn("Cannot write the process id into {}: {}", file.string(), std::strerror(errno));
}

}  // namespace

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::acquire(const std::filesystem::path& dir,
                                                              std::string* error) {
    auto file = dir / kFileName;
    // Close-on-exec: a program the game starts (a browser for a link) must not keep the lock.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        *error = fmt::format("Cannot open the lock file {}: {}", file.string(), std::strerror(errno));
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            *error = fmt::format("The data directory {} is in use by another copy of holdout ({})",
                                 dir.string(), holder_of(fd));
            ::close(fd);
            return nullptr;
        }
        // A file system without locks: play on, as before there was a lock.
        spdlog::warn("Cannot lock {}: {}; a second copy of the game would not be kept off it", file.string(),
                     std::strerror(errno));
    } else {
        write_holder(fd, file);
    }
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd));
}

DataDirectoryLock::~DataDirectoryLock() {
    ::close(fd_);
}

}  // namespace holdout
