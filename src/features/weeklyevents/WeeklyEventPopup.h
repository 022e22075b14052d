#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/data/InventoryCommit.h"
#include "core/data/InventoryType.h"
#include "core/data/QuestType.h"
#include "core/data/WeeklyEventType.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class Image;
class Node;
class RewardsController;
class Slider;
class Text;

// What tells one weekly event's popup from another's.
struct WeeklyEventPopupValues {
    WeeklyEventType eventType = WeeklyEventType::None;
    std::string title;
    InventoryType currency = InventoryType::Candy;
    int gifts[3] = {0, 0, 0};
    std::shared_ptr<InventoryDataList> rewards[3];
    std::string infoText;
    std::string rewardEvent;
    std::string playEvent;
    std::string noLevelsEvent;
    QuestType questType = QuestType::WatchXAds;
};

// The popup of a weekly event: the progress towards its three gifts, the payment of each gift
// that has been reached (one at a time, each claimed before the next is paid) and a play button.
// While a gift is being paid it cannot be closed. The three events differ only in their values.
class WeeklyEventPopup : public Popup {
public:
    bool HideGameOnShow() const override { return false; }
    bool CanClose() const override;
    void OnPopupBeginShow() override;
    void OnPopupShown() override;
    void OnPopupBeginHide() override;

    bool CheckRewards();
    void GiveReward(int index);
    std::vector<InventoryData> GetRewards(int index) const;
    void RefreshGiftIcons();
    void RefreshInfoText();

    void OnClaimButtonClick();
    void OnPlayButtonClick();
    void OnOkButtonClick();
    void OnBackButtonClick();

    Button* backButton = nullptr;
    Button* playButton = nullptr;
    Button* claimButton = nullptr;
    Button* okButton = nullptr;
    Text* titleText = nullptr;
    Text* gift1Text = nullptr;
    Text* gift2Text = nullptr;
    Text* gift3Text = nullptr;
    Text* amountText = nullptr;
    Text* infoText = nullptr;
    Slider* slider = nullptr;
    Node* contentArea = nullptr;
    Node* gift1 = nullptr;
    Node* gift2 = nullptr;
    Node* gift3 = nullptr;
    Node* gift1Complete = nullptr;
    Node* gift2Complete = nullptr;
    Node* gift3Complete = nullptr;
    RewardsController* rewardArea = nullptr;
    Image* giftBoxTween = nullptr;

    const WeeklyEventPopupValues& values() const { return values_; }

protected:
    explicit WeeklyEventPopup(WeeklyEventPopupValues values) : values_(std::move(values)) {}
    void Awake() override;

private:
    int Amount() const;
    int ClaimedRewardIndex() const;
    void SetClaimedRewardIndex(int index);
    void SetSlider();
    void Close(Button& pressed);
    void ShowButtonsAfterClaim();

    WeeklyEventPopupValues values_;
    std::shared_ptr<InventoryCommit> commitedRewards;
};

}  // namespace lexiloop
