#include "play/boosters/ShareHelpPopup.h"

#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/boosters/ShareHelpManager.h"
#include "services/analytics/LogManager.h"
#include "services/utils/PathLines.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

namespace {
constexpr float PICTURE_SIZE = 680.0f;
const char* const ASK = "Send this picture to a friend who can help you find the missing words.";
const char* const SHARE = "SHARE";
const char* const DONE = "DONE";
const Color ERROR_INK = Color::FromBytes(0xC6, 0x28, 0x28);
const Color INK = Color::FromBytes(0x3A, 0x2E, 0x4F);
}  // namespace

void ShareHelpPopup::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 1320);
    DialogPanel::AddText(panel, "ASK A FRIEND", 68, {0, 570}, {700, 100}, true);
    CloseButton = &DialogPanel::AddCloseButton(panel, "CloseButton", {390, 610});
    Node* frame = panel.CreateChild("PictureFrame");
    auto* border = frame->AddComponent<Image>();
    border->shape = Image::Shape::RoundedRect;
    border->cornerRadius = 28;
    border->color = INK.WithAlpha(0.18f);
    border->raycastTarget = false;
    frame->rectTransform()->anchoredPosition = {0, 110};
    frame->rectTransform()->sizeDelta = {PICTURE_SIZE + 24, PICTURE_SIZE + 24};
    Node* picture = frame->CreateChild("ShareTextureImage");
    ShareTextureImage = picture->AddComponent<Image>();
    ShareTextureImage->preserveAspect = true;
    ShareTextureImage->raycastTarget = false;
    picture->rectTransform()->sizeDelta = {PICTURE_SIZE, PICTURE_SIZE};
    messageText = &DialogPanel::AddText(panel, ASK, 36, {0, -345}, {800, 200}, false);
    ShareButton = &DialogPanel::AddButton(panel, "ShareButton", SHARE, {0, -530}, {420, 140}, true);
    shareLabel = ShareButton->node().Find("Label")->GetComponent<Text>();
}

void ShareHelpPopup::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    CloseButton->AddListener([this] { OnCloseButtonClick(); });
    ShareButton->AddListener([this] { OnShareButtonClick(); });
    messageText->text = ASK;
    messageText->color = INK;
    shareLabel->text = SHARE;
    ShareTextureImage->texture = ShareHelpManager::Instance ? ShareHelpManager::Instance->GetShareHelpSprite() : TextureHandle{};
}

void ShareHelpPopup::OnCloseButtonClick() {
    if (PopupManager::Instance) PopupManager::Instance->AnimateHidePopup(*this, [] {});
}

void ShareHelpPopup::OnShareButtonClick() {
    if (LogManager::Instance) LogManager::Instance->Log("ShareHelpButtonFromPopupClick");
    if (!ShareHelpManager::Instance) return;
    const ShareResult result = ShareHelpManager::Instance->Share();
    if (result.outcome == ShareOutcome::NotShared) {
        // Told here rather than closing as if it had worked.
        messageText->text = "The picture could not be shared. " + result.error;
        messageText->color = ERROR_INK;
        return;
    }
    // Said where it went before the popup goes: the player has to find the picture to send it.
    std::string told = result.file.empty() ? std::string("The picture was shared.")
                                           : "Picture saved as\n" + PathLines::Break(result.file, 40);
    told += "\nThe invitation and the picture's place are on the clipboard.";
    messageText->text = told;
    messageText->color = INK;
    ShareButton->RemoveAllListeners();
    ShareButton->AddListener([this] { OnCloseButtonClick(); });
    shareLabel->text = DONE;
}

void ShareHelpPopup::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    // Removed at the start of the hide, so clicks during the closing animation reach no handler.
    CloseButton->RemoveAllListeners();
    ShareButton->RemoveAllListeners();
}

void ShareHelpPopup::OnPopupHidden() {
    // The image lets go of the handle before ClearCache releases the texture behind it. Doing this
    // after the hide, not at its beginning, keeps the picture visible while the popup animates
    // away.
    ShareTextureImage->texture = {};
    if (ShareHelpManager::Instance) ShareHelpManager::Instance->ClearCache();
}

}  // namespace lexiloop
