#include "platform/engine/prefs_store.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/engine/wal_checkpointer.h"

namespace holdout {

namespace {

namespace fs = std::filesystem;

// "HOLD" in ASCII. Every saved file carries it: changing it makes all existing stores look foreign.
constexpr int64_t kApplicationId = 0x484F4C44;
constexpr int64_t kUserVersion = 1;
// Only a second copy of the game competes for the file. Opening and quitting may wait for it;
// a frame may not, since a failed commit is simply retried on the next one.
constexpr int kPatientBusyTimeoutMs = 1000;
// SQLite's own default: the log is folded into the file once it holds about 4 MB.
constexpr int kCheckpointLogPages = 1000;

// The type column holds the index of the value's alternative in PrefValue.
static_assert(std::is_same_v<std::variant_alternative_t<0, PrefValue>, int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<1, PrefValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<2, PrefValue>, std::string>);
constexpr int kIntType = 0;
constexpr int kFloatType = 1;
constexpr int kTextType = 2;

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "PRAGMA application_id = {};"
    "PRAGMA user_version = {};"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
    " int_value INTEGER, float_value REAL, text_value TEXT);"
    "COMMIT;";

struct Column {
    std::string_view name;
    std::string_view type;
    int not_null;
    int primary_key;
};
constexpr std::array<Column, 5> kColumns{{
    {"key", "TEXT", 1, 1},
    {"type", "INTEGER", 1, 0},
    {"int_value", "INTEGER", 0, 0},
    {"float_value", "REAL", 0, 0},
    {"text_value", "TEXT", 0, 0},
}};

// SQLite names its side files after the database; a hot journal or WAL left beside a fresh store
// would be replayed into it, so they move aside with the file they belong to.
constexpr std::array<std::string_view, 3> kSideFileSuffixes{"-wal", "-shm", "-journal"};
// An empty file named after the aside name plus this exists while a move aside is under way.
constexpr std::string_view kMovingSuffix = ".moving";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

enum class Layout { Empty, Ours, Foreign, Damaged, Unavailable };

struct Inspection {
    Layout layout;
    std::string reason;
};

std::string utf8(const fs::path& path) {
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool is_damage(int result) {
    int primary = result & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// SQLite reports ENOSPC as SQLITE_FULL, but a full quota only as a failed write.
bool is_out_of_space(sqlite3* db, int result) {
    int os_error = sqlite3_system_errno(db);
    return (result & 0xff) == SQLITE_FULL ||
           ((result & 0xff) == SQLITE_IOERR && (os_error == ENOSPC || os_error == EDQUOT));
}

std::string describe(sqlite3* db, int result) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
    int primary = result & 0xff;
    int os_error = db ? sqlite3_system_errno(db) : 0;
    // SQLite's own text for these ("unable to open database file") does not say why.
    if (os_error != 0 && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL))
        text += fmt::format(" ({})", std::system_category().message(os_error));
    return text;
}

Statement prepare_statement(sqlite3* db, const char* sql, int* result, unsigned flags = 0) {
    sqlite3_stmt* raw = nullptr;
    *result = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
    return Statement(raw);
}

// Steps a statement whose rows are not needed and makes it ready to run again.
int run(sqlite3_stmt* statement) {
    int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result == SQLITE_ROW ? SQLITE_DONE : result;
}

std::string column_string(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    int size = sqlite3_column_bytes(row, column);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

int query_int(sqlite3* db, const char* sql, int64_t* value) {
    int result = SQLITE_OK;
    Statement statement = prepare_statement(db, sql, &result);
    if (!statement) return result;
    result = sqlite3_step(statement.get());
    if (result == SQLITE_ROW) *value = sqlite3_column_int64(statement.get(), 0);
    return result == SQLITE_ROW || result == SQLITE_DONE ? SQLITE_OK : result;
}

// The verdict may span lines under a "*** in database main ***" heading; the log gets one line.
std::string first_problem(const std::string& verdict) {
    size_t start = 0;
    while (start < verdict.size()) {
        size_t end = std::min(verdict.find('\n', start), verdict.size());
        std::string_view line(verdict.data() + start, end - start);
        if (!line.empty() && !line.starts_with("***")) return std::string(line);
        start = end + 1;
    }
    return "integrity check failed";
}

int quick_check(sqlite3* db, std::string* problem) {
    int result = SQLITE_OK;
    Statement statement = prepare_statement(db, "PRAGMA quick_check", &result);
    if (!statement) return result;
    result = sqlite3_step(statement.get());
    if (result != SQLITE_ROW) return result == SQLITE_DONE ? SQLITE_OK : result;
    std::string verdict = column_string(statement.get(), 0);
    if (verdict != "ok") *problem = first_problem(verdict);
    return SQLITE_OK;
}

bool column_matches(sqlite3_stmt* row, const Column& expected) {
    return column_string(row, 1) == expected.name && column_string(row, 2) == expected.type &&
           sqlite3_column_int(row, 3) == expected.not_null &&
           sqlite3_column_int(row, 5) == expected.primary_key;
}

int check_columns(sqlite3* db, bool* matches) {
    int result = SQLITE_OK;
    Statement statement = prepare_statement(db, "PRAGMA table_info(prefs)", &result);
    if (!statement) return result;
    size_t count = 0;
    bool same = true;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        same = same && count < kColumns.size() && column_matches(statement.get(), kColumns[count]);
        ++count;
    }
    *matches = same && count == kColumns.size();
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

bool file_has_bytes(sqlite3* db) {
    const char* name = sqlite3_db_filename(db, "main");
    std::error_code failure;
    return name && *name && fs::file_size(name, failure) > 0 && !failure;
}

Inspection failed(sqlite3* db, int result) {
    return {is_damage(result) ? Layout::Damaged : Layout::Unavailable, describe(db, result)};
}

// Nothing here writes, so a file that turns out not to be ours leaves exactly as it came.
Inspection inspect(sqlite3* db) {
    std::string problem;
    // quick_check reads every page, so damage anywhere shows now rather than at some later commit.
    if (int result = quick_check(db, &problem); result != SQLITE_OK) return failed(db, result);
    if (!problem.empty()) return {Layout::Damaged, problem};

    int64_t application_id = 0;
    int64_t user_version = 0;
    int64_t objects = 0;
    int64_t pages = 0;
    const std::array<std::pair<const char*, int64_t*>, 4> queries{{
        {"PRAGMA application_id", &application_id},
        {"PRAGMA user_version", &user_version},
        {"SELECT count(*) FROM sqlite_master", &objects},
        {"PRAGMA page_count", &pages},
    }};
    for (const auto& [sql, value] : queries)
        if (int result = query_int(db, sql, value); result != SQLITE_OK) return failed(db, result);

    // SQLite reads a file of one byte as an empty database; only a file with no bytes at all is new.
    if (pages == 0 && file_has_bytes(db)) return {Layout::Damaged, "it is too short to be a database"};
    if (application_id == 0 && user_version == 0 && objects == 0) return {Layout::Empty, {}};
    if (application_id != kApplicationId)
        return {Layout::Foreign,
                fmt::format("it is another program's database, application id {}", application_id)};
    if (user_version != kUserVersion)
        return {Layout::Foreign,
                fmt::format("it has format version {}, this build reads {}", user_version, kUserVersion)};
    bool columns_match = false;
    if (int result = check_columns(db, &columns_match); result != SQLITE_OK) return failed(db, result);
    if (!columns_match) return {Layout::Foreign, "its prefs table has unexpected columns"};
    return {Layout::Ours, {}};
}

bool use_write_ahead_log(sqlite3* db) {
    // With WAL and synchronous=NORMAL every committed frame survives a killed process; only a power
    // cut can lose the last few, and commits stay free of fsync.
    int result = SQLITE_OK;
    Statement statement = prepare_statement(db, "PRAGMA journal_mode = WAL", &result);
    std::string mode;
    if (statement && sqlite3_step(statement.get()) == SQLITE_ROW) mode = column_string(statement.get(), 0);
    if (mode != "wal")
        spdlog::warn("Progress store: write-ahead log unavailable (journal mode '{}'), saving is slower",
                     mode);
    sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    return mode == "wal";
}

bool create_schema(sqlite3* db, std::string* error) {
    std::string sql = fmt::format(kCreateSchema, kApplicationId, kUserVersion);
    int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) return true;
    *error = describe(db, result);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

std::optional<PrefValue> read_float(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_NULL:
            // SQLite stores a NaN as NULL.
            return PrefValue(std::numeric_limits<float>::quiet_NaN());
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: {
            double value = sqlite3_column_double(row, column);
            if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max())
                return std::nullopt;
            return PrefValue(static_cast<float>(value));
        }
        default:
            return std::nullopt;
    }
}

std::optional<PrefValue> read_int(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) != SQLITE_INTEGER) return std::nullopt;
    int64_t value = sqlite3_column_int64(row, column);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return PrefValue(std::in_place_type<int32_t>, static_cast<int32_t>(value));
}

// Row columns: key, type, int_value, float_value, text_value.
std::optional<PrefValue> read_value(sqlite3_stmt* row) {
    switch (sqlite3_column_int(row, 1)) {
        case kIntType:
            return read_int(row, 2);
        case kFloatType:
            return read_float(row, 3);
        case kTextType:
            return PrefValue(column_string(row, 4));
        default:
            return std::nullopt;
    }
}

int bind_value(sqlite3_stmt* upsert, const PrefValue& value) {
    int result = sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));
    if (result != SQLITE_OK) return result;
    if (const auto* number = std::get_if<int32_t>(&value)) return sqlite3_bind_int(upsert, 3, *number);
    if (const auto* real = std::get_if<float>(&value)) return sqlite3_bind_double(upsert, 4, *real);
    const std::string& text = std::get<std::string>(value);
    return sqlite3_bind_text64(upsert, 5, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int bind_key(sqlite3_stmt* statement, const std::string& key) {
    return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int upsert_row(sqlite3_stmt* upsert, const std::string& key, const PrefValue& value) {
    int result = bind_key(upsert, key);
    if (result == SQLITE_OK) result = bind_value(upsert, value);
    if (result != SQLITE_OK) {
        sqlite3_clear_bindings(upsert);
        return result;
    }
    return run(upsert);
}

int delete_row(sqlite3_stmt* remove, const std::string& key) {
    int result = bind_key(remove, key);
    return result == SQLITE_OK ? run(remove) : result;
}

// double(0.1f) prints as 0.10000000149011612; the shortest text of the float reads back as 0.1.
double decimal_double(float value) {
    if (!std::isfinite(value)) return value;
    std::array<char, 32> text{};
    char* end = fmt::format_to_n(text.data(), text.size(), "{}", value).out;
    double decimal = value;
    std::from_chars(text.data(), end, decimal);
    return decimal;
}

template <typename T>
const T* find_as(const std::map<std::string, PrefValue, std::less<>>& values, std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

fs::path with_suffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

bool name_is_free(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() == fs::file_type::not_found;
}

bool side_files_free(const fs::path& path) {
    return std::all_of(kSideFileSuffixes.begin(), kSideFileSuffixes.end(),
                       [&](std::string_view suffix) { return name_is_free(with_suffix(path, suffix)); });
}

bool aside_names_free(const fs::path& path) {
    return name_is_free(path) && side_files_free(path) && name_is_free(with_suffix(path, kMovingSuffix));
}

std::string local_timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    size_t size = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return std::string(text.data(), size);
}

std::optional<fs::path> free_aside_name(const fs::path& path) {
    fs::path base = with_suffix(path, ".corrupt-" + local_timestamp());
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        fs::path candidate = attempt == 1 ? base : with_suffix(base, fmt::format("-{}", attempt));
        if (aside_names_free(candidate)) return candidate;
    }
    return std::nullopt;
}

// The side files go first and the store last: once the store has left its name, nothing of it is left
// there for the fresh store to pick up.
bool move_files(const fs::path& from, const fs::path& to, std::string* error) {
    std::error_code failure;
    for (std::string_view suffix : kSideFileSuffixes) {
        fs::path side_file = with_suffix(from, suffix);
        if (!failure && !name_is_free(side_file)) fs::rename(side_file, with_suffix(to, suffix), failure);
    }
    if (!failure && !name_is_free(from)) fs::rename(from, to, failure);
    if (failure) *error = fmt::format("renaming it to {} failed: {}", utf8(to), failure.message());
    return !failure;
}

// The game can die between any two renames. Without the marker the next start would open the store
// without its WAL, where another program's database can look empty and be taken over; with it, the next
// start finishes the move (finish_interrupted_moves). The check for free names and the renames are not one
// atomic step, which is fine: only this game names files this way, once per start.
std::optional<fs::path> move_aside(const fs::path& path, std::string* error) {
    std::optional<fs::path> target = free_aside_name(path);
    if (!target) {
        *error = "every name for the moved file is taken";
        return std::nullopt;
    }
    const fs::path marker = with_suffix(*target, kMovingSuffix);
    if (!std::ofstream(marker)) {
        *error = fmt::format("creating {} failed", utf8(marker));
        return std::nullopt;
    }
    if (!move_files(path, *target, error)) return std::nullopt;
    std::error_code ignored;
    fs::remove(marker, ignored);
    return target;
}

// The aside names whose markers a move cut short has left beside `path`.
std::vector<fs::path> interrupted_moves(const fs::path& path) {
    const std::string prefix = utf8(path.filename()) + ".corrupt-";
    std::vector<fs::path> targets;
    std::error_code failure;
    for (fs::directory_iterator it(path.parent_path().empty() ? "." : path.parent_path(), failure), end;
         !failure && it != end; it.increment(failure)) {
        const std::string name = utf8(it->path().filename());
        if (name.starts_with(prefix) && name.ends_with(kMovingSuffix))
            targets.push_back(path.parent_path() / name.substr(0, name.size() - kMovingSuffix.size()));
    }
    std::sort(targets.begin(), targets.end());
    return targets;
}

// The move was decided by an earlier start, which found the store unreadable; whatever it did not rename
// yet follows now.
bool finish_interrupted_moves(const fs::path& path, std::optional<fs::path>* moved, std::string* error) {
    for (const fs::path& target : interrupted_moves(path)) {
        if (!move_files(path, target, error)) return false;
        std::error_code ignored;
        fs::remove(with_suffix(target, kMovingSuffix), ignored);
        spdlog::warn(
            "Progress store {}: finished moving the unreadable store to {}, cut short by an earlier "
            "run",
            utf8(path), utf8(target));
        *moved = target;
    }
    return true;
}

// Side files whose store is gone (deleted by hand, or moved by an older build that died halfway) would be
// replayed into the fresh store created in its place.
bool move_orphaned_side_files(const fs::path& path, std::string* error) {
    if (!name_is_free(path) || side_files_free(path)) return true;
    std::optional<fs::path> moved = move_aside(path, error);
    if (!moved) return false;
    spdlog::warn("Progress store {} was missing but its side files were there; moved them to {}", utf8(path),
                 utf8(*moved));
    return true;
}

}  // namespace

struct PrefsStore::Statements {
    Statement begin;
    Statement commit;
    Statement rollback;
    Statement upsert;
    Statement remove;
};

PrefsStore::PrefsStore(sqlite3* db) : db_(db) {
    sqlite3_extended_result_codes(db_, 1);
    // Closing must not checkpoint into a file until it is known to be ours: a foreign or damaged
    // file is moved aside byte for byte.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    sqlite3_busy_timeout(db_, kPatientBusyTimeoutMs);
}

PrefsStore::~PrefsStore() {
    if (statements_ && !commit_before_quit())
        spdlog::error("Progress store closed with {} unsaved changes", pending_.size());
    // Closed first, so that closing the store is the last connection and folds the log in.
    checkpointer_.reset();
    statements_.reset();
    sqlite3_close_v2(db_);
}

std::unique_ptr<PrefsStore> PrefsStore::open_in_memory() {
    OpenFailure failure = OpenFailure::None;
    std::string error;
    std::unique_ptr<PrefsStore> store = open_database(":memory:", false, &failure, &error);
    if (!store) spdlog::error("Could not create an in-memory progress store: {}", error);
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::open_file(const fs::path& path, std::string* error) {
    std::string unused_error;
    if (!error) error = &unused_error;
    if (path.empty()) {
        *error = "Could not open progress store: no file name given";
        return nullptr;
    }
    const std::string name = utf8(path);
    std::optional<fs::path> finished_move;
    std::string move_error;
    if (!finish_interrupted_moves(path, &finished_move, &move_error) ||
        !move_orphaned_side_files(path, &move_error)) {
        *error = fmt::format("Could not open progress store {}: {}", name, move_error);
        return nullptr;
    }
    OpenFailure failure = OpenFailure::None;
    std::string reason;
    std::unique_ptr<PrefsStore> store = open_database(name, true, &failure, &reason);
    if (store) {
        store->moved_aside_ = finished_move;
        return store;
    }
    if (failure != OpenFailure::Unreadable) {
        *error = fmt::format("Could not open progress store {}: {}", name, reason);
        return nullptr;
    }

    std::optional<fs::path> moved = move_aside(path, &move_error);
    if (!moved) {
        *error = fmt::format("Progress store {} is unreadable ({}) and could not be moved aside: {}", name,
                             reason, move_error);
        return nullptr;
    }
    std::string fresh_error;
    store = open_database(name, true, &failure, &fresh_error);
    if (!store) {
        *error = fmt::format("Could not create progress store {} after moving the unreadable one to {}: {}",
                             name, utf8(*moved), fresh_error);
        return nullptr;
    }
    store->moved_aside_ = moved;
    spdlog::warn("Progress store {} was unreadable ({}); moved it to {} and started fresh", name, reason,
                 utf8(*moved));
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::open_database(const std::string& name, bool on_disk,
                                                      OpenFailure* failure, std::string* error) {
    *failure = OpenFailure::Unavailable;
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        *error = describe(db, result);
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore(db));
    if (!store->prepare(on_disk, failure, error)) return nullptr;
    *failure = OpenFailure::None;
    return store;
}

bool PrefsStore::prepare(bool on_disk, OpenFailure* failure, std::string* error) {
    if (sqlite3_db_readonly(db_, "main") == 1) {
        *error = "the file is read-only";
        return false;
    }
    Inspection found = inspect(db_);
    if (found.layout != Layout::Empty && found.layout != Layout::Ours) {
        if (found.layout != Layout::Unavailable) *failure = OpenFailure::Unreadable;
        *error = found.reason;
        return false;
    }
    const bool write_ahead_log = on_disk && use_write_ahead_log(db_);
    if (found.layout == Layout::Empty && !create_schema(db_, error)) return false;
    if (!load_all(error)) {
        if (is_damage(sqlite3_extended_errcode(db_))) *failure = OpenFailure::Unreadable;
        return false;
    }

    int result = SQLITE_OK;
    auto statements = std::make_unique<Statements>();
    const std::array<std::pair<Statement*, const char*>, 5> sql{{
        {&statements->begin, "BEGIN IMMEDIATE"},
        {&statements->commit, "COMMIT"},
        {&statements->rollback, "ROLLBACK"},
        {&statements->upsert,
         "INSERT INTO prefs(key, type, int_value, float_value, text_value) VALUES(?1, ?2, ?3, ?4, ?5)"
         " ON CONFLICT(key) DO UPDATE SET type = excluded.type, int_value = excluded.int_value,"
         " float_value = excluded.float_value, text_value = excluded.text_value"},
        {&statements->remove, "DELETE FROM prefs WHERE key = ?1"},
    }};
    for (const auto& [statement, text] : sql) {
        *statement = prepare_statement(db_, text, &result, SQLITE_PREPARE_PERSISTENT);
        if (!*statement) {
            *error = describe(db_, result);
            return false;
        }
    }
    statements_ = std::move(statements);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));
    sqlite3_busy_timeout(db_, 0);
    if (write_ahead_log) start_background_checkpoints();
    return true;
}

// A checkpoint copies up to the whole log into the file and syncs it: several milliseconds that a frame
// cannot spare, so the frame's connection only counts the log's pages and the thread does the copying.
void PrefsStore::start_background_checkpoints() {
    std::string error;
    checkpointer_ = WalCheckpointer::start(sqlite3_db_filename(db_, "main"), &error);
    if (!checkpointer_) {
        spdlog::warn("Progress store: no background checkpoints ({}), some commits will be slow", error);
        return;
    }
    sqlite3_wal_autocheckpoint(db_, 0);
    sqlite3_wal_hook(db_, &PrefsStore::on_wal_commit, this);
}

int PrefsStore::on_wal_commit(void* store, sqlite3*, const char*, int log_pages) {
    if (log_pages >= kCheckpointLogPages)
        static_cast<PrefsStore*>(store)->checkpointer_->request(WalCheckpointer::Mode::Passive);
    return SQLITE_OK;
}

bool PrefsStore::load_all(std::string* error) {
    int result = SQLITE_OK;
    Statement rows =
        prepare_statement(db_, "SELECT key, type, int_value, float_value, text_value FROM prefs", &result);
    if (!rows) {
        *error = describe(db_, result);
        return false;
    }
    while ((result = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key = column_string(rows.get(), 0);
        std::optional<PrefValue> value = read_value(rows.get());
        if (!value) {
            spdlog::warn("Progress store: ignoring key '{}', its stored value is not one this build reads",
                         key);
            continue;
        }
        values_.insert_or_assign(std::move(key), std::move(*value));
    }
    if (result != SQLITE_DONE) {
        *error = describe(db_, result);
        values_.clear();
        return false;
    }
    return true;
}

bool PrefsStore::has_key(std::string_view key) const {
    return values_.contains(key);
}

int32_t PrefsStore::get_int(std::string_view key, int32_t fallback) const {
    const int32_t* value = find_as<int32_t>(values_, key);
    return value ? *value : fallback;
}

float PrefsStore::get_float(std::string_view key, float fallback) const {
    const float* value = find_as<float>(values_, key);
    return value ? *value : fallback;
}

std::string PrefsStore::get_string(std::string_view key, std::string_view fallback) const {
    const std::string* value = find_as<std::string>(values_, key);
    return value ? *value : std::string(fallback);
}

void PrefsStore::set_int(std::string_view key, int32_t value) {
    write(key, PrefValue(std::in_place_type<int32_t>, value));
}

void PrefsStore::set_float(std::string_view key, float value) {
    write(key, PrefValue(std::in_place_type<float>, value));
}

void PrefsStore::set_string(std::string_view key, std::string_view value) {
    write(key, PrefValue(std::in_place_type<std::string>, value));
}

void PrefsStore::write(std::string_view key, PrefValue value) {
    if (auto pending = pending_.find(key); pending != pending_.end())
        pending->second = value;
    else
        pending_.emplace(std::string(key), value);
    if (auto current = values_.find(key); current != values_.end())
        current->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

void PrefsStore::delete_key(std::string_view key) {
    if (auto current = values_.find(key); current != values_.end()) values_.erase(current);
    // Recorded even for a key not in memory: a row this build could not read is still in the file.
    if (auto pending = pending_.find(key); pending != pending_.end())
        pending->second.reset();
    else
        pending_.emplace(std::string(key), std::nullopt);
}

void PrefsStore::commit() {
    if (pending_.empty() || !statements_) return;
    // Each retry after running out of space waits for the checkpoint that may give some back.
    if (save_state_ == SaveState::NoSpace && checkpointer_ && checkpointer_->busy()) return;
    std::string failed_key;
    int result = write_pending(&failed_key);
    if (result != SQLITE_OK) {
        report_commit_failure(result, failed_key);
        if (!sqlite3_get_autocommit(db_)) run(statements_->rollback.get());
        // A log that has been copied into the file can be emptied, which gives its space back.
        if (save_state_ == SaveState::NoSpace && checkpointer_)
            checkpointer_->request(WalCheckpointer::Mode::Truncate);
        return;
    }
    if (save_state_ != SaveState::Saved) spdlog::info("Progress saved again");
    save_state_ = SaveState::Saved;
    last_commit_error_.clear();
    pending_.clear();
}

bool PrefsStore::commit_before_quit() {
    if (pending_.empty() || !statements_) return pending_.empty();
    if (checkpointer_) {
        if (save_state_ == SaveState::NoSpace) checkpointer_->request(WalCheckpointer::Mode::Truncate);
        checkpointer_->wait_until_idle();
    }
    sqlite3_busy_timeout(db_, kPatientBusyTimeoutMs);
    commit();
    sqlite3_busy_timeout(db_, 0);
    return pending_.empty();
}

void PrefsStore::wait_for_checkpoints() {
    if (checkpointer_) checkpointer_->wait_until_idle();
}

int PrefsStore::write_pending(std::string* failed_key) {
    int result = run(statements_->begin.get());
    if (result != SQLITE_DONE) return result;
    for (const auto& [key, value] : pending_) {
        result = value ? upsert_row(statements_->upsert.get(), key, *value)
                       : delete_row(statements_->remove.get(), key);
        if (result != SQLITE_DONE) {
            *failed_key = key;
            return result;
        }
    }
    result = run(statements_->commit.get());
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

void PrefsStore::report_commit_failure(int result, const std::string& failed_key) {
    const bool no_space = is_out_of_space(db_, result);
    save_state_ = no_space ? SaveState::NoSpace : SaveState::Failing;
    std::string where = failed_key.empty() ? std::string() : fmt::format(" (writing key '{}')", failed_key);
    std::string message = fmt::format("Could not save progress{}: {}; the changes are kept and retried{}",
                                      where, describe(db_, result), no_space ? " until space is freed" : "");
    if (message == last_commit_error_) return;
    spdlog::error("{}", message);
    last_commit_error_ = std::move(message);
}

std::string PrefsStore::to_json() const {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const auto* real = std::get_if<float>(&value))
            object[key] = decimal_double(*real);
        else if (const auto* number = std::get_if<int32_t>(&value))
            object[key] = *number;
        else
            object[key] = std::get<std::string>(value);
    }
    // Strings are whatever bytes the game stored; dump() would throw on ones that are not UTF-8.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace holdout
