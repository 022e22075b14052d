#pragma once

#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class Image;
class Text;

// Shows a fresh picture of the level for asking a friend, over the play screen, and shares it.
// A share that could not be made is told here and the popup stays; otherwise it closes. The
// picture is the share-for-help manager's and goes when the popup has closed.
class ShareHelpPopup : public Popup {
public:
    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;
    void OnPopupHidden() override;
    void OnCloseButtonClick();
    void OnShareButtonClick();

    Image* ShareTextureImage = nullptr;
    Button* CloseButton = nullptr;
    Button* ShareButton = nullptr;
    Text* messageText = nullptr;
    // SHARE, then DONE once the picture is saved and the popup says where.
    Text* shareLabel = nullptr;

protected:
    void Awake() override;
};

}  // namespace lexiloop
