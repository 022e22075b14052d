#include "shell/popups/BackButtonHandler.h"

#include "core/flow/GameStateManager.h"
#include "platform/engine/Engine.h"
#include "play/GameSceneController.h"
#include "play/boosters/DartManager.h"
#include "play/results/ResultsUI.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/QuitConfirmationUI.h"

namespace lexiloop {

void BackButtonHandler::Update(float) {
    if (engine().input().GetBackKeyDown()) OnBackKey();
}

void BackButtonHandler::OnBackKey() {
    PopupManager* popups = PopupManager::Instance;
    if (popups && popups->IsAnyPopupVisible()) {
        popups->AnimateHidePopup(*popups->GetActivePopup(), [] {});
        return;
    }
    GameStateManager* flow = GameStateManager::Instance;
    if (!flow) return;
    switch (flow->GetState()) {
        case GameState::Intro:
            if (popups && popups->quitConfirmationUI) popups->AnimateShowPopup(*popups->quitConfirmationUI, [] {});
            break;
        case GameState::Playing:
            if (!(DartManager::Instance && DartManager::Instance->isDartModeActive)) flow->BackToIntro();
            break;
        case GameState::Results:
            // Home from a level's results, as its home button takes it, once the payout is done.
            if (GameSceneController::Instance && GameSceneController::Instance->resultsUI)
                GameSceneController::Instance->resultsUI->OnBackKey();
            break;
        default:
            break;
    }
}

}  // namespace lexiloop
