#include "features/quests/QuestPopupItem.h"

#include <algorithm>
#include <string>

#include "core/data/DataManager.h"
#include "features/quests/QuestManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/utils/IntExtensionMethod.h"
#include "shell/popups/DialogPanel.h"
#include "shell/background/DarkModeShade.h"
#include "shell/rewards/SpriteReferences.h"
#include "shell/rewards/TweenManager.h"

namespace lexiloop {

namespace {

constexpr float BAR_WIDTH = 400;
constexpr float BAR_HEIGHT = 40;

// Ignores raycasts, so a touch on an icon can reach what lies behind it, such as the popup's drag
// area.
Image& Icon(Node& parent, const char* name, Vector2 at, float size) {
    Node* node = parent.CreateChild(name);
    auto* image = node->AddComponent<Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    node->rectTransform()->anchoredPosition = at;
    node->rectTransform()->sizeDelta = {size, size};
    return *image;
}

}  // namespace

QuestPopupItem* QuestPopupItem::Create(Node& parent) {
    Node* row = parent.CreateChild("QuestPopupItem");
    row->AddComponent<RectTransform>()->sizeDelta = {WIDTH, HEIGHT};
    auto* plate = row->AddComponent<Image>();
    plate->shape = Image::Shape::RoundedRect;
    plate->cornerRadius = 36;
    plate->color = Color::White();
    plate->raycastTarget = false;
    DarkModeShade::Dim(*plate);
    auto* item = row->AddComponent<QuestPopupItem>();

    item->icon = &Icon(*row, "Icon", {-320, 0}, 130);
    item->completeIcon = &Icon(*row, "CompleteIcon", {-270, -50}, 70).node();
    if (SpriteReferences::Instance)
        item->completeIcon->GetComponent<Image>()->texture = SpriteReferences::Instance->checkSprite.texture;
    item->titleText = &DialogPanel::AddText(*row, "", 44, {-30, 60}, {420, 60}, true);
    item->titleText->alignment = TextAlign::Left;
    item->titleText->wrap = false;
    item->descriptionText = &DialogPanel::AddText(*row, "", 32, {-30, 5}, {420, 50}, false);
    item->descriptionText->alignment = TextAlign::Left;

    Node* bar = row->CreateChild("Progress");
    auto* track = bar->AddComponent<Image>();
    track->shape = Image::Shape::RoundedRect;
    track->cornerRadius = BAR_HEIGHT / 2;
    track->color = Color::FromBytes(0x3A, 0x2E, 0x4F).WithAlpha(0.18f);
    track->raycastTarget = false;
    bar->rectTransform()->anchoredPosition = {-30, -60};
    bar->rectTransform()->sizeDelta = {BAR_WIDTH, BAR_HEIGHT};
    Node* fill = bar->CreateChild("Fill");
    auto* fillFace = fill->AddComponent<Image>();
    fillFace->shape = Image::Shape::RoundedRect;
    fillFace->cornerRadius = BAR_HEIGHT / 2;
    fillFace->color = Color::FromBytes(0x4C, 0xAF, 0x50);
    fillFace->raycastTarget = false;
    fill->rectTransform()->Stretch();
    item->sliderFill = fill;
    item->progressSlider = bar->AddComponent<Slider>();
    item->progressSlider->fillRect = fill->rectTransform();
    item->progressText = &DialogPanel::AddText(*bar, "", 30, {0, 0}, {BAR_WIDTH, BAR_HEIGHT}, true);

    Image& coin = Icon(*row, "Coin", {255, 50}, 64);
    if (SpriteReferences::Instance) coin.texture = SpriteReferences::Instance->coinSprite.texture;
    item->coinAmountText = &DialogPanel::AddText(*row, "", 44, {335, 50}, {110, 60}, true);
    item->coinAmountText->alignment = TextAlign::Left;
    item->claimButton = &DialogPanel::AddButton(*row, "ClaimButton", "CLAIM", {300, -50}, {200, 84}, true);
    return item;
}

void QuestPopupItem::Init(const QuestData& questData) {
    questData_ = questData;
    const QuestDefinition* definition = QuestManager::Instance->GetQuestDefinitionById(questData.id);
    definition_ = definition ? *definition : QuestDefinition{};
    titleText->text = definition_.title;
    descriptionText->text = definition_.description;
    progressText->text = std::to_string(questData.progress) + "/" + std::to_string(definition_.goal);
    coinAmountText->text = "x" + IntExtensionMethod::FormatWithComma(definition_.coinReward);
    const float share =
        definition_.goal > 0 ? static_cast<float>(questData.progress) / static_cast<float>(definition_.goal) : 1.0f;
    progressSlider->SetValue(std::clamp(share, 0.15f, 1.0f));
    sliderFill->SetActive(questData.progress != 0);
    const bool complete = questData.state == QuestState::Complete;
    completeIcon->SetActive(complete);
    claimButton->node().SetActive(complete);
    progressSlider->node().SetActive(questData.state == QuestState::Active);
    claimButton->RemoveAllListeners();
    claimButton->AddListener([this] { OnClaimButtonClick(); });
    icon->texture = SpriteReferences::Instance ? SpriteReferences::Instance->GetQuestSprite(questData.type).texture
                                               : TextureHandle{};
}

void QuestPopupItem::OnClaimButtonClick() {
    // Read before ClaimQuest, whose listeners rebuild the popup's rows and mark this one for
    // destruction.
    const int id = questData_.id;
    const int coins = definition_.coinReward;
    const Vector3 from = claimButton->node().position();
    claimButton->interactable = false;
    // Pays only a claim that takes: a quest no longer complete has been paid already.
    const QuestData* stored = QuestManager::Instance->GetQuestDataById(id);
    if (!stored || stored->state != QuestState::Complete) return;
    QuestManager::Instance->ClaimQuest(id);
    // ClaimQuest returns nothing and refuses while the feature is locked, so the state is read
    // back before paying. The pointer is fetched anew because added quest records may have moved
    // the vector.
    stored = QuestManager::Instance->GetQuestDataById(id);
    if (!stored || stored->state != QuestState::Claimed) return;
    DataManager& data = *DataManager::Instance;
    auto commit = data.CommitToInventory(InventoryData(InventoryType::Coin, coins));
    // Stored with the claim, so the coins are not lost if the game closes before they land.
    data.Save();
    // The callback holds the commit and not the row, which may be gone by the time the tween calls
    // it.
    TweenManager::Instance->CreateTween(
        InventoryData(InventoryType::Coin, coins), from,
        [commit] {
            if (DataManager::Instance) DataManager::Instance->SubmitToInventory(commit);
        },
        [] {}, 1.0f);
    // A reward may be 0, as coinReward is optional in the asset; its commit is submitted here
    // without waiting for the tween.
    if (coins <= 0) data.SubmitToInventory(commit);
}

}  // namespace lexiloop
