#pragma once
// The platform services one Game runs on, owned here. ForTests() builds the test set (fake
// clock, in-memory preferences and clipboard, fixture assets); ForProfile() the start of the
// desktop, headless and benchmark sets over the player's profile. Add a service as a unique_ptr member and fill it in both places.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/IClipboard.h"
#include "platform/IUrlOpener.h"
#include "platform/assets/AssetLoader.h"
#include "platform/audio/IAudio.h"
#include "platform/notifications/IDesktopNotifier.h"
#include "platform/render/BackgroundPainter.h"
#include "platform/render/IRenderer.h"
#include "platform/share/IShareSheet.h"
#include "platform/storage/Database.h"
#include "platform/storage/IPreferences.h"
#include "platform/storage/Profile.h"
#include "platform/time/FakeClock.h"
#include "platform/time/IClock.h"

namespace lexiloop {

struct PlatformServices {
    std::unique_ptr<Profile> profile;  // null in tests; first, so it is released last
    std::unique_ptr<IClock> clock;
    std::unique_ptr<Database> database;  // the profile database; in memory for tests
    std::unique_ptr<IPreferences> preferences;
    std::unique_ptr<AssetLoader> assets;
    std::unique_ptr<IClipboard> clipboard;  // may be null: copying then reports failure
    std::unique_ptr<IUrlOpener> urlOpener;  // may be null: links then report failure
    std::unique_ptr<IDesktopNotifier> notifier;  // may be null: reminders then wait in the schedule
    // May be null: sharing then reports that it is not available. After the clipboard, which it may borrow.
    std::unique_ptr<IShareSheet> shareSheet;
    // May be null: the Game then draws and plays nothing (a null renderer and null audio). A real
    // renderer must be here before the Game is built, since the screens load their pictures with it.
    std::unique_ptr<IRenderer> renderer;
    std::unique_ptr<IAudio> audio;
    // May be null: the backgrounds then show the committed pictures at any window size.
    std::unique_ptr<BackgroundPainter> backgroundPainter;
    bool online = true;  // network reachability as the game sees it (--offline)
    // A lexiloop-cloud server (http:// or https://) to sign in to and save on; empty: the local
    // providers. `cloudCaFile` names the certificate a self-signed server is checked against.
    std::string cloudUrl;
    std::string cloudCaFile;

    // Set only by ForTests: the same object as `clock`, for moving time.
    FakeClock* fakeClock = nullptr;

    // Test services over the given asset root (by default the repository's assets/).
    static PlatformServices ForTests(std::filesystem::path assetRoot = LEXILOOP_SOURCE_ASSETS);
    // What every run on a player's profile shares: the profile with its database and settings,
    // the clock and the assets. The caller adds drawing, sound and the desktop services.
    static PlatformServices ForProfile(std::unique_ptr<Profile> profile, std::unique_ptr<IClock> clock,
                                       std::filesystem::path assetRoot);
};

}  // namespace lexiloop
