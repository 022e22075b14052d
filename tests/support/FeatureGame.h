#pragma once
// A whole Game over test services, its services brought up in the start-up's order as far as
// the reminders, for the tests of the timed features. It builds no manager and sets no
// Instance: everything the tests reach is the game's own; what is here only reads or sets state.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/PlatformServices.h"
#include "platform/Log.h"
#include "platform/analytics/EventLog.h"
#include "platform/notifications/MemoryNotifier.h"
#include "support/ScopedTimeZone.h"

namespace lexiloop::testing {

class FeatureGame {
public:
    enum class SavedGame {
        Loaded,
        StillLoading,  // asked for, but its read has not come back yet
    };
    struct Event {
        std::string name;
        nlohmann::ordered_json parameters;  // the caller's own first, then the standard ones
    };

    explicit FeatureGame(const char* tz = "UTC", SavedGame saved = SavedGame::Loaded,
                         std::filesystem::path assets = LEXILOOP_TEST_FIXTURES)
        : FeatureGame(tz, saved, QuietServices(std::move(assets))) {}
    FeatureGame(const FeatureGame&) = delete;
    FeatureGame& operator=(const FeatureGame&) = delete;

    FakeClock& clock() { return *game.platform().fakeClock; }
    void SetLocalNow(int y, int mo, int d, int h, int mi, int s = 0) {
        clock().SetLocalNow(DateTime(y, mo, d, h, mi, s, DateTimeKind::Local));
    }

    void SetLevel(int level) { SetValue(InventoryType::Level, level); }
    // Sets both the stored and the shown value, as a settled ledger has them.
    void SetValue(InventoryType type, int value) {
        DataManager& data = *game.dataManager;
        data.ForceAdd(InventoryData(type, value - data.GetInventoryValue(type)));
    }

    // Analytics events logged since the services came up, in order.
    std::vector<Event> Events() const {
        std::vector<Event> events;
        const auto entries = game.eventLog->Entries(EventLog::ANALYTICS_SINK);
        for (std::size_t i = eventsAtStart_; i < entries.size(); ++i)
            events.push_back({entries[i].name, nlohmann::ordered_json::parse(entries[i].parameters)});
        return events;
    }
    std::vector<std::string> LoggedNames() const {
        std::vector<std::string> names;
        for (const Event& e : Events()) names.push_back(e.name);
        return names;
    }

    std::vector<ScheduledNotification> Pending() const { return game.notificationService->Pending(); }
    std::optional<ScheduledNotification> PendingById(int id) const {
        for (const auto& n : Pending())
            if (n.id == id) return n;
        return std::nullopt;
    }

    ScopedTimeZone zone;

private:
    // The console stays off stderr from the services' database opening to the game's teardown.
    static PlatformServices QuietServices(std::filesystem::path assets) {
        Log::SetStderrEnabled(false);
        return PlatformServices::ForTests(std::move(assets));
    }
    struct QuietConsole {
        QuietConsole() { Log::SetStderrEnabled(false); }
        ~QuietConsole() { Log::SetStderrEnabled(true); }
        QuietConsole(const QuietConsole&) = delete;
        QuietConsole& operator=(const QuietConsole&) = delete;
    } quiet_;

public:
    // What the desktop showed; the game's notification service owns it.
    MemoryNotifier* notifier;
    Game game;

private:
    FeatureGame(const char* tz, SavedGame saved, PlatformServices services)
        : zone(tz), notifier(static_cast<MemoryNotifier*>(services.notifier.get())), game(std::move(services)) {
        game.firebaseAuthManager->Init();
        game.firebaseAuthManager->InitialSignIn();
        Pump([this] { return game.firebaseAuthManager->isLoggedIn; });
        game.logManager->Init();
        game.firebaseDatabaseManager->Init();
        game.dataManager->Init();
        if (saved == SavedGame::Loaded) {
            Pump([this] { return game.dataManager->IsReady(); });
            game.notificationManager->Init();
        }
        eventsAtStart_ = game.eventLog->Entries(EventLog::ANALYTICS_SINK).size();
    }
    template <class Ready>
    void Pump(Ready ready) {
        for (int round = 0; round < 100 && !ready(); ++round) game.RunMainThreadWork();
        if (!ready()) throw std::runtime_error("the game's services did not come up");
    }

    std::size_t eventsAtStart_ = 0;
};

}  // namespace lexiloop::testing
