/*
 * Handles a press on the dart button: it leaves dart mode if that is on, and otherwise enters it
 * once a dart or its coin price is at hand.
 */
#include "play/boosters/DartButton.h"

#include "core/data/DataManager.h"
#include "core/flow/GameConfig.h"
#include "play/boosters/DartManager.h"

namespace lexiloop {

int DartButton::coinPrice() const { return GameConfig::DART_COIN_PRICE; }

void DartButton::OnDartButtonClick() {
    if (SwipeInProgress()) return;
    BeginPress(TutorialType::Dart);
    DartManager& darts = *DartManager::Instance;
    // Leaving comes before the check of darts and coins, so the mode can be left with neither.
    if (darts.IsDartModeActive()) {
        darts.DeactivateDartMode();
        return;
    }
    DataManager& data = *DataManager::Instance;
    const bool owned = data.GetInventoryValue(InventoryType::Dart) > 0;
    if (!owned && data.GetInventoryValue(InventoryType::Coin) < coinPrice()) {
        ToShop("Dart_ToShop");
        return;
    }
    // Nothing is charged until a tile is picked.
    LogWithMode(owned ? "DartHudButtonClicked_Inventory" : "DartHudButtonClicked_Coin");
    darts.ActivateDartMode();
}

}  // namespace lexiloop
