#pragma once

#include <optional>
#include <string>

#include "platform/cloud/CloudTaskStatus.h"
#include "platform/cloud/CloudUser.h"

namespace lexiloop {

// Outcome of a sign-in, link or unlink: the user when completed, the reason when faulted.
struct AuthResult {
    CloudTaskStatus status = CloudTaskStatus::Faulted;
    std::string error;
    std::optional<CloudUser> user;
};

}  // namespace lexiloop
