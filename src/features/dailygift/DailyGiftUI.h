#pragma once

#include <memory>
#include <vector>

#include "core/data/InventoryCommit.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class DailyGiftRewardItem;
class DailyGiftUIItem;
class Text;

// The daily gift: three boxes to pick one from; the pick stamps the day's gift and stores the
// reward at once, the box opens to show it and the claim flies it to its counter.
class DailyGiftUI : public Popup {
public:
    // The boxes are laid out on a small triangle; canvas units per unit of it.
    static constexpr float BOX_SPREAD = 4;

    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;

    void OnClick(DailyGiftUIItem& item);
    void OnClaimClick();
    void OnCloseClick();

    Button* claimButton = nullptr;
    Button* closeButton = nullptr;
    std::vector<DailyGiftUIItem*> giftboxes;
    DailyGiftRewardItem* rewardItem = nullptr;
    Text* infoText = nullptr;

protected:
    void Awake() override;

private:
    void FlyReward();
    std::shared_ptr<InventoryCommit> commit;
};

}  // namespace lexiloop
