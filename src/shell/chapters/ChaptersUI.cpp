/*
 * Shows the chapters as a virtual list, where rows exist just for the part of the content inside
 * the viewport. Showing the popup clears old rows, computes each row's top edge, picks the opening
 * scroll position and fills the view. After that Update watches the scroll position and swaps rows
 * through the pool when it moves. Hiding leaves the rows in place, and the next show returns them.
 */
#include "shell/chapters/ChaptersUI.h"

#include <algorithm>

#include "core/data/DataManager.h"
#include "core/flow/ChapterManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTemplate.h"
#include "platform/engine/ObjectPool.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "shell/chapters/ChaptersUIItem.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

void ChaptersUI::Awake() {
    Popup::Awake();
    frame_ = BrowserFrame::Build(node(), "CHAPTERS", ChaptersUIItem::WIDTH, false);
    backButton = frame_.backButton;
    scrollRect = frame_.scrollRect;
    chapterItemRoot = frame_.content;
}

void ChaptersUI::OnPopupBeginShow() {
    Clear();
    LayOut();
    Popup::OnPopupBeginShow();
    // Added on show and removed on hide, so that one click runs the handler once however often the
    // popup has been opened.
    backButton->AddListener([this] { OnBackButtonClick(); });
}

void ChaptersUI::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    backButton->RemoveAllListeners();
}

void ChaptersUI::OnBackButtonClick() {
    if (PopupManager::Instance) PopupManager::Instance->AnimateHidePopup(*this, [] {});
}

void ChaptersUI::LayOut() {
    const auto& chapters = ChapterManager::Instance->GetChapters();
    // Running sums of the row heights: two chapters of 8 level sets, 886 high each, give 0, 886,
    // 1772. The extra last entry is the content height, and it keeps rowTops_[at] valid when there
    // are no chapters.
    rowTops_.assign(1, 0);
    for (const ChapterData& chapter : chapters) rowTops_.push_back(rowTops_.back() + ChaptersUIItem::HeightFor(chapter.levelSets.size()));
    chapterItemRoot->rectTransform()->sizeDelta.y = rowTops_.back();
    // Open at the chapter the player is in (the last one once every level is done).
    const int L = DataManager::Instance->GetInventoryValue(InventoryType::Level);
    std::size_t at = chapters.empty() ? 0 : chapters.size() - 1;
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        // Takes the first chapter that ends at or after L, which relies on the chapters being in
        // ascending level order.
        if (L <= chapters[i].endLevelNo) {
            at = i;
            break;
        }
    }
    chapterItemRoot->rectTransform()->anchoredPosition.y = std::min(rowTops_[at], scrollRect->scrollRange());
    RefreshVisibleRows();
}

void ChaptersUI::Update(float) {
    if (chapterItemRoot->rectTransform()->anchoredPosition.y != shownAt_) RefreshVisibleRows();
}

void ChaptersUI::RefreshVisibleRows() {
    const auto& chapters = ChapterManager::Instance->GetChapters();
    // The tops describe the chapter list as it was laid out; if its length has changed since, the
    // indexes below would not match.
    if (rowTops_.size() != chapters.size() + 1) return;
    const float top = chapterItemRoot->rectTransform()->anchoredPosition.y;
    const float bottom = top + frame_.viewport->rect().height;
    shownAt_ = top;
    // Strict comparisons leave out a row that merely touches an edge: scrolled to 886, a first row
    // ending at 886 is out.
    const auto inView = [&](std::size_t i) { return rowTops_[i + 1] > top && rowTops_[i] < bottom; };
    ObjectPool& pool = engine().pool();
    // Runs backwards so that erasing an entry does not shift those still to be checked. items and
    // itemChapters must be erased together, as they are matched by index.
    for (std::size_t k = items.size(); k-- > 0;) {
        if (inView(itemChapters[k])) continue;
        // The row's cards are pooled separately, so they go back before the row does.
        items[k]->Clear();
        pool.Return(&items[k]->node());
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(k));
        itemChapters.erase(itemChapters.begin() + static_cast<std::ptrdiff_t>(k));
    }
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        if (!inView(i) || std::find(itemChapters.begin(), itemChapters.end(), i) != itemChapters.end()) continue;
        Node* row = pool.Get(ChaptersUIItem::Template(), {}, chapterItemRoot);
        row->SetLocalScale({1, 1, 1});
        row->rectTransform()->anchoredPosition = {0, -rowTops_[i]};
        auto* item = row->GetComponent<ChaptersUIItem>();
        item->Init(chapters[i], bgThumbnailAtlas);
        items.push_back(item);
        itemChapters.push_back(i);
    }
}

void ChaptersUI::Clear() {
    ObjectPool& pool = engine().pool();
    for (ChaptersUIItem* item : items) {
        item->Clear();
        pool.Return(&item->node());
    }
    items.clear();
    itemChapters.clear();
    shownAt_ = -1;
}

}  // namespace lexiloop
