#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/level/DailyPuzzleCompleteCommits.h"
#include "core/level/LevelCompleteCommits.h"
#include "core/level/LevelModel.h"
#include "features/weeklyevents/IWeeklyEventListener.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Vector3.h"

namespace lexiloop {

class BoardController;
class BoardItemTween;
class Engine;
class GameScenePresenter;
class GameUI;
class LetterSwipeController;
class Node;
class ResultsUI;
class SwipeArea;
class WordTween;

// The play screen of one level. This part holds the rules: judging each submitted word,
// changing the level model, saving, reporting to quests, events, tutorials and analytics, and
// committing a completed level once. How each outcome is shown (sounds, wheel feedback, flying
// letters and words, the way to the results) is the presenter's, which the play screen makes;
// each presentation ends by calling the landing operation named there.
class GameSceneController : public IWeeklyEventListener {
public:
    static GameSceneController* Instance;

    // Runs `step` after `seconds` of game time; until the engine provides one, steps run at once.
    using DelayedCall = std::function<void(float seconds, std::function<void()> step)>;

    GameSceneController();
    GameSceneController(const GameSceneController&) = delete;
    GameSceneController& operator=(const GameSceneController&) = delete;

    // --- level set-up
    void Init(std::shared_ptr<LevelModel> model);
    void AnimateShow(std::function<void()> onCompleteCallback);
    void Clear();
    void Hide();
    // Behind a full-screen popup the play screen is hidden without being cleared, and shown
    // again as it was; at start-up it is hidden at once under the home screen.
    void ShowGame();
    void HideGame();
    void HideGameImmediate();
    bool isGameVisible = true;

    // --- word evaluation
    void OnWordSelected(const std::string& word);
    bool IsLevelComplete() const;
    std::shared_ptr<LevelCompleteCommits> CommitLevelComplete();
    std::shared_ptr<DailyPuzzleCompleteCommits> CommitDailyPuzzle();
    void ToResults();

    // Presentation B calls this when the last letter of a newly found word has landed;
    // `wordCount` is that word plus the words it completed by crossing, which have no letter
    // flight of their own and are shown on the board with it.
    void OnWordLettersLanded(int wordCount);
    // Presentation D calls this when the extra word has reached the extra-words button.
    void OnOtherWordFlownOut();

    // The delayed steps after a progress completion; each re-reads the state it needs.
    void LevelFinishStep();
    void ExtraWordCoinStep();

    DelayedCall delayedCall;

    // Both refresh the weekly-event counters' visibility.
    void OnWeeklyEventStarted(WeeklyEventType type) override;
    void OnWeeklyEventComplete(WeeklyEventType type) override;

    // The booster buttons and weekly-event counters of the play screen, shown or hidden per level
    // here; the screens that make them put their nodes in. Absent ones are skipped.
    Node* HintButton = nullptr;
    Node* DartButton = nullptr;
    Node* MultipleHintButton = nullptr;
    Node* ShareHelpButton = nullptr;
    Node* CandyHud = nullptr;
    Node* FlowerHud = nullptr;
    Node* gemHud = nullptr;

    // The screen's pieces, made by the main scene; without them the rules run headless and each
    // outcome lands at once.
    Engine* engine = nullptr;
    GameUI* gameUI = nullptr;
    ResultsUI* resultsUI = nullptr;
    Node* gameContainer = nullptr;
    LetterSwipeController* letterSwipeController = nullptr;
    BoardController* boardController = nullptr;
    SwipeArea* swipeArea = nullptr;
    GameScenePresenter* presenter = nullptr;
    // Flights in progress, kept by the presenter.
    std::vector<BoardItemTween*> boardItemTweens;
    std::vector<WordTween*> wordTweens;
    std::vector<SequencePtr> boardItemSequences;

    std::shared_ptr<LevelModel> levelModel;
    int tweenCompleteWordCount = 0;
    std::shared_ptr<LevelCompleteCommits> levelCompleteCommits;
    std::shared_ptr<DailyPuzzleCompleteCommits> dailyPuzzleCompleteCommits;
    // True between ToResults and the next level set-up.
    bool isShowingResults = false;

    static constexpr int CANDY_LIMIT = 200;
    static constexpr int FLOWER_LIMIT = 60;
    static constexpr float CANDY_DELAY_SECONDS = 0.25f;
    static constexpr float LEVEL_FINISH_STEP_SECONDS = 0.5f;
    static constexpr float EXTRA_WORD_COIN_STEP_SECONDS = 1.0f;
    static constexpr float EXTRA_WORD_COIN_SPREAD = 0.25f;
    static constexpr Vector3 FLOWER_START_POSITION{0.0f, 2.0f, 0.0f};

    // Where fly-outs start: the word above the wheel and the extra-words button.
    Vector3 GetSelectionTextPosition() const;
    Vector3 GetOtherWordsButtonPosition() const;

    // Runs `step` after `seconds` through `delayedCall`, the engine's tweens, or at once.
    void Delay(float seconds, std::function<void()> step);

private:
    void RefreshCounters();
    void RefreshBoosterButtons();
    void CompleteBoardWord(WordModel& word, std::vector<WordModel*>& completedByCrossing);
    void OnLevelComplete();
    void LogFunnelWordFound();
    void ReportLevelMilestones(int levelNo);

    bool HasView() const { return presenter && letterSwipeController && boardController; }
};

}  // namespace lexiloop
