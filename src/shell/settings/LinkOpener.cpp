#include "shell/settings/LinkOpener.h"

#include "services/utils/Utils.h"
#include "shell/popups/NoticePopup.h"

namespace lexiloop {

namespace {
constexpr const char* MAILTO = "mailto:";
}  // namespace

std::string LinkOpener::ShownAddress(const std::string& url) {
    if (url.rfind(MAILTO, 0) != 0) return url;
    const std::string address = url.substr(std::string(MAILTO).size());
    return address.substr(0, address.find('?'));
}

bool LinkOpener::Open(const std::string& url) {
    if (Utils::OpenURL(url)) return true;
    const bool mail = url.rfind(MAILTO, 0) == 0;
    const std::string shown = ShownAddress(url);
    const bool copied = Utils::CopyToClipboard(shown);
    std::string message = std::string("This computer has no program set to open ") +
                          (mail ? "mail to\n" : "the page\n") + shown + "\n\n";
    message += copied ? std::string("The address is copied: paste it into your ") + (mail ? "mail program." : "browser.")
                      : std::string("Type it into your ") + (mail ? "mail program." : "browser.");
    NoticePopup::Tell(mail ? "Mail not opened" : "Link not opened", message);
    return false;
}

}  // namespace lexiloop
