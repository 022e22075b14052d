#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/data/InventoryCommit.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class Node;
class PaymentSuccessfulItem;

// Thanks the player for a purchase and shows what it brought. The items are already stored;
// collecting flies each one to its counter and submits its commit as the first icon lands.
class PaymentSuccessfulUI : public Popup {
public:
    void Init(std::vector<std::shared_ptr<InventoryCommit>> commits);
    void Clear();
    void OnBackButtonClick();

    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;

    Button* backButton = nullptr;
    Node* itemRoot = nullptr;
    std::vector<std::shared_ptr<InventoryCommit>> commits;
    // Each shown item (by the commit's list and its index there) with its view.
    std::map<std::pair<const InventoryDataList*, std::size_t>, PaymentSuccessfulItem*> itemDictionary;

protected:
    void Awake() override;

private:
    void Layout();
    void Deliver();
    bool delivered_ = true;
};

}  // namespace lexiloop
