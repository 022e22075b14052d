/*
 * Holds each preference in a map whose value is either an integer or a string. Setting a key
 * replaces the value together with its type, so SetInt after SetString makes GetString fall back
 * to its default.
 */
#include "platform/storage/MemoryPreferences.h"

namespace lexiloop {

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    // A key that holds an integer passes this test but fails the next, and so ends at the default
    // too.
    if (it != values_.end())
        if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(defaultValue);
}

int MemoryPreferences::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it != values_.end())
        if (const auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

bool MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    return true;
}

bool MemoryPreferences::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    return true;
}

bool MemoryPreferences::HasKey(std::string_view key) const { return values_.contains(key); }

bool MemoryPreferences::DeleteKey(std::string_view key) {
    // Deleting an absent key changes nothing and still counts as success.
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    return true;
}

}  // namespace lexiloop
