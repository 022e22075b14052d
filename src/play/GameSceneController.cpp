#include "play/GameSceneController.h"

#include <array>
#include <limits>

#include "core/data/DataManager.h"
#include "core/flow/ChapterManager.h"
#include "core/flow/GameConfig.h"
#include "core/flow/GameStateManager.h"
#include "core/level/WordText.h"
#include "features/dailypuzzle/DailyPuzzleManager.h"
#include "features/quests/QuestManager.h"
#include "features/weeklyevents/WeeklyEventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/TextMesh.h"
#include "play/GameScenePresenter.h"
#include "play/GameUI.h"
#include "play/boosters/OtherWordsButton.h"
#include "play/SwipeArea.h"
#include "play/board/BoardController.h"
#include "play/results/ResultsUI.h"
#include "play/wheel/LetterSwipeController.h"
#include "play/boosters/DartManager.h"
#include "play/boosters/HintManager.h"
#include "services/analytics/AchievementReporterManager.h"
#include "services/analytics/AchievementIds.h"
#include "services/analytics/LogManager.h"
#include "services/analytics/SocialSdkManager.h"
#include "services/notifications/ProgressHelpNotification.h"
#include "shell/rewards/TweenManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/tutorials/TutorialManager.h"

namespace lexiloop {

// The wheel callback and the delayed steps below reach the controller through this pointer without
// a null test, so it must be set before a word can be submitted.
GameSceneController* GameSceneController::Instance = nullptr;

namespace {

int CountFoundOtherWords(const LevelModel& model) {
    int n = 0;
    for (const auto& other : model.otherWords) {
        if (other->found) ++n;
    }
    return n;
}

void Sound(std::string_view clip) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(clip);
}

}  // namespace

GameSceneController::GameSceneController() = default;

// The three routes are tried in order, and the last runs the step before this method returns.
// Callers must therefore have stored whatever the step reads before they call. The step must not
// be empty, since calling an empty std::function throws.
void GameSceneController::Delay(float seconds, std::function<void()> step) {
    if (delayedCall) {
        delayedCall(seconds, std::move(step));
    } else if (engine) {
        engine->tweens().DelayedCall(seconds, std::move(step));
    } else {
        step();
    }
}

void GameSceneController::Init(std::shared_ptr<LevelModel> model) {
    levelModel = std::move(model);
    // A daily puzzle opens with its first cell shown, unless the restored board shows some.
    if (levelModel->gameMode == GameMode::Daily && !levelModel->letters.empty()) {
        bool anyShown = false;
        for (const auto& cell : levelModel->letters) {
            if (cell->GetState() != LetterState::Hidden) anyShown = true;
        }
        // Hint rather than Revealed matters: CompleteBoardWord treats a crossing word as finished
        // only when all its cells are Revealed, so this free cell still has to be covered by a
        // found word.
        if (!anyShown) levelModel->letters.front()->SetState(LetterState::Hint);
    }
    // Words restored as found have no flight to wait for, so they start as landed. With 5 words
    // and 2 already found the count starts at 2, and 3 more must land before OnWordLettersLanded
    // opens the results.
    tweenCompleteWordCount = 0;
    for (const auto& word : levelModel->words) {
        if (word->found) ++tweenCompleteWordCount;
    }
    // These pointers double as the paid marks that OnLevelComplete tests. Left set from the
    // previous level, they would keep this one from being committed.
    levelCompleteCommits.reset();
    dailyPuzzleCompleteCommits.reset();
    isShowingResults = false;
    ShowGame();
    RefreshCounters();
    RefreshBoosterButtons();
    if (!HasView()) return;
    const LevelSetData levelSet = ChapterManager::Instance->GetLevelSet(levelModel->gameMode, levelModel->levelNo);
    if (swipeArea) swipeArea->Init(levelSet);
    letterSwipeController->Init(levelModel->GetLongestWord(), levelSet,
                                [](const std::string& word) { GameSceneController::Instance->OnWordSelected(word); });
    boardController->Init(*levelModel, levelSet);
    if (gameUI && gameUI->otherWordsButton) gameUI->otherWordsButton->Refresh();
}

// A button shows from its unlock level on: if that is 8, level 7 hides it and level 8 shows it.
// Without a data manager the level reads as 0.
void GameSceneController::RefreshBoosterButtons() {
    // By the player's progress level, also in daily and repeat levels.
    const int level = DataManager::Instance ? DataManager::Instance->GetInventoryValue(InventoryType::Level) : 0;
    const std::pair<Node*, int> buttons[] = {{HintButton, GameConfig::HINT_UNLOCK_LEVEL},
                                             {DartButton, GameConfig::DART_UNLOCK_LEVEL},
                                             {MultipleHintButton, GameConfig::MULTIPLE_HINT_UNLOCK_LEVEL},
                                             {ShareHelpButton, GameConfig::SHAREHELP_HINT_UNLOCK_LEVEL}};
    for (const auto& [button, unlockLevel] : buttons)
        if (button) button->SetActive(level >= unlockLevel);
}

// Candy and flowers are given in progress levels only, so their counters hide in the other modes;
// the gem counter depends on its event alone.
void GameSceneController::RefreshCounters() {
    const WeeklyEventManager* events = WeeklyEventManager::Instance;
    const bool progress = levelModel && levelModel->gameMode == GameMode::Progress;
    const auto running = [events](WeeklyEventType type) {
        return events && events->IsActive(type) && !events->IsActiveEventEnded() && !events->IsActiveEventCompleted();
    };
    if (CandyHud) CandyHud->SetActive(progress && running(WeeklyEventType::WordFind));
    if (FlowerHud) FlowerHud->SetActive(progress && running(WeeklyEventType::LevelFinish));
    if (gemHud) gemHud->SetActive(running(WeeklyEventType::HintUse));
}

void GameSceneController::OnWeeklyEventStarted(WeeklyEventType) { RefreshCounters(); }

void GameSceneController::OnWeeklyEventComplete(WeeklyEventType) { RefreshCounters(); }

// The board alone carries the completion callback, so the caller goes on when the board has
// finished, whatever the UI and swipe area are still doing.
void GameSceneController::AnimateShow(std::function<void()> onCompleteCallback) {
    if (!HasView()) {
        // Headless rules have no board to show; the level opens at once.
        Delay(0.0f, std::move(onCompleteCallback));
        return;
    }
    Sound(AudioManager::levelIntro);
    ShowGame();
    if (gameUI) gameUI->AnimateShow([] {});
    if (swipeArea) swipeArea->AnimateShow([] {});
    boardController->AnimateShow(std::move(onCompleteCallback));
}

void GameSceneController::ShowGame() {
    isGameVisible = true;
    if (gameUI) gameUI->Show();
    if (swipeArea) swipeArea->Show();
    if (resultsUI) resultsUI->Hide();
    // A level started from a popup (chapters, an event's play button) leaves none over it.
    if (PopupManager::Instance) PopupManager::Instance->HideAllPopups([] {});
    if (gameContainer) gameContainer->SetActive(true);
}

void GameSceneController::HideGame() {
    isGameVisible = false;
    if (gameUI) gameUI->Hide();
    if (gameContainer) gameContainer->SetActive(false);
}

void GameSceneController::HideGameImmediate() {
    isGameVisible = false;
    if (gameUI) gameUI->Hide();
    if (resultsUI) resultsUI->Hide();
    if (swipeArea) swipeArea->Hide();
}

// levelModel stays in place until the next Init. Board and flights go in the same call because the
// flights' landing steps hold raw pointers to board items.
void GameSceneController::Clear() {
    // Its overlay holds lifted parts of this level; it must be down before they are pooled.
    if (TutorialManager::Instance) TutorialManager::Instance->StopTutorial();
    // Likewise dart mode's lifted tiles.
    if (DartManager::Instance && DartManager::Instance->IsDartModeActive()) DartManager::Instance->DeactivateDartMode();
    if (!HasView()) return;
    letterSwipeController->Clear();
    boardController->Clear();
    presenter->ClearFlights();
}

void GameSceneController::Hide() {
    isShowingResults = false;
    if (gameUI) gameUI->AnimateHide([] {});
    if (swipeArea) swipeArea->AnimateHide([] {});
    if (resultsUI) resultsUI->Hide();
}

// Turns true as soon as the last word is accepted, while its letters may still be flying. No model
// means not complete; a model with an empty word list counts as complete.
bool GameSceneController::IsLevelComplete() const {
    if (!levelModel) return false;
    for (const auto& word : levelModel->words) {
        if (!word->found) return false;
    }
    return true;
}

// Board words are searched first and the first match ends the search, so a word in both lists
// counts as a board word. A repeat of a found word changes nothing in the model, but even a miss
// resets the hint reminder check.
void GameSceneController::OnWordSelected(const std::string& word) {
    // Held here so the lists walked below outlive a level change started from a callback.
    const std::shared_ptr<LevelModel> model = levelModel;
    if (!model) return;
    HintManager::Instance->ResetReminderCheck();

    // Without a screen nothing flies: a found word's letters land and an extra word is out at once.
    GameScenePresenter* view = HasView() ? presenter : nullptr;
    for (const auto& boardWord : model->words) {
        if (!WordText::EqualsIgnoreCase(boardWord->word, word)) continue;
        if (boardWord->found) {
            if (view) view->PresentBoardWordAlreadyFound(*boardWord);
            return;
        }
        if (view) view->PresentNewBoardWordStart();
        // Two words finished through shared cells make this landing count as 3; leaving them out
        // would keep the landed total below the word count and the results would not open.
        std::vector<WordModel*> completedByCrossing;
        CompleteBoardWord(*boardWord, completedByCrossing);
        if (view) {
            view->PresentNewBoardWord(*boardWord, completedByCrossing);
        } else {
            OnWordLettersLanded(1 + static_cast<int>(completedByCrossing.size()));
        }
        return;
    }

    for (const auto& other : model->otherWords) {
        if (!WordText::EqualsIgnoreCase(other->word, word)) continue;
        if (other->found) {
            if (view) view->PresentOtherWordAlreadyFound(*other);
            return;
        }
        if (view) view->PresentNewOtherWordStart();
        if (model->gameMode != GameMode::Repeat) {
            QuestManager::Instance->ReportProgress(QuestType::FindXExtraWords, 1);
        }
        // Set before the flight starts, so swiping the same word again meanwhile takes the
        // already-found branch and earns no second quest step. It also counts for coins if the
        // level ends before it lands.
        other->found = true;
        if (view) {
            view->PresentNewOtherWord(*other);
        } else {
            OnOtherWordFlownOut();
        }
        return;
    }

    if (view) view->PresentNoMatch();
}

void GameSceneController::CompleteBoardWord(WordModel& word, std::vector<WordModel*>& completedByCrossing) {
    LevelModel& model = *levelModel;
    DataManager& data = *DataManager::Instance;
    word.found = true;

    if (TutorialManager::Instance->isTutorialActive) {
        TutorialManager::Instance->CompleteTutorial(TutorialType::Swipe);
    }
    if (model.gameMode != GameMode::Repeat) {
        QuestManager::Instance->ReportProgress(QuestType::FindXWords, 1);
    }
    // The stored count: a candy still flying is already owned, and the cap counts it.
    if (model.gameMode == GameMode::Progress && WeeklyEventManager::Instance->IsActive(WeeklyEventType::WordFind) &&
        data.dataModel->GetInventoryValue(InventoryType::Candy) < CANDY_LIMIT) {
        auto candy = data.CommitToInventory(InventoryData(InventoryType::Candy, 1));
        Delay(CANDY_DELAY_SECONDS, [candy] {
            TweenManager::Instance->CreateCandyTween(GameSceneController::Instance->GetSelectionTextPosition(),
                                                     [candy] { DataManager::Instance->SubmitToInventory(candy); });
        });
    }
    LogFunnelWordFound();
    // The swipe area's word-found effect belongs to the presentation of this outcome.
    if (model.wisdom < std::numeric_limits<int>::max()) model.wisdom += 1;
    for (const auto& cell : word.letters) cell->SetState(LetterState::Revealed);

    for (const auto& other : model.words) {
        if (other->found) continue;
        bool allRevealed = true;
        for (const auto& cell : other->letters) {
            if (cell->GetState() != LetterState::Revealed) allRevealed = false;
        }
        if (allRevealed) {
            other->found = true;
            completedByCrossing.push_back(other.get());
        }
    }

    if (IsLevelComplete()) {
        OnLevelComplete();
    } else {
        data.UpdatePlayData();
        data.Save();
        if (model.gameMode == GameMode::Progress) {
            ProgressHelpNotification::UpdateProgressHelpNotification(levelModel.get());
        }
    }
}

// The second word of level 2 logs Funnel_SecondWordFound2. Earlier crossings count as found, so a
// step can be skipped: after a first word with one crossing, the next swipe logs the third.
void GameSceneController::LogFunnelWordFound() {
    const LevelModel& model = *levelModel;
    if (model.levelNo >= 3) return;
    int found = 0;
    for (const auto& word : model.words) {
        if (word->found) ++found;
    }
    static constexpr std::array<const char*, 3> kNames = {"Funnel_FirstWordFound", "Funnel_SecondWordFound",
                                                          "Funnel_ThirdWordFound"};
    if (found >= 1 && found <= 3) {
        LogManager::Instance->Log(std::string(kNames[found - 1]) + std::to_string(model.levelNo));
    }
}

// Progress and daily levels are guarded by their commit pointers, so a second call pays nothing
// more. Repeat levels pay nothing and need no such guard. For progress levels it is
// CommitLevelComplete that moves the game state on.
void GameSceneController::OnLevelComplete() {
    LevelModel& model = *levelModel;
    switch (model.gameMode) {
        case GameMode::Progress:
            if (!levelCompleteCommits) {
                // Stored before the delays are set up, because with no timer both steps run inside
                // this call and ExtraWordCoinStep reads this pointer.
                levelCompleteCommits = CommitLevelComplete();
                LogManager::Instance->Log("ProgressLevelComplete");
                if (model.levelNo <= 5) {
                    LogManager::Instance->Log("Funnel_ProgressLevelComplete" + std::to_string(model.levelNo));
                }
                SocialSdkManager::Instance->LogLevelAchieved(model.levelNo);
                ReportLevelMilestones(model.levelNo);
                Delay(LEVEL_FINISH_STEP_SECONDS, [] { GameSceneController::Instance->LevelFinishStep(); });
                Delay(EXTRA_WORD_COIN_STEP_SECONDS, [] { GameSceneController::Instance->ExtraWordCoinStep(); });
            }
            HintManager::Instance->StopReminderCheck();
            break;
        case GameMode::Daily:
            if (!dailyPuzzleCompleteCommits) {
                dailyPuzzleCompleteCommits = CommitDailyPuzzle();
                // Out of Playing, as a progress level goes: the back key must not leave mid-payout.
                GameStateManager::Instance->CompleteLevel();
                LogManager::Instance->Log("DailyLevelComplete", LogParameter("DailyLevel", model.levelNo));
                QuestManager::Instance->ReportProgress(QuestType::FinishXDailyPuzzles, 1);
            }
            HintManager::Instance->StopReminderCheck();
            break;
        case GameMode::Repeat:
            DataManager::Instance->ResetRepeatPlayData();
            DataManager::Instance->Save();
            GameStateManager::Instance->CompleteLevel();
            HintManager::Instance->StopReminderCheck();
            LogManager::Instance->Log("RepeatLevelComplete", LogParameter("RepeatLevel", model.levelNo));
            break;
    }
}

// Reports each milestone reached so far, not just the newest: level 120 reports 10, 25, 50 and
// 100. A milestone passed without being reported is thus made up for at the next completion.
void GameSceneController::ReportLevelMilestones(int levelNo) {
    using A = AchievementIds;
    static constexpr std::array<std::pair<int, const char*>, 12> kMilestones = {{
        {10, A::achievement_complete_level_10},
        {25, A::achievement_complete_level_25},
        {50, A::achievement_complete_level_50},
        {100, A::achievement_complete_level_100},
        {500, A::achievement_complete_level_500},
        {1000, A::achievement_complete_level_1000},
        {2000, A::achievement_complete_level_2000},
        {3000, A::achievement_complete_level_3000},
        {4000, A::achievement_complete_level_4000},
        {5000, A::achievement_complete_level_5000},
        {6000, A::achievement_complete_level_6000},
        {7000, A::achievement_complete_level_7000},
    }};
    for (const auto& [milestone, id] : kMilestones) {
        if (levelNo >= milestone) AchievementReporterManager::Instance->Report(id);
    }
}

// Commits first, then empties the play data, then saves once. A save before the reset could store
// the rewards together with the finished board.
std::shared_ptr<LevelCompleteCommits> GameSceneController::CommitLevelComplete() {
    DataManager& data = *DataManager::Instance;
    const LevelModel& model = *levelModel;
    auto commits = std::make_shared<LevelCompleteCommits>();
    const int extraWords = CountFoundOtherWords(model);
    commits->levelCommit = data.CommitToInventory(InventoryData(InventoryType::Level, 1));
    commits->wisdomCommit = data.CommitToInventory(InventoryData(InventoryType::Wisdom, model.wisdom));
    if (extraWords > 0) {
        commits->otherWordsCoinCommit = data.CommitToInventory(InventoryData(InventoryType::Coin, extraWords));
    }
    const LevelSetData levelSet = ChapterManager::Instance->GetLevelSet(model.gameMode, model.levelNo);
    // Set rewards go with the last level of the set only. If a set ends at level 20, completing 19
    // leaves levelSetRewardsCommit empty and completing 20 fills it.
    if (model.levelNo == levelSet.endLevelNo) {
        commits->levelSetRewardsCommit = data.CommitToInventory(std::make_shared<InventoryDataList>(levelSet.rewards));
    }
    data.ResetProgressPlayData();
    data.Save();
    GameStateManager::Instance->CompleteLevel();
    return commits;
}

// The rewards, the finished flag and the emptied play data are all in place before the one save,
// so they are stored together.
std::shared_ptr<DailyPuzzleCompleteCommits> GameSceneController::CommitDailyPuzzle() {
    DataManager& data = *DataManager::Instance;
    auto commits = std::make_shared<DailyPuzzleCompleteCommits>();
    const int extraWords = CountFoundOtherWords(*levelModel);
    if (extraWords > 0) {
        commits->otherWordsCoinCommit = data.CommitToInventory(InventoryData(InventoryType::Coin, extraWords));
    }
    commits->rewardsCommit = data.CommitToInventory(DailyPuzzleManager::Instance->GetRewards());
    data.SetDailyPuzzleFinished(true);
    data.ResetDailyPlayData();
    data.Save();
    return commits;
}

void GameSceneController::LevelFinishStep() {
    if (!levelModel || levelModel->gameMode != GameMode::Progress) return;
    DataManager& data = *DataManager::Instance;
    if (!WeeklyEventManager::Instance->IsActive(WeeklyEventType::LevelFinish) ||
        data.dataModel->GetInventoryValue(InventoryType::Flower) >= FLOWER_LIMIT) {
        return;
    }
    auto flower = data.CommitToInventory(InventoryData(InventoryType::Flower, 1));
    // Nothing else saves after a completion, so the flower is written now.
    data.Save();
    TweenManager::Instance->CreateFlowerTween(FLOWER_START_POSITION,
                                              [flower] { DataManager::Instance->SubmitToInventory(flower); });
}

// If the next level has been set up meanwhile, Init has reset the commits and this step ends
// early. The coins were already committed at completion; only their flight and submission are
// skipped.
void GameSceneController::ExtraWordCoinStep() {
    if (!IsLevelComplete() || !levelCompleteCommits || !levelCompleteCommits->otherWordsCoinCommit) return;
    auto coins = levelCompleteCommits->otherWordsCoinCommit;
    const auto& items = coins->GetInventoryDataList();
    if (!items || items->empty() || items->front().amount <= 0) return;
    TweenManager::Instance->CreateTween(
        items->front(), GetOtherWordsButtonPosition(),
        [coins] {
            DataManager& data = *DataManager::Instance;
            data.SubmitToInventory(coins);
            QuestManager::Instance->SetProgress(QuestType::ReachXWisdom, data.GetInventoryValue(InventoryType::Wisdom));
            QuestManager::Instance->SetProgress(QuestType::ReachXLevel, data.GetInventoryValue(InventoryType::Level));
        },
        [] {}, EXTRA_WORD_COIN_SPREAD);
}

// The model can be complete while tiles of earlier words are still in the air, so the landed count
// has to match the word count too.
void GameSceneController::OnWordLettersLanded(int wordCount) {
    tweenCompleteWordCount += wordCount;
    if (!isShowingResults && IsLevelComplete() &&
        tweenCompleteWordCount == static_cast<int>(levelModel->words.size())) {
        ToResults();
    }
}

void GameSceneController::OnOtherWordFlownOut() {
    // Once the level is complete its play data has been emptied; writing the finished board
    // back would reopen the level with nothing left to find.
    if (IsLevelComplete()) return;
    DataManager::Instance->UpdatePlayData();
    DataManager::Instance->Save();
}

// The flag is set first so that a later landing cannot start the results again during the
// presenter's delays. Headless, the results state is entered at once.
void GameSceneController::ToResults() {
    isShowingResults = true;
    if (!HasView() || !resultsUI) {
        GameStateManager::Instance->SetResultsState();
        return;
    }
    presenter->PresentResults();
}

// Falls back to the zero vector when there is no wheel or selection text, so callers need no test
// of their own.
Vector3 GameSceneController::GetSelectionTextPosition() const {
    if (letterSwipeController && letterSwipeController->selectionText) {
        return letterSwipeController->selectionText->node().position();
    }
    return Vector3{};
}

Vector3 GameSceneController::GetOtherWordsButtonPosition() const {
    if (gameUI && gameUI->OtherWordsButtonAnchor) return gameUI->OtherWordsButtonAnchor->position();
    return Vector3{};
}

}  // namespace lexiloop
