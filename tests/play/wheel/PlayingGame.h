#pragma once
// A whole game playing one level, behind the few controls the play-screen view tests need:
// the game state, a popup, a weekly event and the level model.

#include <memory>
#include <string>
#include <vector>

#include "core/data/WeeklyEventType.h"
#include "core/flow/GameMode.h"
#include "core/level/LevelModel.h"

namespace lexiloop {
class Engine;
}

namespace lexiloop::testing {

class PlayRig;

class PlayingGame {
public:
    explicit PlayingGame(GameMode mode = GameMode::Progress, int levelNo = 1);
    ~PlayingGame();

    void Start(GameMode mode, int levelNo);
    void Pause();
    void Resume();
    void ShowPopup();
    void StartEvent(WeeklyEventType type);
    void SetDartMode(bool on);
    void SetPreference(const std::string& key, int value);
    LevelModel& model();
    // The game's engine, where the play screen's views live.
    Engine& engine();
    // Selection stages heard so far, in order (1 for "selection1" and so on).
    std::vector<int> SelectionStages() const;

private:
    std::unique_ptr<PlayRig> rig_;
};

}  // namespace lexiloop::testing
