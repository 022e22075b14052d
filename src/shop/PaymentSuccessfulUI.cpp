/*
 * Shows the items of a list of commits in a row and sends them off once. Init takes the commits
 * over, builds a view per item and lets Layout place them; Deliver later walks the same commits
 * and starts each flight from the item's view. Both the collect button and the start of hiding
 * call Deliver, and delivered_ lets just the first call after an Init through.
 */
#include "shop/PaymentSuccessfulUI.h"

#include "core/data/DataManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/audio/AudioManager.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"
#include "shell/rewards/TweenManager.h"
#include "shop/PaymentSuccessfulItem.h"

namespace lexiloop {

namespace {
constexpr float ITEM_SPACING = 200;
}  // namespace

void PaymentSuccessfulUI::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 900);
    DialogPanel::AddText(panel, "THANK YOU!", 76, {0, 340}, {780, 110}, true);
    DialogPanel::AddText(panel, "Your purchase was successful", 46, {0, 240}, {780, 80}, false);
    itemRoot = panel.CreateChild("Items");
    itemRoot->AddComponent<RectTransform>()->anchoredPosition = {0, 10};
    backButton = &DialogPanel::AddButton(panel, "CollectButton", "COLLECT", {0, -320}, {460, 140}, true);
}

void PaymentSuccessfulUI::Init(std::vector<std::shared_ptr<InventoryCommit>> list) {
    commits = std::move(list);
    delivered_ = false;
    Clear();
    for (const auto& commit : commits) {
        const auto& items = commit->GetInventoryDataList();
        if (!items) continue;
        for (std::size_t i = 0; i < items->size(); ++i) {
            PaymentSuccessfulItem* view = PaymentSuccessfulItem::Create(*itemRoot);
            view->Init((*items)[i]);
            // The key holds the address of the commit's list, so equal items in two commits stay
            // apart. Layout and Deliver build the same key, which needs the lists to stay the same
            // objects until then.
            itemDictionary[{items.get(), i}] = view;
        }
    }
    Layout();
}

void PaymentSuccessfulUI::Layout() {
    // One row, centred; a fifth item and more make the row tighter.
    const auto count = static_cast<float>(itemDictionary.size());
    // Up to four items stand 200 apart: two sit at -100 and 100. Five share 760, so the spacing is
    // 152 and the row runs from -304 to 304.
    const float spacing = count > 4 ? 760 / count : ITEM_SPACING;
    float x = -(count - 1) * spacing / 2;
    // Walks the commits and not the map, whose order follows the list addresses and could shuffle
    // the row.
    for (const auto& commit : commits) {
        const auto& items = commit->GetInventoryDataList();
        if (!items) continue;
        for (std::size_t i = 0; i < items->size(); ++i) {
            auto it = itemDictionary.find({items.get(), i});
            if (it == itemDictionary.end()) continue;
            it->second->node().rectTransform()->anchoredPosition = {x, 0};
            x += spacing;
        }
    }
}

void PaymentSuccessfulUI::Clear() {
    for (auto& [key, view] : itemDictionary)
        if (!view->node().isDestroyed()) view->node().Destroy();
    itemDictionary.clear();
}

void PaymentSuccessfulUI::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    backButton->AddListener([this] { OnBackButtonClick(); });
    // Undoes the lock OnBackButtonClick set during an earlier showing.
    backButton->interactable = true;
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(AudioManager::reward);
}

void PaymentSuccessfulUI::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    backButton->RemoveAllListeners();
    // Closed by the back key: the items fly all the same, or the counters would stay short of
    // what is stored until the next start.
    Deliver();
}

void PaymentSuccessfulUI::OnBackButtonClick() {
    // Blocks further clicks while the popup animates out.
    backButton->interactable = false;
    Deliver();
    if (PopupManager::Instance) PopupManager::Instance->AnimateHidePopup(*this, [] {});
}

void PaymentSuccessfulUI::Deliver() {
    if (delivered_) return;
    // Set before the work, as the hiding that the button starts leads back here through
    // OnPopupBeginHide.
    delivered_ = true;
    {
        for (const auto& commit : commits) {
            const auto& items = commit->GetInventoryDataList();
            const std::size_t count = items ? items->size() : 0;
            // With no items, or no TweenManager to fly them, no callback will come, so the commit
            // is submitted at once.
            if (count == 0 || !TweenManager::Instance) {
                if (DataManager::Instance) DataManager::Instance->SubmitToInventory(commit);
                continue;
            }
            for (std::size_t i = 0; i < count; ++i) {
                auto view = itemDictionary.find({items.get(), i});
                const Vector3 from = view != itemDictionary.end() ? view->second->iconImage->node().position()
                                                                   : node().position();
                std::function<void()> onFirst = [] {};
                if (count == 1) {
                    // The capture copies the shared_ptr, so the commit outlives a new Init that
                    // replaces the list before the callback runs.
                    onFirst = [commit] {
                        if (DataManager::Instance) DataManager::Instance->SubmitToInventory(commit);
                    };
                }
                TweenManager::Instance->CreateTween((*items)[i], from, onFirst, [] {}, 1.0f);
            }
        }
    }
}

}  // namespace lexiloop
