#pragma once
// A clipboard that only remembers the last text, for tests and headless runs.
#include "platform/IClipboard.h"

namespace lexiloop {

class MemoryClipboard final : public IClipboard {
public:
    bool SetText(std::string_view text) override {
        text_ = text;
        return true;
    }
    std::string GetText() const override { return text_; }

private:
    std::string text_;
};

}  // namespace lexiloop
