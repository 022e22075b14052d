#include "core/flow/GameLoader.h"

#include <memory>

#include "core/data/DataManager.h"
#include "core/data/SignInDataCarryOver.h"
#include "core/flow/EditorPlayControl.h"
#include "core/flow/FirebaseInit.h"
#include "core/flow/GameStateManager.h"
#include "features/dailypuzzle/DailyPuzzleManager.h"
#include "features/quests/QuestManager.h"
#include "shop/AdMobManager.h"
#include "shop/PurchaseDelivery.h"
#include "platform/Log.h"
#include "platform/QuitService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Weak.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "play/GameSceneController.h"
#include "services/analytics/LogManager.h"
#include "services/analytics/SocialSdkManager.h"
#include "services/cloud/CloudSignInRetry.h"
#include "services/cloud/FirebaseAuthManager.h"
#include "services/cloud/FirebaseDatabaseManager.h"
#include "services/notifications/NotificationManager.h"
#include "services/notifications/ProgressHelpNotification.h"
#include "services/utils/TimeUtil.h"
#include "shell/background/BackgroundController.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/SavedGameBehindPopup.h"
#include "shell/popups/SavedGameNoticePopup.h"

namespace lexiloop {

namespace {
void Quit() {
    if (QuitService::Instance) QuitService::Instance->Quit();
}
}  // namespace

void GameLoader::Awake() {
    if (screen_.internetRequiredUICloseButton) {
        // Cleared first, so that quitting is the only thing this button does.
        screen_.internetRequiredUICloseButton->RemoveAllListeners();
        screen_.internetRequiredUICloseButton->AddListener(Quit);
    }
    // The press only sets a flag; the gate being waited on picks it up the next time its condition
    // is checked.
    if (screen_.retryButton) screen_.retryButton->AddListener([this] { retryRequested_ = true; });
    if (screen_.quitButton) screen_.quitButton->AddListener(Quit);
    if (BackgroundController::Instance) BackgroundController::Instance->SetMainBackgroundImmediate();
}

void GameLoader::Start() {
    engine().routines().Start(&node(), [this] { return Run(); });
}

// Builds a wait that ends when `ready` holds. After GATE_TIMEOUT_SECONDS without success it shows
// the retry panel but keeps checking, so a late success still opens the gate. `retry` may be
// empty; a press then only hides the panel and restarts the timeout.
Wait GameLoader::Gate(std::string service, std::function<bool()> ready, std::function<void()> retry) {
    // Held by pointer so that copies of the check share one start time, and so the lambda, whose
    // captures are const, can reset it.
    auto since = std::make_shared<double>(engine().realTime());
    std::function<bool()> check = [this, service = std::move(service), ready = std::move(ready), retry = std::move(retry), since] {
        if (ready()) {
            screen_.HideRetry();
            return true;
        }
        if (retryRequested_) {
            retryRequested_ = false;
            screen_.HideRetry();
            if (retry) retry();
            *since = engine().realTime();
            return false;
        }
        // Testing that the panel is hidden keeps the warning from being logged again on every
        // check.
        if (engine().realTime() - *since >= GATE_TIMEOUT_SECONDS && screen_.retryUI && !screen_.retryUI->activeSelf()) {
            Log::Warning("[GameLoader] Still waiting for " + service);
            screen_.ShowRetry(service);
        }
        return false;
    };
    return WaitUntil(std::move(check));
}

void GameLoader::InitSocialSdk() {
    // The SDK keeps these callbacks and may call them after the loading scene is gone, hence the
    // weak reference.
    Weak<GameLoader> self(this);
    SocialSdkManager::Instance->Init(
        [self] {
            GameLoader* loader = self.Get();
            SocialSdkManager* social = SocialSdkManager::Instance;
            if (!loader || !social) return;
            if (social->IsInitialized()) {
                social->ActivateApp();
                loader->socialSdkReady = true;
            } else {
                // socialSdkReady stays false, so the gate times out and offers the retry that
                // calls Init again.
                Log::Error("[GameLoader] Social SDK init failed");
            }
        },
        [self](bool isGameShown) {
            // Timed animation stops while the SDK covers the game.
            if (GameLoader* loader = self.Get()) loader->engine().SetTimeScale(isGameShown ? 1.0f : 0.0f);
        });
}

Routine GameLoader::Run() {
    // Wall time: frames of the desktop loop are capped, so the engine's real time can fall behind.
    const double startTime = TimeUtil::Clock().RealtimeSinceStartup();
    isStarted = true;
    EditorPlayControl::isStartedFromLoadingScene = true;
    if (screen_.loadingBar) screen_.loadingBar->SetValue(sliderStartValue);
    FirebaseInit& cloud = *FirebaseInit::Instance;
    cloud.Start();
    co_await Gate("the cloud services", [&cloud] { return cloud.isReady; }, [&cloud] { cloud.Start(); });

    Log::Info("[GameLoader] Cloud services init complete");
    FirebaseAuthManager& auth = *FirebaseAuthManager::Instance;
    // Whose game this device played last: a sign-in that gives another user carries it over.
    const std::string previousUserId = auth.GetUserId();
    auth.Init();
    auth.InitialSignIn();
    co_await Gate("the sign-in service", [&auth] { return auth.isLoggedIn; }, [&auth] { auth.InitialSignIn(); });

    Log::Info("[GameLoader] Sign-in init complete");
    // An anonymous sign-in stores nothing itself; without this a later offline start has no id.
    auth.StoreUserId();
    // A first start that reached no server plays at once, on an id of this device's own; the
    // sign-in is tried again while the game runs and carries the game over.
    auth.UseLocalIdentity();

    SocialSdkManager& social = *SocialSdkManager::Instance;
    if (social.IsInitialized()) {
        social.ActivateApp();
        socialSdkReady = true;
    } else {
        InitSocialSdk();
    }
    co_await Gate("the social SDK", [this] { return socialSdkReady; }, [this] { InitSocialSdk(); });

    Log::Info("[GameLoader] Social SDK init complete");
    LogManager& logs = *LogManager::Instance;
    logs.Init();
    co_await Gate("analytics", [&logs] { return logs.isReady; });

    Log::Info("[GameLoader] LogManager init complete");
    FirebaseDatabaseManager& database = *FirebaseDatabaseManager::Instance;
    database.Init();
    co_await Gate("the cloud database", [&database] { return database.isReady; });

    Log::Info("[GameLoader] Cloud database init complete");
    DataManager& data = *DataManager::Instance;
    data.Init();
    // Retry reads again: the loader gives up for good after its own three retries.
    co_await Gate("the saved game", [&data] { return data.IsReady(); }, [&data] { data.Init(); });
    if (!previousUserId.empty() && previousUserId != auth.GetUserId() && SignInDataCarryOver::Instance) {
        auto carried = std::make_shared<bool>(false);
        SignInDataCarryOver::Instance->CarryOverFrom(previousUserId, [carried] { *carried = true; });
        auto done = [carried] { return *carried; };
        co_await WaitUntil(done);
    }
    if (CloudSignInRetry::Instance) CloudSignInRetry::Instance->Start();

    Log::Info("[GameLoader] DataManager init complete");
    NotificationManager& notifications = *NotificationManager::Instance;
    notifications.Init();
    co_await Gate("notifications", [&notifications] { return notifications.IsReady(); });

    Log::Info("[GameLoader] NotificationManager init complete");
    SceneLoader& scenes = engine().scenes();
    auto load = scenes.LoadAdditive("MainScene");
    while (load && !load->isDone) {
        if (screen_.loadingBar) screen_.loadingBar->SetValue(sliderStartValue + (1 - sliderStartValue) * load->progress);
        co_await NextFrame();
    }

    Log::Info("[GameLoader] MainScene loaded");
    scenes.SetActiveScene("MainScene");
    loadTime = TimeUtil::Clock().RealtimeSinceStartup() - startTime;
    logs.Log("MainSceneReady", std::vector<LogParameter>{LogParameter("loadTime", loadTime),
                                                         LogParameter("internet", auth.IsOnline() ? "online" : "offline")});
    const bool firstLevel = data.GetInventoryValue(InventoryType::Level) == 1;
    if (firstLevel) logs.Log("Funnel_MainSceneReady1");
    QuestManager::Instance->Init();
    Log::Info("[GameLoader] QuestManager init complete");
    DailyPuzzleManager::Instance->UpdateDailyPuzzleNotificaiton();
    ProgressHelpNotification::UpdateProgressHelpNotification(nullptr);
    if (AdMobManager::Instance) {
        AdMobManager::Instance->Init();
        Log::Info("[GameLoader] AdMob init complete");
    }
    const bool firstLevelStarted = firstLevel && GameStateManager::Instance->StartLevel(GameMode::Progress, 1);
    // The loading screen's picture is no screen of the player's: level 1 comes in on its own
    // picture, not faded in over the home picture (two pictures, two suns, half over each other).
    if (firstLevelStarted && BackgroundController::Instance) BackgroundController::Instance->CompleteChange();
    if (!firstLevelStarted) {
        introShown = true;
        GameStateManager::Instance->ShowIntro();
        GameSceneController::Instance->HideGameImmediate();
        // A first level that cannot be played leaves a new player on the home screen, told so.
        if (firstLevel) GameStateManager::Instance->ShowLevelError();
    }
    if ((data.savedGameWasUnreadable || !data.damagedDatabaseFile.empty() || data.savedGameRebuiltFromInventory) &&
        PopupManager::Instance && PopupManager::Instance->savedGameNoticePopup) {
        SavedGameNoticePopup& notice = *PopupManager::Instance->savedGameNoticePopup;
        // A saved game rebuilt out of a damaged file may still be unreadable text.
        if (!data.damagedDatabaseFile.empty())
            notice.InitDamagedDatabase(data.damagedDatabaseFile, data.savedGameRecovered && !data.savedGameWasUnreadable,
                                       data.savedGameRebuiltFromInventory);
        else if (!data.savedGameWasUnreadable)
            notice.InitLost();
        else
            notice.Init(data.unreadableSavedGameFile, data.unreadableSavedGameMembers, data.savedGameRebuiltFromInventory);
        data.savedGameWasUnreadable = false;
        data.savedGameRebuiltFromInventory = false;
        data.unreadableSavedGameMembers.clear();
        data.damagedDatabaseFile.clear();
        PopupManager::Instance->AnimateShowPopup(notice, [] {});
    }
    // On top of any notice: nothing newer is given up until the player has chosen here.
    if (data.savedGameBehind && PopupManager::Instance && PopupManager::Instance->savedGameBehindPopup) {
        SavedGameBehindPopup& behind = *PopupManager::Instance->savedGameBehindPopup;
        behind.Init(*data.savedGameBehind);
        PopupManager::Instance->AnimateShowPopup(behind, [] {});
    }
    // Purchases paid while the game was closing are paid now, once.
    if (PurchaseDelivery::Instance) PurchaseDelivery::Instance->DeliverPending();
    co_await NextFrame();

    Log::Info("[GameLoader] Unloading LoadingScene");
    auto unload = scenes.Unload("LoadingScene");
    while (unload && !unload->isDone) co_await NextFrame();

    Log::Info("[GameLoader] Game Ready");
    if (introShown) GameStateManager::Instance->AnimateIntro();
    isDone = true;
}

}  // namespace lexiloop
