/*
 * Builds the reward lists of the three weekly events, three steps each, with three items per step.
 * They are created during static initialisation, so static initialisers in other source files must
 * not read them.
 */
#include "core/flow/GameConfig.h"

namespace lexiloop {

namespace {

// Each call allocates its own list, so no two steps share one; holders of the same step do share
// it.
GameConfig::RewardList Rewards(InventoryData first, InventoryData second, InventoryData third) {
    return std::make_shared<InventoryDataList>(InventoryDataList{first, second, third});
}

using T = InventoryType;

}  // namespace

// In each event the Wisdom amount, the last item, rises from step to step: here 30, 50, 200.
const GameConfig::RewardList GameConfig::WORD_FIND_REWARD1 = Rewards({T::Coin, 20}, {T::Dart, 2}, {T::Wisdom, 30});
const GameConfig::RewardList GameConfig::WORD_FIND_REWARD2 =
    Rewards({T::Hint, 2}, {T::MultipleHint, 1}, {T::Wisdom, 50});
const GameConfig::RewardList GameConfig::WORD_FIND_REWARD3 = Rewards({T::Dart, 3}, {T::Coin, 250}, {T::Wisdom, 200});
const GameConfig::RewardList GameConfig::LEVEL_FINISH_EVENT_REWARD1 =
    Rewards({T::Coin, 25}, {T::Hint, 2}, {T::Wisdom, 60});
const GameConfig::RewardList GameConfig::LEVEL_FINISH_EVENT_REWARD2 =
    Rewards({T::Dart, 2}, {T::MultipleHint, 1}, {T::Wisdom, 100});
const GameConfig::RewardList GameConfig::LEVEL_FINISH_EVENT_REWARD3 =
    Rewards({T::MultipleHint, 2}, {T::Coin, 250}, {T::Wisdom, 400});
const GameConfig::RewardList GameConfig::HINT_USE_EVENT_REWARD1 =
    Rewards({T::Coin, 100}, {T::Hint, 1}, {T::Wisdom, 200});
const GameConfig::RewardList GameConfig::HINT_USE_EVENT_REWARD2 =
    Rewards({T::Dart, 2}, {T::MultipleHint, 2}, {T::Wisdom, 400});
const GameConfig::RewardList GameConfig::HINT_USE_EVENT_REWARD3 =
    Rewards({T::Hint, 6}, {T::Coin, 250}, {T::Wisdom, 1000});

}  // namespace lexiloop
