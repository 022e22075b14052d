#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/flow/GameMode.h"
#include "core/flow/GameState.h"
#include "core/level/LevelData.h"
#include "core/level/LevelFactory.h"
#include "core/level/LevelModel.h"

namespace lexiloop {

class AssetLoader;
class BackgroundController;
class GameSceneController;
class IntroSceneController;

// The top of the game flow: which screen is up, the level being played, and the two big
// transitions (starting a level, going back to the intro). Holds the current level model;
// the screens it drives are borrowed from the composition root.
class GameStateManager {
public:
    static GameStateManager* Instance;

    GameStateManager(const AssetLoader& assets, IntroSceneController& introSceneController,
                     GameSceneController& gameSceneController, BackgroundController& backgroundController);
    GameStateManager(const GameStateManager&) = delete;
    GameStateManager& operator=(const GameStateManager&) = delete;

    // "Levels/en/Progress/Level-7"; repeat levels use the progress assets.
    static std::string GetLevelPath(GameMode gameMode, int levelNo);
    // The checked asset at that path; absent (and logged) when missing or broken.
    std::optional<LevelData> LoadLevelData(GameMode gameMode, int levelNo) const;

    void ShowIntro();
    void HideIntro();
    void AnimateIntro();
    void HideGame();
    void BackToIntro();
    // False, with nothing changed, when the level's asset is missing or broken.
    bool StartLevel(GameMode gameMode, int levelNo);
    // The error popup, for a level that cannot be played because its asset is damaged.
    void ShowLevelError();
    void CompleteLevel();
    void SetResultsState();
    void PausePlay();
    void ResumePlay();
    GameState GetState() const { return gameState; }
    const std::shared_ptr<LevelModel>& GetLevelModel() const { return _currentLevelModel; }

    IntroSceneController& introSceneController;
    GameSceneController& gameSceneController;
    BackgroundController& backgroundController;

private:
    void LogLevelStart(GameMode gameMode, int levelNo);
    void GiveWelcomeGift();

    const AssetLoader& assets_;
    LevelFactory _levelFactory;
    std::shared_ptr<LevelModel> _currentLevelModel;
    GameState gameState = GameState::Intro;
    // Only the show animation of the latest start may move the game to Playing.
    std::uint64_t startCount_ = 0;
};

}  // namespace lexiloop
