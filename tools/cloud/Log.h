#pragma once
#include <string>

namespace lexiloop::cloud {

// One line on stderr, prefixed with the time and "[lexiloop-cloud]". Callers pass no secrets.
void Log(const std::string& line);

}  // namespace lexiloop::cloud
