#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/data/DailyPuzzleData.h"
#include "core/data/HintUseEventData.h"
#include "core/data/InventoryData.h"
#include "core/data/LevelFinishEventData.h"
#include "core/data/PlayData.h"
#include "core/data/QuestDataCollection.h"
#include "core/data/OfferData.h"
#include "core/data/PaidTransaction.h"
#include "core/data/TutorialData.h"
#include "core/data/WeeklyEventData.h"
#include "core/data/WordFindEventData.h"

namespace lexiloop {

// The whole player record, saved as one document. Nested records are shared pointers because
// callers change the live record in place and then save; play data and quests may be absent.
class DataModel {
public:
    DataModel();

    int version = 0;
    std::vector<InventoryData> inventory;
    std::shared_ptr<PlayData> progressPlayData;
    std::shared_ptr<PlayData> repeatPlayData;
    std::shared_ptr<PlayData> dailyPlayData;
    std::shared_ptr<TutorialData> tutorialData;
    std::shared_ptr<DailyPuzzleData> dailyPuzzleData;
    int lastDailyGiftClaimTime = 0;
    bool welcomeGiftClaimed = false;
    int totalPayment = 0;
    std::shared_ptr<SpecialOfferData> specialOfferData;
    std::shared_ptr<WeeklyEventData> weeklyEventData;
    std::shared_ptr<HintUseEventData> hintUseEventData;
    std::shared_ptr<WordFindEventData> wordFindEventData;
    std::shared_ptr<LevelFinishEventData> levelFinishEventData;
    std::shared_ptr<QuestDataCollection> questsData;
    // Store transactions whose payouts this record holds, latest last: a purchase handed over
    // again after a restart is paid only when its id is missing here. Saved only when not empty.
    std::vector<PaidTransaction> paidTransactions;
    static constexpr std::size_t MAX_PAID_TRANSACTIONS = 50;

    static constexpr int MAX_INVENTORY_VALUE = 2147483647;

    void LoadDefaults();
    bool HasPaid(const std::string& transactionId) const;
    static int GetDefault(InventoryType type);
    // Creates the entry with its default when missing, so a read can change the model.
    int GetInventoryValue(InventoryType type);
    // The same without adding the kind's entry when it is missing.
    int StoredValue(InventoryType type) const;
    void SetInventoryValue(InventoryType type, int newValue);
    // Adds and clamps to 0..MAX_INVENTORY_VALUE.
    void IncreaseInventoryValue(const InventoryData& data);
    // Deep copy of what the saved document holds, and nothing else.
    std::shared_ptr<DataModel> Clone() const;

private:
    InventoryData& Entry(InventoryType type);
};

}  // namespace lexiloop
