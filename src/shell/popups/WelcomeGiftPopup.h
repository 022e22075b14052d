#pragma once

#include <memory>

#include "core/data/InventoryCommit.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class Node;
class Text;

// Announces the one-time welcome gift and delivers it: the coins are already stored when it
// opens; claiming flies them to the counter and submits the commit as the first coin lands.
class WelcomeGiftPopup : public Popup {
public:
    void Init(std::shared_ptr<InventoryCommit> giftCommit);
    void OnClaimButtonClick();

    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;

    Button* backButton = nullptr;
    Button* claimButton = nullptr;
    Text* infoText = nullptr;
    Text* coinText = nullptr;
    Node* coinPicture = nullptr;

protected:
    void Awake() override;

private:
    void Deliver();

    std::shared_ptr<InventoryCommit> _giftCommit;
    bool delivered_ = true;  // nothing to deliver until Init hands a gift over
};

}  // namespace lexiloop
