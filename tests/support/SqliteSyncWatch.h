/*
 * Slips a layer between SQLite and the default VFS to learn which files would lose data in a power
 * cut. Opening a file wraps the real one; reads, locks and shared memory pass straight through,
 * while writes and truncations mark the file's name as unsynced and a successful sync clears it.
 * Deleting a file forgets it. Create the watch before opening the databases to follow, and close
 * them before it is destroyed.
 */
#pragma once
#include <sqlite3.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

// A VFS over the default one, made the default while it lives, that follows
// for every named file whether it holds writes not yet synced to disk, and
// counts the syncs. A kill cannot show a missing sync (the kernel keeps the
// pages); this can. Any thread.
class SqliteSyncWatch {
public:
    SqliteSyncWatch() {
        base_ = sqlite3_vfs_find(nullptr);
        // Copying the default VFS keeps its other methods, such as path handling, random numbers
        // and time; just opening and deleting are replaced.
        vfs_ = *base_;
        vfs_.zName = "q2-sync-watch";
        // SQLite allocates this many bytes for each open file, so the room has to hold our File
        // and, right behind it, the real VFS's own.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &SqliteSyncWatch::open;
        vfs_.xDelete = &SqliteSyncWatch::remove;
        // The 1 makes this the default, which affects connections opened from now on without
        // naming a VFS.
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Open files keep a pointer to this object and the method table calls back into it, so
    // connections made through it must be closed by now.
    ~SqliteSyncWatch() { sqlite3_vfs_unregister(&vfs_); }
    SqliteSyncWatch(const SqliteSyncWatch&) = delete;
    SqliteSyncWatch& operator=(const SqliteSyncWatch&) = delete;

    // The files with writes that were never synced.
    std::vector<std::string> unsyncedFiles() const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> out;
        for (const auto& entry : dirty_) {
            if (entry.second) out.push_back(entry.first);
        }
        return out;
    }
    // The file at `path` was synced by a caller of its own (not through SQLite).
    void syncedElsewhere(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = dirty_.find(path);
        // A path with no entry is left alone, not added. It must be spelled as SQLite passed it on
        // opening, normally the full path.
        if (found != dirty_.end()) found->second = false;
    }
    // Counts successful syncs of named files; temporary files and syncedElsewhere do not add to
    // it.
    int syncCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return syncs_;
    }

private:
    // `base` must stay first: SQLite knows just a sqlite3_file pointer, and of() casts that same
    // address back to File. The name is owned here, created on opening and deleted on closing.
    struct File {
        sqlite3_file base;
        SqliteSyncWatch* watch;
        std::string* name;  // null for temporary files
        // The real file starts directly after this struct, in the extra space asked for through
        // szOsFile.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static const sqlite3_io_methods* realMethods(sqlite3_file* f) { return of(f)->real()->pMethods; }
    // Called ahead of the real write or truncation, so one that fails part way still leaves the
    // file marked.
    void wrote(File* f) {
        if (f->name == nullptr) return;
        std::lock_guard<std::mutex> lock(mutex_);
        dirty_[*f->name] = true;
    }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* watch = static_cast<SqliteSyncWatch*>(vfs->pAppData);
        File* f = of(file);
        f->watch = watch;
        f->name = name ? new std::string(name) : nullptr;
        int rc = watch->base_->xOpen(watch->base_, name, f->real(), flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open, and not when it
        // is null. Following the real file's choice gets that one closed exactly when it needs it;
        // in the null case close() will not run, so the name is freed here.
        f->base.pMethods = f->real()->pMethods ? &kMethods : nullptr;
        if (f->base.pMethods == nullptr) delete f->name;
        return rc;
    }
    static int remove(sqlite3_vfs* vfs, const char* name, int syncDir) {
        auto* watch = static_cast<SqliteSyncWatch*>(vfs->pAppData);
        {
            std::lock_guard<std::mutex> lock(watch->mutex_);
            // Without this, a rollback journal deleted at the end of a transaction would stay
            // listed as unsynced. The inner scope releases the mutex before the disk work.
            watch->dirty_.erase(name);
        }
        return watch->base_->xDelete(watch->base_, name, syncDir);
    }

    // The mark stays in the map, so a file closed without a sync is still reported afterwards.
    static int close(sqlite3_file* file) {
        File* f = of(file);
        int rc = realMethods(file)->xClose(f->real());
        delete f->name;
        return rc;
    }
    static int read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
        return realMethods(file)->xRead(of(file)->real(), out, amount, offset);
    }
    static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        File* f = of(file);
        f->watch->wrote(f);
        return realMethods(file)->xWrite(f->real(), data, amount, offset);
    }
    static int truncate(sqlite3_file* file, sqlite3_int64 size) {
        File* f = of(file);
        // A changed length also has to reach the disk, so it counts as a write.
        f->watch->wrote(f);
        return realMethods(file)->xTruncate(f->real(), size);
    }
    static int sync(sqlite3_file* file, int flags) {
        File* f = of(file);
        int rc = realMethods(file)->xSync(f->real(), flags);
        // A failed sync proves nothing about the disk, so the mark stays and the count does not
        // move. Two writes and then one good sync leave the file clean with a count of 1.
        if (rc == SQLITE_OK && f->name) {
            std::lock_guard<std::mutex> lock(f->watch->mutex_);
            f->watch->dirty_[*f->name] = false;
            ++f->watch->syncs_;
        }
        return rc;
    }
    static int fileSize(sqlite3_file* file, sqlite3_int64* size) {
        return realMethods(file)->xFileSize(of(file)->real(), size);
    }
    static int lock(sqlite3_file* file, int level) { return realMethods(file)->xLock(of(file)->real(), level); }
    static int unlock(sqlite3_file* file, int level) { return realMethods(file)->xUnlock(of(file)->real(), level); }
    static int checkReservedLock(sqlite3_file* file, int* out) {
        return realMethods(file)->xCheckReservedLock(of(file)->real(), out);
    }
    static int fileControl(sqlite3_file* file, int op, void* arg) {
        return realMethods(file)->xFileControl(of(file)->real(), op, arg);
    }
    static int sectorSize(sqlite3_file* file) { return realMethods(file)->xSectorSize(of(file)->real()); }
    static int deviceCharacteristics(sqlite3_file* file) {
        return realMethods(file)->xDeviceCharacteristics(of(file)->real());
    }
    // Shared memory, which a database in WAL mode needs, as the real file has it.
    static int shmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
        return realMethods(file)->xShmMap(of(file)->real(), page, size, extend, out);
    }
    static int shmLock(sqlite3_file* file, int offset, int n, int flags) {
        return realMethods(file)->xShmLock(of(file)->real(), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* file) { realMethods(file)->xShmBarrier(of(file)->real()); }
    static int shmUnmap(sqlite3_file* file, int deleteFlag) {
        return realMethods(file)->xShmUnmap(of(file)->real(), deleteFlag);
    }

    // Version 2 tells SQLite that the shared-memory methods are present. The last two entries, for
    // memory-mapped pages, belong to version 3 and stay null, so SQLite does not ask for them. The
    // entries must keep the order of the struct's fields.
    static constexpr sqlite3_io_methods kMethods = {
        2,    &SqliteSyncWatch::close,  &SqliteSyncWatch::read,   &SqliteSyncWatch::write,
        &SqliteSyncWatch::truncate,     &SqliteSyncWatch::sync,   &SqliteSyncWatch::fileSize,
        &SqliteSyncWatch::lock,         &SqliteSyncWatch::unlock, &SqliteSyncWatch::checkReservedLock,
        &SqliteSyncWatch::fileControl,  &SqliteSyncWatch::sectorSize, &SqliteSyncWatch::deviceCharacteristics,
        &SqliteSyncWatch::shmMap, &SqliteSyncWatch::shmLock, &SqliteSyncWatch::shmBarrier, &SqliteSyncWatch::shmUnmap,
        nullptr, nullptr};

    sqlite3_vfs* base_ = nullptr;
    // SQLite keeps this struct's address while it is registered, which is why the watch must not
    // be copied or moved.
    sqlite3_vfs vfs_{};
    // Guards the map and the count, since connections on several threads may write and sync at
    // once.
    mutable std::mutex mutex_;
    // True means written since the last good sync, false means synced; a file that was not written
    // or synced has no entry.
    std::map<std::string, bool> dirty_;
    int syncs_ = 0;
};
