#include "play/wheel/PlayingGame.h"

#include <stdexcept>

#include "play/PlayRig.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/WelcomeGiftPopup.h"

namespace lexiloop::testing {

PlayingGame::PlayingGame(GameMode mode, int levelNo) : rig_(std::make_unique<PlayRig>()) { Start(mode, levelNo); }

PlayingGame::~PlayingGame() = default;

void PlayingGame::Start(GameMode mode, int levelNo) { rig_->flow().StartLevel(mode, levelNo); }
void PlayingGame::Pause() { rig_->flow().PausePlay(); }
void PlayingGame::Resume() { rig_->flow().ResumePlay(); }

void PlayingGame::ShowPopup() {
    PopupManager::Instance->AnimateShowPopup(*PopupManager::Instance->welcomeGiftPopup, [] {});
    if (!PopupManager::Instance->IsAnyPopupVisible()) throw std::runtime_error("the popup did not open");
}

void PlayingGame::StartEvent(WeeklyEventType type) {
    auto event = rig_->data().GetWeeklyEventData();
    event->eventType = type;
    event->isCompleted = false;
}

LevelModel& PlayingGame::model() { return rig_->model(); }

}  // namespace lexiloop::testing
