#include "core/data/DataModel.h"

#include <cstdint>


namespace lexiloop {

DataModel::DataModel()
    : progressPlayData(std::make_shared<PlayData>()),
      repeatPlayData(std::make_shared<PlayData>()),
      dailyPlayData(std::make_shared<PlayData>()),
      tutorialData(std::make_shared<TutorialData>()),
      dailyPuzzleData(std::make_shared<DailyPuzzleData>()),
      specialOfferData(std::make_shared<SpecialOfferData>()),
      weeklyEventData(std::make_shared<WeeklyEventData>()),
      hintUseEventData(std::make_shared<HintUseEventData>()),
      wordFindEventData(std::make_shared<WordFindEventData>()),
      levelFinishEventData(std::make_shared<LevelFinishEventData>()),
      questsData(std::make_shared<QuestDataCollection>()) {}

bool DataModel::HasPaid(const std::string& transactionId) const {
    for (const PaidTransaction& paid : paidTransactions)
        if (paid.transactionId == transactionId) return true;
    return false;
}

// Resets only the version and the inventory; the nested records keep their state. An empty
// inventory is enough for default amounts, because Entry recreates each kind when it is next asked
// for.
void DataModel::LoadDefaults() {
    version = 0;
    inventory.clear();
}

int DataModel::GetDefault(InventoryType type) {
    static constexpr int defaults[] = {1, 300, 0, 2, 2, 2};
    const auto index = static_cast<std::int32_t>(type);
    // Kinds are numbered from 1, so kind 2 reads defaults[1], which is 300. A number outside 1 to
    // 6 gives 0 instead of reading past the table.
    return index >= 1 && index <= 6 ? defaults[index - 1] : 0;
}

// The reference points into the vector, so a later call that adds another kind may invalidate it.
// Use it before looking up the next one.
InventoryData& DataModel::Entry(InventoryType type) {
    for (InventoryData& item : inventory) {
        if (item.type == type) return item;
    }
    inventory.emplace_back(type, GetDefault(type));
    return inventory.back();
}

int DataModel::GetInventoryValue(InventoryType type) { return Entry(type).amount; }

int DataModel::StoredValue(InventoryType type) const {
    for (const InventoryData& item : inventory) {
        if (item.type == type) return item.amount;
    }
    return GetDefault(type);
}

// Stores the value as given; the clamping belongs to IncreaseInventoryValue.
void DataModel::SetInventoryValue(InventoryType type, int newValue) { Entry(type).amount = newValue; }

void DataModel::IncreaseInventoryValue(const InventoryData& data) {
    InventoryData& entry = Entry(data.type);
    // Summed in 64 bits so the range check sees the true result: 2147483647 plus 1 is cut to the
    // maximum, and 300 minus 500 ends at 0.
    const std::int64_t sum = static_cast<std::int64_t>(entry.amount) + data.amount;
    entry.amount = static_cast<int>(sum < 0 ? 0 : sum > MAX_INVENTORY_VALUE ? MAX_INVENTORY_VALUE : sum);
}

namespace {

template <typename T>
std::shared_ptr<T> CopyOrNew(const std::shared_ptr<T>& record) {
    return std::make_shared<T>(record ? *record : T());
}

std::shared_ptr<PlayData> CopyPlayData(const std::shared_ptr<PlayData>& record) {
    auto copy = std::make_shared<PlayData>();
    if (!record) return copy;
    copy->levelId = record->levelId;
    copy->levelNo = record->levelNo;
    copy->version = record->version;
    copy->wisdom = record->wisdom;
    for (const auto& word : record->otherWords) {
        // Letters and words are new objects, because a record may share its own with the level
        // being played. Null elements are dropped, as they are when the document is written.
        if (word) copy->otherWords.push_back(std::make_shared<OtherWordModel>(word->word, word->found));
    }
    for (const auto& letter : record->letters) {
        if (letter) copy->letters.push_back(std::make_shared<LetterModel>(letter->position, letter->letter, letter->GetState()));
    }
    return copy;
}

}  // namespace

// Field for field what a write and re-read of the document gives (absent records come back
// new, the cells' word lists are not copied), without the text in between: loading clones.
std::shared_ptr<DataModel> DataModel::Clone() const {
    auto copy = std::make_shared<DataModel>();
    copy->version = version;
    copy->inventory = inventory;
    copy->progressPlayData = CopyPlayData(progressPlayData);
    copy->repeatPlayData = CopyPlayData(repeatPlayData);
    copy->dailyPlayData = CopyPlayData(dailyPlayData);
    copy->tutorialData = CopyOrNew(tutorialData);
    copy->dailyPuzzleData = CopyOrNew(dailyPuzzleData);
    copy->lastDailyGiftClaimTime = lastDailyGiftClaimTime;
    copy->welcomeGiftClaimed = welcomeGiftClaimed;
    copy->totalPayment = totalPayment;
    copy->paidTransactions = paidTransactions;
    copy->specialOfferData = CopyOrNew(specialOfferData);
    copy->weeklyEventData = CopyOrNew(weeklyEventData);
    copy->hintUseEventData = CopyOrNew(hintUseEventData);
    copy->wordFindEventData = CopyOrNew(wordFindEventData);
    copy->levelFinishEventData = CopyOrNew(levelFinishEventData);
    // A null quest collection becomes an empty one in the copy, so absence does not survive
    // cloning.
    copy->questsData = CopyOrNew(questsData);
    return copy;
}

}  // namespace lexiloop
