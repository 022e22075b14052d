#pragma once

#include <string>

namespace lexiloop {

// A named group of notifications the player can recognise (and that the desktop can sort by).
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

}  // namespace lexiloop
