#include "play/boosters/DartManager.h"
#include "features/words/PlayerHistory.h"

#include "core/data/DataManager.h"
#include "core/flow/ChapterManager.h"
#include "core/flow/GameConfig.h"
#include "core/flow/GameStateManager.h"
#include "features/quests/QuestManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "play/GameSceneController.h"
#include "play/board/BoardController.h"
#include "play/board/BoardItem.h"
#include "play/boosters/BoosterButton.h"
#include "services/analytics/LogManager.h"
#include "services/utils/Utils.h"
#include "shell/audio/AudioManager.h"

namespace lexiloop {

DartManager* DartManager::Instance = nullptr;

namespace {

void Sound(std::string_view clip) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(clip);
}

}  // namespace

void DartManager::ActivateDartMode() {
    // Without this check a second call would lift the hidden tiles by another 5000.
    if (isDartModeActive) return;
    isDartModeActive = true;
    if (dartCanvas) dartCanvas->SetActive(true);
    BoardController* board = GameSceneController::Instance ? GameSceneController::Instance->boardController : nullptr;
    if (board) {
        for (BoardItem* item : board->GetBoardItems()) {
            if (item->GetState() != LetterState::Hidden) continue;
            // The lift is relative, so the parts of a tile keep their order among themselves, and
            // the same amount with a minus sign undoes it.
            Utils::IncreaseSortings(item->node(), SORTING_LIFT);
            sortingIncreasedItems.emplace_back(item, item->node().generation());
            item->hiddenTile->color = Color::White().WithAlpha(0.8f);
        }
    }
    if (dartButton) dartButton->SetActive(false);
    if (dartCancelButton) dartCancelButton->node().SetActive(true);
    Sound(AudioManager::popupOpen);
}

void DartManager::DeactivateDartMode() {
    if (!isDartModeActive) return;
    isDartModeActive = false;
    if (dartCanvas) dartCanvas->SetActive(false);
    const LevelModel* level = GameStateManager::Instance ? GameStateManager::Instance->GetLevelModel().get() : nullptr;
    // The colour is looked up again from the level set, not remembered per tile. Without a level
    // or a ChapterManager it falls back to plain white.
    Color hidden = Color::White();
    if (level && ChapterManager::Instance)
        hidden = ChapterManager::Instance->GetLevelSet(level->gameMode, level->levelNo).tileHiddenBgColor;
    for (const auto& [item, use] : sortingIncreasedItems) {
        if (item->node().generation() != use || item->node().isDestroyed()) continue;
        Utils::IncreaseSortings(item->node(), -SORTING_LIFT);
        item->hiddenTile->color = hidden;
    }
    sortingIncreasedItems.clear();
    if (dartButton) dartButton->SetActive(true);
    if (dartCancelButton) dartCancelButton->node().SetActive(false);
    Sound(AudioManager::popupClose);
}

void DartManager::UseDart(BoardItem& boardItem) {
    DeactivateDartMode();
    DataManager& data = *DataManager::Instance;
    InventoryData change(InventoryType::Dart, -1);
    const char* event = "DartUsed_Inventory";
    if (data.GetInventoryValue(InventoryType::Dart) <= 0) {
        if (data.GetInventoryValue(InventoryType::Coin) < GameConfig::DART_COIN_PRICE) return;
        change = InventoryData(InventoryType::Coin, -GameConfig::DART_COIN_PRICE);
        event = "DartUsed_Coin";
    }
    if (LogManager::Instance) LogManager::Instance->Log(event);
    data.ForceAdd(change);
    if (PlayerHistory::Instance) PlayerHistory::Instance->OnDartUsed();
    Sound(AudioManager::hint);
    boardItem.AnimateHint();
    if (auto* button = dartButton ? dartButton->GetComponent<BoosterButton>() : nullptr) button->CheckEvent(true);
    if (QuestManager::Instance) QuestManager::Instance->ReportProgress(QuestType::UseXDarts, 1);
    data.UpdatePlayData();
    data.Save();
}

}  // namespace lexiloop
