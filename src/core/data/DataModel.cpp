#include "core/data/DataModel.h"

#include <cstdint>

#include "core/data/DataModelDocument.h"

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

void DataModel::LoadDefaults() {
    version = 0;
    inventory.clear();
}

int DataModel::GetDefault(InventoryType type) {
    static constexpr int defaults[] = {1, 300, 0, 2, 2, 2};
    const auto index = static_cast<std::int32_t>(type);
    return index >= 1 && index <= 6 ? defaults[index - 1] : 0;
}

InventoryData& DataModel::Entry(InventoryType type) {
    for (InventoryData& item : inventory) {
        if (item.type == type) return item;
    }
    inventory.emplace_back(type, GetDefault(type));
    return inventory.back();
}

int DataModel::GetInventoryValue(InventoryType type) { return Entry(type).amount; }

void DataModel::SetInventoryValue(InventoryType type, int newValue) { Entry(type).amount = newValue; }

void DataModel::IncreaseInventoryValue(const InventoryData& data) {
    InventoryData& entry = Entry(data.type);
    const std::int64_t sum = static_cast<std::int64_t>(entry.amount) + data.amount;
    entry.amount = static_cast<int>(sum < 0 ? 0 : sum > MAX_INVENTORY_VALUE ? MAX_INVENTORY_VALUE : sum);
}

std::shared_ptr<DataModel> DataModel::Clone() const {
    return DataModelDocument::Read(DataModelDocument::Write(*this));
}

}  // namespace lexiloop
