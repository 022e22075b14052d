#pragma once
// Opens nothing and remembers every address it was handed, for tests and headless runs.
#include <string>
#include <vector>

#include "platform/IUrlOpener.h"

namespace lexiloop {

class RecordingUrlOpener final : public IUrlOpener {
public:
    bool Open(std::string_view url) override {
        if (!IsSafe(url) || noHandler) return false;
        opened.emplace_back(url);
        return true;
    }
    std::vector<std::string> opened;
    // A desktop with no program for any address: every open fails, as SDL_OpenURL does there.
    bool noHandler = false;
};

}  // namespace lexiloop
