#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/flow/GameLoader.h"
#include "platform/Log.h"
#include "platform/QuitService.h"
#include "platform/analytics/EventLog.h"
#include "platform/notifications/MemoryNotifier.h"
#include "services/utils/TimeUtil.h"
#include "platform/engine/Animator.h"
#include "platform/engine/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "play/GameUI.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/intro/IntroSceneController.h"
#include "shell/popups/ErrorPopup.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/QuitConfirmationUI.h"
#include "shell/popups/SavedGameNoticePopup.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

PlatformServices Services(bool online = true) {
    auto services = PlatformServices::ForTests(LEXILOOP_TEST_FIXTURES);
    services.online = online;
    return services;
}

// A game started as the app starts it, run frame by frame.
class StartUp {
public:
    // The services are moved into the game, so a test that wants to look at one later takes a raw
    // pointer to it beforehand.
    explicit StartUp(PlatformServices services, GameStart start = GameStart::LoadingScene)
        : game(std::move(services), start) {
        // This mutes stderr alone; the console subscription goes on collecting lines for the
        // tests.
        Log::SetStderrEnabled(false);
    }
    ~StartUp() { Log::SetStderrEnabled(true); }

    SceneLoader& scenes() { return game.engine->scenes(); }
    // Looked up afresh at each call, because the loader need not be in the scene tree yet. The
    // result is then null, which is why conditions polled from the first frame test it before use.
    GameLoader* Loader() {
        std::vector<GameLoader*> all;
        game.engine->scene().root().GetComponentsInChildren(all, true);
        return all.empty() ? nullptr : all.front();
    }
    void Frame() { game.engine->Step(Engine::kFixedStep); }
    // Runs frames until `done` (at most twenty-five seconds of them), calling `each` after every frame.
    template <class Done, class Each>
    bool RunUntil(Done done, Each each) {
        // 1500 frames in twenty-five seconds make a frame one sixtieth of a second. The condition
        // is tested before the frame, so one that already holds costs no game time.
        for (int frame = 0; frame < 1500; ++frame) {
            if (done()) return true;
            Frame();
            each();
        }
        // The last frame may be the one that fulfils the condition, after the loop has made its
        // final test.
        return done();
    }
    template <class Done>
    bool RunUntil(Done done) {
        return RunUntil(done, [] {});
    }
    bool Finish() {
        // A missing loader counts as not done yet, so the wait can begin before it exists.
        return RunUntil([this] { return Loader() == nullptr ? false : Loader()->isDone; });
    }

    std::vector<EventLog::Entry> Events() {
        // Reads through a log object of its own on the game's database, so the tests see what was
        // stored. Events of other sinks are left out.
        return EventLog(*game.platform().database, *game.platform().clock).Entries(EventLog::ANALYTICS_SINK);
    }
    const EventLog::Entry* Event(const std::string& name) {
        // Events() returns a temporary list, so the match is copied into a static that outlives
        // it. The next call that finds something overwrites that copy: finish with one entry
        // before asking for another.
        static EventLog::Entry found;
        for (const auto& e : Events())
            if (e.name == name) return &(found = e);
        return nullptr;
    }
    // Compares whole lines, so a text that is merely part of a longer line does not count.
    bool Console(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l == text; });
    }

    // Order matters in these three members. The subscription appends to lines, so lines comes
    // first; both precede game, so they catch what is logged while the game is built and still
    // exist while it is destroyed.
    std::vector<std::string> lines;
    LogSubscription console{[this](std::string_view m, std::string_view, LogKind) { lines.emplace_back(m); }};
    Game game;
};

TEST(GameLoader, ANewPlayerGoesStraightIntoLevelOne) {
    StartUp app(Services());
    ASSERT_TRUE(app.Finish());
    EXPECT_EQ(GameStateManager::Instance->GetLevelModel()->levelNo, 1);
    EXPECT_EQ(GameStateManager::Instance->GetLevelModel()->gameMode, GameMode::Progress);
    EXPECT_FALSE(IntroSceneController::Instance->isShown);
    EXPECT_FALSE(app.Loader()->introShown);
    EXPECT_FALSE(app.scenes().IsLoaded("LoadingScene"));
    EXPECT_EQ(app.scenes().activeScene(), "MainScene");
    EXPECT_NE(app.Event("Funnel_MainSceneReady1"), nullptr);
    const EventLog::Entry* ready = app.Event("MainSceneReady");
    ASSERT_NE(ready, nullptr);
    // The parameters are kept as JSON text, so the search includes the quotes around the key to
    // avoid matching part of another word.
    EXPECT_NE(ready->parameters.find("\"loadTime\""), std::string::npos);
    EXPECT_NE(ready->parameters.find("\"internet\":\"online\""), std::string::npos);
    // Every step's line, in the order of the steps.
    const std::vector<std::string> steps = {
        "[GameLoader] Cloud services init complete", "[GameLoader] Sign-in init complete",
        "[GameLoader] Social SDK init complete",     "[GameLoader] LogManager init complete",
        "[GameLoader] Cloud database init complete", "[GameLoader] DataManager init complete",
        "[GameLoader] NotificationManager init complete", "[GameLoader] MainScene loaded",
        "[GameLoader] QuestManager init complete",   "[GameLoader] Unloading LoadingScene",
        "[GameLoader] Game Ready"};
    // Picking out the known lines keeps their order and any repeats. One comparison then catches a
    // step that is missing, doubled or out of turn, while other log lines in between do no harm.
    std::vector<std::string> seen;
    for (const std::string& line : app.lines)
        if (std::find(steps.begin(), steps.end(), line) != steps.end()) seen.push_back(line);
    EXPECT_EQ(seen, steps);
    EXPECT_TRUE(QuestManager::Instance->IsReady());
    // Social events have a sink of their own, which Events() does not read.
    const auto social = EventLog(*app.game.platform().database, *app.game.platform().clock).Entries(EventLog::SOCIAL_SINK);
    EXPECT_TRUE(std::any_of(social.begin(), social.end(),
                            [](const EventLog::Entry& e) { return e.name == ISocialEvents::ACTIVATED_APP_EVENT; }));
}

TEST(GameLoader, TheStartUpSchedulesTheRemindersAndTheRunningGameDeliversThem) {
    auto services = Services();
    // Taken before the services are moved away. Moving hands over the owning pointer and leaves
    // the notifier where it is, so this pointer holds for as long as the game keeps it.
    auto* desktop = static_cast<MemoryNotifier*>(services.notifier.get());
    StartUp app(std::move(services));
    // The data step comes before the notification step, so a level changed here is the one the
    // reminders are scheduled for.
    ASSERT_TRUE(app.RunUntil([] { return DataManager::Instance->IsReady(); }));
    // Past the daily puzzle's and the progress help's unlock levels, on a level the fixtures hold.
    DataManager::Instance->dataModel->SetInventoryValue(InventoryType::Level, 30);
    // Both models carry the level; setting one alone would leave them disagreeing about how far
    // the player is.
    DataManager::Instance->preSubmitDataModel->SetInventoryValue(InventoryType::Level, 30);
    ASSERT_TRUE(app.Finish());
    std::vector<int> ids;
    for (const auto& n : app.game.notificationService->Pending()) ids.push_back(n.id);
    // Looks for these ids among the pending ones and lets other pending notifications pass.
    for (int id : {NotificationManager::DailyPuzzleNotificationEarlyId, NotificationManager::DailyPuzzleNotificationLateId,
                   NotificationManager::DailyPuzzleNotificationLateIdSecond,
                   NotificationManager::ProgressHelpNotificationEarlyId,
                   NotificationManager::ProgressHelpNotificationLateId})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;

    // Due at once; the running game shows it within one delivery interval.
    NotificationManager::Instance->SendNotification(40, "Due", "now", TimeUtil::GetUtcNow(), std::nullopt, false);
    // The extra second puts the clock clearly past a full interval, so the single frame that
    // follows is enough for the delivery.
    app.game.platform().fakeClock->AdvanceSeconds(NotificationManager::DeliveryIntervalSeconds + 1);
    app.Frame();
    ASSERT_EQ(desktop->shown.size(), 1u);
    EXPECT_EQ(desktop->shown.front().title, "Due");
}

TEST(GameLoader, AReturningPlayerGetsTheHomeScreenAnimatedOnlyOnceTheLoadingSceneIsGone) {
    StartUp app(Services());
    ASSERT_TRUE(app.RunUntil([] { return DataManager::Instance->IsReady(); }));
    DataManager::Instance->dataModel->SetInventoryValue(InventoryType::Level, 2);
    DataManager::Instance->preSubmitDataModel->SetInventoryValue(InventoryType::Level, 2);
    // Looking at the end state alone would miss an animation that started too soon, so the flag is
    // updated after each frame of the run.
    bool animatedEarly = false;
    ASSERT_TRUE(app.RunUntil([&] { return app.Loader()->isDone; },
                             [&] {
                                 Animator* a = IntroSceneController::Instance->animator;
                                 // "Init" is the state the home screen has reached once the run is
                                 // over. Seeing it while LoadingScene is still loaded means that
                                 // the animation ran behind the loading screen.
                                 if (a && a->currentState() == "Init" && app.scenes().IsLoaded("LoadingScene"))
                                     animatedEarly = true;
                             }));
    EXPECT_FALSE(animatedEarly);
    EXPECT_EQ(IntroSceneController::Instance->animator->currentState(), "Init");
    EXPECT_TRUE(IntroSceneController::Instance->isShown);
    EXPECT_EQ(IntroSceneController::Instance->PlayButtonText->text, "LEVEL 2");
    EXPECT_FALSE(GameSceneController::Instance->isGameVisible);
    // Level 2 waits for the play button: no model has been built, and the event a new player's
    // start logs is absent.
    EXPECT_EQ(GameStateManager::Instance->GetLevelModel(), nullptr);
    EXPECT_EQ(app.Event("Funnel_MainSceneReady1"), nullptr);
}

TEST(GameLoader, TheScreensBehindAPopupTakeNoTapsFromItsShowToTheEndOfItsHide) {
    StartUp app(Services());
    ASSERT_TRUE(app.RunUntil([] { return DataManager::Instance->IsReady(); }));
    DataManager::Instance->dataModel->SetInventoryValue(InventoryType::Level, 2);
    DataManager::Instance->preSubmitDataModel->SetInventoryValue(InventoryType::Level, 2);
    ASSERT_TRUE(app.Finish());
    // Lets a second of game time pass so that the home screen has settled before the test begins.
    app.game.engine->Advance(1.0);
    Button& play = *IntroSceneController::Instance->PlayButton;
    PopupManager& popups = *PopupManager::Instance;
    // A button that was dead from the start would pass the checks below for the wrong reason.
    ASSERT_TRUE(play.IsInteractable());
    popups.AnimateShowPopup(*popups.quitConfirmationUI, [] {});
    EXPECT_FALSE(play.IsInteractable());
    // The play screen's buttons are held the same way.
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(GameSceneController::Instance->gameUI->BackButton->node()));
    // Runs the show to its end, so that the hide starts from a popup at rest.
    app.game.engine->Advance(1.0);
    popups.AnimateHidePopup(*popups.quitConfirmationUI, [] {});
    // Starting the hide does not free the screens yet; they take taps again once it has run out,
    // within the second that follows.
    EXPECT_FALSE(play.IsInteractable());
    app.game.engine->Advance(1.0);
    EXPECT_TRUE(play.IsInteractable());
}

TEST(GameLoader, TheBarRestsAtTheStartValueThenFollowsTheMainSceneLoad) {
    StartUp app(Services());
    // Samples are split by whether MainScene has a root: without one the services are still
    // starting, with one the scene load is moving the bar.
    std::vector<float> whileServices, whileLoading;
    Slider* bar = nullptr;
    app.RunUntil([&] { return app.Loader() && app.Loader()->isDone; },
                 [&] {
                     // Skips the frames before the loader has started and those after its scene is
                     // gone, where there is no bar worth reading.
                     if (!app.Loader() || !app.Loader()->isStarted || !app.scenes().IsLoaded("LoadingScene")) return;
                     bar = app.Loader()->screen().loadingBar;
                     (app.scenes().SceneRoot("MainScene") ? whileLoading : whileServices).push_back(bar->value());
                 });
    // With no samples the loop below would pass without having checked anything.
    ASSERT_FALSE(whileServices.empty());
    for (float v : whileServices) EXPECT_FLOAT_EQ(v, GameLoader::sliderStartValue);
    // The main scene builds in two steps: halfway through, the bar reads 0.6.
    EXPECT_NE(std::find_if(whileLoading.begin(), whileLoading.end(), [](float v) { return std::abs(v - 0.6f) < 1e-6f; }),
              whileLoading.end());
}

TEST(GameLoader, AMainSceneOpenedAloneGoesBackThroughTheLoadingScene) {
    StartUp app(Services(), GameStart::MainSceneAlone);
    // The detour has to be seen first, since a finished loader alone would not show that the game
    // turned back to the loading scene.
    ASSERT_TRUE(app.RunUntil([&] { return app.scenes().IsLoaded("LoadingScene"); }));
    ASSERT_TRUE(app.Finish());
    EXPECT_TRUE(app.scenes().IsLoaded("MainScene"));
    EXPECT_EQ(GameStateManager::Instance->GetLevelModel()->levelNo, 1);

    // The normal path keeps its main scene.
    StartUp normal(Services());
    ASSERT_TRUE(normal.Finish());
    // A late return to the loading scene would show up within these extra frames, while a check
    // right at the end of loading could miss it.
    for (int i = 0; i < 5; ++i) normal.Frame();
    EXPECT_TRUE(normal.scenes().IsLoaded("MainScene"));
    EXPECT_FALSE(normal.scenes().IsLoaded("LoadingScene"));
}

TEST(GameLoader, AFirstStartWithoutNetworkPlaysAtOnceOnAnIdOfTheDevice) {
    StartUp app(Services(/*online=*/false));
    ASSERT_TRUE(app.Finish());
    EXPECT_EQ(GameStateManager::Instance->GetLevelModel()->levelNo, 1);
    const std::string id = FirebaseAuthManager::Instance->GetUserId();
    EXPECT_EQ(id.size(), FirebaseAuthManager::LOCAL_USER_ID_LENGTH);
    EXPECT_FALSE(FirebaseAuthManager::Instance->User.has_value()) << "nobody signed in";
    ASSERT_TRUE(DataManager::Instance->Save());
    std::optional<bool> stored;
    app.game.cloudDatabase->GetValueAsync("userlist/" + id, [&](const ReadResult& r) { stored = r.exists; });
    app.Frame();
    EXPECT_EQ(stored, true) << "the game is saved under that id";
}

TEST(GameLoader, ErrorsReachAnalyticsAndTheErrorPopupOnlyAfterSignIn) {
    StartUp app(Services());
    // Logged before the first frame has run, so sign-in has not happened and the error must reach
    // neither analytics nor the popup, not even later.
    Log::Exception("early failure");
    ASSERT_TRUE(app.Finish());
    EXPECT_EQ(app.Event("Exception: early failure"), nullptr);
    EXPECT_FALSE(PopupManager::Instance->IsAnyPopupVisible());

    // No frame runs between this call and the checks, so the event and the popup have to come from
    // within the call itself.
    Log::Exception("late failure");
    EXPECT_NE(app.Event("Exception: late failure"), nullptr);
    EXPECT_TRUE(PopupManager::Instance->IsPopupVisible(*PopupManager::Instance->errorPopup));
}

TEST(GameLoader, AServiceThatDoesNotAnswerIsNamedWithRetryAndQuit) {
    StartUp app(Services());
    // With the cloud app down before the first frame, its step cannot finish and the loader has to
    // run into its time limit.
    app.game.cloudApp->Shutdown();
    auto retryShown = [&] { return app.Loader() && app.Loader()->screen().retryUI->activeSelf(); };
    ASSERT_TRUE(app.RunUntil(retryShown));
    LoadingScreen& screen = app.Loader()->screen();
    EXPECT_EQ(screen.retryText->text, "Lexiloop can't reach the cloud services.");
    // Guards against giving up too early: the retry screen may not appear before the full limit
    // has passed.
    EXPECT_GE(app.game.engine->realTime(), GameLoader::GATE_TIMEOUT_SECONDS);

    screen.retryButton->Click();
    app.Frame();
    EXPECT_FALSE(screen.retryUI->activeSelf());
    // The service is still down, so the retry waits out the limit once more and ends on the same
    // screen instead of hanging.
    ASSERT_TRUE(app.RunUntil(retryShown));
    screen.quitButton->Click();
    EXPECT_TRUE(QuitService::Instance->IsQuitRequested());
}

TEST(GameLoader, RetryReadsTheSavedGameAgainAfterTheLoaderHasGivenUp) {
    StartUp app(Services());
    // Failures are counted from the moment they are requested, so sign-in is left to finish first
    // and the saved game's reads are the ones that fail.
    ASSERT_TRUE(app.RunUntil([] { return FirebaseAuthManager::Instance->isLoggedIn; }));
    app.game.cloudDatabase->FailNextReads(4);  // the first read and its three retries
    FakeClock& clock = *app.game.platform().fakeClock;  // the loader's retries wait on the wall clock
    // Stepping the engine does not move the fake clock. Both advance by the same amount here;
    // otherwise the waits between retries would not end.
    auto tick = [&] { clock.AdvanceSeconds(Engine::kFixedStep); };
    auto retryShown = [&] { return app.Loader() && app.Loader()->screen().retryUI->activeSelf(); };
    ASSERT_TRUE(app.RunUntil(retryShown, tick));
    EXPECT_EQ(app.Loader()->screen().retryText->text, "Lexiloop can't reach the saved game.");
    EXPECT_FALSE(DataManager::Instance->IsReady());

    app.Loader()->screen().retryButton->Click();
    // The four failures are used up by 1 + 3 reads, so the read started by the button succeeds and
    // loading goes on from there.
    ASSERT_TRUE(app.RunUntil([&] { return app.Loader()->isDone; }, tick));
    EXPECT_TRUE(DataManager::Instance->IsReady());
}

TEST(GameLoader, AnUnreadableSavedGameIsAnnouncedOnceWithItsBackupFile) {
    testing::TempDir dir;
    auto services = Services();
    std::string error;
    services.database = Database::Open(dir / "lexiloop.db", error);
    ASSERT_TRUE(services.database) << error;
    StartUp app(std::move(services));
    ASSERT_TRUE(app.RunUntil([] { return FirebaseAuthManager::Instance->isLoggedIn; }));
    app.game.cloudDatabase->SetRawJsonValueAsync("userlist/" + FirebaseAuthManager::Instance->GetUserId(), "[1,2]");
    ASSERT_TRUE(app.Finish());

    SavedGameNoticePopup& notice = *PopupManager::Instance->savedGameNoticePopup;
    EXPECT_EQ(PopupManager::Instance->GetActivePopup(), &notice);
    const std::string file = DataManager::Instance->unreadableSavedGameFile;
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(std::filesystem::exists(file));
    // The folder it is in, on lines of its own broken only at its slashes; no internal names.
    const std::string told = notice.messageText->text;
    const std::string folder = std::filesystem::path(file).parent_path().string();
    const auto at = told.find("folder\n");
    ASSERT_NE(at, std::string::npos) << told;
    const auto end = told.find("\n(the newest file there)", at);
    ASSERT_NE(end, std::string::npos) << told;
    std::string shown = told.substr(at + 7, end - at - 7);
    EXPECT_EQ(shown.front(), '/');
    std::erase(shown, '\n');
    EXPECT_EQ(shown, folder) << told;
    EXPECT_EQ(told.find("userlist"), std::string::npos) << told;
    EXPECT_FALSE(DataManager::Instance->savedGameWasUnreadable);
}

}  // namespace
}  // namespace lexiloop
