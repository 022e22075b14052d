#pragma once
// Preferences in the profile database's `preferences` table; every Set is its own committed
// write. Does not own the database, which must outlive it.
#include "platform/storage/Database.h"
#include "platform/storage/IPreferences.h"

namespace lexiloop {

class SqlitePreferences final : public IPreferences {
public:
    explicit SqlitePreferences(Database& db) : db_(db) {}
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;

private:
    Database& db_;
};

}  // namespace lexiloop
