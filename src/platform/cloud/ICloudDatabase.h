#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/cloud/ReadResult.h"

namespace lexiloop {

// The cloud database of JSON nodes addressed by paths ("userlist/<user id>"). Operations that
// cannot start throw CloudError; completions run on the main thread in a later frame.
class ICloudDatabase {
public:
    virtual ~ICloudDatabase() = default;
    // Must come before any other use; later calls are refused (logged).
    virtual void SetPersistenceEnabled(bool enabled) = 0;
    virtual void GetValueAsync(const std::string& path, std::function<void(const ReadResult&)> onComplete) = 0;
    // Replaces the whole node. When it returns the value is stored durably (local provider).
    virtual void SetRawJsonValueAsync(const std::string& path, const std::string& json,
                                      std::function<void(CloudTaskStatus, const std::string& error)> onComplete = {}) = 0;
    // Replaces several nodes at once, all or none (local provider: one transaction).
    using NodeValues = std::vector<std::pair<std::string, std::string>>;
    virtual void UpdateChildrenAsync(const NodeValues& values,
                                     std::function<void(CloudTaskStatus, const std::string& error)> onComplete = {}) = 0;
    virtual void KeepSynced(const std::string& path, bool keepSynced) = 0;
    virtual bool IsKeptSynced(const std::string& path) const = 0;
};

}  // namespace lexiloop
