#pragma once

#include "features/weeklyevents/EventHud.h"

namespace lexiloop {

// The play screen's counter of the gems of Hidden Gems (hints used).
class GemHud : public EventHud {
public:
    GemHud() : EventHud(WeeklyEventType::HintUse, InventoryType::Gem, TweenTarget::GemTarget, "GemHudButtonClicked") {}
    static GemHud* Create(Node& parent) { return MakeNode(parent, "GemHud", QuestType::FinishHintUseEventXTimes).AddComponent<GemHud>(); }
};

}  // namespace lexiloop
