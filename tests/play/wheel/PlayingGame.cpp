/*
 * Starts a level in a complete game and turns the controls of the view tests into calls on its
 * flow, its data, its platform or the shared manager instances. The constructor starts the level,
 * so a test can use the controls at once.
 */
#include "play/wheel/PlayingGame.h"

#include <stdexcept>

#include "platform/audio/NullAudio.h"
#include "play/PlayRig.h"
#include "play/boosters/DartManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/WelcomeGiftPopup.h"

namespace lexiloop::testing {

PlayingGame::PlayingGame(GameMode mode, int levelNo) : rig_(std::make_unique<PlayRig>()) { Start(mode, levelNo); }

// Defined here because the header only declares PlayRig, and unique_ptr needs the full type to
// delete it.
PlayingGame::~PlayingGame() = default;

void PlayingGame::Start(GameMode mode, int levelNo) { rig_->flow().StartLevel(mode, levelNo); }
void PlayingGame::Pause() { rig_->flow().PausePlay(); }
void PlayingGame::Resume() { rig_->flow().ResumePlay(); }

void PlayingGame::ShowPopup() {
    PopupManager::Instance->AnimateShowPopup(*PopupManager::Instance->welcomeGiftPopup, [] {});
    // Throwing stops a test that would otherwise go on without the popup it relies on.
    if (!PopupManager::Instance->IsAnyPopupVisible()) throw std::runtime_error("the popup did not open");
}

void PlayingGame::StartEvent(WeeklyEventType type) {
    // The event is changed through the returned pointer. Clearing isCompleted reopens one that was
    // already finished.
    auto event = rig_->data().GetWeeklyEventData();
    event->eventType = type;
    event->isCompleted = false;
}

void PlayingGame::SetPreference(const std::string& key, int value) {
    rig_->game.platform().preferences->SetInt(key, value);
}

void PlayingGame::SetDartMode(bool on) { DartManager::Instance->isDartModeActive = on; }

LevelModel& PlayingGame::model() { return rig_->model(); }

Engine& PlayingGame::engine() { return *rig_->game.engine; }

std::vector<int> PlayingGame::SelectionStages() const {
    std::vector<int> stages;
    const auto& audio = dynamic_cast<const NullAudio&>(*rig_->game.platform().audio);
    const std::string prefix = "selection";
    // rfind at position 0 is a starts-with test, so "selection3" yields 3. A matching clip without
    // digits after the prefix would make stoi throw.
    for (const std::string& clip : audio.PlayedEffects())
        if (clip.rfind(prefix, 0) == 0) stages.push_back(std::stoi(clip.substr(prefix.size())));
    return stages;
}

}  // namespace lexiloop::testing
