#pragma once

#include <string>

namespace lexiloop {

// A time-limited bundle offered when a given progress level starts.
struct SpecialOfferDefinition {
    std::string productId;
    int level = 0;
    int duration = 0;  // seconds
};

}  // namespace lexiloop
