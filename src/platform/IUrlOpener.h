#pragma once
// Hands an address to the desktop's default handler (the browser, the mail program). The
// desktop one goes through SDL; tests and headless runs use RecordingUrlOpener.
#include <string_view>

namespace lexiloop {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // False when the address was refused or nothing could take it; the caller logs it.
    virtual bool Open(std::string_view url) = 0;

    // Only web pages and mail: anything else (file:, a program's own scheme) is never handed on.
    static bool IsSafe(std::string_view url) {
        for (char c : url)
            if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
        return url.starts_with("https://") || url.starts_with("mailto:");
    }
};

}  // namespace lexiloop
