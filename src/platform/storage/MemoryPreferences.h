#pragma once
// Preferences kept in memory only, for tests and for runs without a profile.
#include <map>
#include <variant>

#include "platform/storage/IPreferences.h"

namespace lexiloop {

class MemoryPreferences final : public IPreferences {
public:
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace lexiloop
