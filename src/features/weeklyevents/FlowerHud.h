#pragma once

#include "features/weeklyevents/EventHud.h"

namespace lexiloop {

// The play screen's counter of the flowers of Full Bloom (levels finished).
class FlowerHud : public EventHud {
public:
    FlowerHud() : EventHud(WeeklyEventType::LevelFinish, InventoryType::Flower, TweenTarget::FlowerTarget, "FlowerHudButtonClicked") {}
    static FlowerHud* Create(Node& parent) { return MakeNode(parent, "FlowerHud", QuestType::FinishLevelFinishEventXTimes).AddComponent<FlowerHud>(); }
};

}  // namespace lexiloop
