/*
 * Checks which files are accepted as input and how the others are refused. check_input_file gives
 * the reason for a refusal, or nothing; read_input_file gives the text, or fails with that same
 * reason. Both are called on each case, so they cannot drift apart.
 */
#include "app/input_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace holdout {
namespace {

// One directory per test: the tests run side by side in their own processes.
std::filesystem::path fresh_directory(const std::string& name) {
    auto dir = std::filesystem::path(::testing::TempDir()) / ("input_file_test_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::filesystem::path write_file(const std::filesystem::path& file, const std::string& text) {
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

TEST(InputFile, ReadsRegularFilesUpToTheLimit) {
    auto dir = fresh_directory("regular");
    // Covers an empty file and one of exactly the limit, which is still accepted.
    const std::string cases[] = {"", "wait 1f\n", std::string(kMaxInputFileBytes, 'x')};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.size());
        auto file = write_file(dir / "in.txt", text);
        std::string error;
        EXPECT_EQ(check_input_file(file), std::nullopt);
        auto read = read_input_file(file, &error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(*read, text);
    }
}

// Each of these once hung the start or read without end; all must be refused at once.
TEST(InputFile, RefusesWhatIsNotASmallRegularFileNamingItAndWhy) {
    auto dir = fresh_directory("refused");
    auto large = write_file(dir / "large.json", std::string(kMaxInputFileBytes + 1, ' '));
    auto pipe = dir / "pipe";
    // Nothing ever writes to this pipe, so a plain blocking open for reading would wait forever.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::filesystem::path file;
        std::string error;
    };
    // The limit of 1 MiB is 1048576 bytes, so the large file, one byte over, is reported with
    // 1048577.
    const Case cases[] = {
        {"/dev/zero", "/dev/zero: is a character device, not a regular file"},
        {pipe, pipe.string() + ": is a named pipe, not a regular file"},
        {dir, dir.string() + ": is a directory, not a regular file"},
        {large, large.string() + ": is 1048577 bytes, more than the 1 MiB allowed"},
        {dir / "missing", (dir / "missing").string() + ": cannot be read: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        EXPECT_EQ(check_input_file(c.file), c.error);
        std::string error;
        EXPECT_FALSE(read_input_file(c.file, &error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace holdout
