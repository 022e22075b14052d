/*
 * Lays out a horizontal row of reward cells taken from the engine's object pool. Both Init
 * overloads empty the row before filling it, while CreateRewardItem appends to what is there. The
 * items vector holds the cells on loan, and Clear gives them back, so a cell pointer got from the
 * row must not be relied on after that.
 */
#include "shell/rewards/RewardsController.h"

#include "platform/engine/Engine.h"
#include "platform/ui/ListLayout.h"
#include "platform/ui/RectTransform.h"
#include "shell/rewards/RewardItem.h"

namespace lexiloop {

RewardsController* RewardsController::Create(Node& parent) {
    Node* node = parent.CreateChild("Rewards");
    node->AddComponent<RectTransform>()->sizeDelta = {RewardItem::WIDTH, RewardItem::HEIGHT};
    auto* layout = node->AddComponent<ListLayout>();
    layout->axis = ListLayout::Axis::Horizontal;
    layout->spacing = SPACING;
    return node->AddComponent<RewardsController>();
}

void RewardsController::Awake() {
    rewardItemTemplate = &RewardItem::Template();
}

void RewardsController::Init(const std::vector<InventoryData>& rewards) {
    Clear();
    for (const auto& reward : rewards) CreateRewardItem(reward);
}

void RewardsController::Init(const InventoryData& reward) {
    Clear();
    CreateRewardItem(reward);
}

RewardItem* RewardsController::CreateRewardItem(const InventoryData& reward) {
    // Awake must have set rewardItemTemplate before this runs.
    Node* instance = engine().pool().Get(*rewardItemTemplate, node().position(), &node());
    instance->SetLocalScale(1.0f);
    // A reused cell may sit at an old place among the children, so moving it last keeps the row in
    // the order of items.
    instance->SetAsLastSibling();
    auto* item = instance->GetComponent<RewardItem>();
    item->Init(reward);
    items.push_back(item);
    return item;
}

RewardItem* RewardsController::GetRewardItem(InventoryType type) const {
    for (RewardItem* item : items)
        if (item->GetInventoryData().type == type) return item;
    return nullptr;
}

void RewardsController::Clear() {
    for (RewardItem* item : items) engine().pool().Return(&item->node());
    items.clear();
}

void RewardsController::OnDestroy() {
    // The items die with this node; the pool forgets them by their handles.
    items.clear();
}

}  // namespace lexiloop
