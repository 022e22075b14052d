#pragma once

#include <cstddef>
#include <string>

namespace lexiloop {

// Identifiers and tokens from the operating system's cryptographic random source.
class SecureRandom {
public:
    // `length` characters of A-Z, a-z and 0-9, uniformly distributed. Throws when the source fails.
    static std::string Alphanumeric(std::size_t length);
};

}  // namespace lexiloop
