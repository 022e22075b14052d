#pragma once
// The system clipboard (text only). The desktop one lives with the window system; tests use
// MemoryClipboard.
#include <string>
#include <string_view>

namespace lexiloop {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    // False when the text could not be placed (no clipboard available); the caller logs it.
    virtual bool SetText(std::string_view text) = 0;
    virtual std::string GetText() const = 0;
};

}  // namespace lexiloop
