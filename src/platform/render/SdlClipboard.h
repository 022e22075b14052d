#pragma once
// The desktop clipboard through SDL's video subsystem, which it starts on first use and holds
// until it goes. Without a real display (none reachable, or a display-less video driver) it
// reports every copy as failed instead of keeping the text to itself.
#include <string>
#include <string_view>

#include "platform/IClipboard.h"

namespace lexiloop {

class SdlClipboard final : public IClipboard {
public:
    SdlClipboard() = default;
    ~SdlClipboard() override;
    SdlClipboard(const SdlClipboard&) = delete;
    SdlClipboard& operator=(const SdlClipboard&) = delete;

    bool SetText(std::string_view text) override;
    std::string GetText() const override;

private:
    bool Ready() const;

    mutable bool tried_ = false;
    mutable bool started_ = false;  // we hold one reference on SDL's video subsystem
    mutable bool usable_ = false;
};

}  // namespace lexiloop
