#pragma once

#include "features/weeklyevents/EventHud.h"

namespace lexiloop {

// The play screen's counter of the candies of Sweet Words (words found).
class CandyHud : public EventHud {
public:
    CandyHud() : EventHud(WeeklyEventType::WordFind, InventoryType::Candy, TweenTarget::CandyTarget, "CandyHudButtonClicked") {}
    static CandyHud* Create(Node& parent) { return MakeNode(parent, "CandyHud", QuestType::FinishWordFindEventXTimes).AddComponent<CandyHud>(); }
};

}  // namespace lexiloop
