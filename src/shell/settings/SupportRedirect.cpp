#include "shell/settings/SupportRedirect.h"

#include "services/utils/Utils.h"
#include "shell/settings/LinkConfig.h"
#include "shell/settings/LinkOpener.h"

namespace lexiloop {

bool SupportRedirect::Redirect(std::string_view title) {
    const std::string url = std::string("mailto:") + LinkConfig::SUPPORT_EMAIL + "?subject=" + MyEscapeURL(title) +
                            "&body=" + MyEscapeURL("");
    return LinkOpener::Open(url);
}

std::string SupportRedirect::MyEscapeURL(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // A plain char may be negative from 0x80 up, which would make the HEX index negative.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: a space, 0x20, becomes %20.
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    return out;
}

}  // namespace lexiloop
