#include "platform/storage/JournalCopy.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <system_error>

#include "platform/Log.h"

namespace lexiloop {

namespace fs = std::filesystem;

JournalCopy::JournalCopy(const fs::path& databaseFile)
    : database_(databaseFile), file_(databaseFile.string() + ".before-journal") {}

bool JournalCopy::KeepIfJournal() {
    std::error_code ec;
    const fs::path journal = database_.string() + "-wal";
    if (!fs::is_regular_file(journal, ec) || fs::file_size(journal, ec) == 0 || ec) return false;
    if (!fs::is_regular_file(database_, ec) || Exists()) return false;
    const fs::path temp = file_.string() + ".new";
    fs::copy_file(database_, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    if (!ec) fs::rename(temp, file_, ec);
    if (ec) {
        Log::Warning("[JournalCopy] Cannot keep " + database_.string() + " before its journal is read: " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    Log::Info("[JournalCopy] Kept " + database_.string() + " as " + file_.string() + " before reading its journal");
    return true;
}

bool JournalCopy::Exists() const {
    std::error_code ec;
    return fs::is_regular_file(file_, ec);
}

std::optional<std::string> JournalCopy::ReadNode(const std::string& node) const {
    if (!Exists()) return std::nullopt;
    // Immutable: read as a plain file, without locks, journal or shared index, and never written.
    const std::string uri = "file:" + file_.string() + "?immutable=1";
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM cloud_nodes WHERE path = ?", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(st, 1, node.data(), static_cast<int>(node.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (text) value = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        }
        sqlite3_finalize(st);
    }
    if (!value) Log::Warning(std::string("[JournalCopy] ") + node + " cannot be read from " + file_.string() + ": " +
                             (db ? sqlite3_errmsg(db) : "cannot open"));
    sqlite3_close_v2(db);
    return value;
}

void JournalCopy::Discard() {
    std::error_code ec;
    if (fs::remove(file_, ec)) Log::Info("[JournalCopy] " + file_.string() + " is no longer needed; removed it");
}

}  // namespace lexiloop
