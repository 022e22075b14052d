/*
 * Moves text between the program and the desktop clipboard. SetText and GetText both go through
 * Ready, which tries to start SDL video once and remembers the outcome, so a failed start is not
 * repeated.
 */
#include "platform/render/SdlClipboard.h"

#include <SDL.h>

#include <cstring>

#include "platform/Log.h"

namespace lexiloop {

SdlClipboard::~SdlClipboard() {
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlClipboard::Ready() const {
    if (tried_) return usable_;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("[Clipboard] No display for the clipboard: ") + SDL_GetError());
        return false;
    }
    // Set before the driver check: even a driver without a clipboard holds a reference that the
    // destructor must give back.
    started_ = true;
    // These drivers keep the text inside this process only: nobody else could paste it.
    const char* driver = SDL_GetCurrentVideoDriver();
    usable_ = driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0 &&
              std::strcmp(driver, "evdev") != 0;
    if (!usable_) Log::Warning(std::string("[Clipboard] The '") + (driver ? driver : "?") + "' video driver has no clipboard");
    return usable_;
}

bool SdlClipboard::SetText(std::string_view text) {
    if (!Ready()) return false;
    const std::string copy(text);  // SDL wants a terminated string
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        Log::Warning(std::string("[Clipboard] Copy failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string SdlClipboard::GetText() const {
    if (!Ready()) return {};
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // The text is SDL's allocation, so it is copied first and then freed with SDL_free.
    SDL_free(text);
    return out;
}

}  // namespace lexiloop
