#include "app/Game.h"

#include <algorithm>

#include "core/data/FirebaseDataLoader.h"
#include "core/data/FirebaseDataSaver.h"
#include "core/data/SavedGameMerge.h"
#include "platform/engine/SceneLoader.h"
#include "features/weeklyevents/HintUseEventPopup.h"
#include "features/weeklyevents/LevelFinishEventPopup.h"
#include "features/weeklyevents/WordFindEventPopup.h"
#include "shell/popups/BackButtonHandler.h"
#include "shell/popups/CloudSignInPopup.h"
#include "shell/popups/HelpKeyHandler.h"
#include "shell/popups/SaveFailureWatcher.h"
#include "play/results/ResultsUI.h"
#include "shell/settings/RatePopup.h"
#include "shell/settings/SettingsUI.h"
#include "shell/chapters/ChaptersUI.h"
#include "shell/chapters/LevelSetDetailUI.h"
#include "app/MainThreadPump.h"
#include "app/NotificationTicker.h"
#include "core/flow/CrashHandler.h"
#include "core/flow/EditorPlayControl.h"
#include "core/flow/GameLoader.h"
#include "shell/loading/LoadingScreen.h"
#include "platform/audio/NullAudio.h"
#include "platform/audio/SoundSynth.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/store/IapButton.h"
#include "shop/ShopUI.h"
#include "shop/OfferPopup.h"

#include "platform/Log.h"
#include "play/boosters/BoosterButton.h"
#include "shell/tutorials/BoosterTutorialUI.h"
#include "play/wheel/LetterSwipeController.h"
#include "services/utils/TimeUtil.h"
#include "services/utils/Utils.h"

namespace lexiloop {

Game::Game(PlatformServices services, GameStart start) : platform_(std::move(services)) {
    PointHook([this] {
        TimeUtil::SetClock(platform_.clock.get());
        Utils::SetClipboard(platform_.clipboard.get());
        Utils::SetUrlOpener(platform_.urlOpener.get());
    });
    OnTeardown([] {
        Utils::SetUrlOpener(nullptr);
        Utils::SetClipboard(nullptr);
        TimeUtil::SetClock(nullptr);
    });
    BuildDataAndServices();
    BuildFeatures();
    BuildPresentation();
    BuildGameFlow();
    start_ = start;
    RegisterScenes();
    StartUp(start);
}

void Game::BuildDataAndServices() {
    PlatformServices& p = platform_;
    Database& db = *p.database;
    Create(mainThread, *p.clock);
    Create(eventLog, db, *p.clock);
    Create(analytics, *eventLog);
    Create(socialEvents, *eventLog);
    Create(gameServices, db, *mainThread);
    Create(engine);
    Create(quitService);
    // There is no account picker: connecting takes the account named by this setting.
    gameServices->SetInteractiveChooser([prefs = p.preferences.get()]() -> std::optional<std::string> {
        std::string name = prefs->GetString("GameServicesAccount");
        if (name.empty()) return std::nullopt;
        return name;
    });
    Create(cloudApp, *mainThread);
    Create(cloudAuth, db, *mainThread, *gameServices);
    Create(cloudDatabase, db, *mainThread);
    if (!p.cloudUrl.empty()) BuildRemoteCloud();
    ICloudApp& app = remoteCloudApp ? static_cast<ICloudApp&>(*remoteCloudApp) : *cloudApp;
    ICloudAuth& auth = remoteCloudAuth ? static_cast<ICloudAuth&>(*remoteCloudAuth) : *cloudAuth;
    IGameServices& games = remoteGameServices ? static_cast<IGameServices&>(*remoteGameServices) : *gameServices;
    ICloudDatabase& nodes = remoteCloudDatabase ? static_cast<ICloudDatabase&>(*remoteCloudDatabase) : *cloudDatabase;
    Create(firebaseInit, app);
    // With a server, reachability is the server's: a stopped server and --offline start alike.
    Create(firebaseAuthManager, auth, games, *p.preferences,
           [this] { return platform_.online && (!cloudConnection || cloudConnection->Reachable()); });
    Create(firebaseDatabaseManager, nodes, *firebaseAuthManager);
    Create(socialSdkManager, *socialEvents);
    Create(logManager, *analytics, *socialEvents);
    Create(achievementReporterManager);
    // Unreadable saved games are kept in the profile's backup folder; an in-memory one has none.
    const bool inMemory = db.Path().empty() || db.Path() == ":memory:";
    BackupFiles backups(p.profile  ? p.profile->paths().data / "backup"
                        : inMemory ? std::filesystem::path()
                                   : db.Path().parent_path() / "backup");
    if (!inMemory) {
        Create(progressRecord, db.Path());
        Create(journalCopy, db.Path());
    }
    Create(dataManager,
           std::make_unique<FirebaseDataLoader>(*firebaseAuthManager, *firebaseDatabaseManager, *mainThread, *p.clock,
                                                backups, progressRecord.get(), journalCopy.get()),
           std::make_unique<FirebaseDataSaver>(*firebaseAuthManager, *firebaseDatabaseManager, progressRecord.get()));
    if (!inMemory) dataManager->savedGameFile = db.Path().string();
    if (p.profile && p.profile->recovery()) {
        dataManager->damagedDatabaseFile = p.profile->recovery()->keptFile.string();
        dataManager->savedGameRecovered = p.profile->recovery()->savedGameRecovered;
    }
    Create(signInDataCarryOver);
    // A start that reached no server, or a session the server refused, keeps its game: signing in
    // is tried again while the game runs, and the game in play goes to the user it gives.
    Create(cloudSignInRetry, *firebaseAuthManager, *mainThread, [this] { return platform_.online; });
    cloudSignInRetry->signedIn = [this](const std::string& previousUserId) {
        if (previousUserId != firebaseAuthManager->GetUserId()) signInDataCarryOver->CarryOverToSignedInUser();
        if (remoteCloudDatabase) remoteCloudDatabase->Flush();
    };
}

void Game::BuildRemoteCloud() {
    PlatformServices& p = platform_;
    Create(cloudConnection, p.cloudUrl, p.cloudCaFile, *mainThread, *p.preferences);
    Create(remoteGameServices, *cloudConnection);
    Create(remoteCloudApp, *cloudConnection);
    Create(remoteCloudAuth, *cloudConnection);
    Create(remoteCloudDatabase, *cloudConnection, *cloudDatabase, *p.database, *mainThread);
    // Another computer saved meanwhile: the two games merge by the sign-in carry-over's rule.
    remoteCloudDatabase->mergeConflict = [](const std::string& mine, const std::string& server) {
        return SavedGameMerge::MergeDocuments(mine, server);
    };
    // Queued requests refer to the providers: the worker ends before any of them goes.
    OnTeardown([this] { cloudConnection->Stop(); });
    // Writes a stopped server missed in an earlier run go out first.
    remoteCloudDatabase->Flush();
}

// Builds the managers that later stages wire up: BuildPresentation sets the gift-box count,
// BuildShop the offer popup, and BuildGameFlow the tutorials and weekly events.
void Game::BuildFeatures() {
    PlatformServices& p = platform_;
    // The notifier is handed over here, so platform_.notifier must not be used afterwards.
    Create(notificationService, *p.database, std::move(p.notifier));
    Create(notificationManager, notificationService.get(), p.preferences.get());
    Create(progressHelpNotification, p.assets.get());
    Create(weeklyEventManager);
    Create(questManager, p.assets.get());
    Create(tutorialManager);
    Create(specialOfferManager);
    Create(dailyPuzzleManager);
    Create(dailyGiftManager);
}

void Game::BuildPresentation() {
    PlatformServices& p = platform_;
    // Games that draw nothing need no shrunk copies of the backgrounds.
    const bool draws = p.renderer && !dynamic_cast<NullRenderer*>(p.renderer.get());
    // Missing devices are replaced by null ones, so the code from here on can dereference renderer
    // and audio without a test.
    if (!p.renderer) p.renderer = std::make_unique<NullRenderer>();
    if (!p.audio) p.audio = std::make_unique<NullAudio>();
    // Null audio knows every clip already; a real one gets them made once here.
    if (!p.audio->HasClip(SoundSynth::MUSIC)) SoundSynth::AddAll(*p.audio);
    // The size is taken from the renderer, so this has to follow the replacement above; the scenes
    // are laid out later.
    engine->SetScreenSize({static_cast<float>(p.renderer->Width()), static_cast<float>(p.renderer->Height())});
    engine->SetRenderer(p.renderer.get());
    Create(audioManager, *engine, *p.audio, *p.preferences);
    Create(musicManager, *p.audio, *p.preferences);
    Create(ambientSoundManager, *p.audio, *p.preferences);
    // Has to exist before the gift-box count below, which is the larger of the rule's minimum and
    // the number of pictures found here.
    Create(spriteReferences, *p.assets, p.renderer.get());
    Create(chapterThumbnails, *p.assets, draws ? p.renderer.get() : nullptr);
    // Every gift-box picture found can be drawn; below the rule's minimum a missing one draws
    // nothing rather than two boxes sharing one.
    dailyGiftManager->giftBoxSpriteCount = std::max(DailyGiftManager::MinGiftBoxSprites,
                                                    static_cast<int>(spriteReferences->giftBoxSprites.size()));
}

void Game::BuildGameFlow() {
    PlatformServices& p = platform_;
    Create(chapterManager, *p.assets);
    Create(introSceneController);
    Create(backgroundController, *engine, *p.assets, *p.preferences, p.backgroundPainter.get());
    Create(materialReferences, *p.preferences);
    PointHook([prefs = p.preferences.get()] { LetterSwipeController::preferences = prefs; });
    OnTeardown([] { LetterSwipeController::preferences = nullptr; });
    Create(tweenManager, *engine);
    Create(popupManager);
    BuildShop();
    Create(hintManager);
    Create(dartManager);
    Create(shareHelpManager, *engine, platform_.shareSheet.get());
    Create(gameSceneController);
    weeklyEventManager->AddListener(gameSceneController.get());
    OnTeardown([this] { weeklyEventManager->RemoveListener(gameSceneController.get()); });
    Create(gameStateManager, *platform_.assets, *introSceneController, *gameSceneController, *backgroundController);
    ConnectTutorials();
    ConnectApplicationPause();
    // Play data is copied from the level the game state holds.
    dataManager->currentLevelModel = [] {
        return GameStateManager::Instance ? GameStateManager::Instance->GetLevelModel().get() : nullptr;
    };
    OnTeardown([this] { dataManager->currentLevelModel = nullptr; });
}

void Game::BuildShop() {
    PlatformServices& p = platform_;
    Create(store, StoreCatalogue::Load(*p.assets), *p.database, *p.preferences, *engine, *p.clock);
    PointHook([this] { IapButton::service = store.get(); });
    OnTeardown([] { IapButton::service = nullptr; });
    Create(purchaseDelivery, *store);
    showShop = [] { ShopUI::Open(); };
    purchaseDelivery->showDelivered = [](const PurchaseDelivery::Commits& commits) { ShopUI::ShowPaymentSuccess(commits); };
    Create(adsProvider, *engine, *p.preferences);
    Create(adMobManager, *adsProvider, *p.preferences);
    specialOfferManager->showOfferPopup = [](const std::string& productId) {
        PopupManager* popups = PopupManager::Instance;
        if (!popups || !popups->specialOfferPopup) return;
        popups->specialOfferPopup->Init(productId);
        popups->AnimateShowPopup(*popups->specialOfferPopup, [] {});
    };
    OnTeardown([this] { specialOfferManager->showOfferPopup = nullptr; });
}

void Game::ConnectEventPopups() {
    // The popups come with each main scene; the manager reaches them through the popup manager.
    // An event opened by the clock waits for today's gift, or whatever else is up, to close.
    auto open = [this](auto field) {
        // field is a pointer to a PopupManager member. It is followed when the event opens, not
        // now, so a popup rebuilt by a later scene load is found, and one that is missing is
        // passed over.
        return [this, field] {
            if (!popupManager) return;
            if (Popup* popup = (*popupManager).*field) popupManager->ShowInTurn(*popup, PopupQueue::Turn::WeeklyEvent);
        };
    };
    weeklyEventManager->SetEventPopupOpener(WeeklyEventType::WordFind, open(&PopupManager::wordFindEventPopup));
    weeklyEventManager->SetEventPopupOpener(WeeklyEventType::LevelFinish, open(&PopupManager::levelFinishEventPopup));
    weeklyEventManager->SetEventPopupOpener(WeeklyEventType::HintUse, open(&PopupManager::hintUseEventPopup));
}

void Game::ConnectApplicationPause() {
    // Back from the background the clock may have passed 14:00 or an event's end; before the
    // saved game is in there is nothing to bring up to date.
    const ApplicationPause::Id id = engine->applicationPause().Subscribe([this](bool paused) {
        // No music from a window in the background; it goes on where it was when the player is back.
        platform_.audio->SetLoopsPaused(paused);
        if (!dataManager->IsReady()) return;
        dailyPuzzleManager->CheckTime();
        // The weekly change-over (an ended event's popup, the next one's start) waits for the home
        // screen, which checks again when it shows: a level resumed at the change-over ends under
        // the event it began with.
        if (!paused && gameStateManager && gameStateManager->GetState() == GameState::Intro)
            weeklyEventManager->CheckTime();
    });
    OnTeardown([this, id] { engine->applicationPause().Unsubscribe(id); });
}

// Gives the tutorial manager its links to the wheel, sound and overlay as callbacks. The wheel and
// the overlay are looked up at each call through playScreen, which is null before the main scene
// is built and in a MainSceneOpen start; the call then does nothing.
void Game::ConnectTutorials() {
    TutorialManager& tutorials = *tutorialManager;
    const auto wheel = [this]() -> LetterSwipeController* { return playScreen ? playScreen->wheel : nullptr; };
    tutorials.lockWheelActions = [wheel] {
        if (LetterSwipeController* w = wheel()) w->LockActions();
    };
    tutorials.unlockWheelActions = [wheel] {
        if (LetterSwipeController* w = wheel()) w->UnlockActions();
    };
    tutorials.playSound = [this](std::string_view clip) { audioManager->PlaySound(clip); };
    const auto overlay = [this]() -> BoosterTutorialUI* { return playScreen ? playScreen->tutorialUI : nullptr; };
    tutorials.showOverlay = [overlay](TutorialType type) {
        if (BoosterTutorialUI* ui = overlay()) {
            // The overlay is shown before it is set up, and the closing callback below mirrors
            // this: it clears the tutorial first and hides the overlay last.
            ui->Show();
            ui->Init(type);
        }
    };
    tutorials.hideOverlay = [overlay](TutorialType type) {
        if (BoosterTutorialUI* ui = overlay()) {
            ui->Clear(type);
            ui->Hide();
        }
    };
    tutorials.selectionStarted = [overlay] {
        // The demonstrating hand rests while the player swipes and starts again when the selection
        // ends, provided the swipe tutorial is still active.
        if (BoosterTutorialUI* ui = overlay(); ui && ui->isSwipeTutorialActive) ui->StopSwipeHandAnimation();
    };
    tutorials.selectionEnded = [overlay] {
        if (BoosterTutorialUI* ui = overlay(); ui && ui->isSwipeTutorialActive) ui->StartSwipeHandAnimation();
    };
    // A booster tutorial needs its button on the screen to point at; without a play screen
    // (rigs that judge words headless) only the swipe tutorial, which needs nothing drawn, starts.
    tutorials.canShow = [this](TutorialType type) {
        if (type == TutorialType::Swipe) return true;
        if (!playScreen || !gameSceneController) return false;
        const GameSceneController& scene = *gameSceneController;
        // Hint and Dart have their own buttons; any other type left at this point is matched to
        // the multiple-hint button. A button that is missing or switched off keeps the tutorial
        // from starting.
        Node* button = type == TutorialType::Hint ? scene.HintButton
                       : type == TutorialType::Dart ? scene.DartButton
                                                    : scene.MultipleHintButton;
        return button && button->activeSelf();
    };
    // Clears the same eight callbacks that are set above. They capture this, and the manager is
    // held by reference, so it must still exist when this step runs.
    OnTeardown([&tutorials] {
        tutorials.lockWheelActions = nullptr;
        tutorials.unlockWheelActions = nullptr;
        tutorials.playSound = nullptr;
        tutorials.canShow = nullptr;
        tutorials.showOverlay = nullptr;
        tutorials.hideOverlay = nullptr;
        tutorials.selectionStarted = nullptr;
        tutorials.selectionEnded = nullptr;
    });
}

// Expects playScreen to be set, so it is called right after the play screen is made.
void Game::ConnectBoosters() {
    for (BoosterButton* button : playScreen->BoosterButtons()) {
        button->showShop = [this] {
            // Tested when the button is pressed, so it does not matter whether the shop was
            // connected before or after the buttons.
            if (showShop) {
                showShop();
            } else {
                Log::Info("[Game] The shop is not part of this build yet");
            }
        };
    }
}

// Stores the builders; they run when a scene is loaded. The main scene has two: the first makes
// the intro and play screens, the second the popups. The second looks at playScreen, so it depends
// on the first having run.
void Game::RegisterScenes() {
    engine->scenes().Register("MainScene", {
                                               [this](Node& root) {
                                                   introSceneController->Build(root);
                                                   // This start leaves playScreen null, which the popup
                                                   // builder and the tutorial callbacks allow for.
                                                   if (start_ == GameStart::MainSceneOpen) return;
                                                   playScreen = std::make_unique<PlayScreen>(
                                                       *engine, root, *gameSceneController,
                                                       platform_.assets->Root().string());
                                                   // Added at each build of the scene. Resetting an
                                                   // empty pointer does nothing, so several of these
                                                   // steps do no harm.
                                                   OnTeardown([this] { playScreen.reset(); });
                                                   ConnectBoosters();
                                               },
                                               [this](Node& root) {
                                                   // Must come first: the Connect calls after it
                                                   // dereference the popups made here.
                                                   popupManager->Build(root);
                                                   ConnectPopups();
                                                   ConnectCloudSignIn();
                                                   ConnectEventPopups();
                                                   DisableScreensUnderPopups();
                                                   root.CreateChild("BackButtonHandler")->AddComponent<BackButtonHandler>();
                                                   root.CreateChild("HelpKeyHandler")->AddComponent<HelpKeyHandler>();
                                                   root.CreateChild("SaveFailureWatcher")->AddComponent<SaveFailureWatcher>();
                                                   root.CreateChild("EditorPlayControl")->AddComponent<EditorPlayControl>();
                                               },
                                           });
    engine->scenes().Register("LoadingScene", {
                                                  [this](Node& root) {
                                                      LoadingScreen screen = LoadingScreen::Build(root);
                                                      Node* loader = root.CreateChild("GameLoader");
                                                      loader->AddComponent<GameLoader>(screen);
                                                      // The loader has to outlive its own scene, because
                                                      // it is still at work when the main scene takes
                                                      // over.
                                                      engine->scenes().KeepAcrossLoads(loader);
                                                  },
                                              });
}

void Game::ConnectPopups() {
    popupManager->settingsUI->preferences = platform_.preferences.get();
    if (platform_.profile) popupManager->settingsUI->cloudConfigFile = (platform_.profile->paths().config / "lexiloop.conf").string();
    popupManager->chaptersUI->bgThumbnailAtlas = chapterThumbnails.get();
    popupManager->levelSetDetailUI->bgThumbnailAtlas = chapterThumbnails.get();
    // The rating popup follows the results screen's claim; the next level waits for its close.
    if (playScreen && playScreen->resultsUI) {
        playScreen->resultsUI->showRatePopup = [this](std::function<void()> onClosed) {
            RatePopup& rate = *popupManager->ratePopup;
            rate.SetCloseCallback(std::move(onClosed));
            popupManager->AnimateShowPopup(rate, [] {});
        };
    }
}

// Connects the sign-in popup when a server is in use; with local providers it returns early and
// leaves the callbacks unset.
void Game::ConnectCloudSignIn() {
    CloudSignInPopup* popup = popupManager->cloudSignInPopup;
    if (!remoteGameServices || !popup) return;
    popup->connectedAs = [this] {
        // An empty name stands for nobody being signed in.
        auto account = remoteGameServices->LocalUser();
        return account ? account->name : std::string();
    };
    popup->signIn = [this](const std::string& name, const std::string& password, CloudSignInPopup::Done done) {
        // Without a connection the popup gets its answer at once, and the credentials are not
        // stored.
        if (!firebaseAuthManager->IsOnline()) return done(false, "The cloud server cannot be reached.");
        // ConnectGameServices takes no name or password, so they have to be left with the provider
        // before the call.
        remoteGameServices->SetNextCredentials({name, password});
        signInDataCarryOver->ConnectGameServices([this, done](bool connected) {
            // The popup hears the result before any screen changes. On failure the error text
            // comes from the provider and the current screen stays.
            done(connected, connected ? std::string() : remoteGameServices->LastError());
            if (!connected) return;
            // As after any account connection, the home screen shows the game now loaded.
            SettingsUI* settings = popupManager->settingsUI;
            if (settings && popupManager->IsPopupVisible(*settings)) popupManager->AnimateHidePopup(*settings, [] {});
            if (gameStateManager) gameStateManager->ShowIntro();
        });
    };
}

void Game::DisableScreensUnderPopups() {
    // The screens behind a popup take no input from the start of its show to the end of a hide.
    std::vector<Node*> screens;
    if (introSceneController->IntroUI) screens.push_back(introSceneController->IntroUI->parent());
    if (playScreen) {
        screens.push_back(&playScreen->canvas->node());
        screens.push_back(&playScreen->resultsCanvas->node());
    }
    // The list is filled anew at each build, so groups from an earlier main scene do not stay in
    // it.
    popupManager->canvasGroupsToDisableOnShow.clear();
    for (Node* screen : screens) {
        if (!screen) continue;
        // An existing group is reused, so a screen does not end up with two that disagree about
        // input.
        CanvasGroup* group = screen->GetComponent<CanvasGroup>();
        if (!group) group = screen->AddComponent<CanvasGroup>();
        popupManager->canvasGroupsToDisableOnShow.push_back(group);
    }
}

void Game::OpenMainScene() {
    // The rig stands in for the start-up, which lets the main scene through.
    EditorPlayControl::isStartedFromLoadingScene = true;
    // The engine is stepped here until the load is done, so the caller gets the main scene already
    // open. If Load returns null, the loop ends at once.
    auto load = engine->scenes().Load("MainScene");
    while (load && !load->isDone) engine->Step(Engine::kFixedStep);
}

// MainSceneOpen loads the scene on the spot and adds no Services node, so nothing here pumps the
// main-thread queue for it. The other starts only begin a load and return; the frames that follow
// finish it.
void Game::StartUp(GameStart start) {
    if (start == GameStart::MainSceneOpen) {
        OpenMainScene();
        return;
    }
    Node* services = engine->scene().root().CreateChild("Services");
    // The pump, crash handler and notification ticker must go on through scene changes, so their
    // node is kept.
    engine->scenes().KeepAcrossLoads(services);
    services->AddComponent<MainThreadPump>(*mainThread);
    services->AddComponent<CrashHandler>(*mainThread);
    services->AddComponent<NotificationTicker>();
    // Set before the load, since the scene's EditorPlayControl may read it as soon as it is built.
    EditorPlayControl::isStartedFromLoadingScene = false;
    engine->scenes().Load(start == GameStart::LoadingScene ? "LoadingScene" : "MainScene");
}

// Runs the undo steps in reverse order, so what was built last goes first and a manager can still
// use those it was built upon. platform_ is a member and is destroyed after this body, so the
// devices outlast the steps.
Game::~Game() {
    // Queued completions refer to managers that are about to go.
    if (mainThread) mainThread->Clear();
    while (!teardown_.empty()) {
        // The step is taken off the list before it runs, so the list is in order even if the step
        // touches it.
        auto undo = std::move(teardown_.back());
        teardown_.pop_back();
        undo();
    }
}

}  // namespace lexiloop
