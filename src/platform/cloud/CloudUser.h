#pragma once

#include <string>

namespace lexiloop {

// A cloud user as the authentication service reports it.
struct CloudUser {
    std::string userId;
    std::string displayName;
    bool isAnonymous = true;
};

}  // namespace lexiloop
