/*
 * Shares a picture on the desktop by saving it as a PNG and then helping the player pass it on.
 * Share finds the pictures folder, makes a subfolder, picks an unused name and saves; a failure in
 * any of these ends the attempt through NotShared. After that it tries the clipboard and the file
 * manager, and failures there are only logged, because the picture is already on disk. The folder
 * lookup and the folder opener are passed in as functions, and ForDesktop supplies the real ones.
 */
#include "platform/share/DesktopShareSheet.h"

#include <system_error>

#include "platform/Log.h"
#include "platform/share/ChildProcess.h"
#include "platform/share/PicturesFolder.h"

namespace lexiloop {

namespace {
constexpr std::size_t MAX_STEM = 80;
constexpr int MAX_SAME_NAME = 100;

// Logs the reason and returns the same text to the caller, so the two cannot differ.
ShareResult NotShared(const std::string& error) {
    Log::Error("[DesktopShareSheet] " + error);
    return {ShareOutcome::NotShared, "", "", error};
}
}  // namespace

DesktopShareSheet::DesktopShareSheet(FindFolder picturesFolder, IClipboard* clipboard, OpenFolder openFolder)
    : findFolder_(std::move(picturesFolder)), clipboard_(clipboard), openFolder_(std::move(openFolder)) {}

DesktopShareSheet DesktopShareSheet::ForDesktop(IClipboard* clipboard) {
    return DesktopShareSheet([] { return PicturesFolder::Find(); }, clipboard,
                             [](const std::filesystem::path& folder, std::string& error) {
                                 // Returns once xdg-open has started, so the game does not wait
                                 // for the file manager.
                                 return ChildProcess::Launch({"xdg-open", folder.string()}, error);
                             });
}

std::string DesktopShareSheet::SafeStem(const std::string& stem) {
    std::string safe;
    for (const char c : stem) {
        // Keeps only ASCII letters, digits, '-' and '_'. Separators and dots disappear, so a stem
        // cannot point to another folder: "../a b" becomes "ab". As no multi-byte character
        // survives, the length limit cannot cut one in half.
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (keep && safe.size() < MAX_STEM) safe.push_back(c);
    }
    return safe.empty() ? std::string("Lexiloop") : safe;
}

ShareResult DesktopShareSheet::Share(const ShareRequest& request) {
    if (request.picture.Empty()) return NotShared("There is no picture to save.");
    // The lookup runs once per sheet and its answer is kept even when empty, so a folder that was
    // not found is not searched for again.
    if (!folderFound_) {
        folder_ = findFolder_ ? findFolder_() : std::filesystem::path();
        folderFound_ = true;
    }
    if (folder_.empty()) return NotShared("No pictures folder was found to save the picture in.");

    const std::filesystem::path folder = folder_ / SUBFOLDER;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Also refuses a path that exists but is not a folder.
    if (ec || !std::filesystem::is_directory(folder, ec))
        return NotShared("The folder " + folder.string() + " could not be made" + (ec ? ": " + ec.message() : "") + ".");

    // A second picture in the same second gets its own name rather than replacing the first.
    const std::string stem = SafeStem(request.fileStem);
    std::filesystem::path file = folder / (stem + ".png");
    // Tries stem.png, then stem-2.png up to stem-100.png, which makes 100 names. The check after
    // the loop is needed because the last name tried may be taken too.
    for (int n = 2; std::filesystem::exists(file, ec) && n <= MAX_SAME_NAME; ++n)
        file = folder / (stem + "-" + std::to_string(n) + ".png");
    if (std::filesystem::exists(file, ec)) return NotShared("Too many pictures named " + stem + " in " + folder.string() + ".");
    if (!request.picture.SavePng(file.string())) return NotShared("The picture could not be saved in " + folder.string() + ".");
    Log::Info("[DesktopShareSheet] Saved " + file.string());

    // Unknown stays the outcome if neither step below works; the saved path is reported in any
    // case.
    ShareResult result{ShareOutcome::Unknown, "", file.string(), ""};
    const bool copied = clipboard_ && clipboard_->SetText(request.text + "\n" + file.string());
    if (!copied) Log::Warning("[DesktopShareSheet] The invitation could not be put on the clipboard");
    // Stays as the logged reason when no opener was given, since the call that could replace it is
    // then skipped.
    std::string openError = "no file manager in this run";
    // Attempted whether or not the copy worked. When both succeed, the clipboard is named as the
    // target.
    const bool opened = openFolder_ && openFolder_(folder, openError);
    if (!opened) Log::Warning("[DesktopShareSheet] The folder was not opened: " + openError);
    // Either way the player has something in hand to pass on; with neither, only the file is known.
    if (copied) {
        result.outcome = ShareOutcome::Shared;
        result.target = "Clipboard";
    } else if (opened) {
        result.outcome = ShareOutcome::Shared;
        result.target = "FileManager";
    }
    return result;
}

}  // namespace lexiloop
