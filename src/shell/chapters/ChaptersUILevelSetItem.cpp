#include "shell/chapters/ChaptersUILevelSetItem.h"

#include <algorithm>
#include <string>

#include "core/data/DataManager.h"
#include "core/flow/GameStateManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTemplate.h"
#include "platform/render/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/PlayWidgets.h"
#include "shell/chapters/ChapterThumbnailAtlas.h"
#include "shell/chapters/LevelSetDetailUI.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

namespace {

const Color GREY{0.5f, 0.5f, 0.5f, 1};
const Color CARD = Color::FromBytes(0xFB, 0xF6, 0xEE);
const Color CURRENT = Color::FromBytes(0x4C, 0xAF, 0x50);
const Color INK = Color::FromBytes(0x3A, 0x2E, 0x4F);
const Color STRIP = Color::FromBytes(0x2A, 0x1E, 0x3C, 0xCC);
const Color TRACK = Color::FromBytes(0xFF, 0xFF, 0xFF, 0x55);
const Color FILL = Color::FromBytes(0xFF, 0xC9, 0x3C);

// The stored value is the level the player has yet to finish: lower numbers count as done and
// higher ones as locked.
int NextLevel() { return DataManager::Instance->GetInventoryValue(InventoryType::Level); }

Node* Child(Node& parent, const char* name) {
    Node* node = parent.CreateChild(name);
    node->AddComponent<RectTransform>();
    return node;
}

void Build(Node& root) {
    root.AddComponent<RectTransform>()->sizeDelta = {ChaptersUILevelSetItem::CARD_WIDTH,
                                                     ChaptersUILevelSetItem::CARD_HEIGHT};
    root.rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    auto* face = root.AddComponent<Image>();
    face->shape = Image::Shape::RoundedRect;
    face->cornerRadius = 28;
    face->color = Color::White();
    auto* item = root.AddComponent<ChaptersUILevelSetItem>();
    item->ButtonImage = face;
    item->button = root.AddComponent<Button>();

    // The set's picture inside the card's frame, with its range on a dark strip along the foot.
    Node* picture = Child(root, "Thumbnail");
    picture->rectTransform()->Stretch({12, 12}, {12, 12});
    item->bgImage = picture->AddComponent<Image>();
    // The decorations on top of the card ignore pointer hits, so a press on them reaches the
    // button on the root.
    item->bgImage->raycastTarget = false;

    Node* strip = Child(root, "Strip");
    strip->rectTransform()->SetAnchors({0, 0}, {1, 0});
    strip->rectTransform()->pivot = {0.5f, 0};
    strip->rectTransform()->anchoredPosition = {0, 12};
    // 24 narrower than the card and raised by 12, so the strip lines up with the picture's 12
    // inset.
    strip->rectTransform()->sizeDelta = {-24, 96};
    auto* band = strip->AddComponent<Image>();
    band->shape = Image::Shape::Rect;
    band->color = STRIP;
    band->raycastTarget = false;
    Node* range = Child(*strip, "Range");
    // The bottom inset of 34 keeps the range text above the progress bar, whose top is at 14 + 16
    // = 30.
    range->rectTransform()->Stretch({0, 34}, {0, 0});
    item->rangeText = range->AddComponent<Text>();
    item->rangeText->fontSize = 40;
    item->rangeText->fontStyle = FontStyle::Bold;
    item->rangeText->color = Color::White();
    item->progressBar = Child(*strip, "Progress");
    RectTransform* bar = item->progressBar->rectTransform();
    bar->SetAnchors({0.1f, 0}, {0.9f, 0});
    bar->pivot = {0.5f, 0};
    bar->anchoredPosition = {0, 14};
    bar->sizeDelta = {0, 16};
    auto* track = item->progressBar->AddComponent<Image>();
    track->shape = Image::Shape::RoundedRect;
    track->cornerRadius = 8;
    track->color = TRACK;
    track->raycastTarget = false;
    item->progressFill = Child(*item->progressBar, "Fill");
    // Both anchors start at the track's left edge, so the fill has no width. Init moves
    // anchorMax.x to the finished fraction, and with a sizeDelta of 0 the fill takes that share of
    // the track at whatever width the track has.
    item->progressFill->rectTransform()->SetAnchors({0, 0}, {0, 1});
    item->progressFill->rectTransform()->pivot = {0, 0.5f};
    item->progressFill->rectTransform()->sizeDelta = {0, 0};
    auto* fill = item->progressFill->AddComponent<Image>();
    fill->shape = Image::Shape::RoundedRect;
    fill->cornerRadius = 8;
    fill->color = FILL;
    fill->raycastTarget = false;

    Node* number = Child(root, "LevelNo");
    number->rectTransform()->Stretch();
    item->levelNoText = number->AddComponent<Text>();
    item->levelNoText->fontSize = 64;
    item->levelNoText->fontStyle = FontStyle::Bold;
    item->levelNoText->color = INK;

    item->lockIcon = Child(root, "Lock");
    item->lockIcon->rectTransform()->sizeDelta = {110, 110};
    PlayWidgets::Icon(item->lockIcon, "Lock", 128)->raycastTarget = false;
    item->medalIcon = Child(root, "Medal");
    item->medalIcon->rectTransform()->SetAnchors({1, 1}, {1, 1});
    item->medalIcon->rectTransform()->sizeDelta = {84, 84};
    item->medalIcon->rectTransform()->anchoredPosition = {-18, -18};
    PlayWidgets::Icon(item->medalIcon, "Medal", 128)->raycastTarget = false;
}

}  // namespace

const NodeTemplate& ChaptersUILevelSetItem::Template() {
    static const NodeTemplate tmpl{"ChaptersUILevelSetItem", Build};
    return tmpl;
}

// Keeps the flag, the icon and the button's response in step. Both Init forms call it before they
// choose colours, since those read isLocked.
void ChaptersUILevelSetItem::SetLocked(bool locked) {
    isLocked = locked;
    lockIcon->SetActive(locked);
    button->interactable = !locked;
}

void ChaptersUILevelSetItem::Init(const LevelSetData& levelSet, ChapterThumbnailAtlas* bgThumbnailAtlas) {
    const int L = NextLevel();
    _levelSetData = levelSet;
    _levelNo = 0;
    isDetailItem = false;
    node().rectTransform()->sizeDelta = {CARD_WIDTH, CARD_HEIGHT};
    SetLocked(L < levelSet.startLevelNo);
    medalIcon->SetActive(levelSet.endLevelNo < L);
    medalIcon->rectTransform()->sizeDelta = {84, 84};
    levelNoText->node().SetActive(false);
    ButtonImage->color = isLocked ? GREY : Color::White();

    bgImage->node().SetActive(!isLocked);
    std::optional<Picture> thumbnail;
    if (bgThumbnailAtlas) {
        thumbnail = bgThumbnailAtlas->Find(std::to_string(levelSet.backgroundId));
        if (!thumbnail) thumbnail = bgThumbnailAtlas->Find(std::to_string(static_cast<long long>(levelSet.backgroundId) - 100));
    }
    bgImage->texture = thumbnail ? thumbnail->texture : TextureHandle{};
    bgImage->color = thumbnail ? Color::White() : CARD;

    rangeText->node().parent()->SetActive(true);
    rangeText->text = std::to_string(levelSet.startLevelNo) + "-" + std::to_string(levelSet.endLevelNo);
    // How far the player is in the set they are playing now.
    const bool current = !isLocked && L <= levelSet.endLevelNo && levelSet.levelCount > 0;
    progressBar->SetActive(current);
    if (current) {
        const float done = static_cast<float>(L - levelSet.startLevelNo) / static_cast<float>(levelSet.levelCount);
        progressFill->rectTransform()->anchorMax = {std::clamp(done, 0.0f, 1.0f), 1};
    }
    lockIcon->rectTransform()->anchoredPosition = {0, 40};
}

// Each level falls into one of three cases: above L it is locked and grey with its number hidden,
// equal to L it is green with a white number, and below L it is white with a dark number and a
// medal.
void ChaptersUILevelSetItem::Init(const LevelSetData& levelSet, int levelNo) {
    const int L = NextLevel();
    _levelSetData = levelSet;
    _levelNo = levelNo;
    isDetailItem = true;
    node().rectTransform()->sizeDelta = {LEVEL_SIZE, LEVEL_SIZE};
    SetLocked(L < levelNo);
    medalIcon->SetActive(levelNo < L);
    medalIcon->rectTransform()->sizeDelta = {60, 60};
    levelNoText->node().SetActive(!isLocked);
    levelNoText->text = std::to_string(levelNo);
    levelNoText->color = levelNo == L ? Color::White() : INK;
    bgImage->node().SetActive(false);
    rangeText->node().parent()->SetActive(false);
    lockIcon->rectTransform()->anchoredPosition = {0, 0};
    // The level the player is on stands out in the play button's green.
    ButtonImage->color = isLocked ? GREY : levelNo == L ? CURRENT : Color::White();
}

void ChaptersUILevelSetItem::OnEnable() {
    // Paired with the removal in OnDisable, so a card that is enabled again after use does not
    // collect a second listener and act twice on one click.
    button->AddListener([this] { OnButtonClick(); });
}

void ChaptersUILevelSetItem::OnDisable() { button->RemoveAllListeners(); }

void ChaptersUILevelSetItem::OnButtonClick() {
    PopupManager* popups = PopupManager::Instance;
    if (!popups) return;
    if (isDetailItem) {
        // The number and the mode are read before the popups are hidden, so nothing that hiding
        // does to this item can change which level starts.
        const int levelNo = _levelNo;
        // Just the next level is played as progress. Lower numbers are repeats, and higher ones do
        // not get here by a click because their button is not interactable.
        const GameMode mode = levelNo == NextLevel() ? GameMode::Progress : GameMode::Repeat;
        popups->HideAllPopups([] {});
        GameStateManager& flow = *GameStateManager::Instance;
        // The popups are already on their way out at this point, so a level that cannot start is
        // reported through the game flow.
        if (!flow.StartLevel(mode, levelNo)) flow.ShowLevelError();
        return;
    }
    if (!popups->levelSetDetailUI) return;
    // The detail popup is filled before its show animation begins, so it opens with this set's
    // levels. Its Init uses parts created in its Awake, which must have run by now.
    popups->levelSetDetailUI->Init(_levelSetData);
    popups->AnimateShowPopup(*popups->levelSetDetailUI, [] {});
}

}  // namespace lexiloop
