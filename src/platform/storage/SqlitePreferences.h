#pragma once
// Preferences in the profile database's `preferences` table, read from memory: the table is
// loaded once, and every Set is its own committed write that the memory copy follows only once
// it is stored. The game reads "Sound" per effect and per selected letter, so a query each time
// would cost more than the sound. Does not own the database, which must outlive it.
#include <map>
#include <optional>
#include <string>

#include "platform/storage/Database.h"
#include "platform/storage/IPreferences.h"

namespace lexiloop {

class SqlitePreferences final : public IPreferences {
public:
    explicit SqlitePreferences(Database& db);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;

private:
    struct Value {
        std::optional<int> number;
        std::optional<std::string> text;
    };
    const Value* Find(std::string_view key) const;

    Database& db_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace lexiloop
