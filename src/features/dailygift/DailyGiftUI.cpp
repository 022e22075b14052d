#include "features/dailygift/DailyGiftUI.h"

#include <utility>

#include "core/data/DataManager.h"
#include "features/dailygift/DailyGiftManager.h"
#include "features/dailygift/DailyGiftRewardItem.h"
#include "features/dailygift/DailyGiftUIItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/audio/AudioManager.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"
#include "shell/rewards/SpriteReferences.h"
#include "shell/rewards/TweenManager.h"

namespace lexiloop {

namespace {

constexpr float BOX_SIZE = 300;
const Vector2 BOX_PLACES[3] = {{-60, 20}, {60, 20}, {0, -55}};

// Scales a triangle corner to canvas units: {-60, 20} times 4 is {-240, 80}.
Vector2 Place(int i) { return BOX_PLACES[i] * DailyGiftUI::BOX_SPREAD; }

}  // namespace

void DailyGiftUI::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 1180);
    infoText = &DialogPanel::AddText(panel, "", 60, {0, 440}, {700, 110}, true);
    closeButton = &DialogPanel::AddCloseButton(panel, "CloseButton", {DialogPanel::WIDTH / 2 - 60, 1180 / 2 - 60});
    Node* boxes = panel.CreateChild("Boxes");
    boxes->AddComponent<RectTransform>()->anchoredPosition = {0, 20};
    for (int i = 0; i < 3; ++i) {
        Node* box = boxes->CreateChild("GiftBox");
        box->AddComponent<RectTransform>()->sizeDelta = {BOX_SIZE, BOX_SIZE};
        auto* picture = box->AddComponent<Image>();
        picture->preserveAspect = true;
        box->AddComponent<Button>()->targetGraphic = picture;
        giftboxes.push_back(box->AddComponent<DailyGiftUIItem>());
    }
    Node* reward = panel.CreateChild("Reward");
    reward->AddComponent<RectTransform>()->anchoredPosition = {0, 40};
    reward->rectTransform()->sizeDelta = {400, 360};
    Node* icon = reward->CreateChild("Icon");
    auto* iconImage = icon->AddComponent<Image>();
    iconImage->preserveAspect = true;
    iconImage->raycastTarget = false;
    icon->rectTransform()->anchoredPosition = {0, 50};
    icon->rectTransform()->sizeDelta = {220, 220};
    Text& amount = DialogPanel::AddText(*reward, "", 80, {0, -130}, {400, 110}, true);
    rewardItem = reward->AddComponent<DailyGiftRewardItem>();
    rewardItem->iconImage = iconImage;
    rewardItem->amountText = &amount;
    claimButton = &DialogPanel::AddButton(panel, "ClaimButton", "CLAIM", {0, -440}, {420, 140}, true);
}

void DailyGiftUI::OnPopupBeginShow() {
    commit.reset();
    infoText->text = "PICK YOUR DAILY GIFT!";
    Popup::OnPopupBeginShow();
    claimButton->RemoveAllListeners();
    claimButton->AddListener([this] { OnClaimClick(); });
    closeButton->RemoveAllListeners();
    closeButton->AddListener([this] { OnCloseClick(); });
    closeButton->interactable = true;
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(AudioManager::giftReveal);
    claimButton->node().SetActive(false);
    claimButton->interactable = false;
    rewardItem->node().SetActive(false);

    const std::vector<int> indexes = DailyGiftManager::Instance->GetGiftBoxSpriteIndexes();
    for (int i = 0; i < 3; ++i) {
        DailyGiftUIItem& box = *giftboxes[static_cast<size_t>(i)];
        const int index = i < static_cast<int>(indexes.size()) ? indexes[static_cast<size_t>(i)] : i;
        box.giftboxImage->texture =
            SpriteReferences::Instance ? SpriteReferences::Instance->GetGiftboxSprite(index).texture : TextureHandle{};
        box.Init([this](DailyGiftUIItem& picked) { OnClick(picked); });
        box.node().SetActive(true);
        box.node().SetLocalScale(1);
        box.node().rectTransform()->anchoredPosition = Place(i);
    }
}

void DailyGiftUI::OnClick(DailyGiftUIItem& item) {
    for (DailyGiftUIItem* box : giftboxes) box->button->interactable = false;
    infoText->text.clear();
    DailyGiftManager& gifts = *DailyGiftManager::Instance;
    gifts.ClaimDailyGift();
    const InventoryData reward = gifts.GetDailyGiftReward();
    commit = DataManager::Instance->CommitToInventory(reward);
    // Stored with the stamp, so a game closed during the reveal keeps the reward it took.
    DataManager::Instance->Save();
    rewardItem->Init(reward);
    // The claim is there from the pick on: a player who does not wait for the reveal takes the
    // reward at once (it flies from the opening box).
    Node* claim = &claimButton->node();
    claim->SetActive(true);
    claim->SetLocalScale(1);
    claimButton->interactable = true;

    TweenRunner& tweens = engine().tweens();
    for (DailyGiftUIItem* box : giftboxes)
        if (box != &item) tweens.Scale(&box->node(), 0, 0.4f);
    Node* picked = &item.node();
    tweens.Scale(picked, 1.25f, 0.4f);
    tweens.AnchorPos(picked->rectTransform(), {0, 0}, 0.4f);
    Weak<DailyGiftUI> self(this);
    Weak<DailyGiftUIItem> box(&item);
    tweens.DelayedCall(
        0.9f,
        [self, box] {
            DailyGiftUI* popup = self.Get();
            DailyGiftUIItem* opened = box.Get();
            if (!popup || !opened) return;
            TweenRunner& t = popup->engine().tweens();
            t.Scale(&opened->node(), 1.75f, 0.4f)->OnComplete([self, box] {
                DailyGiftUI* p = self.Get();
                if (!p) return;
                if (DailyGiftUIItem* b = box.Get()) b->node().SetLocalScale(0);
                if (AudioManager::Instance) AudioManager::Instance->PlaySound(AudioManager::reward);
                Node* reward = &p->rewardItem->node();
                reward->SetActive(true);
                reward->SetLocalScale(0);
                p->engine().tweens().Scale(reward, 1, 0.6f)->OnComplete([self] {
                    DailyGiftUI* q = self.Get();
                    if (!q) return;
                    q->engine().tweens().DelayedCall(
                        0.5f,
                        [self] {
                            DailyGiftUI* r = self.Get();
                            if (!r) return;
                            r->infoText->text = "CONGRATULATIONS!";
                            Node* claim = &r->claimButton->node();
                            r->engine().tweens().Scale(claim, 1.1f, 0.12f)->SetLoops(2, LoopType::Yoyo);
                        },
                        TimeMode::Real, &q->node());
                });
            });
        },
        TimeMode::Real, &node());
}

void DailyGiftUI::OnClaimClick() {
    // Turns away a click before the reveal has ended and a second click after the first.
    if (!claimButton->interactable) return;
    claimButton->interactable = false;
    FlyReward();
    PopupManager::Instance->AnimateHidePopup(*this, [] {});
}

void DailyGiftUI::OnCloseClick() {
    if (!closeButton->interactable) return;
    // Before the pick the gift waits for the next home screen; after it the reward flies as
    // with the claim (OnPopupBeginHide).
    closeButton->interactable = false;
    claimButton->interactable = false;
    PopupManager::Instance->AnimateHidePopup(*this, [] {});
}

void DailyGiftUI::FlyReward() {
    // Emptying commit while taking it allows one flight per pick: a hide that follows a claim
    // finds null and returns.
    auto pending = std::exchange(commit, nullptr);
    if (!pending || pending->GetInventoryDataList()->empty()) return;
    // The landing callback shares ownership of the commit and does not touch the popup, which may
    // be gone by then.
    TweenManager::Instance->CreateTween(
        pending->GetInventoryDataList()->front(), rewardItem->node().position(),
        [pending] {
            if (DataManager::Instance) DataManager::Instance->SubmitToInventory(pending);
        },
        [] {}, 1.0f);
}

void DailyGiftUI::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    claimButton->RemoveAllListeners();
    closeButton->RemoveAllListeners();
    // Closed by the back key after the pick: the reward is stored already, so it flies all the
    // same rather than leaving the counter short until the next start.
    FlyReward();
}

}  // namespace lexiloop
