#pragma once
// A disk for the save store's tests that can be made to misbehave on cue: a
// SQLite VFS over the system's own, made the default while the fixture lives,
// whose writes fail as on a full disk (SQLITE_FULL) while `full` is set, and
// whose files open read-only (nothing can be created or written: a read-only
// file, directory or mount) while `readOnly` is set. Deterministic: nothing
// depends on timing or on the user (root writes read-only files too).
#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

class FailingDisk {
public:
    bool full = false;
    bool readOnly = false;
    int failedWrites = 0;

    FailingDisk() {
        base_ = sqlite3_vfs_find(nullptr);
        if (!base_ || active_) throw std::runtime_error("FailingDisk: no default VFS, or one already active");
        active_ = this;
        vfs_ = *base_;
        vfs_.zName = "failing-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.xOpen = &Open;
        vfs_.xDelete = &Delete;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FailingDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
        active_ = nullptr;
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

private:
    struct File {
        sqlite3_file base;     // methods_ of ours
        sqlite3_file* real;    // the system VFS's file, right behind this struct
    };
    static inline FailingDisk* active_ = nullptr;
    static inline sqlite3_io_methods methods_{};

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        if (active_->readOnly) {
            if (flags & SQLITE_OPEN_CREATE) {
                // An existing main file still opens, read-only; nothing new is made.
                if (!(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
            }
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int rc = active_->base_->xOpen(active_->base_, name, file->real, flags, outFlags);
        if (rc != SQLITE_OK || !file->real->pMethods) {
            f->pMethods = nullptr;
            return rc;
        }
        methods_ = *file->real->pMethods;
        methods_.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
        methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); };
        methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            if (active_->full) {
                ++active_->failedWrites;
                return SQLITE_FULL;
            }
            return Real(f)->pMethods->xWrite(Real(f), b, n, o);
        };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); };
        methods_.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); };
        methods_.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
        methods_.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); };
        methods_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
        methods_.xShmMap = [](sqlite3_file* f, int pg, int sz, int extend, void volatile** p) {
            return Real(f)->pMethods->xShmMap(Real(f), pg, sz, extend, p);
        };
        methods_.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); };
        methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        methods_.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
        methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); };
        methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); };
        f->pMethods = &methods_;
        return SQLITE_OK;
    }
    static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
        if (active_->readOnly) return SQLITE_READONLY;
        return active_->base_->xDelete(active_->base_, name, syncDir);
    }

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
};
