/*
 * Draws random bytes from the kernel in blocks of up to 64 and turns each accepted byte into one
 * character by its remainder modulo 62, looping until the string has the requested length.
 */
#include "platform/cloud/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace lexiloop {

std::string SecureRandom::Alphanumeric(std::size_t length) {
    static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // 248 is the largest multiple of 62 below 256; bytes above it are dropped to keep it uniform.
    static constexpr unsigned kLimit = 248;
    std::string out;
    out.reserve(length);
    std::uint8_t buffer[64];
    while (out.size() < length) {
        const ssize_t got = getrandom(buffer, sizeof buffer, 0);
        if (got < 0) {
            // A signal can interrupt the call before it delivers bytes, so that case is retried;
            // other errors throw rather than return a short string.
            if (errno == EINTR) continue;
            throw std::runtime_error("The system random source failed");
        }
        for (ssize_t i = 0; i < got && out.size() < length; ++i) {
            if (buffer[i] < kLimit) out.push_back(kAlphabet[buffer[i] % kAlphabet.size()]);
        }
    }
    return out;
}

}  // namespace lexiloop
