#pragma once
// The player's progress and settings: typed keys kept in SQLite.
//
// Every key is held in memory, so reads never touch the database. Writes are visible at
// once and are collected until commit(), which the frame loop calls at the end of every
// frame: all keys written by one game event land in one transaction, or none do. A commit
// that fails keeps its changes for the next one. The write-ahead log is folded back into
// the file on a background thread (WalCheckpointer), never inside a frame.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace holdout {

class WalCheckpointer;

using PrefValue = std::variant<int32_t, float, std::string>;

class PrefsStore {
  public:
    enum class SaveState {
        Saved,    // the last commit wrote everything
        Failing,  // it failed, for instance on a lock held by another copy of the game
        NoSpace,  // it failed because the device is full
    };

    // A store that lives in memory only (unit tests).
    static std::unique_ptr<PrefsStore> open_in_memory();
    // Opens or creates the store file. A file that is not a readable store of ours is
    // renamed aside with its side files (never overwritten) and a fresh store is created in
    // its place; a move that an earlier run did not finish is finished first.
    // Returns nullptr with `error` set when the file cannot be created at all.
    static std::unique_ptr<PrefsStore> open_file(const std::filesystem::path& path, std::string* error);

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool has_key(std::string_view key) const;
    // A missing key, or a key written under another type, reads as the default.
    int32_t get_int(std::string_view key, int32_t fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.f) const;
    std::string get_string(std::string_view key, std::string_view fallback = {}) const;

    void set_int(std::string_view key, int32_t value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);
    void delete_key(std::string_view key);

    // Writes every change since the last commit in one transaction. Cheap when nothing changed.
    // After running out of space it first lets a checkpoint try to give some back.
    void commit();
    bool has_pending_writes() const { return !pending_.empty(); }
    SaveState save_state() const { return save_state_; }
    // Changes held only in memory: since the last commit that succeeded.
    size_t unsaved_changes() const { return pending_.size(); }
    // The last commit of a run, which may wait for another copy's lock to clear and for a
    // checkpoint to give space back. Returns whether everything is saved.
    bool commit_before_quit();
    // Blocks until the background checkpoints asked for so far have run.
    void wait_for_checkpoints();

    const std::map<std::string, PrefValue, std::less<>>& entries() const { return values_; }
    // The whole store as a JSON object of key to value.
    std::string to_json() const;
    // The file moved aside at open because it was unreadable, if any.
    const std::optional<std::filesystem::path>& moved_aside() const { return moved_aside_; }

  private:
    struct Statements;
    enum class OpenFailure { None, Unreadable, Unavailable };

    explicit PrefsStore(sqlite3* db);
    // Opens `name`, checks that it is one of our stores (or empty) and loads it.
    static std::unique_ptr<PrefsStore> open_database(const std::string& name, bool on_disk,
                                                     OpenFailure* failure, std::string* error);
    bool prepare(bool on_disk, OpenFailure* failure, std::string* error);
    void start_background_checkpoints();
    static int on_wal_commit(void* store, sqlite3* db, const char* schema, int log_pages);
    bool load_all(std::string* error);
    void write(std::string_view key, PrefValue value);
    // Returns the SQLite result of the first step that failed, or SQLITE_OK.
    int write_pending(std::string* failed_key);
    void report_commit_failure(int result, const std::string& failed_key);

    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::unique_ptr<WalCheckpointer> checkpointer_;  // on disk only
    std::map<std::string, PrefValue, std::less<>> values_;
    // Keys changed since the last commit; a missing value means the key was deleted.
    std::map<std::string, std::optional<PrefValue>, std::less<>> pending_;
    std::optional<std::filesystem::path> moved_aside_;
    SaveState save_state_ = SaveState::Saved;
    // Commits retry every frame, so a lasting failure is logged once, not sixty times a second.
    std::string last_commit_error_;
};

}  // namespace holdout
