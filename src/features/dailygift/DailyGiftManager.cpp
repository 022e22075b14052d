/*
 * Decides when the daily gift may be taken and what it holds, from the level, coins and last claim
 * time in DataManager, and picks the gift-box pictures. DailyGiftUI stamps the claim first and
 * then asks for the reward. The picture methods build on each other: the level set's index is left
 * out of the daily puzzle's choice, and both are left out of the boxes to pick from.
 */
#include "features/dailygift/DailyGiftManager.h"

#include <algorithm>

#include "core/data/DataManager.h"
#include "core/flow/ChapterManager.h"
#include "core/flow/GameConfig.h"
#include "features/dailypuzzle/DailyPuzzleManager.h"
#include "services/utils/TimeUtil.h"
#include "services/utils/Utils.h"

namespace lexiloop {

DailyGiftManager* DailyGiftManager::Instance = nullptr;

bool DailyGiftManager::IsUnlocked() const {
    return DataManager::Instance && DataManager::Instance->IsReady() &&
           DataManager::Instance->GetInventoryValue(InventoryType::Level) >= GameConfig::DAILY_GIFT_UNLOCK_LEVEL;
}

bool DailyGiftManager::IsDailyGiftAvailable() const {
    if (!IsUnlocked()) return false;
    const DateTime last =
        Utils::UnixTimeStampToDateTime(DataManager::Instance->GetLastDailyGiftClaimTime()).WithKind(DateTimeKind::Local);
    // The comparison is strict: a claim exactly 24 hours old still blocks the gift.
    return TimeUtil::GetNow() - last > TimeSpan(1, 0, 0, 0);
}

void DailyGiftManager::ClaimDailyGift() {
    DataManager::Instance->SetLastDailyGiftClaimTime(Utils::DateTimeToUnixTimeStamp(TimeUtil::GetNow()));
    DataManager::Instance->Save();
}

// Fewer coins bring a larger gift: 50 held gives 45, 51 gives 35, 161 gives 30. Above 565 each
// call draws anew, so one pick must ask once and keep the answer.
InventoryData DailyGiftManager::GetDailyGiftReward() const {
    DataManager& data = *DataManager::Instance;
    const int coins = data.GetInventoryValue(InventoryType::Coin);
    if (coins <= 50) return {InventoryType::Coin, 45};
    if (coins <= 160) return {InventoryType::Coin, 35};
    if (coins <= 565) return {InventoryType::Coin, 30};
    const double r = Utils::rng().NextDouble() * 100.0;
    if (data.GetInventoryValue(InventoryType::Level) > 1 && r < 15.0) return {InventoryType::Hint, 1};
    return {InventoryType::Coin, 25};
}

int DailyGiftManager::GetLevelSetGiftBoxSpriteIndex() const {
    const int n = std::max(giftBoxSpriteCount, 1);
    if (!ChapterManager::Instance || !DataManager::Instance) return 0;
    const int level = DataManager::Instance->GetInventoryValue(InventoryType::Level);
    const int backgroundId = ChapterManager::Instance->GetLevelSet(GameMode::Progress, level).backgroundId;
    // The second modulo keeps a negative id in range: with n = 5, -1 stays -1 after the first and
    // becomes 4.
    return ((backgroundId % n) + n) % n;
}

int DailyGiftManager::GetDailyPuzzleGiftBoxSpriteIndex() const {
    const int levelSetIndex = GetLevelSetGiftBoxSpriteIndex();
    std::vector<int> indexes;
    for (int i = 0; i < giftBoxSpriteCount; ++i)
        if (i != levelSetIndex) indexes.push_back(i);
    if (indexes.empty()) return 0;
    const int dailyLevel = DailyPuzzleManager::Instance ? DailyPuzzleManager::Instance->GetDailyPuzzleLevel() : 0;
    // With 5 pictures and level-set index 2 the candidates are 0, 1, 3, 4; daily level 6 takes
    // position 6 % 4 = 2, picture 3.
    const int position = std::max(dailyLevel, 0) % static_cast<int>(indexes.size());
    return indexes[static_cast<std::size_t>(position)];
}

std::vector<int> DailyGiftManager::GetGiftBoxSpriteIndexes() const {
    const int levelSetIndex = GetLevelSetGiftBoxSpriteIndex();
    const int dailyIndex = GetDailyPuzzleGiftBoxSpriteIndex();
    std::vector<int> indexes;
    for (int i = 0; i < giftBoxSpriteCount; ++i)
        if (i != levelSetIndex && i != dailyIndex) indexes.push_back(i);
    return Utils::Shuffle(indexes);
}

}  // namespace lexiloop
