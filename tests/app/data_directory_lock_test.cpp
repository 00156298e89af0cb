/*
 * Checks that a data directory has one holder at a time, both within a process and between two. A
 * lock lasts as long as the object that acquire returns, or as long as the process holding it. A
 * refused acquire returns null and names the holder's process, whose number the lock file keeps.
 * The second test forks a real holder and uses two pipes to order the steps of parent and child.
 */
#include "app/data_directory_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace holdout {
namespace {

// Deletes what an earlier run left, lock file included, so each test starts without a holder.
std::filesystem::path fresh_directory(const std::string& name) {
    auto dir = std::filesystem::path(::testing::TempDir()) / ("data_directory_lock_test_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string in_use_message(const std::filesystem::path& dir, pid_t holder) {
    return "The data directory " + dir.string() + " is in use by another copy of holdout (process " +
           std::to_string(holder) + ")";
}

std::string lock_file_text(const std::filesystem::path& dir) {
    std::ifstream in(dir / DataDirectoryLock::kFileName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DataDirectoryLock, ASecondLockOnTheDirectoryIsRefusedUntilTheFirstIsGone) {
    auto dir = fresh_directory("twice");
    std::string error;
    auto first = DataDirectoryLock::acquire(dir, &error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(lock_file_text(dir), std::to_string(::getpid()) + "\n");

    EXPECT_EQ(DataDirectoryLock::acquire(dir, &error), nullptr);
    EXPECT_EQ(error, in_use_message(dir, ::getpid()));

    first.reset();
    // The returned lock is a temporary and is released again at the end of this statement.
    EXPECT_NE(DataDirectoryLock::acquire(dir, &error), nullptr) << error;
    EXPECT_NE(DataDirectoryLock::acquire(fresh_directory("other"), &error), nullptr)
        << "another directory is another lock";
}

// The way two copies of the game meet: the lock of a running process, then its end.
TEST(DataDirectoryLock, AnotherProcessHoldsTheLockForItsLife) {
    auto dir = fresh_directory("process");
    // Over ready the child tells whether it got the lock; finish keeps it alive until the parent
    // closes the write end.
    int ready[2], finish[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(finish), 0);
    pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        ::close(finish[1]);
        std::string error;
        auto lock = DataDirectoryLock::acquire(dir, &error);
        char signal = lock ? 'y' : 'n';
        // Leaves by _exit, which runs no destructors, so it is the end of the process that frees
        // the lock. It also keeps the child out of the rest of the test run.
        if (::write(ready[1], &signal, 1) != 1) ::_exit(3);
        if (::read(finish[0], &signal, 1) < 0) ::_exit(4);  // returns once the parent closes its end
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(finish[0]);
    char signal = 0;
    // Blocks until the child has tried for the lock, so the attempt below cannot come first.
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    ASSERT_EQ(signal, 'y');

    std::string error;
    EXPECT_EQ(DataDirectoryLock::acquire(dir, &error), nullptr);
    EXPECT_EQ(error, in_use_message(dir, child));

    ::close(finish[1]);
    // The child has to be gone before the next acquire, or its lock might still be held.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(DataDirectoryLock::acquire(dir, &error), nullptr) << error;
    ::close(ready[0]);
}

}  // namespace
}  // namespace holdout
