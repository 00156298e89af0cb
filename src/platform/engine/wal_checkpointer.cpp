#include "platform/engine/wal_checkpointer.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <string_view>

namespace holdout {

namespace {

// A truncating checkpoint waits this long for the frame's commit to end; a frame's commit takes well
// under a millisecond, so only a second copy of the game holding the file makes it give up.
constexpr int kBusyTimeoutMs = 1000;

int sqlite_mode(WalCheckpointer::Mode mode) {
    return mode == WalCheckpointer::Mode::Truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
}

bool reads_write_ahead_log(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr) != SQLITE_OK) return false;
    bool wal = sqlite3_step(statement) == SQLITE_ROW &&
               std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "wal";
    sqlite3_finalize(statement);
    return wal;
}

}  // namespace

std::unique_ptr<WalCheckpointer> WalCheckpointer::start(const std::string& file_name, std::string* error) {
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(file_name.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (result != SQLITE_OK) {
        *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A connection learns that the file uses a write-ahead log on its first read; until then a
    // checkpoint does nothing.
    if (!reads_write_ahead_log(db)) {
        *error = "the file does not use a write-ahead log";
        sqlite3_close_v2(db);
        return nullptr;
    }
    return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(db));
}

WalCheckpointer::WalCheckpointer(sqlite3* db) : db_(db), thread_(&WalCheckpointer::run, this) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    sqlite3_close_v2(db_);
}

void WalCheckpointer::request(Mode mode) {
    {
        std::lock_guard lock(mutex_);
        if (!requested_ || mode == Mode::Truncate) requested_ = mode;
    }
    wake_.notify_one();
}

bool WalCheckpointer::busy() const {
    std::lock_guard lock(mutex_);
    return requested_ || checkpointing_;
}

void WalCheckpointer::wait_until_idle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !requested_ && !checkpointing_; });
}

void WalCheckpointer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_) break;
        Mode mode = *requested_;
        requested_.reset();
        checkpointing_ = true;
        lock.unlock();
        checkpoint(mode);
        lock.lock();
        checkpointing_ = false;
        if (!requested_) idle_.notify_all();
    }
    // Whoever waits must not wait for a thread that is gone.
    requested_.reset();
    idle_.notify_all();
}

void WalCheckpointer::checkpoint(Mode mode) {
    int log_frames = 0;
    int copied_frames = 0;
    int result = sqlite3_wal_checkpoint_v2(db_, "main", sqlite_mode(mode), &log_frames, &copied_frames);
    if (result == SQLITE_OK) last_error_.clear();
    // Busy means another checkpoint or a long commit is under way: the next request tries again.
    if (result == SQLITE_OK || (result & 0xff) == SQLITE_BUSY) return;
    std::string message = sqlite3_errmsg(db_);
    if (message == last_error_) return;
    spdlog::warn("Progress store: folding the write-ahead log into {} failed: {}",
                 sqlite3_db_filename(db_, "main"), message);
    last_error_ = std::move(message);
}

}  // namespace holdout
