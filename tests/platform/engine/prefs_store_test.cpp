/*
 * Tests a preference store from both sides: through its own calls, and from outside through plain
 * SQLite connections, raw file bytes, a disk with a limit and child processes that get killed. The
 * first tests keep the store in memory and pin down typed reads, pending writes and JSON. The
 * others work in a directory made for each test, where a typical one prepares the file, opens the
 * store, checks the captured log, closes the store and opens it again. Braces around a store are
 * part of the logic: they close it, and so save it, before the file is read or reopened.
 */
#include "platform/engine/prefs_store.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "platform/engine/limited_disk.h"

namespace holdout {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Players' saved files carry this id: changing it would make every one of them look foreign.
constexpr int32_t kApplicationId = 0x484F4C44;
// Used by the foreign cases that get only the header wrong, so that the table itself gives the
// store no other reason to refuse the file.
constexpr const char* kOurColumns =
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, int_value INTEGER, float_value REAL, text_value "
    "TEXT";

// A file that cannot be opened reads as an empty string, just like an empty file, so a caller that
// must tell them apart asks fs::exists first.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file, or creates it when there is none. The stream closes on return, so the
// bytes can be read back or opened by SQLite right after.
void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Appends to the last name without a separator, as SQLite names its side files: "prefs.db" and
// "-wal" give "prefs.db-wal", where operator/ would give a path inside a directory.
fs::path with_suffix(fs::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

// A plain connection to the file, playing another program or a second copy of the game.
class RawConnection {
  public:
    // SQLite creates a missing file here, which lets the foreign cases build their databases from
    // nothing.
    explicit RawConnection(const fs::path& path) { sqlite3_open(path.c_str(), &db); }
    ~RawConnection() { sqlite3_close(db); }
    // A copy would hold the same handle, and the second destructor would close it again.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Closing normally folds the write-ahead log into the file; this keeps it as a separate file.
    void keep_wal_on_close() {
        // The last argument is where SQLite could report the resulting setting. The call takes
        // variable arguments, so the null needs the cast to arrive as the int pointer that SQLite
        // reads.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    }

    // Takes several statements separated by semicolons and stops at the first that fails. A
    // failure is recorded without ending the test. SQLite allocates the message, so SQLite has to
    // free it; freeing null is allowed.
    void exec(const std::string& sql) {
        char* message = nullptr;
        int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        EXPECT_EQ(result, SQLITE_OK) << sql << ": " << (message ? message : "");
        sqlite3_free(message);
    }

    // Counts what this connection can see, so changes another connection has not committed are
    // left out. If the table is missing, the statement stays null, the step fails and the result
    // is -1, which cannot be taken for an empty table.
    int64_t count_rows() {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &statement, nullptr);
        int64_t count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        return count;
    }

  private:
    sqlite3* db = nullptr;
};

// The temporary connection lasts until the end of the statement, so it is closed again before the
// caller looks at the file.
void run_sql(const fs::path& path, const std::string& sql) {
    RawConnection(path).exec(sql);
}

// Sends everything logged through the default logger, from any thread, to a string for the test's
// lifetime.
class LogCapture {
  public:
    LogCapture() : previous(spdlog::default_logger()) {
        auto logger = std::make_shared<spdlog::logger>(
            "prefs_store_test", std::make_shared<spdlog::sinks::ostream_sink_mt>(stream));
        // Level and message only, with no time or logger name, so that tests can compare whole
        // lines such as "info: Progress saved again".
        logger->set_pattern("%l: %v");
        // With spdlog's usual level of info, debug and trace lines would be dropped and an empty
        // log would prove less.
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    // The sink writes to the stream by reference, so the old logger has to be back in place before
    // the members are destroyed. The destructor body runs first and sees to that.
    ~LogCapture() { spdlog::set_default_logger(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Splits everything logged since construction, so a later call repeats the earlier lines.
    // Tests that count lines therefore count from the start of the test, and a message containing
    // a line break would count twice.
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(stream.str());
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }

  private:
    std::ostringstream stream;
    std::shared_ptr<spdlog::logger> previous;
};

// Gives each test an empty directory and a path in it where no file exists yet. The log capture is
// a member, so it is already running when SetUp starts and still running during TearDown.
class PrefsStoreFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Tells apart the tests that run in one process, while the pid tells apart the processes:
        // 4711-0, 4711-1 and so on.
        static int next = 0;
        // ctest may run the cases of this binary as parallel processes.
        dir = fs::temp_directory_path() / fmt::format("holdout-prefs-test-{}-{}", getpid(), next++);
        // Pids are reused, so a run that died earlier may have left a directory with this very
        // name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = dir / "prefs.db";
    }
    void TearDown() override {
        std::error_code ignored;
        // One test takes away the right to write in the directory, and without it the files inside
        // could not be deleted. Errors are dropped so that cleaning up cannot fail a test.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }

    // For tests that expect the file to open. A failure is recorded with the store's own reason,
    // but null is still returned, so callers check the result before using it. Tests that expect a
    // refusal call open_file directly.
    std::unique_ptr<PrefsStore> open_store() {
        std::string error;
        std::unique_ptr<PrefsStore> store = PrefsStore::open_file(path, &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    // Directories are listed in no fixed order, so the entries are sorted to let two listings be
    // compared with ==. Subdirectories are not entered.
    std::vector<fs::path> dir_entries() const {
        std::vector<fs::path> entries(fs::directory_iterator(dir), fs::directory_iterator{});
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    fs::path dir;
    fs::path path;
    LogCapture log;
};

// --- Reads and writes in memory ---

struct Expected {
    // At most one of the three is set in a case. An unset one means that its getter must return
    // the fallback, and three unset ones mean that the key must not exist.
    std::optional<int32_t> as_int;
    std::optional<float> as_float;
    std::optional<std::string> as_string;
};

// The write function gets a new store in memory each time, so no case sees the keys of another.
struct ReadCase {
    const char* what;
    std::function<void(PrefsStore&)> write;
    Expected expected;
};

TEST(PrefsStoreReads, EachGetterSeesOnlyItsOwnTypeAndFallsBackOtherwise) {
    const std::vector<ReadCase> cases = {
        {"nothing written", [](PrefsStore&) {}, {}},
        {"int", [](PrefsStore& s) { s.set_int("k", 42); }, {42, {}, {}}},
        {"lowest int",
         [](PrefsStore& s) { s.set_int("k", std::numeric_limits<int32_t>::min()); },
         {std::numeric_limits<int32_t>::min(), {}, {}}},
        {"whole float is not an int", [](PrefsStore& s) { s.set_float("k", 3.f); }, {{}, 3.f, {}}},
        {"string of digits is not a number", [](PrefsStore& s) { s.set_string("k", "42"); }, {{}, {}, "42"}},
        {"empty string is a value", [](PrefsStore& s) { s.set_string("k", ""); }, {{}, {}, ""}},
        {"int replaced by a string",
         [](PrefsStore& s) {
             s.set_int("k", 5);
             s.set_string("k", "five");
         },
         {{}, {}, "five"}},
        {"deleted",
         [](PrefsStore& s) {
             s.set_int("k", 5);
             s.delete_key("k");
         },
         {}},
        {"deleted then written again",
         [](PrefsStore& s) {
             s.set_int("k", 5);
             s.delete_key("k");
             s.set_float("k", 0.25f);
         },
         {{}, 0.25f, {}}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<PrefsStore> store = PrefsStore::open_in_memory();
        ASSERT_NE(store, nullptr);
        c.write(*store);
        const Expected& e = c.expected;
        // Tests whether a value is expected, not what it is, so an empty string still counts as a
        // key that exists.
        EXPECT_EQ(store->has_key("k"), e.as_int || e.as_float || e.as_string);
        // No case writes -7, -7.5 or "fallback", so a returned fallback cannot pass for a stored
        // value. For the string "42", get_int must give -7 and get_string must give "42".
        EXPECT_EQ(store->get_int("k", -7), e.as_int.value_or(-7));
        EXPECT_EQ(store->get_int("k"), e.as_int.value_or(0));
        EXPECT_EQ(store->get_float("k", -7.5f), e.as_float.value_or(-7.5f));
        EXPECT_EQ(store->get_float("k"), e.as_float.value_or(0.f));
        EXPECT_EQ(store->get_string("k", "fallback"), e.as_string.value_or("fallback"));
        EXPECT_EQ(store->get_string("k"), e.as_string.value_or(""));
        EXPECT_FALSE(store->has_key("other"));
    }
}

TEST(PrefsStoreWrites, AreReadableAtOnceAndPendingUntilCommit) {
    std::unique_ptr<PrefsStore> store = PrefsStore::open_in_memory();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->has_pending_writes());

    store->set_int("wave", 3);
    store->set_string("name", "Ash");
    EXPECT_EQ(store->get_int("wave"), 3);
    EXPECT_EQ(store->get_string("name"), "Ash");
    EXPECT_TRUE(store->has_pending_writes());

    // Saving must clear the pending state but leave the values readable.
    store->commit();
    EXPECT_FALSE(store->has_pending_writes());
    EXPECT_EQ(store->get_int("wave"), 3);
    // The types are spelled out because comparing two variants also compares which alternative
    // they hold: 3 stored as a float would not equal this int.
    const std::map<std::string, PrefValue, std::less<>> expected = {{"name", std::string("Ash")},
                                                                    {"wave", int32_t{3}}};
    EXPECT_EQ(store->entries(), expected);
}

// --- JSON ---

TEST(PrefsStoreJson, IsOneSortedObjectOfTypedValues) {
    std::unique_ptr<PrefsStore> store = PrefsStore::open_in_memory();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->to_json(), "{}");

    store->set_int("wave", -3);
    store->set_float("volume", 0.1f);
    store->set_string("name", "say \"hi\"\n");
    // Written last, yet it has to come first in the output. The whole number has to keep its ".0",
    // which tells a reader that it is a float.
    store->set_float("a_whole", 6.f);
    EXPECT_EQ(store->to_json(), R"({"a_whole":6.0,"name":"say \"hi\"\n","volume":0.1,"wave":-3})");
}

// The float 0.1f widened to a double would print as 0.10000000149011612. What is wanted is the
// shortest text that still reads back as the same float, here 0.1.
TEST(PrefsStoreJson, FloatsPrintAsTheFloatNotItsWidenedDouble) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.1f, "0.1"},
        {1.f / 3.f, "0.33333334"},
        {16777216.f, "16777216.0"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        // JSON has no NaN; null keeps the document valid.
        {std::numeric_limits<float>::quiet_NaN(), "null"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        std::unique_ptr<PrefsStore> store = PrefsStore::open_in_memory();
        ASSERT_NE(store, nullptr);
        store->set_float("f", value);
        // Doubled braces are how fmt writes a literal brace, so the text 0.1 gives {"f":0.1}.
        EXPECT_EQ(store->to_json(), fmt::format(R"({{"f":{}}})", text));
    }
}

TEST(PrefsStoreJson, StringsThatAreNotUtf8StillGiveValidJson) {
    std::unique_ptr<PrefsStore> store = PrefsStore::open_in_memory();
    ASSERT_NE(store, nullptr);
    // The bytes ff and fe never occur in UTF-8, and the key below is the first byte of a two-byte
    // sequence whose second byte is absent. Both a value and a key are covered that way.
    store->set_string("name", "\xff\xfe ok");
    store->set_int("\xc3", 1);
    // The last argument turns exceptions off, so invalid text comes back as a discarded value that
    // the next line can report.
    nlohmann::json parsed = nlohmann::json::parse(store->to_json(), nullptr, false);
    ASSERT_FALSE(parsed.is_discarded());
    // Both entries must still be there: dropping the odd ones would also give valid JSON.
    EXPECT_EQ(parsed.size(), 2u);
}

// --- Files ---

bool same_value(const PrefValue& a, const PrefValue& b) {
    // The alternatives have to match before std::get below, which throws when b holds another
    // type.
    if (a.index() != b.index()) return false;
    if (const auto* x = std::get_if<float>(&a)) {
        float y = std::get<float>(b);
        // A NaN never equals itself, so two NaNs are accepted as equal whatever their bits. Other
        // floats are compared by bits, which also tells 0.0 from -0.0, something == does not do.
        return (std::isnan(*x) && std::isnan(y)) || std::bit_cast<uint32_t>(*x) == std::bit_cast<uint32_t>(y);
    }
    return a == b;
}

TEST_F(PrefsStoreFileTest, ReopenedStoreHoldsExactlyWhatWasCommitted) {
    // Values at the edges of each type. SQLite stores a bound NaN as NULL, so float.nan needs its
    // own care on the way in and out. Texts with a zero byte are given a length, since the literal
    // would otherwise end at that byte: "key", the zero and "nul" make 7.
    const std::map<std::string, PrefValue, std::less<>> values = {
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"int.minus_one", int32_t{-1}},
        {"float.tenth", 0.1f},
        {"float.denorm", std::numeric_limits<float>::denorm_min()},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.lowest", std::numeric_limits<float>::lowest()},
        {"float.inf", std::numeric_limits<float>::infinity()},
        {"float.minus_inf", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"text.empty", std::string()},
        {"text.nul", std::string("a\0b", 3)},
        {"text.utf8", std::string("Gew\xc3\xb6lbe \xe2\x9c\x93")},
        {"text.long", std::string(100000, 'x')},
        {"", int32_t{7}},
        {std::string("key\0nul", 7), int32_t{8}},
    };
    {
        std::unique_ptr<PrefsStore> store = open_store();
        ASSERT_NE(store, nullptr);
        for (const auto& [key, value] : values) {
            if (const auto* i = std::get_if<int32_t>(&value)) store->set_int(key, *i);
            if (const auto* f = std::get_if<float>(&value)) store->set_float(key, *f);
            if (const auto* s = std::get_if<std::string>(&value)) store->set_string(key, *s);
        }
        store->commit();
    }
    // The first store is gone by now, so these values can only have come from disk.
    std::unique_ptr<PrefsStore> reopened = open_store();
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->moved_aside());
    // Together with the lookups below, equal sizes rule out extra keys as well as lost ones.
    ASSERT_EQ(reopened->entries().size(), values.size());
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        auto found = reopened->entries().find(key);
        ASSERT_NE(found, reopened->entries().end());
        EXPECT_TRUE(same_value(found->second, value));
    }
    EXPECT_THAT(log.lines(), ::testing::IsEmpty());
}

// Nothing calls commit here, so destroying the store has to write the value.
TEST_F(PrefsStoreFileTest, ClosingSavesWritesNotYetCommitted) {
    {
        std::unique_ptr<PrefsStore> store = open_store();
        ASSERT_NE(store, nullptr);
        store->set_int("wave", 9);
    }
    std::unique_ptr<PrefsStore> reopened = open_store();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->get_int("wave"), 9);
}

TEST_F(PrefsStoreFileTest, DeletedKeysStayDeletedAfterReopen) {
    {
        std::unique_ptr<PrefsStore> store = open_store();
        ASSERT_NE(store, nullptr);
        store->set_int("a", 1);
        store->set_int("b", 2);
        store->set_int("c", 3);
        store->commit();
        // Each key is deleted at a different stage: a after it was saved, never_written without
        // ever existing, c and then written again within the same commit, and b with only the
        // close left to save it. Just c with its new value 4 may remain.
        store->delete_key("a");
        store->delete_key("never_written");
        store->delete_key("c");
        store->set_int("c", 4);
        store->commit();
        store->delete_key("b");
    }
    std::unique_ptr<PrefsStore> reopened = open_store();
    ASSERT_NE(reopened, nullptr);
    const std::map<std::string, PrefValue, std::less<>> expected = {{"c", int32_t{4}}};
    EXPECT_EQ(reopened->entries(), expected);
}

TEST_F(PrefsStoreFileTest, EmptyFileIsANewStore) {
    // A file of zero bytes is a valid, empty database to SQLite, so there is nothing in it to move
    // aside.
    write_bytes(path, "");
    {
        std::unique_ptr<PrefsStore> store = open_store();
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->moved_aside());
        EXPECT_TRUE(store->entries().empty());
        store->set_int("wave", 1);
    }
    std::unique_ptr<PrefsStore> reopened = open_store();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->get_int("wave"), 1);
    for (const fs::path& entry : dir_entries())
        EXPECT_THAT(entry.string(), ::testing::Not(HasSubstr("corrupt")));
    EXPECT_THAT(log.lines(), ::testing::IsEmpty());
}

TEST_F(PrefsStoreFileTest, LockedFileFailsTheCommitOnceInTheLogAndKeepsTheChanges) {
    std::unique_ptr<PrefsStore> store = open_store();
    ASSERT_NE(store, nullptr);
    RawConnection other(path);
    // Takes the write lock at once, without writing anything, so any other connection that tries
    // to write finds the database locked.
    other.exec("BEGIN IMMEDIATE");

    store->commit();
    EXPECT_THAT(log.lines(), ::testing::IsEmpty())
        << "a commit with nothing to write must not touch the file";

    store->set_int("coins", 5);
    store->commit();
    // The second failure in a row must add no line, or a lock held over many frames would fill the
    // log.
    store->commit();
    EXPECT_TRUE(store->has_pending_writes());
    EXPECT_EQ(store->get_int("coins"), 5);
    std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], StartsWith("error: "));
    EXPECT_THAT(lines[0], HasSubstr("locked"));

    other.exec("COMMIT");
    // No value is set again: the change kept from the failed commits has to be written now, giving
    // the single row counted below.
    store->commit();
    EXPECT_FALSE(store->has_pending_writes());
    EXPECT_EQ(other.count_rows(), 1);
}

TEST_F(PrefsStoreFileTest, RefusedWriteLeavesNoneOfItsFrameOnDisk) {
    std::unique_ptr<PrefsStore> store = open_store();
    ASSERT_NE(store, nullptr);
    RawConnection other(path);
    // The trigger is stored in the file's schema, so it also fires for inserts made by the store's
    // own connection. It lets a and c through and stops b.
    other.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'b'"
        " BEGIN SELECT RAISE(ABORT, 'refused by test'); END");

    store->set_int("a", 1);
    store->set_int("b", 2);
    store->set_int("c", 3);
    store->commit();
    EXPECT_TRUE(store->has_pending_writes());
    // If the keys were written one by one, those that went in before b would show up here. Zero
    // rows means that the whole commit was undone.
    EXPECT_EQ(other.count_rows(), 0) << "the frame was half written";
    std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("'b'"));
    EXPECT_THAT(lines[0], HasSubstr("refused by test"));

    other.exec("DROP TRIGGER refuse");
    store->commit();
    EXPECT_FALSE(store->has_pending_writes());
    // All three keys have to arrive, including the two that the trigger never refused.
    EXPECT_EQ(other.count_rows(), 3);
}

// --- Checkpoints and a full disk ---

class PrefsStoreDiskTest : public PrefsStoreFileTest {
  protected:
    // Resolves links on the way to the file, for instance when the temporary directory is one. It
    // throws if the file does not exist, so a store has to be opened first.
    std::string real_path() const { return fs::canonical(path).string(); }

    // Built with the fixture, before a test body can open a store, and destroyed only after the
    // body's local stores have closed.
    LimitedDisk disk;
};

TEST_F(PrefsStoreDiskTest, FramesLeaveFoldingTheLogIntoTheFileToAnotherThread) {
    std::unique_ptr<PrefsStore> store = open_store();
    ASSERT_NE(store, nullptr);
    // Opening ran on this thread and may have written the file itself, which must not count
    // against the frames below.
    disk.forget_writers();
    // Each frame adds a page or two to the log; SQLite on its own folds it in after a thousand.
    for (int frame = 0; frame < 1200; ++frame) {
        // Fifty keys are rewritten again and again, with a letter that differs from one round to
        // the next: level_0 gets "a" in frame 0 and "y" in frame 50, since 50 % 26 is 24. So every
        // commit has a real change to save.
        store->set_string(fmt::format("level_{}", frame % 50), std::string(3000, 'a' + frame % 26));
        store->commit();
        ASSERT_FALSE(store->has_pending_writes()) << frame;
    }
    // The folding happens on another thread, so the writers can be asked for only once it has
    // finished.
    store->wait_for_checkpoints();
    const std::set<std::thread::id> writers = disk.writers_of(real_path());
    // Without this check the next one would also pass if the log had never been folded in at all.
    EXPECT_FALSE(writers.empty()) << "nothing folded the log into the file";
    EXPECT_FALSE(writers.contains(std::this_thread::get_id())) << "a frame folded the log in itself";
    EXPECT_THAT(log.lines(), ::testing::IsEmpty());
}

TEST_F(PrefsStoreDiskTest, FullDiskKeepsTheChangesUntilACheckpointGivesTheLogsSpaceBack) {
    {
        std::unique_ptr<PrefsStore> store = open_store();
        ASSERT_NE(store, nullptr);
        for (int i = 0; i < 20; ++i) store->set_string(fmt::format("level_{}", i), std::string(3000, 'a'));
    }
    // Closing folded the log in, so these frames only rewrite pages the file already has.
    std::unique_ptr<PrefsStore> store = open_store();
    ASSERT_NE(store, nullptr);
    // Goes over the twenty keys five times, so the log holds many old copies of the same pages.
    // That is the space the checkpoint can give back later.
    for (int frame = 0; frame < 100; ++frame) {
        store->set_string(fmt::format("level_{}", frame % 20), std::string(3000, 'a' + frame % 26));
        store->commit();
    }
    ASSERT_FALSE(store->has_pending_writes());
    disk.set_free_bytes(0);

    store->set_int("coins", 120);
    store->commit();
    EXPECT_EQ(store->save_state(), PrefsStore::SaveState::NoSpace);
    EXPECT_EQ(store->unsaved_changes(), 1u);
    EXPECT_EQ(store->get_int("coins"), 120);

    // The failed commit has to have led to a checkpoint. Waiting for it makes the next check
    // independent of timing.
    store->wait_for_checkpoints();
    // The free space was set to 0 above, so anything beyond that was given back since then.
    EXPECT_GT(disk.free_bytes(), 0) << "the checkpoint gave nothing back";
    store->commit();
    EXPECT_EQ(store->save_state(), PrefsStore::SaveState::Saved);
    EXPECT_FALSE(store->has_pending_writes());
    std::vector<std::string> lines = log.lines();
    // One line for the failure and one for the recovery; the hundred frames before them must have
    // logged nothing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], StartsWith("error: Could not save progress"));
    EXPECT_THAT(lines[0], HasSubstr("until space is freed"));
    EXPECT_EQ(lines[1], "info: Progress saved again");

    // Closes the store before the file is opened a second time.
    store.reset();
    std::unique_ptr<PrefsStore> reopened = open_store();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->get_int("coins"), 120);
}

TEST_F(PrefsStoreDiskTest, DiskThatStaysFullKeepsEveryChangeUntilSpaceIsFreed) {
    {
        std::unique_ptr<PrefsStore> store = open_store();
        ASSERT_NE(store, nullptr);
        store->set_int("coins", 10);
    }
    std::unique_ptr<PrefsStore> store = open_store();
    ASSERT_NE(store, nullptr);
    // Set only after opening, so that the open itself has the space it needs.
    disk.set_free_bytes(0);
    for (int frame = 1; frame <= 30; ++frame) {
        store->set_int("coins", 10 + frame);
        store->set_int(fmt::format("kill_{}", frame), frame);
        store->commit();
        // Lets any attempt to regain space finish in every frame, so the failure is seen to last
        // in spite of them.
        store->wait_for_checkpoints();
    }
    EXPECT_EQ(store->save_state(), PrefsStore::SaveState::NoSpace);
    // Counts changed keys, not calls: sixty values were set, but coins is one key, and with kill_1
    // to kill_30 that makes 31. Its last value is 10 + 30 = 40.
    EXPECT_EQ(store->unsaved_changes(), 31u);
    EXPECT_EQ(store->get_int("coins"), 40);
    std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u) << "a lasting failure is logged once";
    EXPECT_THAT(lines[0], StartsWith("error: "));
    EXPECT_THAT(lines[0], HasSubstr("full"));
    EXPECT_THAT(lines[0], HasSubstr("until space is freed"));

    disk.make_unlimited();
    // Nothing is set again after the space returns, so this one commit has to write all 31 kept
    // keys.
    store->commit();
    EXPECT_EQ(store->save_state(), PrefsStore::SaveState::Saved);
    EXPECT_EQ(store->unsaved_changes(), 0u);
    lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "info: Progress saved again");
}

TEST_F(PrefsStoreDiskTest, ClosingOnAFullDiskSaysHowManyChangesAreLost) {
    std::unique_ptr<PrefsStore> store = open_store();
    ASSERT_NE(store, nullptr);
    store->set_int("coins", 1);
    store->commit();
    // Closing and reopening leaves one saved key behind, so the changes counted at the end are
    // just the two made on the full disk.
    store.reset();
    store = open_store();
    ASSERT_NE(store, nullptr);
    disk.set_free_bytes(0);
    store->set_int("coins", 2);
    store->set_int("wave", 3);
    // Reports failure instead of throwing the changes away; they are counted as lost only when the
    // store closes below.
    EXPECT_FALSE(store->commit_before_quit());
    store.reset();
    // Only the last line is compared, because the failed save may have logged its own error before
    // it.
    EXPECT_EQ(log.lines().back(), "error: Progress store closed with 2 unsaved changes");
}

// --- Files that are not a store of ours ---

void make_random_bytes(const fs::path& path) {
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(8192, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    write_bytes(path, bytes);
}

// Builds a real store, lets the block close it so that the data is in the file, and keeps only the
// given share of the bytes from the start. A share of 1.0 keeps the store whole, which the damaged
// index case builds on. An assertion that fails in here leaves only this function, so the test has
// to check for it.
void make_store_cut_to(const fs::path& path, double fraction) {
    {
        std::string error;
        std::unique_ptr<PrefsStore> store = PrefsStore::open_file(path, &error);
        ASSERT_NE(store, nullptr) << error;
        for (int i = 0; i < 300; ++i)
            store->set_string(fmt::format("level_{}", i), std::string(200, 'a' + i % 26));
    }
    std::string bytes = read_bytes(path);
    ASSERT_GT(bytes.size(), 8192u) << "the store should span several pages";
    write_bytes(path, bytes.substr(0, static_cast<size_t>(static_cast<double>(bytes.size()) * fraction)));
}

// Opens and closes its own connection, so nothing holds the file when the caller goes on to change
// its bytes. It gives -1 when the query fails or finds no row.
int64_t query_int(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    int64_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// Reading the rows never touches the key index, but every later write needs it.
void make_store_with_damaged_key_index(const fs::path& path) {
    make_store_cut_to(path, 1.0);
    const int64_t page_size = query_int(path, "PRAGMA page_size");
    // SQLite gives this name to the index it makes by itself for the primary key of the table
    // prefs.
    const int64_t index_root =
        query_int(path, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'");
    // Rejects -1 for an index that was not found, and page 1, which holds the file header and the
    // schema: overwriting that would damage far more than the index.
    ASSERT_GT(index_root, 1);
    std::string bytes = read_bytes(path);
    // Pages are numbered from 1, so with pages of 4096 bytes a root page of 3 covers bytes 8192 to
    // 12287. Exactly as many bytes go in as come out, so every other page stays where it was.
    bytes.replace(static_cast<size_t>((index_root - 1) * page_size), static_cast<size_t>(page_size),
                  static_cast<size_t>(page_size), '\xab');
    write_bytes(path, bytes);
}

// Sets the two numbers SQLite keeps in its file header for the program that owns the file. Each
// case passes its own, so one of them can be wrong while the other is right.
std::string our_header(int64_t application_id, int64_t user_version) {
    return fmt::format("PRAGMA application_id = {}; PRAGMA user_version = {};", application_id, user_version);
}

// The name becomes part of the test's name, where googletest accepts only letters, digits and
// underscores. The function has to leave a file at the path it is given.
struct ForeignCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// Ranges from noise to near misses. The last three are valid databases with a table called prefs,
// each wrong in one respect: the id 1234, the version 2 where 1 is expected, or the columns.
const ForeignCase kForeignCases[] = {
    {"RandomBytes", make_random_bytes},
    {"TruncatedStore", [](const fs::path& p) { make_store_cut_to(p, 0.5); }},
    {"TruncatedInsideTheHeader", [](const fs::path& p) { make_store_cut_to(p, 0.005); }},
    {"DamagedKeyIndex", make_store_with_damaged_key_index},
    {"OneByte", [](const fs::path& p) { write_bytes(p, "x"); }},
    {"OtherProgramsDatabase",
     [](const fs::path& p) {
         run_sql(p, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ada', 10)");
     }},
    {"OtherProgramsDatabaseWithItsWriteAheadLog",
     [](const fs::path& p) {
         RawConnection other(p);
         // Has to be set before the connection closes at the end of the lambda. Otherwise the log
         // would be folded in and deleted, and the case would be no different from the one above
         // it.
         other.keep_wal_on_close();
         other.exec(
             "PRAGMA journal_mode = WAL; CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('ada')");
     }},
    {"ForeignApplicationId",
     [](const fs::path& p) {
         run_sql(p, our_header(1234, 1) + fmt::format("CREATE TABLE prefs({})", kOurColumns));
     }},
    {"NewerFormatVersion",
     [](const fs::path& p) {
         run_sql(p, our_header(kApplicationId, 2) + fmt::format("CREATE TABLE prefs({})", kOurColumns));
     }},
    {"WrongColumns",
     [](const fs::path& p) {
         run_sql(p, our_header(kApplicationId, 1) + "CREATE TABLE prefs(key TEXT PRIMARY KEY, value BLOB)");
     }},
};

class PrefsStoreForeignFileTest : public PrefsStoreFileTest,
                                  public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(PrefsStoreForeignFileTest, IsMovedAsideIntactAndAFreshStoreTakesItsPlace) {
    GetParam().make(path);
    // A fatal assertion inside the case's function only returns from that function, so the test
    // has to stop by itself.
    if (HasFatalFailure()) return;
    const fs::path wal = with_suffix(path, "-wal");
    const std::string original = read_bytes(path);
    // Read before the store is opened, since opening a database can change its log or delete it.
    // It stays unset for cases that have no log.
    const std::optional<std::string> original_wal =
        fs::exists(wal) ? std::optional(read_bytes(wal)) : std::nullopt;

    {
        std::unique_ptr<PrefsStore> store = open_store();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->moved_aside());
        const fs::path moved = *store->moved_aside();
        EXPECT_EQ(moved.parent_path(), dir);
        EXPECT_THAT(moved.filename().string(), StartsWith("prefs.db.corrupt-"));
        // Compares every byte, so examining the file must not have written to it before it was
        // moved.
        EXPECT_EQ(read_bytes(moved), original);
        if (original_wal) {
            EXPECT_EQ(read_bytes(with_suffix(moved, "-wal")), *original_wal);
        }

        // The player's file now has another name, so exactly one warning has to give both the old
        // path and the new one.
        std::vector<std::string> lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_THAT(lines[0], StartsWith("warning: "));
        EXPECT_THAT(lines[0], HasSubstr(path.string()));
        EXPECT_THAT(lines[0], HasSubstr(moved.string()));

        EXPECT_TRUE(store->entries().empty());
        store->set_int("wave", 2);
        store->commit();
    }
    std::unique_ptr<PrefsStore> reopened = open_store();
    ASSERT_NE(reopened, nullptr);
    // The fresh store has to be recognised as ours; otherwise every start would move another file
    // aside.
    EXPECT_FALSE(reopened->moved_aside());
    EXPECT_EQ(reopened->get_int("wave"), 2);
}

// Uses the case's name instead of its index, so a failing test shows up as ".../OneByte" and not
// as ".../4".
INSTANTIATE_TEST_SUITE_P(Files, PrefsStoreForeignFileTest, ::testing::ValuesIn(kForeignCases),
                         [](const ::testing::TestParamInfo<ForeignCase>& info) { return info.param.name; });

// --- A move aside cut short ---

// Another program's database whose tables are all still in its write-ahead log: the file alone looks
// like an empty database.
void make_foreign_store_with_wal(const fs::path& path) {
    RawConnection other(path);
    other.keep_wal_on_close();
    // The journal mode has to change before the table is created. In the default mode the table
    // would go straight into the file and no log would be left behind.
    other.exec("PRAGMA journal_mode = WAL; CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('ada')");
}

// SQLite reads a log that lies next to the file, so a foreign log picked up by mistake would show
// here as the table scores.
std::vector<std::string> table_names(const fs::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1,
                       &statement, nullptr);
    std::vector<std::string> names;
    while (sqlite3_step(statement) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return names;
}

struct CutShortCase {
    const char* what;
    std::vector<std::string_view> renamed;  // suffixes of the files renamed before the process died
    bool marker_removed;
};

TEST_F(PrefsStoreFileTest, MoveAsideCutShortIsFinishedByTheNextStartWithTheWalKept) {
    // A move aside marks its target, renames the side files, the store last, and removes the mark.
    const std::vector<CutShortCase> cases = {
        {"died after marking the target", {}, false},
        {"died after renaming the write-ahead log", {"-wal"}, false},
        {"died after renaming both side files", {"-wal", "-shm"}, false},
        {"died after renaming everything", {"-wal", "-shm", ""}, false},
    };
    for (const CutShortCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs a directory without the files of the one before.
        fs::remove_all(dir);
        fs::create_directories(dir);
        make_foreign_store_with_wal(path);
        ASSERT_TRUE(fs::exists(with_suffix(path, "-wal")));
        ASSERT_TRUE(fs::exists(with_suffix(path, "-shm")));
        const std::string original = read_bytes(path);
        const std::string original_wal = read_bytes(with_suffix(path, "-wal"));

        // A date long past: the store can report this name only by finding the mark, never by
        // making up a new name from the clock.
        const fs::path target = dir / "prefs.db.corrupt-20240102-030405";
        write_bytes(with_suffix(target, ".moving"), "");
        // Carries out by hand the renames that were done before the process died, so the files are
        // left as they would be after a crash at that point.
        for (std::string_view suffix : c.renamed)
            fs::rename(with_suffix(path, suffix), with_suffix(target, suffix));

        {
            std::unique_ptr<PrefsStore> store = open_store();
            ASSERT_NE(store, nullptr);
            // The old move has to be completed under its old name. A second target would separate
            // the store from a log that had already been renamed.
            EXPECT_EQ(store->moved_aside(), std::optional(target));
            EXPECT_TRUE(store->entries().empty());
            store->set_int("wave", 3);
            store->commit();
        }
        EXPECT_EQ(read_bytes(target), original);
        EXPECT_EQ(read_bytes(with_suffix(target, "-wal")), original_wal);
        // This has to come after the byte comparisons: it opens the moved database, and closing
        // the last connection folds the log in and deletes it. Finding scores proves that the file
        // and its log still belong together.
        EXPECT_EQ(table_names(target), std::vector<std::string>{"scores"});
        EXPECT_FALSE(fs::exists(with_suffix(target, ".moving")));
        EXPECT_EQ(table_names(path), std::vector<std::string>{"prefs"})
            << "the fresh store took in a foreign log";

        std::unique_ptr<PrefsStore> reopened = open_store();
        ASSERT_NE(reopened, nullptr);
        EXPECT_FALSE(reopened->moved_aside());
        EXPECT_EQ(reopened->get_int("wave"), 3);
    }
}

TEST_F(PrefsStoreFileTest, SideFilesWithoutTheirStoreAreMovedAsideNotReplayed) {
    make_foreign_store_with_wal(path);
    const std::string original_wal = read_bytes(with_suffix(path, "-wal"));
    // Takes only the store away, leaving its side files next to a path where a new store is about
    // to be made.
    fs::rename(path, dir / "elsewhere.db");

    std::unique_ptr<PrefsStore> store = open_store();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(table_names(path), std::vector<std::string>{"prefs"});
    std::vector<fs::path> kept;
    // The new name is not known in advance, so the moved log is found by its contents.
    for (const fs::path& entry : dir_entries())
        if (entry.filename().string().ends_with("-wal") && read_bytes(entry) == original_wal)
            kept.push_back(entry);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_THAT(kept[0].filename().string(), StartsWith("prefs.db.corrupt-"));
    std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], StartsWith("warning: "));
    EXPECT_THAT(lines[0], HasSubstr(kept[0].parent_path().string()));
}

// The two moves can fall within the same second, where a name made from date and time alone would
// repeat and the second file could replace the first.
TEST_F(PrefsStoreFileTest, EachUnreadableFileGetsANameOfItsOwn) {
    write_bytes(path, std::string(4096, 'A'));
    std::optional<fs::path> first;
    {
        std::unique_ptr<PrefsStore> store = open_store();
        ASSERT_NE(store, nullptr);
        first = store->moved_aside();
    }
    write_bytes(path, std::string(4096, 'B'));
    std::unique_ptr<PrefsStore> store = open_store();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(first && store->moved_aside());
    EXPECT_NE(*store->moved_aside(), *first);
    EXPECT_EQ(read_bytes(*first), std::string(4096, 'A'));
    EXPECT_EQ(read_bytes(*store->moved_aside()), std::string(4096, 'B'));
}

TEST_F(PrefsStoreFileTest, StoreHeldByAnotherProcessIsReportedNotMovedAside) {
    {
        std::unique_ptr<PrefsStore> store = open_store();
        ASSERT_NE(store, nullptr);
        store->set_int("wave", 4);
    }
    {
        RawConnection other(path);
        // In write-ahead mode BEGIN EXCLUSIVE alone would still let others read. The exclusive
        // locking mode shuts them out completely, so the store cannot even look at the file.
        other.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
        const std::vector<fs::path> before = dir_entries();
        std::string error;
        // A lock says nothing about the contents, so the store must give up with a reason. Moving
        // the file aside would take it from the program that is using it.
        EXPECT_EQ(PrefsStore::open_file(path, &error), nullptr);
        EXPECT_THAT(error, HasSubstr(path.string()));
        EXPECT_THAT(error, HasSubstr("locked"));
        EXPECT_EQ(dir_entries(), before);
        EXPECT_THAT(log.lines(), ::testing::IsEmpty());
        other.exec("COMMIT");
    }
    // The other connection is closed by now, and the saved value has to be there as if nothing had
    // happened.
    std::unique_ptr<PrefsStore> store = open_store();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get_int("wave"), 4);
}

// --- Places a store cannot live ---

TEST_F(PrefsStoreFileTest, UnopenablePathGivesNullAndSaysWhy) {
    write_bytes(dir / "plain_file", "x");
    fs::create_directories(dir / "a_directory");
    const std::vector<std::pair<const char*, fs::path>> cases = {
        {"missing parent directory", dir / "absent" / "prefs.db"},
        {"parent is a file", dir / "plain_file" / "prefs.db"},
        {"path is a directory", dir / "a_directory"},
    };
    // Listed after the two obstacles are made, so that any difference at the end was caused by the
    // attempts to open.
    const std::vector<fs::path> before = dir_entries();
    for (const auto& [what, where] : cases) {
        SCOPED_TRACE(what);
        std::string error;
        EXPECT_EQ(PrefsStore::open_file(where, &error), nullptr);
        EXPECT_THAT(error, HasSubstr(where.string()));
        EXPECT_THAT(error, HasSubstr("unable to open"));
    }
    EXPECT_EQ(dir_entries(), before) << "nothing may be created or moved";
    EXPECT_TRUE(fs::is_directory(dir / "a_directory"));

    std::string error;
    EXPECT_EQ(PrefsStore::open_file("", &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(PrefsStoreFileTest, WriteProtectedPlacesGiveNullAndKeepTheFile) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    { ASSERT_NE(open_store(), nullptr); }
    const std::string original = read_bytes(path);

    // Replaces all the permissions, so the file can still be read but no longer written, even by
    // its owner.
    fs::permissions(path, fs::perms::owner_read);
    std::string error;
    EXPECT_EQ(PrefsStore::open_file(path, &error), nullptr);
    EXPECT_THAT(error, HasSubstr(path.string()));
    EXPECT_THAT(error, HasSubstr("read-only"));
    EXPECT_EQ(read_bytes(path), original);

    // Without the right to write in it, the directory can still be searched but no new file can be
    // created there. TearDown gives the right back.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    // Keeps the checks below from passing on the message of the first attempt.
    error.clear();
    EXPECT_EQ(PrefsStore::open_file(dir / "new.db", &error), nullptr);
    EXPECT_THAT(error, HasSubstr((dir / "new.db").string()));
    EXPECT_THAT(error, HasSubstr("unable to open"));
}

// --- A killed process ---

struct Child {
    // Stays -1 if no process could be started. A child that started but ended before its signal
    // has a pid and ready set to false, so both need checking.
    pid_t pid = -1;
    bool ready = false;
};

// Runs `body` in a child process, which tells the parent through `ready_fd` when it is running.
// The child never returns into the test framework.
Child start_child(const std::function<void(int ready_fd)>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        body(fds[1]);
        // Ends the child without running exit handlers or the destructors of the objects it
        // inherited from the parent.
        _exit(0);
    }
    // The read below ends without a byte only when every write end is closed. If the parent kept
    // its own open, a child that died early would leave it waiting forever.
    close(fds[1]);
    char byte = 0;
    bool ready = pid > 0 && read(fds[0], &byte, 1) == 1;
    close(fds[0]);
    return {pid, ready};
}

// SIGKILL cannot be caught, so the child runs no destructor that might save its changes. Once
// waitpid returns, the process is gone along with its file locks, and the store can be opened
// again.
void kill_child(pid_t pid) {
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child that ended on its own fails the test, and the printed status tells why: 2 for a
    // store that did not open, 3 for a failed signal, 4 for a failed commit, 5 for running out of
    // time. On Linux the exit code is in the higher byte, so 2 prints as 512.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended on its own: " << status;
}

void signal_ready(int fd) {
    if (write(fd, "r", 1) != 1) _exit(3);
}

// Each frame writes keys that must agree with each other, plus one new key per frame.
[[noreturn]] void write_frames_until_killed(const fs::path& path, int ready_fd) {
    std::string error;
    std::unique_ptr<PrefsStore> store = PrefsStore::open_file(path, &error);
    if (!store) _exit(2);
    // Ends the child by itself if the parent never gets to kill it.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool signalled = false;
    // Goes on from the frame found on disk: if 12 was saved, the next is 13. That keeps a_1 to a_N
    // free of gaps over several kills.
    for (int32_t frame = store->get_int("frame") + 1; std::chrono::steady_clock::now() < give_up; ++frame) {
        store->set_int("frame", frame);
        // Derived from the frame number, so a frame saved only in part would show as two values
        // that do not match.
        store->set_int("check", frame * 7);
        store->set_string("text", std::to_string(frame));
        store->set_int(fmt::format("a_{}", frame), frame);
        store->commit();
        if (store->has_pending_writes()) _exit(4);
        // Sent only after the first commit, so even a kill with no delay finds at least one new
        // frame on disk.
        if (!signalled) signal_ready(ready_fd);
        signalled = true;
    }
    _exit(5);
}

TEST_F(PrefsStoreFileTest, KilledMidRunReopensAtTheLastCommittedFrame) {
    int32_t last_frame = 0;
    // The different delays let the kill land at different points of a frame. Each round opens the
    // file that the previous kill left behind.
    for (int delay_ms : {0, 2, 5, 11, 23}) {
        SCOPED_TRACE(fmt::format("killed {} ms after its first commit", delay_ms));
        Child child = start_child([&](int ready_fd) { write_frames_until_killed(path, ready_fd); });
        ASSERT_GT(child.pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
        kill_child(child.pid);
        // Checked only after the child has been killed, since a failed assertion ends the test and
        // would leave the child running.
        ASSERT_TRUE(child.ready) << "the child could not open the store";

        std::unique_ptr<PrefsStore> store = open_store();
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->moved_aside());
        const int32_t frame = store->get_int("frame");
        // The child signals after a commit, so every round must have got further than the one
        // before.
        EXPECT_GT(frame, last_frame);
        EXPECT_EQ(store->get_int("check"), frame * 7);
        EXPECT_EQ(store->get_string("text"), std::to_string(frame));
        // One key a_N for each frame, plus frame, check and text: after frame 10 there are 13.
        EXPECT_EQ(store->entries().size(), static_cast<size_t>(frame) + 3);
        for (int32_t i = 1; i <= frame; ++i) {
            ASSERT_EQ(store->get_int(fmt::format("a_{}", i)), i) << i;
        }
        // The child may have been killed while writing the next frame, and none of that may be
        // visible.
        EXPECT_FALSE(store->has_key(fmt::format("a_{}", frame + 1)));
        last_frame = frame;
    }
}

TEST_F(PrefsStoreFileTest, WritesNotCommittedWhenKilledAreNotOnDisk) {
    Child child = start_child([&](int ready_fd) {
        std::string error;
        std::unique_ptr<PrefsStore> store = PrefsStore::open_file(path, &error);
        if (!store) _exit(2);
        store->set_int("saved", 1);
        store->commit();
        // Overwrites a saved value, while the next line adds a new key. After the kill the old
        // value 1 has to be back and the new key must not exist.
        store->set_int("saved", 3);
        store->set_int("unsaved", 2);
        signal_ready(ready_fd);
        // Keeps the store alive until the kill, since leaving the function would destroy it and
        // save the pending writes. The loop is needed because pause returns after a handled
        // signal.
        for (;;) pause();
    });
    ASSERT_GT(child.pid, 0);
    kill_child(child.pid);
    ASSERT_TRUE(child.ready) << "the child could not open the store";

    std::unique_ptr<PrefsStore> store = open_store();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get_int("saved"), 1);
    EXPECT_FALSE(store->has_key("unsaved"));
}

}  // namespace
}  // namespace holdout
