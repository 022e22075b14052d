#pragma once

#include <string>

namespace lexiloop {

// Opens the game's links (pages and mail) in the desktop's handler. When the desktop has none
// for the address, it goes on the clipboard and a notice tells the player where to paste it, so
// a tap on a link never does nothing.
class LinkOpener {
public:
    // True when a handler took it.
    static bool Open(const std::string& url);
    // What the player is told and given for `url`: a mail address without its subject, a page as is.
    static std::string ShownAddress(const std::string& url);
};

}  // namespace lexiloop
