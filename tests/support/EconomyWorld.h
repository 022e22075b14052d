/*
 * Gives tests a set of economy managers that work without a saved game on disk or a real analytics
 * service. The constructor sets the time zone and clock, loads fresh player data, builds the
 * services that depend on each other and publishes the managers through their static Instance
 * pointers before notifications start. Tests then move the clock, set inventory values and read
 * back the recorded events, the save count or the pending notifications. Because the Instances and
 * the clock are global, only one world should be alive at a time.
 */
#pragma once
// The player data, clock, analytics, notification schedule and timed-feature managers, wired as
// the game wires them, over an in-memory profile. Instances are set for the world's lifetime.
#include <memory>
#include <string>
#include <vector>

#include "core/data/DataManager.h"
#include "core/flow/ChapterManager.h"
#include "features/dailygift/DailyGiftManager.h"
#include "features/dailypuzzle/DailyPuzzleManager.h"
#include "features/quests/QuestManager.h"
#include "features/weeklyevents/WeeklyEventManager.h"
#include "platform/analytics/IAnalytics.h"
#include "platform/analytics/ISocialEvents.h"
#include "platform/assets/AssetLoader.h"
#include "platform/notifications/MemoryNotifier.h"
#include "platform/notifications/NotificationService.h"
#include "platform/storage/Database.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/time/FakeClock.h"
#include "services/analytics/LogManager.h"
#include "services/notifications/NotificationManager.h"
#include "services/notifications/ProgressHelpNotification.h"
#include "services/utils/TimeUtil.h"
#include "shell/tutorials/TutorialManager.h"
#include "shop/SpecialOfferManager.h"
#include "support/ScopedTimeZone.h"

namespace lexiloop::testing {

// What the analytics service received, in order.
class RecordingAnalytics final : public IAnalytics {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    std::vector<Event> events;
    void SetUserId(const std::string&) override {}
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
        events.push_back({name, parameters});
    }
};

// Drops what it is given; it exists because LogManager is built with a social sink as well as an
// analytics one.
class NullSocialEvents final : public ISocialEvents {
public:
    void LogAppEvent(const std::string&, double, const std::vector<SocialParameter>&) override {}
};

class EconomyWorld {
public:
    // Calls back before Load returns, with a new default model, so the constructor has no
    // asynchronous read to wait for.
    class ImmediateLoader : public IDataLoader {
    public:
        void Load(LoadComplete onComplete) override { onComplete(std::make_shared<DataModel>(), false); }
    };
    // Keeps only a tally, not the model. The comma operator counts the save first and then reports
    // success.
    class CountingSaver : public IDataSaver {
    public:
        int saves = 0;
        bool Save(const DataModel&) override { return ++saves, true; }
    };

    explicit EconomyWorld(const char* tz = "UTC") : zone(tz), assets(LEXILOOP_TEST_FIXTURES) {
        // Set before the managers below are built, so time they read through TimeUtil comes from
        // the fake clock.
        TimeUtil::SetClock(&clock);
        auto saverPtr = std::make_unique<CountingSaver>();
        // The raw pointer is taken before the move, which leaves saverPtr null. DataManager owns
        // the saver from then on.
        saver = saverPtr.get();
        data = std::make_unique<DataManager>(std::make_unique<ImmediateLoader>(), std::move(saverPtr));
        data->Init();
        database = Database::OpenInMemory();
        auto notifierPtr = std::make_unique<MemoryNotifier>();
        notifier = notifierPtr.get();
        service = std::make_unique<NotificationService>(*database, std::move(notifierPtr));
        notifications = std::make_unique<NotificationManager>(service.get(), &preferences);
        progressHelp = std::make_unique<ProgressHelpNotification>(&assets);
        quests = std::make_unique<QuestManager>(&assets);
        logManager = std::make_unique<LogManager>(logs, social);
        chapters = std::make_unique<ChapterManager>(assets);
        ChapterManager::Instance = chapters.get();
        DailyPuzzleManager::Instance = &dailyPuzzle;
        DailyGiftManager::Instance = &dailyGift;
        DataManager::Instance = data.get();
        LogManager::Instance = logManager.get();
        NotificationManager::Instance = notifications.get();
        ProgressHelpNotification::Instance = progressHelp.get();
        WeeklyEventManager::Instance = &weekly;
        QuestManager::Instance = quests.get();
        TutorialManager::Instance = &tutorials;
        SpecialOfferManager::Instance = &offers;
        // Runs last, when the Instances are in place, so start-up code that reaches for another
        // manager finds this world's.
        notifications->Init();
    }
    // This body runs before the members are destroyed, so the Instances and the clock are cleared
    // while their targets still exist. A second world ending early would also clear them for the
    // first.
    ~EconomyWorld() {
        DailyGiftManager::Instance = nullptr;
        DailyPuzzleManager::Instance = nullptr;
        ChapterManager::Instance = nullptr;
        SpecialOfferManager::Instance = nullptr;
        TutorialManager::Instance = nullptr;
        QuestManager::Instance = nullptr;
        WeeklyEventManager::Instance = nullptr;
        ProgressHelpNotification::Instance = nullptr;
        NotificationManager::Instance = nullptr;
        LogManager::Instance = nullptr;
        DataManager::Instance = nullptr;
        TimeUtil::SetClock(nullptr);
    }
    // A copy would leave the Instances and the clock pointing into the original.
    EconomyWorld(const EconomyWorld&) = delete;
    EconomyWorld& operator=(const EconomyWorld&) = delete;

    void SetLevel(int level) { SetValue(InventoryType::Level, level); }
    // Sets both the stored and the shown value, as a settled ledger has them.
    void SetValue(InventoryType type, int value) {
        // ForceAdd takes a difference: to reach 15 from 10 it adds 5, and to reach 3 from 10 it
        // adds -7.
        data->ForceAdd(InventoryData(type, value - data->GetInventoryValue(type)));
    }
    void SetLocalNow(int y, int mo, int d, int h, int mi, int s = 0) {
        clock.SetLocalNow(DateTime(y, mo, d, h, mi, s, DateTimeKind::Local));
    }

    std::vector<std::string> LoggedNames() const {
        std::vector<std::string> names;
        for (const auto& e : logs.events) names.push_back(e.name);
        return names;
    }
    // The result points into pendingCache, so it lasts only until the next call, which refills the
    // cache. Null when no pending notification has the id.
    const ScheduledNotification* PendingById(int id) {
        pendingCache = service->Pending();
        for (const auto& n : pendingCache)
            if (n.id == id) return &n;
        return nullptr;
    }

    // Member order matters from here on: the zone is set before anything else is built and
    // restored after everything else is gone.
    ScopedTimeZone zone;
    FakeClock clock;
    AssetLoader assets;
    // Not owned; valid as long as data is.
    CountingSaver* saver = nullptr;
    std::unique_ptr<DataManager> data;
    RecordingAnalytics logs;
    NullSocialEvents social;
    std::unique_ptr<LogManager> logManager;
    // Declared before the service that refers to it, so it is destroyed after that service.
    std::unique_ptr<Database> database;
    MemoryNotifier* notifier = nullptr;
    std::unique_ptr<NotificationService> service;
    MemoryPreferences preferences;
    std::unique_ptr<NotificationManager> notifications;
    std::unique_ptr<ProgressHelpNotification> progressHelp;
    // The managers held by value are constructed before the constructor's body runs, so they exist
    // before the clock is set and the player data is loaded.
    WeeklyEventManager weekly;
    std::unique_ptr<QuestManager> quests;
    TutorialManager tutorials;
    SpecialOfferManager offers;
    std::unique_ptr<ChapterManager> chapters;
    DailyPuzzleManager dailyPuzzle;
    DailyGiftManager dailyGift;
    std::vector<ScheduledNotification> pendingCache;
};

}  // namespace lexiloop::testing
