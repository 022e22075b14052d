#pragma once

#include <memory>
#include <string>

#include "core/data/InventoryCommit.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

// Announces the one-time welcome gift and delivers it: the coins are already stored when it
// opens; claiming flies them to the counter and submits the commit as the first coin lands.
class WelcomeGiftPopup : public Popup {
public:
    void Init(std::shared_ptr<InventoryCommit> giftCommit) { _giftCommit = std::move(giftCommit); }
    void OnClaimButtonClick();

    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;

    std::string infoText;
    std::string coinText;
    bool buttonsInteractable = false;

private:
    std::shared_ptr<InventoryCommit> _giftCommit;
};

}  // namespace lexiloop
