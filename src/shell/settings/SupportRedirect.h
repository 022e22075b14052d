#pragma once
// Opens a mail to support with a subject, in the desktop's mail program.
#include <string>
#include <string_view>

namespace lexiloop {

class SupportRedirect {
public:
    // False when no handler took the mail.
    static bool Redirect(std::string_view title);
    // Percent-encodes UTF-8 text for a mailto query, spaces as %20.
    static std::string MyEscapeURL(std::string_view text);
};

}  // namespace lexiloop
