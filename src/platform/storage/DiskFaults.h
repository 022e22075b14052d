#pragma once
// A test seam under SQLite: a pass-through file layer that can make every write fail the way a
// full disk does (SQLITE_FULL), so tests reach the game's handling of a failed save without
// filling a real disk. Production never installs it.
namespace lexiloop {

class DiskFaults {
public:
    // Becomes SQLite's default file layer for connections opened afterwards; idempotent.
    static void Install();
    // While true, every write of every connection opened through it fails as on a full disk.
    static void SetFull(bool full);
    // Whether that is so now: the game's own look at the free space counts it as none.
    static bool Full();
};

}  // namespace lexiloop
