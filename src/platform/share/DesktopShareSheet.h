#pragma once
// The desktop's share sheet. There is no system-wide one, so sharing means: the picture is saved
// in the player's pictures folder (a "Lexiloop" folder in it, never a folder named from outside),
// the invitation and the picture's path go on the clipboard to paste into any chat or mail, and
// the folder opens in the file manager so the picture can be dragged there. The clipboard is
// borrowed and may be null.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/IClipboard.h"
#include "platform/share/IShareSheet.h"

namespace lexiloop {

class DesktopShareSheet final : public IShareSheet {
public:
    static constexpr const char* SUBFOLDER = "Lexiloop";

    // The pictures folder, asked for once on the first share; empty when there is none.
    using FindFolder = std::function<std::filesystem::path()>;
    // Opens a folder for the player without waiting for it; false with the reason when it could not.
    using OpenFolder = std::function<bool(const std::filesystem::path& folder, std::string& error)>;

    // `openFolder` may be empty (headless runs): the folder is then not opened.
    DesktopShareSheet(FindFolder picturesFolder, IClipboard* clipboard, OpenFolder openFolder);
    // The player's pictures folder and file manager (xdg-user-dir, xdg-open).
    static DesktopShareSheet ForDesktop(IClipboard* clipboard);

    ShareResult Share(const ShareRequest& request) override;

    // Letters, digits, '-' and '_' of `stem` (others dropped), at most 80; "Lexiloop" when none is left.
    static std::string SafeStem(const std::string& stem);

private:
    FindFolder findFolder_;
    IClipboard* clipboard_;
    OpenFolder openFolder_;
    std::filesystem::path folder_;
    bool folderFound_ = false;
};

}  // namespace lexiloop
