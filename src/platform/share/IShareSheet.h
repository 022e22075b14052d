#pragma once
// The device's share sheet: takes a picture with a subject, an invitation text and a link, and
// says how it went. The desktop one saves the picture where the player keeps pictures; tests
// use MemoryShareSheet.
#include <string>

#include "platform/render/PixelBuffer.h"

namespace lexiloop {

enum class ShareOutcome { Shared, NotShared, Unknown };

struct ShareRequest {
    PixelBuffer picture;
    // The picture's file name without folder or extension; only letters, digits, '-' and '_'
    // are kept, so it can never name another folder.
    std::string fileStem;
    std::string subject;
    std::string text;
    std::string link;
};

struct ShareResult {
    ShareOutcome outcome = ShareOutcome::Unknown;
    std::string target;  // where it went (Shared only)
    std::string file;    // the picture as written; empty when it was not
    std::string error;   // why it was not shared, for the player
};

class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    // Reports back before it returns.
    virtual ShareResult Share(const ShareRequest& request) = 0;
};

}  // namespace lexiloop
