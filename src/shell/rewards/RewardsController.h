#pragma once

#include <vector>

#include "core/data/InventoryData.h"
#include "platform/engine/Behaviour.h"

namespace lexiloop {

class RewardItem;
struct NodeTemplate;

// A row of rewards (results screen, popups): one pooled item per reward, in the order given.
// The items live under this node while shown and go back to the pool on Clear.
class RewardsController : public Behaviour {
public:
    static constexpr float SPACING = 30;

    // Makes the row under `parent` (a UI node).
    static RewardsController* Create(Node& parent);

    void Init(const std::vector<InventoryData>& rewards);
    void Init(const InventoryData& reward);
    RewardItem* CreateRewardItem(const InventoryData& reward);
    // The first item of that type; null when none shows it.
    RewardItem* GetRewardItem(InventoryType type) const;
    const std::vector<RewardItem*>& GetRewardItems() const { return items; }
    void Clear();

    const NodeTemplate* rewardItemTemplate = nullptr;
    std::vector<RewardItem*> items;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lexiloop
