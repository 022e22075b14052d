#pragma once

#include <stdexcept>

namespace lexiloop {

// A cloud operation that could not even start (bad path, store not writable).
class CloudError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace lexiloop
