#pragma once

#include <functional>

#include "core/data/InventoryData.h"
#include "platform/engine/Vector3.h"

namespace lexiloop {

// Flies rewards to their counters and calls back as they land, so a commit is submitted when
// the counter should move. Until the icon flights are drawn, every reward lands at once: the
// arrival callbacks run in the order a flight would run them.
class TweenManager {
public:
    static TweenManager* Instance;

    void CreateTween(const InventoryData& inventoryData, Vector3 fromPosition, std::function<void()> onFirstComplete,
                     std::function<void()> onAllComplete, float randomSpreadPower);
    void CreateTween(InventoryType type, Vector3 fromPosition, int amount, std::function<void()> onFirstComplete,
                     std::function<void()> onAllComplete, float randomSpreadPower);
    void CreateGemTween(Vector3 fromPosition, bool fromLeft, std::function<void()> onComplete);
    void CreateCandyTween(Vector3 fromPosition, std::function<void()> onComplete);
    void CreateFlowerTween(Vector3 fromPosition, std::function<void()> onComplete);
};

}  // namespace lexiloop
