#include "platform/storage/SqlitePreferences.h"

#include "platform/Log.h"

namespace lexiloop {

std::string SqlitePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    Statement st = db_.Query("SELECT text_value FROM preferences WHERE key = ?1 AND text_value IS NOT NULL", key);
    return st.Step() ? st.GetText(0) : std::string(defaultValue);
}

int SqlitePreferences::GetInt(std::string_view key, int defaultValue) const {
    Statement st = db_.Query("SELECT int_value FROM preferences WHERE key = ?1 AND int_value IS NOT NULL", key);
    return st.Step() ? st.GetInt(0) : defaultValue;
}

bool SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    const bool ok = db_.Run(
        "INSERT INTO preferences(key, int_value, text_value) VALUES(?1, NULL, ?2) "
        "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value",
        key, value);
    if (!ok) Log::Error("[SqlitePreferences] Cannot store " + std::string(key));
    return ok;
}

bool SqlitePreferences::SetInt(std::string_view key, int value) {
    const bool ok = db_.Run(
        "INSERT INTO preferences(key, int_value, text_value) VALUES(?1, ?2, NULL) "
        "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL",
        key, value);
    if (!ok) Log::Error("[SqlitePreferences] Cannot store " + std::string(key));
    return ok;
}

bool SqlitePreferences::HasKey(std::string_view key) const {
    Statement st = db_.Query("SELECT 1 FROM preferences WHERE key = ?1", key);
    return st.Step();
}

bool SqlitePreferences::DeleteKey(std::string_view key) {
    return db_.Run("DELETE FROM preferences WHERE key = ?1", key);
}

}  // namespace lexiloop
