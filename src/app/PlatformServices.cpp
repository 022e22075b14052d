/*
 * Gathers the services a Game is built on. One factory gives a complete set that lives in memory,
 * records or does nothing; the other gives a base over an opened player profile, which the caller
 * completes before building the Game.
 */
#include "app/PlatformServices.h"

#include "platform/MemoryClipboard.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/audio/NullAudio.h"
#include "platform/notifications/MemoryNotifier.h"
#include "platform/render/NullRenderer.h"
#include "platform/share/MemoryShareSheet.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/SqlitePreferences.h"

namespace lexiloop {

PlatformServices PlatformServices::ForTests(std::filesystem::path assetRoot) {
    PlatformServices s;
    auto clock = std::make_unique<FakeClock>();
    // Taken before the move below empties `clock`. Both members then refer to one object that
    // `s.clock` owns, so this pointer must not outlive it.
    s.fakeClock = clock.get();
    s.clock = std::move(clock);
    s.database = Database::OpenInMemory();
    s.preferences = std::make_unique<MemoryPreferences>();
    s.assets = std::make_unique<AssetLoader>(std::move(assetRoot));
    s.clipboard = std::make_unique<MemoryClipboard>();
    s.urlOpener = std::make_unique<RecordingUrlOpener>();
    s.notifier = std::make_unique<MemoryNotifier>();
    s.shareSheet = std::make_unique<MemoryShareSheet>();
    s.renderer = std::make_unique<NullRenderer>();
    s.audio = std::make_unique<NullAudio>();
    return s;
}

PlatformServices PlatformServices::ForProfile(std::unique_ptr<Profile> profile, std::unique_ptr<IClock> clock,
                                              std::filesystem::path assetRoot) {
    PlatformServices s;
    // Must precede the move of `profile`, which leaves the parameter null, and the preferences,
    // which are built on `*s.database`.
    s.database = profile->TakeDatabase();
    s.profile = std::move(profile);
    s.clock = std::move(clock);
    s.preferences = std::make_unique<SqlitePreferences>(*s.database);
    s.assets = std::make_unique<AssetLoader>(std::move(assetRoot));
    return s;
}

}  // namespace lexiloop
