#pragma once

#include <string>
#include <variant>

namespace lexiloop {

// One entry of a social app event's parameter dictionary.
struct SocialParameter {
    std::string name;
    std::variant<std::string, double> value;
};

}  // namespace lexiloop
