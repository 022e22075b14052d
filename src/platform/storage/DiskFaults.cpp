#include "platform/storage/DiskFaults.h"

#include <sqlite3.h>

#include <atomic>
#include <mutex>

namespace lexiloop {

namespace {

// Atomic, since SetFull may run on a different thread from the one writing through SQLite.
std::atomic<bool> full{false};
sqlite3_vfs* base = nullptr;
sqlite3_vfs faulty{};

// Our handle, followed in the same allocation by the real layer's one.
struct FaultyFile {
    // Must stay the first member: SQLite only knows a pointer to this head, and Real casts that
    // pointer back to the whole FaultyFile.
    sqlite3_file head;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultyFile*>(f)->real; }
const sqlite3_io_methods& M(sqlite3_file* f) { return *Real(f)->pMethods; }

int Close(sqlite3_file* f) { return M(f).xClose(Real(f)); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) { return M(f).xRead(Real(f), buf, n, at); }
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    if (full.load()) return SQLITE_FULL;
    return M(f).xWrite(Real(f), buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return M(f).xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return M(f).xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return M(f).xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return M(f).xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return M(f).xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return M(f).xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return M(f).xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return M(f).xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return M(f).xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // Growing the shared-memory file writes to the disk: the unix layer reports that so.
    if (extend && full.load()) return SQLITE_IOERR_SHMSIZE;
    return M(f).xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return M(f).xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { M(f).xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return M(f).xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return M(f).xFetch(Real(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return M(f).xUnfetch(Real(f), at, p); }

// Version 3 with every call passed on; used only over a real layer of version 3 (unix is).
const sqlite3_io_methods methods = {3,         Close,   Read,     Write,      Truncate,   Sync,
                                    FileSize,  Lock,    Unlock,   CheckReservedLock,    FileControl,
                                    SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                    ShmUnmap,  Fetch,   Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<FaultyFile*>(file);
    // One FaultyFile past the start is the first byte of the extra room that szOsFile reserves for
    // the real handle.
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    const int rc = base->xOpen(base, name, f->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even when opening it failed.
    f->head.pMethods = f->real->pMethods ? &methods : nullptr;
    return rc;
}

}  // namespace

void DiskFaults::Install() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Looked up before the wrapper is registered as default; afterwards the lookup would
        // return the wrapper, and Open would call itself without end.
        base = sqlite3_vfs_find(nullptr);
        faulty = *base;
        faulty.zName = "lexiloop-disk-faults";
        // SQLite allocates this many bytes per handle. With a 16-byte FaultyFile and a real handle
        // of 120 bytes it is 136; anything less and the real layer would write past the
        // allocation.
        faulty.szOsFile = static_cast<int>(sizeof(FaultyFile)) + base->szOsFile;
        faulty.xOpen = Open;
        faulty.pNext = nullptr;
        sqlite3_vfs_register(&faulty, 1);
    });
}

void DiskFaults::SetFull(bool value) { full.store(value); }

bool DiskFaults::Full() { return full.load(); }

}  // namespace lexiloop
