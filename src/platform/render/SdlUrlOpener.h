#pragma once
// The desktop's default handler for an address, through SDL_OpenURL (xdg-open on Linux).
// Refuses every address but https: and mailto: ones.
#include "platform/IUrlOpener.h"

namespace lexiloop {

class SdlUrlOpener final : public IUrlOpener {
public:
    bool Open(std::string_view url) override;
};

}  // namespace lexiloop
