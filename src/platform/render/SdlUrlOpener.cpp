/*
 * Passes an address on to SDL once IsSafe accepts it; a refusal and an SDL failure both log a
 * warning and return false, but only the failure's names the address.
 */
#include "platform/render/SdlUrlOpener.h"

#include <SDL.h>

#include <string>

#include "platform/Log.h"

namespace lexiloop {

bool SdlUrlOpener::Open(std::string_view url) {
    if (!IsSafe(url)) {
        Log::Warning("[UrlOpener] Refused to open an address that is not https: or mailto:");
        return false;
    }
    const std::string copy(url);  // SDL wants a terminated string
    if (SDL_OpenURL(copy.c_str()) != 0) {
        Log::Warning(std::string("[UrlOpener] Could not open ") + copy + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace lexiloop
