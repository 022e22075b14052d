/*
 * Serves preferences from a map filled by one query in the constructor, so reads never touch the
 * database. Writes go to the table first and reach the map only if that succeeded, which keeps the
 * two in agreement after a failure. Changes made to the table by other means after construction
 * are not seen.
 */
#include "platform/storage/SqlitePreferences.h"

#include "platform/Log.h"

namespace lexiloop {

SqlitePreferences::SqlitePreferences(Database& db) : db_(db) {
    Statement st = db_.Query("SELECT key, int_value, text_value, int_value IS NULL, text_value IS NULL FROM preferences");
    while (st.Step()) {
        Value v;
        // Columns 3 and 4 are the IS NULL flags, which tell a stored 0 or empty text from NULL. A
        // row holding 5 has flags 0 and 1, so only `number` is set.
        if (!st.GetInt(3)) v.number = st.GetInt(1);
        if (!st.GetInt(4)) v.text = st.GetText(2);
        values_[st.GetText(0)] = std::move(v);
    }
}

const SqlitePreferences::Value* SqlitePreferences::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    return v && v->text ? *v->text : std::string(defaultValue);
}

int SqlitePreferences::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    return v && v->number ? *v->number : defaultValue;
}

bool SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    // One upsert both adds and replaces. Clearing int_value in the same statement satisfies the
    // table's rule of one type per row when the key held an integer.
    const bool ok = db_.Run(
        "INSERT INTO preferences(key, int_value, text_value) VALUES(?1, NULL, ?2) "
        "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value",
        key, value);
    if (!ok) {
        Log::Error("[SqlitePreferences] Cannot store " + std::string(key));
        return false;
    }
    values_[std::string(key)] = Value{std::nullopt, std::string(value)};
    return true;
}

bool SqlitePreferences::SetInt(std::string_view key, int value) {
    const bool ok = db_.Run(
        "INSERT INTO preferences(key, int_value, text_value) VALUES(?1, ?2, NULL) "
        "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL",
        key, value);
    if (!ok) {
        Log::Error("[SqlitePreferences] Cannot store " + std::string(key));
        return false;
    }
    values_[std::string(key)] = Value{value, std::nullopt};
    return true;
}

bool SqlitePreferences::HasKey(std::string_view key) const { return Find(key) != nullptr; }

bool SqlitePreferences::DeleteKey(std::string_view key) {
    // On failure the map keeps the key, as the row is still in the table.
    if (!db_.Run("DELETE FROM preferences WHERE key = ?1", key)) return false;
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    return true;
}

}  // namespace lexiloop
