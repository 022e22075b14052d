/*
 * Builds the popup's frame once in Awake and its rows again on each refresh. Showing registers for
 * quest changes and fills the list from the manager; each change then discards the rows and builds
 * new ones. Hiding unregisters as it begins but leaves the rows until it has finished, so they
 * stay visible while the popup goes away. QuestManager must exist whenever the list is refreshed.
 */
#include "features/quests/QuestPopup.h"

#include "features/quests/QuestManager.h"
#include "features/quests/QuestPopupItem.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListLayout.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

namespace {
constexpr float PANEL_HEIGHT = 1500;
// Centred 50 below the middle, the view spans -650 to 550 in a panel reaching 750 each way, which
// keeps its top under the title box that ends at 605.
constexpr float VIEW_HEIGHT = 1200;
}  // namespace

void QuestPopup::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), PANEL_HEIGHT);
    DialogPanel::AddText(panel, "QUESTS", 72, {0, 660}, {700, 110}, true);
    backButton = &DialogPanel::AddCloseButton(panel, "BackButton", {390, 700});

    Node* view = panel.CreateChild("Viewport");
    view->AddComponent<RectTransform>()->anchoredPosition = {0, -50};
    view->rectTransform()->sizeDelta = {QuestPopupItem::WIDTH + 20, VIEW_HEIGHT};
    view->AddComponent<RectMask>();
    // Catches drags between the rows as well.
    auto* hit = view->AddComponent<Image>();
    hit->color = Color::Clear();
    questItemRoot = view->CreateChild("Content");
    RectTransform* content = questItemRoot->AddComponent<RectTransform>();
    // Anchored and pivoted at the top centre, so the content extends downwards from the viewport's
    // top edge as it grows.
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->pivot = {0.5f, 1};
    content->sizeDelta = {QuestPopupItem::WIDTH, 0};
    auto* list = questItemRoot->AddComponent<ListLayout>();
    list->spacing = 24;
    list->padding.top = 10;
    list->padding.bottom = 10;
    scrollRect = view->AddComponent<ScrollRect>();
    scrollRect->content = content;
}

void QuestPopup::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    // Scrolling stays off until OnPopupShown, and the position left by the last showing is
    // replaced.
    scrollRect->SetEnabled(false);
    scrollRect->SetNormalizedPosition({1, 1});
    // Cleared first so that showing again does not stack a second handler.
    backButton->RemoveAllListeners();
    backButton->AddListener([this] { OnBackButtonClick(); });
    if (!listening_ && QuestManager::Instance) {
        QuestManager::Instance->AddListener(this);
        listening_ = true;
    }
    RefreshList();
}

void QuestPopup::OnPopupShown() { scrollRect->SetEnabled(true); }

void QuestPopup::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    backButton->RemoveAllListeners();
    if (listening_ && QuestManager::Instance) QuestManager::Instance->RemoveListener(this);
    listening_ = false;
}

void QuestPopup::OnPopupHidden() { RemoveRows(); }

// Covers a popup destroyed without being hidden, which would otherwise leave the manager calling a
// dead listener.
void QuestPopup::OnDestroy() {
    if (listening_ && QuestManager::Instance) QuestManager::Instance->RemoveListener(this);
    listening_ = false;
}

void QuestPopup::RemoveRows() {
    // Destroyed at the end of the frame, so a row's own claim handler may still read it.
    for (QuestPopupItem* item : items) item->node().Destroy();
    items.clear();
    if (noQuestsItem) noQuestsItem->Destroy();
    noQuestsItem = nullptr;
}

void QuestPopup::RefreshList() {
    RemoveRows();
    QuestManager& quests = *QuestManager::Instance;
    // Both lists are copies taken before the first row is made, so building the rows does not
    // depend on the stored records staying in place.
    for (const auto& list : {quests.GetCompletedQuests(), quests.GetActiveQuests()}) {
        for (const QuestData& quest : list) {
            QuestPopupItem* item = QuestPopupItem::Create(*questItemRoot);
            item->Init(quest);
            items.push_back(item);
        }
    }
    if (!items.empty()) return;
    noQuestsItem = questItemRoot->CreateChild("NoQuests");
    noQuestsItem->AddComponent<RectTransform>()->sizeDelta = {QuestPopupItem::WIDTH, 200};
    DialogPanel::AddText(*noQuestsItem, "New quests are on their way!\nCome back after a few more levels.", 44,
                         {0, 0}, {QuestPopupItem::WIDTH, 200}, false);
}

void QuestPopup::OnBackButtonClick() {
    if (PopupManager::Instance) PopupManager::Instance->AnimateHidePopup(*this, [] {});
}

}  // namespace lexiloop
