#pragma once
// Folds the progress store's write-ahead log back into its database file on a thread of its own, so
// that no frame pays for it. The thread has a connection of its own: SQLite's locks keep it apart
// from the frame's commits, which go on appending to the log while it copies.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sqlite3;

namespace holdout {

class WalCheckpointer {
  public:
    enum class Mode {
        Passive,   // copies what it can and never makes a commit wait
        Truncate,  // copies everything and gives the log's disk space back; commits wait meanwhile
    };

    // nullptr with `error` set when the file cannot be opened a second time.
    static std::unique_ptr<WalCheckpointer> start(const std::string& file_name, std::string* error);
    // Lets a checkpoint under way finish, then stops the thread.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Returns at once. Requests made before the thread gets to them are served by one checkpoint,
    // in the strongest mode asked for.
    void request(Mode mode);
    // True from a request until the checkpoint that serves it has returned.
    bool busy() const;
    // Blocks until every checkpoint requested so far has run.
    void wait_until_idle();

  private:
    explicit WalCheckpointer(sqlite3* db);
    void run();
    void checkpoint(Mode mode);

    sqlite3* db_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Mode> requested_;
    bool checkpointing_ = false;
    bool stopping_ = false;
    std::string last_error_;  // the thread's own: a lasting failure is logged once
    std::thread thread_;      // last, so that it starts once everything above exists
};

}  // namespace holdout
