#include "platform/ads/TestAdScreen.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/render/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ads/TestAdsProvider.h"

namespace lexiloop {

namespace {

Image& Box(Node& parent, const char* name, Color color, Vector2 position, Vector2 size, Image::Shape shape) {
    Node* node = parent.CreateChild(name);
    auto* face = node->AddComponent<Image>();
    face->shape = shape;
    face->cornerRadius = 30;
    face->color = color;
    node->rectTransform()->anchoredPosition = position;
    node->rectTransform()->sizeDelta = size;
    return *face;
}

Text& Label(Node& parent, const char* name, const std::string& text, float size, Vector2 position, Vector2 box,
            Color color) {
    Node* node = parent.CreateChild(name);
    auto* label = node->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->fontStyle = FontStyle::Bold;
    label->color = color;
    node->rectTransform()->anchoredPosition = position;
    node->rectTransform()->sizeDelta = box;
    return *label;
}

// Rounds up, so 4.2 seconds left reads as 5 and the text does not show 0 while time remains.
std::string Countdown(float seconds) {
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(seconds))) + " s";
}

}  // namespace

TestAdScreen* TestAdScreen::Open(Node& sceneRoot, float seconds) {
    Node* root = sceneRoot.CreateChild("TestAd");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = TestAdsProvider::AD_SORTING_ORDER;
    canvas->matchWidthOrHeight = 1;
    Node* background = root->CreateChild("Background");
    auto* face = background->AddComponent<Image>();
    face->shape = Image::Shape::Rect;
    face->color = Color::FromBytes(0x12, 0x14, 0x1C);
    background->rectTransform()->Stretch();

    // A stand-in for a video: the SDK's test creative, plainly marked.
    Box(*root, "Creative", Color::FromBytes(0x1E, 0x88, 0xE5), {0, 120}, {900, 900}, Image::Shape::RoundedRect);
    Box(*root, "Badge", Color::FromBytes(0xFB, 0xC0, 0x2D), {0, 470}, {380, 90}, Image::Shape::RoundedRect);
    Label(*root, "BadgeText", "Test Ad", 56, {0, 470}, {380, 90}, Color::FromBytes(0x20, 0x21, 0x24));
    Box(*root, "Play", Color::White().WithAlpha(0.9f), {0, 120}, {300, 300}, Image::Shape::Circle);
    Label(*root, "PlayMark", "\xE2\x96\xB6", 150, {12, 120}, {300, 300}, Color::FromBytes(0x1E, 0x88, 0xE5));
    Label(*root, "Caption", "This is a test rewarded ad", 50, {0, -260}, {900, 80}, Color::White());

    auto* screen = root->AddComponent<TestAdScreen>();
    screen->remaining = seconds;
    // Filled with the starting value so the label is right before the first Update.
    screen->countdownText = &Label(*root, "Countdown", Countdown(seconds), 56, {0, -560}, {900, 90}, Color::White());

    Image& skip = Box(*root, "SkipButton", Color::White().WithAlpha(0.18f), {-380, 840}, {240, 100},
                      Image::Shape::RoundedRect);
    Label(skip.node(), "Label", "Skip", 48, {0, 0}, {240, 100}, Color::White());
    screen->skipButton = skip.node().AddComponent<Button>();
    // The raw pointer holds because the button sits under the screen's own root and goes with it.
    screen->skipButton->AddListener([screen] { screen->Close(false); });

    Image& close = Box(*root, "CloseButton", Color::White(), {420, 840}, {120, 120}, Image::Shape::Circle);
    Label(close.node(), "Label", "\xE2\x9C\x95", 64, {0, 0}, {120, 120}, Color::FromBytes(0x20, 0x21, 0x24));
    screen->closeButton = close.node().AddComponent<Button>();
    screen->closeButton->AddListener([screen] { screen->Close(true); });
    // Hidden until Update reaches zero, so the button on offer before then is skip, which reports
    // false.
    close.node().SetActive(false);
    return screen;
}

void TestAdScreen::Update(float) {
    // Past zero the swap of buttons is done, so later frames have nothing left to do.
    if (remaining <= 0) return;
    // An ad plays on while the game is paused behind it.
    remaining -= engine().unscaledDeltaTime();
    if (remaining > 0) {
        countdownText->text = Countdown(remaining);
        return;
    }
    countdownText->text = "Reward earned!";
    skipButton->node().SetActive(false);
    closeButton->node().SetActive(true);
}

void TestAdScreen::Close(bool watched) {
    // A second press, or skip and close in quick succession, must not report twice.
    if (closed_) return;
    closed_ = true;
    // onClose is still read after this, so the code counts on Destroy leaving the component alive
    // until Close returns.
    node().Destroy();
    // The handler may drop the ad that owns this callback.
    auto done = std::move(onClose);
    onClose = nullptr;
    if (done) done(watched);
}

}  // namespace lexiloop
