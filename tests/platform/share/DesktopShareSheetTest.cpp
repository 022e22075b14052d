// The desktop share sheet over a temp folder standing in for the pictures folder, a clipboard
// that may refuse, and a file manager that only records what it was asked to open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/MemoryClipboard.h"
#include "platform/share/DesktopShareSheet.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

namespace fs = std::filesystem;

// Reports failure for each copy, which makes the sheet fall back on the file manager for its
// outcome.
class RefusingClipboard final : public IClipboard {
public:
    bool SetText(std::string_view) override { return false; }
    std::string GetText() const override { return {}; }
};

// The fixed default stem makes two requests ask for the same file name, which the test of repeated
// sharing relies on.
ShareRequest Request(std::string stem = "Lexiloop-Level-22-20261225-174000") {
    ShareRequest request;
    // A plain colour with an uncommon red of 200, so that a picture read back from disk can be
    // recognised by one pixel.
    request.picture = PixelBuffer(8, 8, Rgba8{200, 40, 40, 255});
    request.fileStem = std::move(stem);
    request.subject = "Lexiloop - Word Search Puzzle";
    // The sheet hands on whatever invitation it is given, non-ASCII included.
    request.text = "Can you find the missing words? I\u2019m stuck! https://store.example/word-game";
    request.link = "https://store.example/word-game";
    return request;
}

// Holds what the sheet works on and counts what it does. The callbacks made in Sheet capture this
// object, so it must outlive its sheets and stay where it is.
struct Desk {
    testing::TempDir home;
    MemoryClipboard clipboard;
    std::vector<fs::path> opened;
    bool fileManagerWorks = true;
    int folderLookups = 0;

    DesktopShareSheet Sheet(IClipboard* board) {
        // The comma operator counts the lookup first and then returns the folder.
        return DesktopShareSheet([this] { return ++folderLookups, home / "Pictures"; }, board,
                                 [this](const fs::path& folder, std::string& error) {
                                     // Recorded before the result is decided, so a failed attempt
                                     // to open the folder shows up too.
                                     opened.push_back(folder);
                                     if (!fileManagerWorks) error = "xdg-open: not found";
                                     return fileManagerWorks;
                                 });
    }
};

TEST(DesktopShareSheet, SavesThePictureInItsOwnFolderCopiesTheInvitationWithThePathAndOpensTheFolder) {
    Desk desk;
    DesktopShareSheet sheet = desk.Sheet(&desk.clipboard);
    const ShareResult first = sheet.Share(Request());
    const fs::path folder = desk.home / "Pictures" / "Lexiloop";
    EXPECT_EQ(first.outcome, ShareOutcome::Shared);
    EXPECT_EQ(first.target, "Clipboard");
    EXPECT_EQ(fs::path(first.file), folder / "Lexiloop-Level-22-20261225-174000.png");
    // Loaded from the file rather than taken from the request, which proves that a readable image
    // was written.
    const PixelBuffer written = PixelBuffer::LoadImage(first.file);
    ASSERT_EQ(written.Width(), 8);
    EXPECT_EQ(written.At(3, 3).r, 200);
    // The path goes on a line of its own after the invitation, so the player can find the picture
    // to attach.
    EXPECT_EQ(desk.clipboard.GetText(), Request().text + "\n" + first.file);
    EXPECT_EQ(desk.opened, std::vector<fs::path>{folder});

    // A second picture in the same second keeps the first; the folder is looked up once.
    const ShareResult second = sheet.Share(Request());
    // The name is taken by now, so the sheet adds "-2" instead of overwriting.
    EXPECT_EQ(fs::path(second.file), folder / "Lexiloop-Level-22-20261225-174000-2.png");
    EXPECT_TRUE(fs::exists(first.file));
    EXPECT_EQ(desk.folderLookups, 1);
}

TEST(DesktopShareSheet, AFileNameFromOutsideCannotLeaveTheFolder) {
    Desk desk;
    DesktopShareSheet sheet = desk.Sheet(&desk.clipboard);
    // Dots, slashes and the line break drop out and the letters close up, leaving
    // "bashrcetcpasswd".
    const ShareResult result = sheet.Share(Request("../../.bashrc\n/etc/passwd"));
    ASSERT_EQ(result.outcome, ShareOutcome::Shared);
    EXPECT_EQ(fs::path(result.file), desk.home / "Pictures" / "Lexiloop" / "bashrcetcpasswd.png");
    // Nothing remains of this stem, so the default name "Lexiloop" takes its place.
    EXPECT_EQ(fs::path(sheet.Share(Request("../..")).file).filename(), "Lexiloop.png");
    EXPECT_FALSE(fs::exists(desk.home / ".bashrc"));
}

TEST(DesktopShareSheet, WithoutClipboardOrFileManagerTheOutcomeSaysWhatReachedThePlayer) {
    struct Case {
        bool clipboard;
        bool fileManager;
        ShareOutcome outcome;
        const char* target;
    };
    // A working clipboard is enough for Shared, and so is a working file manager. With neither,
    // the picture is on disk but nothing tells whether the player noticed, hence Unknown with an
    // empty target.
    for (const Case c : {Case{true, false, ShareOutcome::Shared, "Clipboard"},
                         Case{false, true, ShareOutcome::Shared, "FileManager"},
                         Case{false, false, ShareOutcome::Unknown, ""}}) {
        SCOPED_TRACE(std::string(c.target) + (c.fileManager ? " with file manager" : ""));
        Desk desk;
        desk.fileManagerWorks = c.fileManager;
        RefusingClipboard refusing;
        // The cast gives both branches of the conditional a common type, as the two clipboard
        // classes are otherwise unrelated pointers.
        DesktopShareSheet sheet = desk.Sheet(c.clipboard ? static_cast<IClipboard*>(&desk.clipboard) : &refusing);
        const ShareResult result = sheet.Share(Request());
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.target, c.target);
        EXPECT_TRUE(fs::exists(result.file)) << "the picture is saved either way";
    }
}

TEST(DesktopShareSheet, APictureThatCannotBeSavedIsNotSharedAndSaysWhy) {
    Desk desk;
    // Something that is not a folder where the pictures folder should be.
    std::ofstream(desk.home / "Pictures") << "not a folder";
    // Making the sheet's folder fails here because its parent path is an ordinary file.
    DesktopShareSheet sheet = desk.Sheet(&desk.clipboard);
    const ShareResult result = sheet.Share(Request());
    EXPECT_EQ(result.outcome, ShareOutcome::NotShared);
    EXPECT_NE(result.error.find("could not be made"), std::string::npos) << result.error;
    EXPECT_TRUE(result.file.empty());
    // Saving has to come before copying and opening: the copied text names the file, so a failed
    // save must leave the clipboard and the file manager untouched.
    EXPECT_EQ(desk.clipboard.GetText(), "") << "nothing half-done reaches the clipboard";
    EXPECT_TRUE(desk.opened.empty());

    ShareRequest blank = Request();
    blank.picture = PixelBuffer();
    EXPECT_EQ(desk.Sheet(&desk.clipboard).Share(blank).outcome, ShareOutcome::NotShared);
    // An empty path from the lookup means there is no pictures folder, which must end as NotShared
    // rather than as a file written somewhere else.
    DesktopShareSheet nowhere([] { return fs::path(); }, &desk.clipboard, {});
    EXPECT_EQ(nowhere.Share(Request()).outcome, ShareOutcome::NotShared);
}

}  // namespace
}  // namespace lexiloop
