#include "shell/settings/RatePopup.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/render/Color.h"
#include "platform/render/IRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/PlayWidgets.h"
#include "services/analytics/LogManager.h"
#include "services/utils/Utils.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"
#include "shell/settings/LinkConfig.h"
#include "shell/settings/LinkOpener.h"
#include "shell/settings/SupportRedirect.h"

namespace lexiloop {

namespace {
const Color WAITING{0.75f, 0.75f, 0.75f, 0.75f};
constexpr float STAR_STEP = 150;
constexpr int STAR_PIXELS = 128;
}  // namespace

void RatePopup::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 820);
    DialogPanel::AddText(panel, "Enjoying Lexiloop?", 62, {0, 290}, {760, 100}, true);
    DialogPanel::AddText(panel, "Tap the stars to rate the game.", 44, {0, 180}, {760, 80}, false);
    closeButton = &DialogPanel::AddCloseButton(panel, "CloseButton", {390, 360});
    // Both pictures are loaded once and shared by the five buttons. Without a renderer the handles
    // keep their default value.
    if (IRenderer* renderer = engine().renderer()) {
        selectedStarSprite = renderer->LoadSvg(PlayWidgets::iconsRoot + "/Star.svg", STAR_PIXELS, STAR_PIXELS);
        unselectedStarSprite = renderer->LoadSvg(PlayWidgets::iconsRoot + "/StarEmpty.svg", STAR_PIXELS, STAR_PIXELS);
    }
    for (int k = 0; k < STARS; ++k) {
        const std::string name = "Star" + std::to_string(k + 1) + "Button";
        // The 2 is the middle index of five stars, so the row is centred: k = 0 gives -300, k = 2
        // gives 0 and k = 4 gives 300.
        Node* star = PlayWidgets::Block(&panel, name, {(static_cast<float>(k) - 2) * STAR_STEP, 30}, {136, 136});
        auto* picture = star->AddComponent<Image>();
        picture->preserveAspect = true;
        starButtons[static_cast<std::size_t>(k)] = star->AddComponent<Button>();
    }
    rateButton = &DialogPanel::AddButton(panel, "RateButton", "RATE", {0, -230}, {440, 140}, true);
    // Until a star is chosen the button waits, dimmed to three quarters.
    rateButton->disabledTint = WAITING;
}

void RatePopup::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    closeButton->AddListener([this] { OnCloseButtonClick(); });
    rateButton->AddListener([this] { OnRateButtonClick(); });
    for (int k = 0; k < STARS; ++k)
        starButtons[static_cast<std::size_t>(k)]->AddListener([this, k] { OnStarButtonClick(k + 1); });
    // The same popup object can be shown again, so the previous choice is cleared here.
    selectedStar = 0;
    RefreshStars(0);
    SetRateButtonLive(false);
}

void RatePopup::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    closeButton->RemoveAllListeners();
    rateButton->RemoveAllListeners();
    for (Button* star : starButtons) star->RemoveAllListeners();
}

void RatePopup::SetRateButtonLive(bool live) {
    rateButton->interactable = live;
    // The label has its own colour, so it is dimmed here as well as through the button's
    // disabledTint.
    rateButton->node().GetComponentInChildren<Text>()->color = live ? Color::White() : WAITING;
}

void RatePopup::OnStarButtonClick(int star) {
    selectedStar = star;
    SetRateButtonLive(true);
    RefreshStars(star);
}

void RatePopup::RefreshStars(int star) {
    // Stars count from 1 and the array from 0. With star = 3 the first three are filled and the
    // last two empty; 0 empties all five.
    for (int k = 1; k <= STARS; ++k) RefreshStar(*starButtons[static_cast<std::size_t>(k - 1)], k <= star);
}

void RatePopup::RefreshStar(Button& starButton, bool selected) {
    auto* picture = starButton.node().GetComponent<Image>();
    picture->texture = selected ? selectedStarSprite : unselectedStarSprite;
    picture->color = selected ? Color::White() : Color::White().WithAlpha(0.5f);
}

void RatePopup::OnRateButtonClick() {
    if (selectedStar == 0) return;
    if (selectedStar == STARS) {
        LogManager::Instance->Log("Rate5");
        LinkOpener::Open(LinkConfig::STORE_PAGE_URL);
    } else {
        LogManager::Instance->Log("Rate" + std::to_string(selectedStar));
        SupportRedirect::Redirect("[LexiLoop] Feedback");
    }
    OnCloseButtonClick();
}

void RatePopup::OnCloseButtonClick() {
    if (PopupManager::Instance) PopupManager::Instance->AnimateHidePopup(*this, [] {});
}

void RatePopup::OnPopupHidden() {
    // However it was closed (its button, the back key), what waits on it goes on.
    if (!closeCallback) return;
    // Moved out and cleared before the call, so it runs once, and a new close callback set from
    // inside it is not wiped afterwards.
    auto callback = std::move(closeCallback);
    closeCallback = nullptr;
    callback();
}

}  // namespace lexiloop
