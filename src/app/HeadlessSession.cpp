#include "app/HeadlessSession.h"

#include "core/data/DataModelDocument.h"
#include "core/data/FirebaseDataSaver.h"
#include "core/flow/GameLoader.h"
#include "platform/MemoryClipboard.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/share/DesktopShareSheet.h"
#include "platform/Log.h"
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
    game_.reset();  // releases the profile's lock before it is taken again

    auto profile = Profile::Open(ProfilePaths::Resolve(options_.dataDir), error);
    if (!profile) return false;
    const std::filesystem::path pictures = profile->paths().data / "Pictures";
    auto fake = std::make_unique<FakeClock>();
    fake->SetUtcNow(*utcNow_);
    FakeClock* fakeClock = fake.get();
    auto services = PlatformServices::ForProfile(std::move(profile), std::move(fake),
                                                 options_.assetsDir ? *options_.assetsDir : AssetLoader::DefaultRoot());
    services.fakeClock = fakeClock;
    services.clipboard = std::make_unique<MemoryClipboard>();
    // Shared pictures stay in the profile, and no file manager opens: nobody is there to see it.
    services.shareSheet = std::make_unique<DesktopShareSheet>([pictures] { return pictures; }, services.clipboard.get(),
                                                              DesktopShareSheet::OpenFolder());
    // Headless runs open no browser; scripts and tests read what would have opened.
    services.urlOpener = std::make_unique<RecordingUrlOpener>();
    // No notifier: due reminders stay in the schedule, where a script can read them.
    services.online = !options_.offline;
    services.cloudUrl = options_.cloud;
    services.cloudCaFile = options_.cloudCa;
    if (options_.screenSize) {
        services.renderer = OffscreenRenderer::Create(options_.screenSize->first, options_.screenSize->second);
        if (!services.renderer) {
            error = "cannot make an offscreen picture of " + std::to_string(options_.screenSize->first) + "x" +
                    std::to_string(options_.screenSize->second);
            return false;
        }
    }
    if (options_.screenSize && options_.paintBackgrounds) {
        services.backgroundPainter =
            std::make_unique<BackgroundPainter>(services.profile->paths().cache / "Backgrounds", options_.painting);
    }
    game_ = std::make_unique<Game>(std::move(services), GameStart::LoadingScene);
    // Without a picture to take, drawing every frame would only cost time.
    game_->engine->drawEachFrame = options_.screenSize.has_value() && options_.drawEachFrame;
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
    // The start-up runs in the engine from the Game's first frame; it is done when its loader is.
    loadedDocument_.reset();
    const auto done = [this] {
        // What the player data loaded as, before the later steps of the start-up change it.
        if (!loadedDocument_ && game_->dataManager->IsReady() && game_->dataManager->dataModel) {
            loadedDocument_ = DataModelDocument::Write(*game_->dataManager->dataModel);
        }
        std::vector<GameLoader*> loaders;
        game_->engine->scene().root().GetComponentsInChildren(loaders, true);
        if (loaders.empty() || !loaders.front()->isDone) return false;
        // The level or the home screen the start-up opened has finished coming in.
        const GameState state = game_->gameStateManager->GetState();
        return state != GameState::None && state != GameState::Init;
    };
    if (!RunUntil(done, START_TIMEOUT_SECONDS)) {
        error = "the start-up did not finish in " + std::to_string(static_cast<int>(START_TIMEOUT_SECONDS)) +
                " s of game time";
        return false;
    }
    // One more frame, so the first screen takes input.
    Frame();
    started_ = true;
    return true;
}

bool HeadlessSession::Resize(int width, int height, std::string& error) {
    auto* picture = dynamic_cast<OffscreenRenderer*>(game_->platform().renderer.get());
    if (!options_.screenSize || !picture) {
        error = "this driver has no window to resize (it draws nothing)";
        return false;
    }
    if (!picture->Resize(width, height)) {
        error = "cannot make the picture " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    options_.screenSize = {width, height};
    Frame();
    return true;
}

void HeadlessSession::Frame() {
    // Whole ticks per frame that add up exactly, so 60 frames are one second on the clock.
    const auto ticks = [](std::int64_t frame) { return (frame * TimeSpan::TicksPerSecond + 30) / 60; };
    clock().Advance(TimeSpan(ticks(frames_ + 1) - ticks(frames_)));
    ++frames_;
    // A headless run is reproducible: what the cloud server was asked in one frame has answered
    // before the next, however long the round trip took.
    if (game_->cloudConnection) game_->cloudConnection->WaitIdle();
    game_->engine->Step(FRAME_SECONDS);
    if (afterFrame) afterFrame();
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
    // Through the game's database, so that with a cloud server the document is pushed as well.
    // A document the game can read is stored as the game stores one, its inventory row with it;
    // other text alone, as a damaged disk would leave it.
    const std::string userId = game_->firebaseAuthManager->GetUserId();
    ICloudDatabase::NodeValues values{{"userlist/" + userId, json}};
    try {
        std::vector<std::string> mistyped;
        const auto model = DataModelDocument::Read(json, nullptr, &mistyped);
        if (mistyped.empty()) values.emplace_back(FirebaseDataSaver::INVENTORY_NODE + userId, DataModelDocument::WriteInventory(*model));
    } catch (const DataModelDocument::UnreadableError&) {
    }
    game_->firebaseDatabaseManager->GetDatabaseInstance().UpdateChildrenAsync(values,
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
