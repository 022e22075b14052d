#include "app/HeadlessSession.h"

#include "platform/MemoryClipboard.h"
#include "platform/Log.h"
#include "platform/storage/SqlitePreferences.h"
#include "platform/time/SystemClock.h"
#include "platform/time/TimeZone.h"

namespace lexiloop {

std::unique_ptr<HeadlessSession> HeadlessSession::Open(const Options& options, std::string& error) {
    std::unique_ptr<HeadlessSession> session(new HeadlessSession(options));
    session->utcNow_ = options.clock ? TimeZone::ToUtc(*options.clock) : SystemClock().UtcNow();
    if (!session->Build(error)) return nullptr;
    return session;
}

HeadlessSession::~HeadlessSession() = default;

bool HeadlessSession::Build(std::string& error) {
    if (game_) utcNow_ = clock().UtcNow();
    started_ = false;
    startedBy_.clear();
    game_.reset();  // releases the profile's lock before it is taken again

    auto profile = Profile::Open(ProfilePaths::Resolve(options_.dataDir), error);
    if (!profile) return false;
    PlatformServices services;
    services.database = profile->TakeDatabase();
    services.profile = std::move(profile);
    auto fake = std::make_unique<FakeClock>();
    fake->SetUtcNow(*utcNow_);
    services.fakeClock = fake.get();
    services.clock = std::move(fake);
    services.preferences = std::make_unique<SqlitePreferences>(*services.database);
    services.assets = std::make_unique<AssetLoader>(options_.assetsDir ? *options_.assetsDir : AssetLoader::DefaultRoot());
    services.clipboard = std::make_unique<MemoryClipboard>();
    // No notifier: due reminders stay in the schedule, where a script can read them.
    services.online = !options_.offline;
    game_ = std::make_unique<Game>(std::move(services));
    carry_ = 0;
    frames_ = 0;
    return true;
}

bool HeadlessSession::Rebuild(std::string& error) { return Build(error); }

bool HeadlessSession::Restart(std::string& error) { return Build(error) && Start(error); }

bool HeadlessSession::Start(std::string& error) {
    if (started_) {
        error = "the game is already started";
        return false;
    }
    Game& g = *game_;
    // The start-up order: sign-in, social SDK, analytics, database, player data, reminders, quests.
    struct Step {
        const char* name;
        std::function<void()> begin;
        std::function<bool()> ready;
    };
    const Step steps[] = {
        {"sign-in", [&] { g.firebaseAuthManager->Init(); g.firebaseAuthManager->InitialSignIn(); },
         [&] { return g.firebaseAuthManager->isLoggedIn; }},
        {"social SDK", [&] { g.socialSdkManager->Init(); }, [&] { return g.socialSdkManager->IsReady(); }},
        {"analytics", [&] { g.logManager->Init(); }, [&] { return g.logManager->isReady; }},
        {"cloud database", [&] { g.firebaseDatabaseManager->Init(); }, [&] { return g.firebaseDatabaseManager->isReady; }},
        {"player data", [&] { g.dataManager->Init(); }, [&] { return g.dataManager->IsReady(); }},
        {"notifications", [&] { g.notificationManager->Init(); }, [&] { return g.notificationManager->IsReady(); }},
        {"quests", [&] { g.questManager->Init(); }, [&] { return g.questManager->IsReady(); }},
    };
    for (const Step& step : steps) {
        step.begin();
        if (!RunUntil(step.ready, START_TIMEOUT_SECONDS)) {
            error = std::string("start-up stuck at ") + step.name;
            return false;
        }
    }
    // Until the start-up loader is in the game, the player's progress level starts at once.
    const int level = g.dataManager->GetInventoryValue(InventoryType::Level);
    g.gameStateManager->StartLevel(GameMode::Progress, level);
    startedBy_ = "StartLevel";
    if (!RunUntil([&] { return g.gameStateManager->GetState() == GameState::Playing; }, START_TIMEOUT_SECONDS)) {
        error = "progress level " + std::to_string(level) + " did not start";
        return false;
    }
    started_ = true;
    return true;
}

void HeadlessSession::Frame() {
    // Whole ticks per frame that add up exactly, so 60 frames are one second on the clock.
    const auto ticks = [](std::int64_t frame) { return (frame * TimeSpan::TicksPerSecond + 30) / 60; };
    clock().Advance(TimeSpan(ticks(frames_ + 1) - ticks(frames_)));
    ++frames_;
    game_->RunMainThreadWork();
    game_->engine->Step(FRAME_SECONDS);
}

void HeadlessSession::Advance(double seconds) {
    carry_ += seconds;
    while (carry_ >= FRAME_SECONDS - 1e-9) {
        carry_ -= FRAME_SECONDS;
        Frame();
    }
    if (carry_ < 0) carry_ = 0;
}

bool HeadlessSession::RunUntil(const std::function<bool()>& ready, double seconds) {
    for (double t = 0; !ready(); t += FRAME_SECONDS) {
        if (t >= seconds) return false;
        Frame();
    }
    return true;
}

std::optional<std::string> HeadlessSession::SavedDocument() {
    std::optional<ReadResult> read;
    game_->cloudDatabase->GetValueAsync("userlist/" + game_->firebaseAuthManager->GetUserId(),
                                        [&](const ReadResult& result) { read = result; });
    // Completions arrive as main-thread work; run it without moving the clock.
    for (int i = 0; i < 1000 && !read; ++i) game_->RunMainThreadWork();
    if (!read || !read->exists) return std::nullopt;
    return read->rawJson;
}

bool HeadlessSession::StoreDocument(const std::string& json, std::string& error) {
    std::optional<CloudTaskStatus> status;
    std::string message;
    game_->cloudDatabase->SetRawJsonValueAsync("userlist/" + game_->firebaseAuthManager->GetUserId(), json,
                                               [&](CloudTaskStatus s, const std::string& e) {
                                                   status = s;
                                                   message = e;
                                               });
    for (int i = 0; i < 1000 && !status; ++i) game_->RunMainThreadWork();
    if (status != CloudTaskStatus::Completed) {
        error = "the saved game was not stored" + (message.empty() ? std::string() : ": " + message);
        return false;
    }
    return true;
}

}  // namespace lexiloop
