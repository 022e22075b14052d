#pragma once

#include <string>

#include "platform/cloud/CloudTaskStatus.h"

namespace lexiloop {

// Outcome of a one-time node read: whether the node holds a value and its JSON text.
struct ReadResult {
    CloudTaskStatus status = CloudTaskStatus::Faulted;
    std::string error;
    bool exists = false;
    std::string rawJson;
};

}  // namespace lexiloop
