/*
 * Works as a layer between SQLite and the real VFS. Opening a file gives SQLite a small File whose
 * method table leads back here, with the real file kept right behind it in the same memory. Writes
 * and truncations first ask grow, which compares the sum of all recorded sizes with one capacity,
 * and only then reach the real file; the other file calls are passed straight on. Sizes, capacity
 * and writers are shared by all connections and guarded by one mutex.
 */
#pragma once
// A disk that fills up, for SQLite: while one exists it is the default VFS, passing everything to
// the one it replaced but keeping a budget of bytes for the files opened through it. A write that
// would grow files past the budget fails with SQLITE_FULL, as a full disk makes the real VFS fail;
// shrinking or deleting a file gives its bytes back. It also notes which threads wrote each file.
// Construct it before the connections that should use it and destroy it after they are closed.

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <numeric>
#include <set>
#include <string>
#include <thread>

namespace holdout {

class LimitedDisk {
  public:
    // The default VFS is looked up before this one is registered; afterwards the lookup would
    // return this object and each call would go round in a circle.
    LimitedDisk() : real_(sqlite3_vfs_find(nullptr)) {
        // Version 2 is what makes SQLite look at xCurrentTimeInt64. The system call members of
        // version 3 are left null and are not offered.
        vfs_.iVersion = 2;
        // SQLite allocates this many bytes for each file it opens, so the sum leaves room for the
        // File and for the real VFS's own structure after it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.mxPathname = real_->mxPathname;
        vfs_.zName = "limited_disk";
        // The callbacks are plain functions without an object, and this pointer is their way back
        // to it.
        vfs_.pAppData = this;
        vfs_.xOpen = &LimitedDisk::open;
        vfs_.xDelete = &LimitedDisk::remove;
        vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
            return real(v)->xAccess(real(v), name, flags, out);
        };
        vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int size, char* out) {
            return real(v)->xFullPathname(real(v), name, size, out);
        };
        vfs_.xDlOpen = [](sqlite3_vfs* v, const char* name) { return real(v)->xDlOpen(real(v), name); };
        vfs_.xDlError = [](sqlite3_vfs* v, int size, char* out) { real(v)->xDlError(real(v), size, out); };
        vfs_.xDlSym = [](sqlite3_vfs* v, void* handle, const char* symbol) {
            return real(v)->xDlSym(real(v), handle, symbol);
        };
        vfs_.xDlClose = [](sqlite3_vfs* v, void* handle) { real(v)->xDlClose(real(v), handle); };
        vfs_.xRandomness = [](sqlite3_vfs* v, int size, char* out) {
            return real(v)->xRandomness(real(v), size, out);
        };
        vfs_.xSleep = [](sqlite3_vfs* v, int microseconds) { return real(v)->xSleep(real(v), microseconds); };
        vfs_.xCurrentTime = [](sqlite3_vfs* v, double* out) { return real(v)->xCurrentTime(real(v), out); };
        vfs_.xGetLastError = [](sqlite3_vfs* v, int size, char* out) {
            return real(v)->xGetLastError(real(v), size, out);
        };
        vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) {
            return real(v)->xCurrentTimeInt64(real(v), out);
        };
        sqlite3_vfs_register(&vfs_, 1);
    }
    // The real VFS is made the default again explicitly, so connections opened later go to it
    // directly.
    ~LimitedDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite keeps the address of vfs_, and pAppData holds the address of the object, so neither
    // may move.
    LimitedDisk(const LimitedDisk&) = delete;
    LimitedDisk& operator=(const LimitedDisk&) = delete;

    // From now on the files may grow by `bytes` in all.
    void set_free_bytes(int64_t bytes) {
        std::lock_guard lock(mutex_);
        capacity_ = used() + bytes;
    }
    void make_unlimited() {
        std::lock_guard lock(mutex_);
        capacity_ = std::numeric_limits<int64_t>::max();
    }
    int64_t free_bytes() const {
        std::lock_guard lock(mutex_);
        return capacity_ - used();
    }
    // The path must be spelled as SQLite passed it when opening, which is the full path. A file
    // not seen and a deleted one both give 0.
    int64_t size_of(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = sizes_.find(path);
        return it == sizes_.end() ? 0 : it->second;
    }
    // Returns a copy, so the caller can read it after the lock is gone. Threads that truncated the
    // file count as well, since truncation also goes through grow.
    std::set<std::thread::id> writers_of(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = writers_.find(path);
        return it == writers_.end() ? std::set<std::thread::id>{} : it->second;
    }
    // Only the thread notes are dropped. Clearing sizes_ as well would leave the open files with
    // pointers to keys that no longer exist.
    void forget_writers() {
        std::lock_guard lock(mutex_);
        writers_.clear();
    }

  private:
    // SQLite sees only the base and passes back its address, which is cast to a File, so base must
    // stay the first member.
    struct File {
        sqlite3_file base;
        LimitedDisk* disk;
        const std::string* path;  // a key of sizes_, or nullptr for an unnamed temporary file
        sqlite3_file* real;
    };

    static sqlite3_vfs* real(sqlite3_vfs* vfs) { return static_cast<LimitedDisk*>(vfs->pAppData)->real_; }
    static File* file(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return file(f)->real; }

    // The caller must hold mutex_. It is not taken here because the callers already have it and it
    // cannot be locked twice by one thread.
    int64_t used() const {
        return std::accumulate(sizes_.begin(), sizes_.end(), int64_t{0},
                               [](int64_t sum, const auto& entry) { return sum + entry.second; });
    }

    // Returns whether `path` may become `size` bytes long, and records it if so.
    bool grow(const std::string* path, int64_t size) {
        // Unnamed temporary files are neither limited nor recorded.
        if (!path) return true;
        std::lock_guard lock(mutex_);
        int64_t& current = sizes_[*path];
        // Only growth is checked. With a capacity of 1000 and 900 in use, taking a file from 400
        // to 450 makes 950 and passes, while 600 would make 1100 and is refused. Writing within
        // the present length passes even on a full disk.
        if (size > current && used() + (size - current) > capacity_) return false;
        // A write that ends before the end of the file does not shorten it: at 400 bytes, one
        // ending at 100 leaves 400.
        current = std::max(current, size);
        writers_[*path].insert(std::this_thread::get_id());
        return true;
    }
    // Unlike grow this can lower the size, which is how a truncation gives its bytes back.
    void set_size(const std::string* path, int64_t size) {
        if (!path) return;
        std::lock_guard lock(mutex_);
        sizes_[*path] = size;
    }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
        auto* disk = static_cast<LimitedDisk*>(vfs->pAppData);
        File* shim = file(f);
        // The real file begins just past the shim, in the space that szOsFile added.
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        // SQLite finds URI parameters behind the name it passed, so the real VFS gets the same pointer.
        int result = disk->real_->xOpen(disk->real_, name, shim->real, flags, out_flags);
        if (result != SQLITE_OK) {
            // SQLite calls xClose after a failed open if the method table is set, so null keeps it
            // from closing a file that was not opened.
            shim->base.pMethods = nullptr;
            return result;
        }
        shim->base.pMethods = &kMethods;
        shim->disk = disk;
        shim->path = nullptr;
        if (name) {
            // A file that already exists enters with its present length, so its old contents count
            // as used.
            sqlite3_int64 size = 0;
            shim->real->pMethods->xFileSize(shim->real, &size);
            std::lock_guard lock(disk->mutex_);
            auto [it, inserted] = disk->sizes_.insert_or_assign(name, size);
            // The pointer stays good for as long as the disk exists: map nodes do not move,
            // reopening only replaces the value, and no entry is erased.
            shim->path = &it->first;
        }
        return SQLITE_OK;
    }

    static int remove(sqlite3_vfs* vfs, const char* name, int sync_dir) {
        auto* disk = static_cast<LimitedDisk*>(vfs->pAppData);
        int result = disk->real_->xDelete(disk->real_, name, sync_dir);
        if (result == SQLITE_OK) {
            std::lock_guard lock(disk->mutex_);
            // Set to 0 and not erased, because an open File may still point to this key.
            disk->sizes_[name] = 0;
        }
        return result;
    }

    static int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        // The size asked for is where the write ends: 4096 bytes at offset 8192 need 12288. The
        // check comes first, so a refused write leaves the real file as it was.
        if (!file(f)->disk->grow(file(f)->path, offset + amount)) return SQLITE_FULL;
        return real(f)->pMethods->xWrite(real(f), data, amount, offset);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        // Truncating can also lengthen a file, and that has to fit the budget. When it shrinks,
        // from 8192 to 4096 say, grow passes and keeps 8192, and the lower size is recorded only
        // once the real call has succeeded.
        if (!file(f)->disk->grow(file(f)->path, size)) return SQLITE_FULL;
        int result = real(f)->pMethods->xTruncate(real(f), size);
        if (result == SQLITE_OK) file(f)->disk->set_size(file(f)->path, size);
        return result;
    }
    // The recorded size stays, since a closed file still takes up its space.
    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }

    // The entries are positional and must follow the field order of sqlite3_io_methods. Version 3
    // promises the shared memory and the fetch calls, so the real file's methods must have them
    // too. Shared memory goes straight to the real VFS and is not counted.
    static inline const sqlite3_io_methods kMethods = {
        3,
        &LimitedDisk::close,
        [](sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
            return real(f)->pMethods->xRead(real(f), out, amount, offset);
        },
        &LimitedDisk::write,
        &LimitedDisk::truncate,
        [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
        [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
        [](sqlite3_file* f, int delete_flag) { return real(f)->pMethods->xShmUnmap(real(f), delete_flag); },
        [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
            return real(f)->pMethods->xFetch(real(f), offset, amount, out);
        },
        [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
            return real(f)->pMethods->xUnfetch(real(f), offset, page);
        },
    };

    sqlite3_vfs* real_;
    // Zeroed at the start, so the members the constructor does not set are null.
    sqlite3_vfs vfs_{};
    // Mutable because the const queries lock it too.
    mutable std::mutex mutex_;
    // Until set_free_bytes is called there is no limit, but sizes and writers are recorded all the
    // same.
    int64_t capacity_ = std::numeric_limits<int64_t>::max();
    std::map<std::string, int64_t> sizes_;  // every named file opened, deleted ones at 0
    std::map<std::string, std::set<std::thread::id>> writers_;
};

}  // namespace holdout
