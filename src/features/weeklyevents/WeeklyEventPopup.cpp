#include "features/weeklyevents/WeeklyEventPopup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/data/DataManager.h"
#include "core/flow/GameConfig.h"
#include "core/flow/GameStateManager.h"
#include "features/quests/QuestManager.h"
#include "features/weeklyevents/WeeklyEventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/intro/IntroSceneController.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"
#include "shell/rewards/RewardItem.h"
#include "shell/rewards/RewardsController.h"
#include "shell/rewards/SpriteReferences.h"
#include "shell/rewards/TweenManager.h"

namespace lexiloop {

namespace {

constexpr float PANEL_HEIGHT = 1320;
constexpr float BAR_WIDTH = 680;
constexpr float BAR_HEIGHT = 44;
// Measured inside the content area, not the panel. The gifts are placed at BAR_Y + 120 = 80 and
// their numbers at BAR_Y - 70 = -110, so moving the bar moves both with it.
constexpr float BAR_Y = -40;
constexpr float GIFT_SIZE = 130;

Image& Icon(Node& parent, const char* name, const Picture& picture, Vector2 at, float size) {
    Node* node = parent.CreateChild(name);
    auto* image = node->AddComponent<Image>();
    image->texture = picture.texture;
    image->preserveAspect = true;
    image->raycastTarget = false;
    node->rectTransform()->anchoredPosition = at;
    node->rectTransform()->sizeDelta = {size, size};
    return *image;
}

// The event's own currency picture, the one its quests show too (a flying icon's is drawn at random).
Picture Sprite(QuestType eventQuest) {
    // Without a SpriteReferences instance the result is an empty Picture, so the popup can still
    // be built.
    return SpriteReferences::Instance ? SpriteReferences::Instance->GetQuestSprite(eventQuest) : Picture{};
}

}  // namespace

void WeeklyEventPopup::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), PANEL_HEIGHT);
    // The title keeps clear of the close button.
    titleText = &DialogPanel::AddText(panel, values_.title, 64, {0, 560}, {700, 110}, true);
    backButton = &DialogPanel::AddCloseButton(panel, "BackButton", {390, 610});

    const Picture currency = Sprite(values_.questType);
    Icon(panel, "Currency", currency, {-90, 400}, 140);
    amountText = &DialogPanel::AddText(panel, "0", 84, {130, 400}, {240, 120}, true);
    amountText->alignment = TextAlign::Left;
    // Its lines break where the text says, so "FLOWERS" stays on the line it belongs to.
    infoText = &DialogPanel::AddText(panel, values_.infoText, 40, {0, 240}, {840, 140}, false);
    infoText->wrap = false;

    contentArea = panel.CreateChild("Content");
    contentArea->AddComponent<RectTransform>()->sizeDelta = {BAR_WIDTH, 400};
    Node* bar = contentArea->CreateChild("Slider");
    auto* track = bar->AddComponent<Image>();
    track->shape = Image::Shape::RoundedRect;
    track->cornerRadius = BAR_HEIGHT / 2;
    track->color = Color::FromBytes(0x3A, 0x2E, 0x4F).WithAlpha(0.18f);
    track->raycastTarget = false;
    bar->rectTransform()->anchoredPosition = {0, BAR_Y};
    bar->rectTransform()->sizeDelta = {BAR_WIDTH, BAR_HEIGHT};
    Node* fill = bar->CreateChild("Fill");
    auto* fillFace = fill->AddComponent<Image>();
    fillFace->shape = Image::Shape::RoundedRect;
    fillFace->cornerRadius = BAR_HEIGHT / 2;
    fillFace->color = Color::FromBytes(0xF5, 0xA6, 0x23);
    fillFace->raycastTarget = false;
    fill->rectTransform()->Stretch();
    slider = bar->AddComponent<Slider>();
    slider->fillRect = fill->rectTransform();

    // Each gift sits over the point of the bar where it is reached.
    const Picture box = SpriteReferences::Instance ? SpriteReferences::Instance->GetGiftboxSprite(0)
                                                             : Picture{};
    const Picture check = SpriteReferences::Instance ? SpriteReferences::Instance->checkSprite
                                                               : Picture{};
    Node** gifts[3] = {&gift1, &gift2, &gift3};
    Node** marks[3] = {&gift1Complete, &gift2Complete, &gift3Complete};
    Text** texts[3] = {&gift1Text, &gift2Text, &gift3Text};
    for (int i = 0; i < 3; ++i) {
        const float x = -BAR_WIDTH / 2 + BAR_WIDTH * static_cast<float>(values_.gifts[i]) / values_.gifts[2];
        const float giftX = std::min(x, BAR_WIDTH / 2 - GIFT_SIZE / 2);
        *gifts[i] = &Icon(*contentArea, "Gift", box, {giftX, BAR_Y + 120}, GIFT_SIZE).node();
        *marks[i] = &Icon(*contentArea, "GiftComplete", check, {giftX, BAR_Y + 120}, GIFT_SIZE * 0.8f).node();
        *texts[i] = &DialogPanel::AddText(*contentArea, std::to_string(values_.gifts[i]), 44,
                                          {giftX, BAR_Y - 70}, {200, 70}, true);
    }

    Node* rewards = panel.CreateChild("Rewards");
    rewards->AddComponent<RectTransform>()->anchoredPosition = {0, 20};
    rewards->rectTransform()->sizeDelta = {800, 300};
    rewardArea = RewardsController::Create(*rewards);
    giftBoxTween = &Icon(panel, "GiftBoxTween", box, {0, 0}, GIFT_SIZE);

    playButton = &DialogPanel::AddButton(panel, "PlayButton", "PLAY", {0, -500}, {420, 140}, true);
    okButton = &DialogPanel::AddButton(panel, "OkButton", "OK", {0, -500}, {420, 140}, true);
    claimButton = &DialogPanel::AddButton(panel, "ClaimButton", "CLAIM", {0, -500}, {420, 140}, true);
}

// False before Awake has made the button, from GiveReward until ShowButtonsAfterClaim, and once
// hiding has begun.
bool WeeklyEventPopup::CanClose() const { return backButton && backButton->interactable; }

int WeeklyEventPopup::Amount() const { return DataManager::Instance->GetInventoryValue(values_.currency); }

// Number of gifts already paid, 0 to 3, read from the data of the event this popup serves. Other
// event types answer 3, which makes CheckRewards find nothing to pay.
int WeeklyEventPopup::ClaimedRewardIndex() const {
    DataManager& data = *DataManager::Instance;
    switch (values_.eventType) {
        case WeeklyEventType::HintUse: return data.GetHintUseEventData()->claimedRewardIndex;
        case WeeklyEventType::WordFind: return data.GetWordFindEventData()->claimedRewardIndex;
        case WeeklyEventType::LevelFinish: return data.GetLevelFinishEventData()->claimedRewardIndex;
        default: return 3;
    }
}

void WeeklyEventPopup::SetClaimedRewardIndex(int index) {
    DataManager& data = *DataManager::Instance;
    switch (values_.eventType) {
        case WeeklyEventType::HintUse: data.GetHintUseEventData()->claimedRewardIndex = index; break;
        case WeeklyEventType::WordFind: data.GetWordFindEventData()->claimedRewardIndex = index; break;
        case WeeklyEventType::LevelFinish: data.GetLevelFinishEventData()->claimedRewardIndex = index; break;
        default: break;
    }
}

// The last gift's threshold is the full bar: 10 collected of 40 gives 0.25.
void WeeklyEventPopup::SetSlider() {
    const int amount = Amount();
    // A sliver stays visible at nothing collected.
    slider->SetValue(amount == 0 ? 0.01f : static_cast<float>(amount) / values_.gifts[2]);
}

void WeeklyEventPopup::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    for (Button* button : {playButton, backButton, okButton}) button->interactable = true;
    // Listeners are cleared before they are added, so a popup shown again does not run a handler
    // twice for one click.
    for (Button* button : {backButton, playButton, claimButton, okButton}) button->RemoveAllListeners();
    backButton->AddListener([this] { OnBackButtonClick(); });
    playButton->AddListener([this] { OnPlayButtonClick(); });
    claimButton->AddListener([this] { OnClaimButtonClick(); });
    okButton->AddListener([this] { OnOkButtonClick(); });
    amountText->text = std::to_string(Amount());
    RefreshGiftIcons();
    RefreshInfoText();
    SetSlider();
    infoText->node().SetActive(true);
    contentArea->SetActive(true);
    // An event that has ended offers OK in place of PLAY. The claim button, reward area and flying
    // box start hidden and appear only through GiveReward.
    const bool ended = WeeklyEventManager::Instance->IsActiveEventEnded();
    playButton->node().SetActive(!ended);
    okButton->node().SetActive(ended);
    claimButton->node().SetActive(false);
    rewardArea->node().SetActive(false);
    giftBoxTween->node().SetActive(false);
}

// Payment waits for this call rather than starting in OnPopupBeginShow, so the gift animation does
// not begin until the popup is shown.
void WeeklyEventPopup::OnPopupShown() {
    SetSlider();
    CheckRewards();
}

// A gift shows either its box or its tick, never both. With one gift claimed (k = 1), the first
// shows the tick and the other two still show boxes.
void WeeklyEventPopup::RefreshGiftIcons() {
    const int k = ClaimedRewardIndex();
    gift1->SetActive(k <= 0);
    gift2->SetActive(k < 2);
    gift3->SetActive(k < 3);
    gift1Complete->SetActive(k > 0);
    gift2Complete->SetActive(k > 1);
    gift3Complete->SetActive(k > 2);
}

void WeeklyEventPopup::RefreshInfoText() {
    infoText->text = WeeklyEventManager::Instance->IsActiveEventEnded() ? "Event finished!" : values_.infoText;
}

// Starts at most one payment per call, lowest gift first, and tells whether it did. With
// thresholds 10, 20 and 40, an amount of 25 and nothing claimed, the first call pays gift 1, the
// call after its claim pays gift 2, and the next returns false. The thresholds must be in
// ascending order.
bool WeeklyEventPopup::CheckRewards() {
    const int v = Amount();
    const int k = ClaimedRewardIndex();
    if (v >= values_.gifts[0] && k <= 0) GiveReward(1);
    else if (v >= values_.gifts[1] && k <= 1) GiveReward(2);
    else if (v >= values_.gifts[2] && k <= 2) GiveReward(3);
    else return false;
    return true;
}

// The index counts from 1, as the claimed index does. An index outside 1 to 3 or a gift without a
// list gives an empty vector.
std::vector<InventoryData> WeeklyEventPopup::GetRewards(int index) const {
    if (index < 1 || index > 3 || !values_.rewards[index - 1]) return {};
    return *values_.rewards[index - 1];
}

void WeeklyEventPopup::GiveReward(int index) {
    const std::vector<InventoryData> rewards = GetRewards(index);
    LogManager::Instance->Log(values_.rewardEvent + std::to_string(index));
    // The index is raised before Save and before any animation, so CheckRewards cannot pick the
    // same gift again however the animation ends.
    SetClaimedRewardIndex(index);
    DataManager& data = *DataManager::Instance;
    // Kept until the claim click, which hands it to SubmitToInventory.
    commitedRewards = data.CommitToInventory(std::make_shared<InventoryDataList>(rewards));
    if (index == 3) WeeklyEventManager::Instance->CompleteActiveEvent();
    data.Save();
    // Locks the popup through CanClose and Close; ShowButtonsAfterClaim unlocks it.
    backButton->interactable = false;

    rewardArea->Init(rewards);
    rewardArea->node().SetActive(false);
    infoText->node().SetActive(false);
    contentArea->SetActive(false);
    for (Button* button : {playButton, okButton, claimButton}) button->node().SetActive(false);
    giftBoxTween->node().SetActive(true);

    // The box rises from the gift reached to the middle, bursts and leaves the rewards behind.
    Node* gifts[3] = {gift1, gift2, gift3};
    Node& box = giftBoxTween->node();
    RectTransform* boxRect = box.rectTransform();
    // The gift's position is relative to the content area and the box's to the panel, so the
    // area's own offset is added to start the box exactly over the gift.
    boxRect->anchoredPosition = gifts[index - 1]->rectTransform()->anchoredPosition +
                                contentArea->rectTransform()->anchoredPosition;
    // An earlier payment in the same popup leaves the box at scale 3.75, so it is set back first.
    box.SetLocalScale(Vector3{1, 1, 1});
    TweenRunner& tweens = engine().tweens();
    tweens.Scale(&box, 3, 0.9f);
    tweens.AnchorPos(boxRect, {0, 0}, 0.75f);
    // The popup may be destroyed while the steps are pending, so each callback holds only this
    // weak reference and looks the popup up again before touching it.
    Weak<WeeklyEventPopup> self(this);
    // The steps are chained: a wait of 1.25 while the box grows and moves, 0.6 for the rewards to
    // scale up, a pause of 0.45, then 0.2 for the claim button. It can be clicked after 2.5 in
    // total.
    tweens.DelayedCall(
        1.25f,
        [self] {
            WeeklyEventPopup* popup = self.Get();
            if (!popup) return;
            TweenRunner& t = popup->engine().tweens();
            Node* boxNode = &popup->giftBoxTween->node();
            t.Scale(boxNode, 3.75f, 0.2f)->OnComplete([self] {
                WeeklyEventPopup* p = self.Get();
                if (!p) return;
                p->giftBoxTween->node().SetActive(false);
                if (AudioManager::Instance) AudioManager::Instance->PlaySound(AudioManager::reward);
            });
            Node* area = &popup->rewardArea->node();
            area->SetActive(true);
            area->SetLocalScale(Vector3{0, 0, 0});
            t.Scale(area, 0.9f, 0.6f)->OnComplete([self] {
                WeeklyEventPopup* p = self.Get();
                if (!p) return;
                p->engine().tweens().DelayedCall(
                    0.45f,
                    [self] {
                        WeeklyEventPopup* q = self.Get();
                        if (!q) return;
                        Node* claim = &q->claimButton->node();
                        claim->SetActive(true);
                        claim->SetLocalScale(Vector3{0, 0, 0});
                        // Stays off until the button has reached full size; OnClaimButtonClick
                        // ignores clicks until then.
                        q->claimButton->interactable = false;
                        q->engine().tweens().Scale(claim, 1, 0.2f)->OnComplete([self] {
                            if (WeeklyEventPopup* r = self.Get()) r->claimButton->interactable = true;
                        });
                    },
                    TimeMode::Real, &p->node());
            });
        },
        TimeMode::Real, &node());
    if (index == 3 && QuestManager::Instance) QuestManager::Instance->ReportProgress(values_.questType, 1);
}

void WeeklyEventPopup::OnClaimButtonClick() {
    if (!claimButton->interactable) return;
    for (Button* button : {playButton, okButton, claimButton}) button->node().SetActive(false);
    claimButton->interactable = false;
    // Shown hidden: the items' places are where the flights start.
    std::vector<std::pair<InventoryData, Vector3>> flights;
    for (RewardItem* item : rewardArea->GetRewardItems())
        flights.emplace_back(item->GetInventoryData(), item->node().position());
    rewardArea->node().SetActive(false);

    // Emptying the member ties the commit to this claim alone. The callbacks share its ownership,
    // so it can still be submitted if the popup is gone by then.
    auto commit = std::exchange(commitedRewards, nullptr);
    auto landed = std::make_shared<int>(0);
    const int total = static_cast<int>(flights.size());
    Weak<WeeklyEventPopup> self(this);
    // Every flight gets this callback, and the shared flag lets only the first call submit the
    // rewards. It does not need the popup.
    auto first = [commit, submitted = std::make_shared<bool>(false)] {
        if (*submitted) return;
        *submitted = true;
        if (commit && DataManager::Instance) DataManager::Instance->SubmitToInventory(commit);
    };
    // Counts landings across all flights and brings the buttons back on the last one. With three
    // items, one of amount 0, the count starts at 1 and the two flights take it to 3.
    auto last = [self, landed, total] {
        if (++*landed < total) return;
        if (WeeklyEventPopup* popup = self.Get()) popup->ShowButtonsAfterClaim();
    };
    // Items of amount 0 fly nothing and never call back; they count as landed at once.
    int flying = 0;
    for (const auto& [data, from] : flights) {
        if (data.amount <= 0) {
            ++*landed;
            continue;
        }
        ++flying;
        TweenManager::Instance->CreateTween(data, from, first, last, 1.0f);
    }
    // With nothing in the air no callback would come and the popup would stay locked, so both are
    // called here. Setting the count to total - 1 makes this one call reach the total, even for an
    // empty list (-1 becomes 0).
    if (flying == 0) {
        first();
        *landed = total - 1;
        last();
    }
    // Brings the progress back after a short wait. The claimed index was raised in GiveReward, so
    // the gift just paid now shows its tick.
    engine().tweens().DelayedCall(
        0.75f,
        [self] {
            WeeklyEventPopup* popup = self.Get();
            if (!popup) return;
            popup->infoText->node().SetActive(true);
            popup->RefreshGiftIcons();
            popup->RefreshInfoText();
            popup->contentArea->SetActive(true);
            popup->amountText->text = std::to_string(popup->Amount());
            popup->SetSlider();
        },
        TimeMode::Real, &node());
}

void WeeklyEventPopup::ShowButtonsAfterClaim() {
    // If another gift is due, GiveReward has taken over the popup: the buttons stay hidden and the
    // back button stays locked.
    if (CheckRewards()) return;
    WeeklyEventManager& events = *WeeklyEventManager::Instance;
    const bool play = !events.IsActiveEventCompleted() && !events.IsActiveEventEnded();
    playButton->node().SetActive(play);
    okButton->node().SetActive(!play);
    backButton->interactable = true;
}

// Closes the popup first, then starts the current level, but only from the intro state; in any
// other state the click just closes. Past the last level it shows the chapters instead.
void WeeklyEventPopup::OnPlayButtonClick() {
    if (!playButton->interactable) return;
    OnBackButtonClick();
    GameStateManager& flow = *GameStateManager::Instance;
    if (flow.GetState() != GameState::Intro) return;
    const int level = DataManager::Instance->GetInventoryValue(InventoryType::Level);
    if (level > GameConfig::MAX_LEVEL) {
        LogManager::Instance->Log(values_.noLevelsEvent);
        if (IntroSceneController::Instance) IntroSceneController::Instance->ShowChapters();
        return;
    }
    LogManager::Instance->Log(values_.playEvent, LogParameter("level", level));
    for (Button* button : {playButton, okButton, backButton}) button->interactable = false;
    if (!flow.StartLevel(GameMode::Progress, level)) flow.ShowLevelError();
}

void WeeklyEventPopup::OnOkButtonClick() { Close(*okButton); }

void WeeklyEventPopup::OnBackButtonClick() { Close(*backButton); }

void WeeklyEventPopup::Close(Button& pressed) {
    if (!pressed.interactable) return;
    PopupManager::Instance->AnimateHidePopup(*this, [] {
        WeeklyEventManager* events = WeeklyEventManager::Instance;
        if (!events || !DataManager::Instance || !events->IsActiveEventEnded() || events->HasActiveEventUnclaimedGift())
            return;
        // Opened from a level's counter: the change-over waits for the home screen.
        if (GameStateManager::Instance && GameStateManager::Instance->GetState() != GameState::Intro) return;
        if (!events->IsActiveEventCompleted()) events->CompleteActiveEvent();
        events->CheckTime();
    });
}

// Undoes the setup of OnPopupBeginShow, so clicks during the hide animation reach no handler.
void WeeklyEventPopup::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    for (Button* button : {playButton, backButton, okButton}) button->interactable = false;
    for (Button* button : {backButton, playButton, claimButton, okButton}) button->RemoveAllListeners();
}

}  // namespace lexiloop
