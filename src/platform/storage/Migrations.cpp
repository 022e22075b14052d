#include "platform/storage/Migrations.h"

namespace lexiloop {

// Append new steps at the end with the next version number; never edit or reorder a step that
// has landed, since profiles out there already carry it.
const std::vector<Migration>& Migrations() {
    static const std::vector<Migration> steps = {
        {1, "preferences",
         "CREATE TABLE preferences ("
         "  key TEXT PRIMARY KEY NOT NULL,"
         "  int_value INTEGER,"
         "  text_value TEXT,"
         "  CHECK ((int_value IS NULL) <> (text_value IS NULL))"
         ") WITHOUT ROWID;"},
        {2, "cloud users, nodes and game-services accounts",
         "CREATE TABLE cloud_users ("
         "  user_id TEXT PRIMARY KEY NOT NULL,"
         "  display_name TEXT NOT NULL DEFAULT '',"
         "  anonymous INTEGER NOT NULL"
         ") WITHOUT ROWID;"
         "CREATE TABLE cloud_links ("
         "  provider TEXT NOT NULL,"
         "  account_id TEXT NOT NULL,"
         "  user_id TEXT NOT NULL REFERENCES cloud_users (user_id),"
         "  PRIMARY KEY (provider, account_id)"
         ") WITHOUT ROWID;"
         "CREATE TABLE cloud_session (slot INTEGER PRIMARY KEY CHECK (slot = 0), user_id TEXT NOT NULL);"
         "CREATE TABLE cloud_nodes (path TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
         "CREATE TABLE cloud_synced (path TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID;"
         "CREATE TABLE game_services_accounts ("
         "  player_id TEXT PRIMARY KEY NOT NULL,"
         "  name TEXT NOT NULL UNIQUE"
         ") WITHOUT ROWID;"
         "CREATE TABLE game_services_session (slot INTEGER PRIMARY KEY CHECK (slot = 0), player_id TEXT NOT NULL);"
         "CREATE TABLE game_services_codes (code TEXT PRIMARY KEY NOT NULL, player_id TEXT NOT NULL) WITHOUT ROWID;"},
        {3, "analytics event log",
         "CREATE TABLE analytics_events ("
         "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
         "  time_utc TEXT NOT NULL,"
         "  user_id TEXT NOT NULL,"
         "  sink TEXT NOT NULL,"
         "  name TEXT NOT NULL,"
         "  parameters TEXT NOT NULL"
         ");"},
        {4, "notification schedule",
         "CREATE TABLE notification_channels ("
         "  id TEXT PRIMARY KEY NOT NULL,"
         "  name TEXT NOT NULL,"
         "  description TEXT NOT NULL"
         ");"
         "CREATE TABLE notifications ("
         "  id INTEGER PRIMARY KEY NOT NULL,"
         "  channel TEXT NOT NULL,"
         "  title TEXT NOT NULL,"
         "  body TEXT NOT NULL,"
         "  deliver_at INTEGER NOT NULL,"
         "  small_icon TEXT NOT NULL,"
         "  large_icon TEXT NOT NULL,"
         "  auto_cancel INTEGER NOT NULL,"
         "  badge INTEGER,"
         "  reschedule INTEGER NOT NULL"
         ");"
         "CREATE INDEX notifications_by_time ON notifications (deliver_at);"},
        {5, "sandbox store receipts",
         "CREATE TABLE store_receipts ("
         "  transaction_id TEXT PRIMARY KEY NOT NULL,"
         "  product_id TEXT NOT NULL,"
         "  purchased_at TEXT NOT NULL,"
         "  acknowledged INTEGER NOT NULL CHECK (acknowledged IN (0, 1))"
         ") WITHOUT ROWID;"},
        // Node writes a cloud server has not taken yet, latest per path, pushed in `seq` order.
        {6, "cloud outbox",
         "CREATE TABLE cloud_outbox (path TEXT PRIMARY KEY NOT NULL, seq INTEGER NOT NULL, value TEXT NOT NULL)"
         " WITHOUT ROWID;"},
        // The version (ETag) of each node that this device's game is based on: every push is
        // conditional on it, so a write never replaces one this device has not seen. A merge of
        // this device's game with a newer server copy is pushed over that copy's version instead
        // (`merged_over`), while the game itself, not yet based on it, stays on its own.
        {7, "cloud node versions",
         "CREATE TABLE cloud_versions (path TEXT PRIMARY KEY NOT NULL, etag TEXT NOT NULL) WITHOUT ROWID;"
         "ALTER TABLE cloud_outbox ADD COLUMN merged_over TEXT;"},
    };
    return steps;
}

}  // namespace lexiloop
