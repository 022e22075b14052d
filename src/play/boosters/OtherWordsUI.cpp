/*
 * Fills a popup with a row for each found extra word and sizes the panel to fit. Awake builds the
 * fixed parts once; OnPopupBeginShow attaches the button handlers, takes rows from the pool and
 * sets the heights and texts. Closing runs the other way: the handlers go as the hide begins, and
 * the rows return to the pool once it has ended. The items vector is the record of which rows are
 * on loan, so rows must be added and returned together with it.
 */
#include "play/boosters/OtherWordsUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/flow/GameStateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "play/boosters/OtherWordUIItem.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

namespace {
// The panel grows with the list up to this many rows, then the list scrolls.
constexpr int VISIBLE_ROWS = 8;
constexpr float ROW_SPACING = 22.0f;
constexpr float LIST_PADDING = 8.0f;
constexpr float VIEW_WIDTH = 800.0f;
constexpr float HEADER = 300.0f;  // title and line above the list
constexpr float FOOTER = 60.0f;
constexpr float EMPTY_LIST_HEIGHT = 260.0f;

// Children placed from the panel's top edge, so it can grow downwards.
void FromTop(Node& node, float y) {
    RectTransform* rect = node.rectTransform();
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    rect->anchoredPosition.y = y;
}

// Rounds the words up to full rows: 5 words make (5 + 2 - 1) / 2 = 3 rows and a height of 16 + 300
// + 2 * 22 = 360. With 17 words there are 9 rows, of which 7.5 are shown: 16 + 750 + 7 * 22 = 920.
// Rounding the shown rows up counts the gap above the half row too.
float ListHeight(std::size_t words) {
    const int rows = static_cast<int>((words + OtherWordsUI::COLUMNS - 1) / OtherWordsUI::COLUMNS);
    if (rows == 0) return EMPTY_LIST_HEIGHT;
    // A longer list shows half of the next row, so it reads as one to scroll.
    const float shown = rows > VISIBLE_ROWS ? VISIBLE_ROWS - 0.5f : static_cast<float>(rows);
    return 2 * LIST_PADDING + shown * OtherWordUIItem::HEIGHT + (std::ceil(shown) - 1) * ROW_SPACING;
}
}  // namespace

void OtherWordsUI::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), HEADER + EMPTY_LIST_HEIGHT + FOOTER);
    this->panel = &panel;
    // The dimmed area around the panel answers a tap like the back button.
    if (Node* backdrop = node().Find("Backdrop")) outsideButton = backdrop->AddComponent<Button>();
    // FromTop replaces the anchors and the y given to AddText but leaves x alone, so the zero y
    // passed here has no lasting effect.
    FromTop(DialogPanel::AddText(panel, "EXTRA WORDS", 68, {0, 0}, {700, 100}, true).node(), -100);
    infoText = &DialogPanel::AddText(panel, "", 38, {0, 0}, {780, 100}, false);
    FromTop(infoText->node(), -200);
    backButton = &DialogPanel::AddCloseButton(panel, "BackButton", {390, 0});
    FromTop(backButton->node(), -60);

    Node* view = panel.CreateChild("Viewport");
    view->AddComponent<RectTransform>();
    // With the pivot on its top edge the viewport keeps its place under the header when its height
    // changes, and all growth goes downwards.
    view->rectTransform()->pivot = {0.5f, 1.0f};
    view->rectTransform()->sizeDelta = {VIEW_WIDTH, EMPTY_LIST_HEIGHT};
    FromTop(*view, -HEADER);
    viewport = view->rectTransform();
    // The viewport catches the drags that scroll the list.
    auto* catcher = view->AddComponent<Image>();
    // Fully transparent, as the image is there for input and not to be seen.
    catcher->color = Color::Clear();
    view->AddComponent<RectMask>();
    scrollRect = view->AddComponent<ScrollRect>();
    itemContainer = view->CreateChild("Items");
    auto* content = itemContainer->AddComponent<RectTransform>();
    // Anchored along the viewport's top edge over its whole width, so a sizeDelta of 0 means as
    // wide as the viewport. Two cells and their gap take 2 * 370 + 24 = 764 of its 800 units.
    content->SetAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    auto* grid = itemContainer->AddComponent<GridLayout>();
    grid->columns = COLUMNS;
    grid->cellSize = {OtherWordUIItem::WIDTH, OtherWordUIItem::HEIGHT};
    grid->spacing = {24, ROW_SPACING};
    grid->paddingTop = LIST_PADDING;
    grid->paddingBottom = LIST_PADDING;
    scrollRect->content = content;

    emptyText = &DialogPanel::AddText(*view, "Spell other words from the letters to collect them here.", 44,
                                      {0, -EMPTY_LIST_HEIGHT / 2}, {700, EMPTY_LIST_HEIGHT}, false);
    FromTop(emptyText->node(), -EMPTY_LIST_HEIGHT / 2);
}

void OtherWordsUI::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    // Attached at each opening and removed as each hide begins, so handlers don't pile up over
    // repeated openings.
    for (Button* button : {backButton, outsideButton})
        if (button) button->AddListener([this] { OnBackButtonClick(); });
    // Returns rows still held from an earlier showing before new ones are taken, or they would
    // stand in the list twice.
    ClearItems();
    const LevelModel* model = GameStateManager::Instance ? GameStateManager::Instance->GetLevelModel().get() : nullptr;
    // Without a level the list is empty and the texts are those of a progress level.
    const GameMode mode = model ? model->gameMode : GameMode::Progress;
    if (model) {
        for (const auto& other : model->otherWords) {
            if (!other->found) continue;
            Node* row = engine().pool().Get(OtherWordUIItem::Template(), itemContainer->position(), itemContainer);
            // A pooled row may come back with a scale from its last use.
            row->SetLocalScale(1.0f);
            auto* item = row->GetComponent<OtherWordUIItem>();
            item->Init(other->word, mode);
            items.push_back(item);
        }
    }
    emptyText->node().SetActive(items.empty());
    const float listHeight = ListHeight(items.size());
    viewport->sizeDelta.y = listHeight;
    // The panel follows the list: 300 + 260 + 60 = 620 when empty, 300 + 360 + 60 = 720 for 5
    // words.
    panel->rectTransform()->sizeDelta.y = HEADER + listHeight + FOOTER;
    const bool pays = mode == GameMode::Progress;
    if (items.empty()) {
        infoText->text = pays ? "Each extra word pays 1 coin when the level is done." : "";
    } else {
        const std::string found = std::to_string(items.size()) + (items.size() == 1 ? " word" : " words") + " found.";
        infoText->text = pays ? found + " Each pays 1 coin when the level is done." : found;
    }
    // Opens at the top of the list.
    itemContainer->rectTransform()->anchoredPosition = {0, 0};
}

void OtherWordsUI::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    // Removed at the start of the hide, so a second tap during the animation can't ask for another
    // one.
    for (Button* button : {backButton, outsideButton})
        if (button) button->RemoveAllListeners();
}

void OtherWordsUI::OnPopupHidden() {
    // The back key closes it without the back button; the rows go back all the same.
    ClearItems();
}

void OtherWordsUI::OnBackButtonClick() {
    if (!PopupManager::Instance) return;
    // The hide ends later, and the popup may be gone by then; the weak reference turns the
    // callback into a no-op in that case.
    Weak<OtherWordsUI> self(this);
    PopupManager::Instance->AnimateHidePopup(*this, [self] {
        if (OtherWordsUI* ui = self.Get()) ui->ClearItems();
    });
}

// May be called repeatedly: emptying the vector after the returns means a second call, as when
// both the hide callback and OnPopupHidden run, gives no row back twice.
void OtherWordsUI::ClearItems() {
    for (OtherWordUIItem* item : items) engine().pool().Return(&item->node());
    items.clear();
}

}  // namespace lexiloop
