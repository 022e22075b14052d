/*
 * Moves the player between the intro and a level and keeps the state value, the level model and
 * the screens in step. Starting a level reads and checks its asset, compares it with the saved
 * play data, builds the model and hands it to the game scene. The state is Init while the scene
 * animates in and becomes Playing in the animation's callback. The managers reached through their
 * Instance pointers in a level start must exist before it is called.
 */
#include "core/flow/GameStateManager.h"

#include "core/data/DataManager.h"
#include "core/flow/ChapterManager.h"
#include "core/flow/GameConfig.h"
#include "core/level/LevelValidation.h"
#include "platform/Log.h"
#include "platform/assets/AssetLoader.h"
#include "play/GameSceneController.h"
#include "play/boosters/HintManager.h"
#include "services/analytics/LogManager.h"
#include "services/notifications/ProgressHelpNotification.h"
#include "shell/background/BackgroundController.h"
#include "shell/background/MaterialReferences.h"
#include "shell/intro/IntroSceneController.h"
#include "shell/popups/ErrorPopup.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/WelcomeGiftPopup.h"
#include "shell/tutorials/TutorialManager.h"
#include "shop/OfferManager.h"

namespace lexiloop {

GameStateManager* GameStateManager::Instance = nullptr;

GameStateManager::GameStateManager(const AssetLoader& assets, IntroSceneController& intro, GameSceneController& game,
                                   BackgroundController& background)
    : introSceneController(intro), gameSceneController(game), backgroundController(background), assets_(assets) {
    backgroundController.SetMainBackgroundImmediate();
}

std::string GameStateManager::GetLevelPath(GameMode gameMode, int levelNo) {
    return std::string("Levels/en/") + (gameMode == GameMode::Daily ? "Daily" : "Progress") + "/Level-" +
           std::to_string(levelNo);
}

std::optional<LevelData> GameStateManager::LoadLevelData(GameMode gameMode, int levelNo) const {
    const std::string path = GetLevelPath(gameMode, levelNo);
    const auto json = assets_.LoadJson(path, JsonText::LEVEL);
    if (!json) return std::nullopt;
    std::string error;
    auto data = LevelData::FromJson(*json, error);
    // Validation runs only on data that parsed, and an empty text means no problem. The test below
    // therefore catches both an unreadable asset and one that reads well but breaks a level rule.
    if (data) error = LevelValidation::Problem(*data);
    if (!data || !error.empty()) {
        Log::Error("[GameStateManager] Broken level asset " + path + ": " + error);
        return std::nullopt;
    }
    return data;
}

void GameStateManager::ShowIntro() {
    introSceneController.Clear();
    introSceneController.Init();
    introSceneController.Show();
    // The home's play button starts this level; its picture is read now, not when it is pressed.
    if (DataManager::Instance && DataManager::Instance->IsReady()) {
        backgroundController.PreloadLevelBackground(GameMode::Progress,
                                                    DataManager::Instance->GetInventoryValue(InventoryType::Level));
    }
}

void GameStateManager::HideIntro() {
    introSceneController.Clear();
    introSceneController.Hide();
}

void GameStateManager::AnimateIntro() {
    introSceneController.AnimateInit();
}

void GameStateManager::HideGame() {
    gameSceneController.Clear();
    gameSceneController.Hide();
    // Ends the check that StartLevel began, so it does not go on while the game screen is hidden.
    HintManager::Instance->StopReminderCheck();
}

// The level model is kept, so GetLevelModel still returns the last level until another start
// replaces it.
void GameStateManager::BackToIntro() {
    ShowIntro();
    HideGame();
    backgroundController.SetMainBackground([] {});
    gameState = GameState::Intro;
}

// Returns true as soon as the show animation has been started. Code that needs the level to accept
// input has to look at the state, not at this result.
bool GameStateManager::StartLevel(GameMode gameMode, int levelNo) {
    // The asset is checked before anything changes, so a missing or broken level leaves the
    // player where they were.
    auto levelData = LoadLevelData(gameMode, levelNo);
    if (!levelData) {
        Log::Info("No more levels!");
        return false;
    }
    // The requested number replaces the one stored in the asset, because LevelFactory compares
    // this field with the saved play data before restoring anything.
    levelData->levelNo = levelNo;

    HideIntro();
    const LevelSetData levelSet = ChapterManager::Instance->GetLevelSet(gameMode, levelNo);
    MaterialReferences::Instance->Init(levelSet);
    backgroundController.SetLevelBackground(gameMode, levelNo, [] {});

    // This local shared pointer keeps the record alive while the raw `restore` pointer is in use
    // by the factory.
    const std::shared_ptr<PlayData> playData = DataManager::Instance->GetPlayData(gameMode);
    const PlayData* restore = nullptr;
    // A record with both numbers at -1 names no level: what a new player or a finished level leaves.
    if (!playData || (playData->levelId == -1 && playData->levelNo == -1)) {
        Log::Info("No play data");
    } else if (playData->levelId != levelData->levelId) {
        // A matching number is not enough: if the record holds id 12 for level 7 and the asset now
        // has id 13, the saved cells belong to another board, so `restore` stays null and the
        // level starts fresh.
        Log::Warning("LevelId mismatch! " + std::to_string(playData->levelId) + " " +
                     std::to_string(levelData->levelId));
    } else if (playData->levelNo != levelNo) {
        Log::Warning("LevelNo mismatch! " + std::to_string(playData->levelNo) + " " + std::to_string(levelNo));
    } else {
        restore = playData.get();
    }

    _currentLevelModel = _levelFactory.Create(*levelData, restore);
    _currentLevelModel->levelNo = levelNo;
    _currentLevelModel->gameMode = gameMode;

    // Set before AnimateShow, so that the callback's Playing is the later write. Until then
    // PausePlay has no effect, as it acts only in Playing.
    gameState = GameState::Init;
    const std::uint64_t thisStart = ++startCount_;
    gameSceneController.Clear();
    gameSceneController.Init(_currentLevelModel);
    gameSceneController.AnimateShow([this, thisStart] {
        // If start 4 is still animating when start 5 begins, the count is 5 and the callback of
        // start 4 returns here, without touching the state or starting a tutorial.
        if (thisStart != startCount_) return;
        gameState = GameState::Playing;
        TutorialManager::Instance->CheckStartTutorial();
    });

    HintManager::Instance->Init();
    HintManager::Instance->StartReminderCheck();

    LogLevelStart(gameMode, levelNo);
    if (gameMode == GameMode::Progress) {
        // Offers are checked on each progress start, not just on the gift level. When one is shown
        // the gift is held back and stays unclaimed, so a later progress start of that level can
        // still give it.
        const bool offerShown = SpecialOfferManager::Instance->CheckOffers();
        if (levelNo == GameConfig::WELCOME_GIFT_LEVEL && !offerShown && !DataManager::Instance->IsWelcomeGiftClaimed()) {
            GiveWelcomeGift();
        }
    }
    ProgressHelpNotification::UpdateProgressHelpNotification(_currentLevelModel.get());
    return true;
}

void GameStateManager::LogLevelStart(GameMode gameMode, int levelNo) {
    switch (gameMode) {
        case GameMode::Repeat:
            LogManager::Instance->Log("RepeatLevelStart", LogParameter("RepeatLevel", levelNo));
            break;
        case GameMode::Progress:
            LogManager::Instance->Log("ProgressLevelStart");
            // Levels 1 to 5 log a second event with the number in its name, such as
            // "Funnel_ProgressLevelStart3".
            if (levelNo <= 5) LogManager::Instance->Log("Funnel_ProgressLevelStart" + std::to_string(levelNo));
            break;
        case GameMode::Daily:
            LogManager::Instance->Log("DailyLevelStart", LogParameter("DailyLevel", levelNo));
            break;
    }
}

void GameStateManager::GiveWelcomeGift() {
    DataManager& data = *DataManager::Instance;
    auto gift = data.CommitToInventory(InventoryData(InventoryType::Coin, GameConfig::WELCOME_GIFT_COINS));
    // The claim is recorded and saved before the popup appears, so the check in StartLevel does
    // not depend on the player closing the popup.
    data.SetWelcomeGiftClaimed();
    data.Save();
    WelcomeGiftPopup& popup = *PopupManager::Instance->welcomeGiftPopup;
    popup.Init(gift);
    PopupManager::Instance->AnimateShowPopup(popup, [] {});
    LogManager::Instance->Log("WelcomeGiftShown");
}

void GameStateManager::ShowLevelError() {
    PopupManager* popups = PopupManager::Instance;
    if (popups && popups->errorPopup) popups->AnimateShowPopup(*popups->errorPopup, [] {});
}

void GameStateManager::CompleteLevel() {
    gameState = GameState::Complete;
}

void GameStateManager::SetResultsState() {
    gameState = GameState::Results;
}

// Pausing works only from Playing and resuming only from PausedPlay. A pause and resume during
// Complete or Results therefore leaves that state as it is.
void GameStateManager::PausePlay() {
    if (gameState == GameState::Playing) gameState = GameState::PausedPlay;
}

void GameStateManager::ResumePlay() {
    if (gameState == GameState::PausedPlay) gameState = GameState::Playing;
}

}  // namespace lexiloop
