#pragma once
// The composition root: owns the platform services and every manager, builds the managers in
// start-up order, points each class's `Instance` at its one object, and on teardown clears the
// pointers and destroys the managers in reverse order. Nothing else constructs a manager.
//
// Adding a manager:
//   1. add `std::unique_ptr<YourManager> yourManager;` to the members below (in build order);
//   2. in Game::Game (Game.cpp) call `Create(yourManager, args...)` after what it needs;
//      Create sets `YourManager::Instance` when the class has one and registers the teardown.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/GameStart.h"
#include "app/PlatformServices.h"
#include "core/data/DataManager.h"
#include "core/data/SignInDataCarryOver.h"
#include "services/cloud/CloudSignInRetry.h"
#include "features/dailygift/DailyGiftManager.h"
#include "features/dailypuzzle/DailyPuzzleManager.h"
#include "features/quests/QuestManager.h"
#include "features/weeklyevents/WeeklyEventManager.h"
#include "core/flow/ChapterManager.h"
#include "core/flow/GameStateManager.h"
#include "platform/analytics/EventLog.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/analytics/LocalSocialEvents.h"
#include "platform/cloud/CloudConnection.h"
#include "platform/cloud/LocalCloudApp.h"
#include "platform/cloud/LocalCloudAuth.h"
#include "platform/cloud/LocalCloudDatabase.h"
#include "platform/cloud/MainThreadQueue.h"
#include "platform/cloud/RemoteCloudApp.h"
#include "platform/cloud/RemoteCloudAuth.h"
#include "platform/cloud/RemoteCloudDatabase.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/gameservices/RemoteGameServices.h"
#include "platform/notifications/NotificationService.h"
#include "platform/storage/JournalCopy.h"
#include "platform/storage/ProgressRecord.h"
#include "play/GameSceneController.h"
#include "play/PlayScreen.h"
#include "play/boosters/HintManager.h"
#include "play/boosters/ShareHelpManager.h"
#include "services/analytics/AchievementReporterManager.h"
#include "services/analytics/LogManager.h"
#include "services/analytics/SocialSdkManager.h"
#include "services/cloud/FirebaseAuthManager.h"
#include "services/cloud/FirebaseDatabaseManager.h"
#include "services/notifications/NotificationManager.h"
#include "services/notifications/ProgressHelpNotification.h"
#include "shell/tutorials/TutorialManager.h"
#include "shop/OfferManager.h"
#include "shop/PurchaseDelivery.h"
#include "platform/store/SandboxStore.h"
#include "platform/ads/TestAdsProvider.h"
#include "shop/AdMobManager.h"
#include "shell/audio/AmbientSoundManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/MusicManager.h"
#include "shell/background/BackgroundController.h"
#include "shell/background/MaterialReferences.h"
#include "shell/rewards/SpriteReferences.h"
#include "shell/chapters/ChapterThumbnailAtlas.h"
#include "shell/rewards/TweenManager.h"
#include "shell/intro/IntroSceneController.h"
#include "shell/popups/PopupManager.h"
#include "core/flow/FirebaseInit.h"
#include "platform/QuitService.h"
#include "platform/engine/Engine.h"
#include "play/boosters/DartManager.h"

namespace lexiloop {

class Game {
public:
    explicit Game(PlatformServices services, GameStart start = GameStart::MainSceneOpen);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    PlatformServices& platform() { return platform_; }

    // Opens the shop for a player whose coins do not pay for a booster.
    std::function<void()> showShop;

    // Runs the work services handed to the main thread (cloud completions, retries); once a frame.
    std::size_t RunMainThreadWork() { return mainThread ? mainThread->RunPending() : 0; }
    // Points every `Instance` and static hook at this game's objects again, so that two games in
    // one process (two computers in a test) can be driven in turn; the last one built is current.
    void MakeCurrent() {
        for (const auto& point : current_) point();
    }

    // Cloud, game-services and analytics providers (local), then the managers over them.
    std::unique_ptr<MainThreadQueue> mainThread;
    std::unique_ptr<EventLog> eventLog;
    std::unique_ptr<LocalAnalytics> analytics;
    std::unique_ptr<LocalSocialEvents> socialEvents;
    std::unique_ptr<LocalGameServices> gameServices;
    std::unique_ptr<LocalCloudApp> cloudApp;
    std::unique_ptr<LocalCloudAuth> cloudAuth;
    std::unique_ptr<LocalCloudDatabase> cloudDatabase;  // with a cloud server, its offline copy
    // With a cloud server (PlatformServices::cloudUrl) these serve the managers instead.
    std::unique_ptr<CloudConnection> cloudConnection;
    std::unique_ptr<RemoteGameServices> remoteGameServices;
    std::unique_ptr<RemoteCloudApp> remoteCloudApp;
    std::unique_ptr<RemoteCloudAuth> remoteCloudAuth;
    std::unique_ptr<RemoteCloudDatabase> remoteCloudDatabase;
    std::unique_ptr<FirebaseAuthManager> firebaseAuthManager;
    std::unique_ptr<FirebaseDatabaseManager> firebaseDatabaseManager;
    std::unique_ptr<SocialSdkManager> socialSdkManager;
    std::unique_ptr<LogManager> logManager;
    std::unique_ptr<AchievementReporterManager> achievementReporterManager;
    // The profile's record of the level the last save reached, and the database's main file kept
    // from before a journal was read; absent for a database in memory.
    std::unique_ptr<ProgressRecord> progressRecord;
    std::unique_ptr<JournalCopy> journalCopy;
    std::unique_ptr<DataManager> dataManager;
    std::unique_ptr<SignInDataCarryOver> signInDataCarryOver;
    std::unique_ptr<CloudSignInRetry> cloudSignInRetry;

    // Reminders, then the timed features and managers that gameplay reports to.
    std::unique_ptr<NotificationService> notificationService;
    std::unique_ptr<NotificationManager> notificationManager;
    std::unique_ptr<ProgressHelpNotification> progressHelpNotification;
    std::unique_ptr<WeeklyEventManager> weeklyEventManager;
    std::unique_ptr<QuestManager> questManager;
    std::unique_ptr<TutorialManager> tutorialManager;
    std::unique_ptr<SpecialOfferManager> specialOfferManager;
    std::unique_ptr<DailyPuzzleManager> dailyPuzzleManager;
    std::unique_ptr<DailyGiftManager> dailyGiftManager;

    // The engine the scenes live in, and quitting.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<QuitService> quitService;
    std::unique_ptr<FirebaseInit> firebaseInit;

    // Sound and the shared pictures, over the engine.
    std::unique_ptr<AudioManager> audioManager;
    std::unique_ptr<MusicManager> musicManager;
    std::unique_ptr<AmbientSoundManager> ambientSoundManager;
    std::unique_ptr<SpriteReferences> spriteReferences;
    std::unique_ptr<ChapterThumbnailAtlas> chapterThumbnails;

    // The catalogue, the screens and the game flow over them.
    std::unique_ptr<ChapterManager> chapterManager;
    std::unique_ptr<IntroSceneController> introSceneController;
    std::unique_ptr<BackgroundController> backgroundController;
    std::unique_ptr<MaterialReferences> materialReferences;
    std::unique_ptr<TweenManager> tweenManager;
    // The purchase service and the delivery of what it sells.
    std::unique_ptr<SandboxStore> store;
    std::unique_ptr<PurchaseDelivery> purchaseDelivery;
    // The ads SDK and the rewarded ads over it.
    std::unique_ptr<TestAdsProvider> adsProvider;
    std::unique_ptr<AdMobManager> adMobManager;
    std::unique_ptr<PopupManager> popupManager;
    std::unique_ptr<HintManager> hintManager;
    std::unique_ptr<DartManager> dartManager;
    std::unique_ptr<ShareHelpManager> shareHelpManager;
    std::unique_ptr<GameSceneController> gameSceneController;
    std::unique_ptr<GameStateManager> gameStateManager;
    // The play screen's nodes, made with the main scene; test rigs that judge words without a
    // screen start with the main scene open and have none.
    std::unique_ptr<PlayScreen> playScreen;

private:
    void BuildDataAndServices();
    void BuildRemoteCloud();
    void BuildFeatures();
    void BuildPresentation();
    void BuildGameFlow();
    void ConnectTutorials();
    void ConnectBoosters();
    void BuildShop();
    void ConnectApplicationPause();
    void ConnectEventPopups();
    void RegisterScenes();
    void OpenMainScene();
    void DisableScreensUnderPopups();
    // Hands the popups what they read beyond the managers (the settings' preferences).
    void ConnectPopups();
    void ConnectCloudSignIn();
    void StartUp(GameStart start);
    GameStart start_ = GameStart::MainSceneOpen;

    template <class T, class... Args>
    T& Create(std::unique_ptr<T>& slot, Args&&... args) {
        slot = std::make_unique<T>(std::forward<Args>(args)...);
        if constexpr (requires { T::Instance = slot.get(); }) {
            T::Instance = slot.get();
            current_.push_back([&slot] { T::Instance = slot.get(); });
        }
        teardown_.push_back([&slot] {
            // Another game's object stays where another game pointed it.
            if constexpr (requires { T::Instance = nullptr; })
                if (T::Instance == slot.get()) T::Instance = nullptr;
            slot.reset();
        });
        return *slot;
    }
    // Registers undo work for something that is not a manager (a static hook, a subscription).
    void OnTeardown(std::function<void()> undo) { teardown_.push_back(std::move(undo)); }
    // Sets a static hook to this game's object now and whenever it is made current.
    void PointHook(std::function<void()> point) {
        point();
        current_.push_back(std::move(point));
    }

    PlatformServices platform_;
    std::vector<std::function<void()>> teardown_;  // run last-first
    std::vector<std::function<void()>> current_;
};

}  // namespace lexiloop
