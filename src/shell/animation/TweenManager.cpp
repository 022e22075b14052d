/*
 * Runs the completion callbacks of reward animations straight away, without using the positions,
 * spread or side it is given. The callbacks finish before the call returns, so a caller must have
 * its state ready beforehand. Empty callbacks are skipped.
 */
#include "shell/animation/TweenManager.h"

namespace lexiloop {

TweenManager* TweenManager::Instance = nullptr;

// Unpacks the type and amount and forwards to the overload below, so the same amount check
// applies.
void TweenManager::CreateTween(const InventoryData& inventoryData, Vector3 fromPosition,
                               std::function<void()> onFirstComplete, std::function<void()> onAllComplete,
                               float randomSpreadPower) {
    CreateTween(inventoryData.type, fromPosition, inventoryData.amount, std::move(onFirstComplete),
                std::move(onAllComplete), randomSpreadPower);
}

void TweenManager::CreateTween(InventoryType, Vector3, int amount, std::function<void()> onFirstComplete,
                               std::function<void()> onAllComplete, float) {
    // An amount of 0 starts no icon, so neither action runs.
    if (amount <= 0) return;
    // The first-arrival action must run before the final one, even though both happen within this
    // call.
    if (onFirstComplete) onFirstComplete();
    if (onAllComplete) onAllComplete();
}

void TweenManager::CreateGemTween(Vector3, bool, std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

void TweenManager::CreateCandyTween(Vector3, std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

void TweenManager::CreateFlowerTween(Vector3, std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

}  // namespace lexiloop
