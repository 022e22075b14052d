#include "shell/chapters/LevelSetDetailUI.h"

#include <algorithm>
#include <string>

#include "core/data/DataManager.h"
#include "core/flow/ChapterManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTemplate.h"
#include "platform/engine/ObjectPool.h"
#include "platform/render/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "play/PlayWidgets.h"
#include "shell/chapters/ChapterThumbnailAtlas.h"
#include "shell/chapters/ChaptersUILevelSetItem.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

namespace {
constexpr float STEP = 196;
constexpr float TOP_MARGIN = 60;
// The set's card above the levels: its picture at the left, the words and the bar beside it.
constexpr float HEADER_HEIGHT = 480;
constexpr float PICTURE_WIDTH = 240, PICTURE_HEIGHT = 420;
const Color HEADER_PLATE = Color::FromBytes(0xFF, 0xFF, 0xFF, 0x1F);
const Color SOFT = Color::FromBytes(0xE4, 0xDD, 0xF0);
const Color TRACK = Color::FromBytes(0xFF, 0xFF, 0xFF, 0x40);
const Color FILL = Color::FromBytes(0xFF, 0xC9, 0x3C);

Text* Words(Node* parent, const char* name, Vector2 at, Vector2 size, float fontSize, Color color, FontStyle style) {
    Node* node = PlayWidgets::Block(parent, name, at, size);
    Text* text = PlayWidgets::Label(node, "", fontSize, color, style);
    text->alignment = TextAlign::Left;
    text->raycastTarget = false;
    return text;
}
}  // namespace

void LevelSetDetailUI::Awake() {
    Popup::Awake();
    frame_ = BrowserFrame::Build(node(), "", STEP * COLUMNS, true);
    backButton = frame_.backButton;
    title = frame_.title;
    itemRoot = frame_.content;
    scrollRect = frame_.scrollRect;

    const float width = STEP * COLUMNS - 40;
    Node* header = PlayWidgets::Block(itemRoot, "SetCard", {0, 0}, {width, HEADER_HEIGHT - 40});
    RectTransform* rect = header->rectTransform();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -TOP_MARGIN / 2};
    PlayWidgets::Plate(header, HEADER_PLATE, 36)->raycastTarget = false;
    Node* picture = PlayWidgets::Block(header, "Picture", {-width / 2 + 30 + PICTURE_WIDTH / 2, 0},
                                       {PICTURE_WIDTH, PICTURE_HEIGHT});
    PlayWidgets::Plate(picture, Color::White(), 20)->raycastTarget = false;
    Node* inner = PlayWidgets::Block(picture, "Image", {0, 0}, {PICTURE_WIDTH - 16, PICTURE_HEIGHT - 16});
    pictureImage = inner->AddComponent<Image>();
    pictureImage->raycastTarget = false;
    const float textX = -width / 2 + 60 + PICTURE_WIDTH, textWidth = width - 90 - PICTURE_WIDTH;
    const float textCentre = textX + textWidth / 2;
    nameText = Words(header, "Name", {textCentre, 120}, {textWidth, 110}, 76, Color::White(), FontStyle::Bold);
    chapterText = Words(header, "Chapter", {textCentre, 30}, {textWidth, 60}, 44, SOFT, FontStyle::Regular);
    progressText = Words(header, "Progress", {textCentre, -60}, {textWidth, 60}, 44, Color::White(), FontStyle::Regular);
    Node* track = PlayWidgets::Block(header, "Bar", {textCentre, -140}, {textWidth, 36});
    PlayWidgets::Plate(track, TRACK, 18)->raycastTarget = false;
    progressFill = PlayWidgets::Block(track, "Fill", {0, 0}, {0, 0});
    progressFill->rectTransform()->SetAnchors({0, 0}, {0, 1});
    progressFill->rectTransform()->pivot = {0, 0.5f};
    PlayWidgets::Plate(progressFill, FILL, 18)->raycastTarget = false;
}

void LevelSetDetailUI::Init(const LevelSetData& levelSet) {
    Clear();
    ObjectPool& pool = engine().pool();
    int index = 0;
    for (int n = levelSet.startLevelNo; n <= levelSet.endLevelNo; ++n, ++index) {
        Node* node = pool.Get(ChaptersUILevelSetItem::Template(), {}, itemRoot);
        node->SetLocalScale({1, 1, 1});
        auto* item = node->GetComponent<ChaptersUILevelSetItem>();
        item->Init(levelSet, n);
        const int column = index % COLUMNS, row = index / COLUMNS;
        node->rectTransform()->anchoredPosition = {(static_cast<float>(column) - (COLUMNS - 1) / 2.0f) * STEP,
                                                   -HEADER_HEIGHT - TOP_MARGIN - STEP / 2 - static_cast<float>(row) * STEP};
        items.push_back(item);
    }
    const int rows = (index + COLUMNS - 1) / COLUMNS;
    itemRoot->rectTransform()->sizeDelta.y = HEADER_HEIGHT + 2 * TOP_MARGIN + static_cast<float>(rows) * STEP;
    // Opens with the player's next level in view when it is in this set.
    const int L = DataManager::Instance->GetInventoryValue(InventoryType::Level);
    const int nextRow = levelSet.startLevelNo <= L && L <= levelSet.endLevelNo ? (L - levelSet.startLevelNo) / COLUMNS : 0;
    itemRoot->rectTransform()->anchoredPosition.y = 0;
    itemRoot->rectTransform()->anchoredPosition.y =
        std::min(std::max(0.0f, static_cast<float>(nextRow - 2) * STEP), scrollRect->scrollRange());
    title->text = "Levels " + std::to_string(levelSet.startLevelNo) + "-" + std::to_string(levelSet.endLevelNo);

    std::optional<Picture> picture;
    if (bgThumbnailAtlas) {
        picture = bgThumbnailAtlas->Find(std::to_string(levelSet.backgroundId));
        if (!picture) picture = bgThumbnailAtlas->Find(std::to_string(levelSet.backgroundId - 100));
    }
    pictureImage->texture = picture ? picture->texture : TextureHandle{};
    pictureImage->SetEnabled(static_cast<bool>(picture));
    nameText->text = levelSet.name;
    const ChapterData* chapter = ChapterManager::Instance ? ChapterManager::Instance->GetChapter(levelSet.startLevelNo) : nullptr;
    chapterText->text = chapter ? chapter->chapterName : "";
    const int count = std::max(levelSet.levelCount, 1);
    const int done = std::clamp(L - levelSet.startLevelNo, 0, count);
    progressText->text = done == count ? "All " + std::to_string(count) + " levels done"
                                       : std::to_string(done) + " of " + std::to_string(count) + " levels done";
    progressFill->rectTransform()->anchorMax = {static_cast<float>(done) / static_cast<float>(count), 1};
    progressFill->SetActive(done > 0);
}

void LevelSetDetailUI::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    backButton->AddListener([this] { OnBackButtonClick(); });
}

void LevelSetDetailUI::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    // Drops the listener added on show, so reopening the popup does not make one click run the
    // handler twice.
    backButton->RemoveAllListeners();
}

void LevelSetDetailUI::OnBackButtonClick() {
    if (PopupManager::Instance) PopupManager::Instance->AnimateHidePopup(*this, [] {});
}

void LevelSetDetailUI::Clear() {
    ObjectPool& pool = engine().pool();
    for (ChaptersUILevelSetItem* item : items) pool.Return(&item->node());
    items.clear();
}

}  // namespace lexiloop
