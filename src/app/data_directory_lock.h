#pragma once
// Keeps a second copy of the game off a data directory that one copy uses: each copy keeps its
// own picture of the stored progress, so one would overwrite what the other saved.

#include <filesystem>
#include <memory>
#include <string>

namespace holdout {

class DataDirectoryLock {
  public:
    static constexpr const char* kFileName = "holdout.lock";

    // Locks `dir` for the life of the returned object and writes this process's id into the lock
    // file. Null with *error naming the directory, and the process that holds it, when it is taken.
    static std::unique_ptr<DataDirectoryLock> acquire(const std::filesystem::path& dir, std::string* error);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  private:
    explicit DataDirectoryLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace holdout
