#pragma once
// The player's switches and small values (strings and integers by key). A key holds one type
// at a time: reading it as the other type gives the default. A Set is durable when it returns
// true; false means it was not stored (and was logged).
#include <string>
#include <string_view>

namespace lexiloop {

class IPreferences {
public:
    virtual ~IPreferences() = default;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    virtual bool SetInt(std::string_view key, int value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
};

}  // namespace lexiloop
