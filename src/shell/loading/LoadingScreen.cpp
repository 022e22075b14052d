/*
 * Assembles the loading scene's widgets under one canvas and hands back plain pointers to the ones
 * a caller needs. Build adds no listeners, so the buttons act only once the caller has bound them.
 * Both panels start hidden, and ShowRetry and HideRetry switch the second one.
 */
#include "shell/loading/LoadingScreen.h"

#include "platform/engine/Node.h"
#include "platform/render/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/popups/DialogPanel.h"

namespace lexiloop {

namespace {
const Color TRACK = Color::White().WithAlpha(0.3f);
const Color FILL = Color::FromBytes(0xFF, 0xC8, 0x3C);
const Color TITLE_HALO = Color::FromBytes(0x2A, 0x1E, 0x3C);
const Color TITLE_SHADOW = Color::FromBytes(0x2A, 0x1E, 0x3C, 0x66);

// Makes a stretched, hidden holder node with a dialog panel inside it. The inner panel is returned
// because texts and buttons go there, while the holder is what gets switched on and off. Callers
// reach it through parent(), which works because DialogPanel::Build puts the panel directly under
// the node it is given. Hiding the holder hides the backdrop along with the panel.
Node& Panel(Node& parent, const char* name, float height) {
    Node* node = parent.CreateChild(name);
    node->AddComponent<RectTransform>()->Stretch();
    Node& panel = DialogPanel::Build(*node, height);
    node->SetActive(false);
    return panel;
}
}  // namespace

LoadingScreen LoadingScreen::Build(Node& sceneRoot) {
    LoadingScreen screen;
    Node* root = sceneRoot.CreateChild("LoadingScreen");
    root->AddComponent<Canvas>()->sortingOrder = 10;
    screen.root = root;

    Node* title = root->CreateChild("Title");
    auto* titleText = title->AddComponent<Text>();
    titleText->text = "Lexiloop";
    titleText->fontSize = 160;
    titleText->fontStyle = FontStyle::Bold;
    // Its light letters keep a deep edge where the picture's sun or sky is palest.
    titleText->halo.color = TITLE_HALO;
    titleText->shadowColor = TITLE_SHADOW;
    title->rectTransform()->anchoredPosition = {0, 200};
    title->rectTransform()->sizeDelta = {1000, 240};

    Node* bar = root->CreateChild("LoadingBar");
    auto* track = bar->AddComponent<Image>();
    track->shape = Image::Shape::RoundedRect;
    // Half the bar's height of 44, which makes the ends full half circles. Change the two
    // together, here and on the fill.
    track->cornerRadius = 22;
    track->color = TRACK;
    // Both anchors sit at the bottom centre, so the 360 below is measured up from the bottom edge
    // whatever the screen's height.
    bar->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
    bar->rectTransform()->anchoredPosition = {0, 360};
    bar->rectTransform()->sizeDelta = {720, 44};
    Node* fill = bar->CreateChild("Fill");
    auto* fillImage = fill->AddComponent<Image>();
    fillImage->shape = Image::Shape::RoundedRect;
    fillImage->cornerRadius = 22;
    fillImage->color = FILL;
    fill->rectTransform()->Stretch();
    screen.loadingBar = bar->AddComponent<Slider>();
    screen.loadingBar->fillRect = fill->rectTransform();
    screen.loadingBar->SetValue(0);

    Node& internet = Panel(*root, "InternetRequiredUI", 600);
    screen.internetRequiredUI = internet.parent();
    DialogPanel::AddText(internet, "Internet required", 64, {0, 190}, {800, 90}, true);
    DialogPanel::AddText(internet, "Connect to the internet once so that Lexiloop can create your saved game.", 42,
                         {0, 40}, {760, 180}, false);
    screen.internetRequiredUICloseButton =
        &DialogPanel::AddButton(internet, "CloseButton", "CLOSE", {0, -180}, {360, 130}, false);

    Node& retry = Panel(*root, "RetryUI", 560);
    screen.retryUI = retry.parent();
    // Left empty here, as ShowRetry writes the whole sentence each time.
    screen.retryText = &DialogPanel::AddText(retry, "", 52, {0, 120}, {780, 200}, true);
    screen.retryButton = &DialogPanel::AddButton(retry, "RetryButton", "RETRY", {-200, -150}, {320, 130}, true);
    screen.quitButton = &DialogPanel::AddButton(retry, "QuitButton", "QUIT", {200, -150}, {320, 130}, false);
    return screen;
}

// Needs a screen that came from Build, since the pointers are not checked. A second call while the
// panel is up just replaces the name of the service.
void LoadingScreen::ShowRetry(const std::string& service) {
    retryText->text = "Lexiloop can't reach " + service + ".";
    retryUI->SetActive(true);
}

void LoadingScreen::HideRetry() {
    // retryUI is null on a screen that was never built, and then there is nothing to hide.
    if (retryUI) retryUI->SetActive(false);
}

}  // namespace lexiloop
