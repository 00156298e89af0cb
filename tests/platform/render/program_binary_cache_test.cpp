/*
 * Checks that compiled shader programs survive a round trip through files on disk, and that a file
 * the cache cannot use counts as a miss rather than an error. The fixture gives the disk tests a
 * directory of their own, and they go through store and load, sometimes changing the file in
 * between. The directory rules and the key are checked without touching the disk. A cache built on
 * an empty path is the disabled case.
 */
#include "platform/render/program_binary_cache.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

namespace holdout {
namespace {

namespace fs = std::filesystem;

class ProgramBinaryCacheTest : public ::testing::Test {
  protected:
    // The process id keeps test programs running at the same time apart. The directory is removed
    // but not created, so the first store has to make it.
    void SetUp() override {
        dir = fs::temp_directory_path() / fmt::format("holdout-program-cache-test-{}", getpid());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Binary mode and stream buffer iterators pass every byte through; formatted reading would
    // drop bytes that look like white space.
    std::string read_file(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void write_file(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    fs::path dir;
};

// Every seventh byte holds the low byte of its index and the rest hold the fill, so shifted or
// shortened contents differ from the original. At index 259, for example, the byte is 3.
ProgramBinary sample_binary(unsigned char fill, size_t size = 300) {
    ProgramBinary binary;
    binary.format = 0x8741;
    binary.bytes.assign(size, fill);
    for (size_t i = 0; i < size; i += 7) binary.bytes[i] = static_cast<unsigned char>(i);
    return binary;
}

TEST(ProgramBinaryCacheDirectory, FollowsTheBaseDirectoryRules) {
    struct Case {
        const char* what;
        // Null stands for an unset variable, as getenv reports it, which is a separate case from
        // an empty string.
        const char* xdg_cache_home;
        const char* home;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {"an absolute XDG_CACHE_HOME wins", "/var/tmp/cache", "/home/ana",
         fs::path("/var/tmp/cache/holdout")},
        {"a relative XDG_CACHE_HOME is ignored", "cache", "/home/ana", fs::path("/home/ana/.cache/holdout")},
        {"an empty XDG_CACHE_HOME is ignored", "", "/home/ana", fs::path("/home/ana/.cache/holdout")},
        {"no XDG_CACHE_HOME", nullptr, "/home/ana", fs::path("/home/ana/.cache/holdout")},
        {"neither", nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(default_cache_directory(c.xdg_cache_home, c.home), c.expected);
    }
}

// The same inputs must give the same key, or nothing would be found on the next run. The last
// variant moves one letter across the boundary: "v" and "sfs" join to the same text as "vs" and
// "fs", so a key made from the plain concatenation would fail here.
TEST(ProgramBinaryCacheKey, ChangesWithEverySourceAndTheDriver) {
    const std::string base = ProgramBinaryCache::key("vs", "fs", "llvmpipe", "3.2");
    EXPECT_EQ(base, ProgramBinaryCache::key("vs", "fs", "llvmpipe", "3.2"));
    for (const std::string& other : {ProgramBinaryCache::key("vs2", "fs", "llvmpipe", "3.2"),
                                     ProgramBinaryCache::key("vs", "fs2", "llvmpipe", "3.2"),
                                     ProgramBinaryCache::key("vs", "fs", "other gpu", "3.2"),
                                     ProgramBinaryCache::key("vs", "fs", "llvmpipe", "3.3"),
                                     ProgramBinaryCache::key("v", "sfs", "llvmpipe", "3.2")})
        EXPECT_NE(base, other);
}

TEST_F(ProgramBinaryCacheTest, StoredBinaryLoadsBackWholeAndLeavesNoTemporaryFile) {
    ProgramBinaryCache cache(dir);
    const ProgramBinary binary = sample_binary(0x5a);
    ASSERT_TRUE(cache.store("k1", binary));
    auto loaded = cache.load("k1");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->format, binary.format);
    EXPECT_EQ(loaded->bytes, binary.bytes);
    EXPECT_FALSE(cache.load("k2"));
    // One entry ending in .program means that the store left no temporary file and that the failed
    // lookup of k2 created nothing.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        ++files;
        EXPECT_EQ(entry.path().extension(), ".program");
    }
    EXPECT_EQ(files, 1);
}

TEST_F(ProgramBinaryCacheTest, DamagedFileIsIgnoredAndRewrittenByTheNextStore) {
    struct Damage {
        const char* what;
        // Takes the intact file's bytes and returns the damaged ones.
        std::function<std::string(std::string)> apply;
    };
    const Damage damages[] = {
        {"cut short", [](std::string s) { return s.substr(0, s.size() / 2); }},
        {"header only", [](std::string s) { return s.substr(0, 24); }},
        {"empty", [](std::string) { return std::string(); }},
        {"a flipped byte in the program",
         [](std::string s) {
             // Flipping one bit leaves the length right, so only a check of the contents can
             // notice it.
             s[s.size() - 10] ^= 0x40;
             return s;
         }},
        {"foreign magic",
         [](std::string s) {
             s[0] = 'X';
             return s;
         }},
        {"bytes after the program", [](std::string s) { return s + "junk"; }},
        {"a huge claimed size",
         [](std::string s) {
             s[10] = '\x7f';
             s[11] = '\x7f';
             return s;
         }},
    };
    ProgramBinaryCache cache(dir);
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Every round starts from an intact file, so one kind of damage does not carry over into
        // the next.
        ASSERT_TRUE(cache.store("k", sample_binary(1)));
        write_file(cache.file_of("k"), d.apply(read_file(cache.file_of("k"))));
        EXPECT_FALSE(cache.load("k"));
        // The second store uses another fill value, so the load below can succeed only with the
        // new contents, not with what was there before the damage.
        ASSERT_TRUE(cache.store("k", sample_binary(2)));
        auto loaded = cache.load("k");
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->bytes, sample_binary(2).bytes);
    }
}

TEST_F(ProgramBinaryCacheTest, UserCacheFollowsXdgCacheHome) {
    const char* old = std::getenv("XDG_CACHE_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned. The pointer itself
    // is used later only to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    // Has to be set before for_user builds the cache. The third argument lets it replace an
    // existing value.
    setenv("XDG_CACHE_HOME", dir.c_str(), 1);
    ProgramBinaryCache cache = ProgramBinaryCache::for_user();
    ASSERT_TRUE(cache.store("k", sample_binary(3)));
    EXPECT_TRUE(fs::exists(dir / "holdout" / "k.program"));
    if (old)
        setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

TEST(ProgramBinaryCacheDisabled, KeepsNothing) {
    // An empty path turns the cache off: store reports failure and load finds nothing, so callers
    // need no separate branch.
    ProgramBinaryCache cache{fs::path()};
    EXPECT_FALSE(cache.enabled());
    EXPECT_FALSE(cache.store("k", sample_binary(1)));
    EXPECT_FALSE(cache.load("k"));
}

}  // namespace
}  // namespace holdout
