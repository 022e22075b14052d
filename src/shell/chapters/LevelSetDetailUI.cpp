/*
 * Shows all levels of one set as a scrolling grid of numbered buttons. Init does the filling and
 * must come after Awake, which creates the frame it writes to, and before the popup is shown.
 * Unlike the chapter list it builds every button at once. The buttons stay after hiding and return
 * to the pool at the next Init or Clear.
 */
#include "shell/chapters/LevelSetDetailUI.h"

#include <algorithm>
#include <string>

#include "core/data/DataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTemplate.h"
#include "platform/engine/ObjectPool.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/chapters/ChaptersUILevelSetItem.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

namespace {
// Distance between button centres: the 172 button size plus a gap of 24.
constexpr float STEP = 196;
constexpr float TOP_MARGIN = 60;
}  // namespace

void LevelSetDetailUI::Awake() {
    Popup::Awake();
    frame_ = BrowserFrame::Build(node(), "", STEP * COLUMNS, true);
    backButton = frame_.backButton;
    title = frame_.title;
    itemRoot = frame_.content;
    scrollRect = frame_.scrollRect;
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
        // Buttons are placed by their centres, so the first row is at -60 - 98 = -158 and each
        // further row is 196 lower.
        node->rectTransform()->anchoredPosition = {(static_cast<float>(column) - (COLUMNS - 1) / 2.0f) * STEP,
                                                   -TOP_MARGIN - STEP / 2 - static_cast<float>(row) * STEP};
        items.push_back(item);
    }
    // Rounds up so that a partly filled last row still gets its full height. Four rows make the
    // content 2 * 60 + 4 * 196 = 904 high.
    const int rows = (index + COLUMNS - 1) / COLUMNS;
    itemRoot->rectTransform()->sizeDelta.y = 2 * TOP_MARGIN + static_cast<float>(rows) * STEP;
    // Opens with the player's next level in view when it is in this set.
    const int L = DataManager::Instance->GetInventoryValue(InventoryType::Level);
    // A set the player has finished or not yet reached opens at its first row.
    const int nextRow = levelSet.startLevelNo <= L && L <= levelSet.endLevelNo ? (L - levelSet.startLevelNo) / COLUMNS : 0;
    itemRoot->rectTransform()->anchoredPosition.y = 0;
    itemRoot->rectTransform()->anchoredPosition.y =
        std::min(std::max(0.0f, static_cast<float>(nextRow - 2) * STEP), scrollRect->scrollRange());
    title->text = "Levels " + std::to_string(levelSet.startLevelNo) + "-" + std::to_string(levelSet.endLevelNo);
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
