#pragma once

#include <vector>

#include "core/data/InventoryData.h"

namespace lexiloop {

// The daily gift: available once per rolling 24 hours from level 10, stamped when picked, with a
// reward chosen by the coins held. Also hands out the gift-box picture indexes that keep the
// gift's boxes, the level-set reward box and the daily puzzle's reward box apart.
class DailyGiftManager {
public:
    static DailyGiftManager* Instance;
    // The fewest gift-box pictures that keep the three boxes and the two reward boxes apart.
    static constexpr int MinGiftBoxSprites = 5;

    DailyGiftManager() = default;
    DailyGiftManager(const DailyGiftManager&) = delete;
    DailyGiftManager& operator=(const DailyGiftManager&) = delete;

    // How many gift-box pictures there are; set by whoever loads them.
    int giftBoxSpriteCount = MinGiftBoxSprites;

    bool IsUnlocked() const;
    bool IsDailyGiftAvailable() const;
    void ClaimDailyGift();
    InventoryData GetDailyGiftReward() const;
    int GetLevelSetGiftBoxSpriteIndex() const;
    int GetDailyPuzzleGiftBoxSpriteIndex() const;
    std::vector<int> GetGiftBoxSpriteIndexes() const;
};

}  // namespace lexiloop
