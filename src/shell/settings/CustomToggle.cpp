/*
 * Builds an on/off switch from two pill-shaped buttons that fill the same rectangle, with one of
 * them active at a time. A press on the visible face flips isOn, swaps the faces and then runs the
 * registered callbacks, so a callback already reads the new value through IsOn. A new switch
 * starts off, and its owner sets the real value later.
 */
#include "shell/settings/CustomToggle.h"

#include <vector>

#include "platform/engine/Node.h"
#include "platform/render/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace lexiloop {

namespace {

const Color ON_FACE = Color::FromBytes(0x4C, 0xAF, 0x50);
const Color OFF_FACE = Color::FromBytes(0xC9, 0xC3, 0xD2);
constexpr Vector2 SIZE{200, 100};

// A pill with its knob at the end the switch points to and the word on the other side.
Button* Face(Node& parent, const char* name, bool on) {
    Node* node = parent.CreateChild(name);
    auto* pill = node->AddComponent<Image>();
    node->rectTransform()->Stretch();
    pill->shape = Image::Shape::RoundedRect;
    pill->cornerRadius = SIZE.y / 2;
    pill->color = on ? ON_FACE : OFF_FACE;
    Node* knob = node->CreateChild("Knob");
    auto* dot = knob->AddComponent<Image>();
    dot->shape = Image::Shape::Circle;
    dot->color = Color::White();
    dot->raycastTarget = false;
    RectTransform* k = knob->rectTransform();
    k->SetAnchors({on ? 1.0f : 0.0f, 0.5f}, {on ? 1.0f : 0.0f, 0.5f});
    // The knob hangs on the end it is anchored to and is moved 50 units inwards, half the height,
    // to sit in the rounded end.
    k->anchoredPosition = {on ? -SIZE.y / 2 : SIZE.y / 2, 0};
    k->sizeDelta = {SIZE.y - 18, SIZE.y - 18};
    Node* word = node->CreateChild("Label");
    auto* label = word->AddComponent<Text>();
    label->text = on ? "ON" : "OFF";
    label->fontSize = 36;
    label->fontStyle = FontStyle::Bold;
    label->color = on ? Color::White() : Color::FromBytes(0x5A, 0x50, 0x6A);
    RectTransform* w = word->rectTransform();
    w->sizeDelta = {SIZE.x - SIZE.y, SIZE.y};
    // The word moves 40 units away from the knob: -50 + 10 = -40 when on, 50 - 10 = 40 when off.
    w->anchoredPosition = {on ? -SIZE.y / 2 + 10 : SIZE.y / 2 - 10, 0};
    return node->AddComponent<Button>();
}

}  // namespace

CustomToggle* CustomToggle::Create(Node& parent, const char* name, Vector2 position) {
    Node* node = parent.CreateChild(name);
    RectTransform* rect = node->AddComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = SIZE;
    Button* on = Face(*node, "OnButton", true);
    Button* off = Face(*node, "OffButton", false);
    auto* toggle = node->AddComponent<CustomToggle>();
    toggle->OnButton = on;
    toggle->OffButton = off;
    // Matches the initial isOn of false, so the off face is the one showing.
    on->node().SetActive(false);
    return toggle;
}

void CustomToggle::OnEnable() {
    OnButton->AddListener([this] { SetOff(); });
    OffButton->AddListener([this] { SetOn(); });
}

void CustomToggle::OnDisable() {
    // Undoes OnEnable; otherwise showing the switch again would bind a second handler to each
    // button.
    OnButton->RemoveAllListeners();
    OffButton->RemoveAllListeners();
}

void CustomToggle::SetOn() {
    isOn = true;
    OnButton->node().SetActive(true);
    OffButton->node().SetActive(false);
    CallListeners();
}

void CustomToggle::SetOff() {
    isOn = false;
    OnButton->node().SetActive(false);
    OffButton->node().SetActive(true);
    CallListeners();
}

void CustomToggle::RegisterChange(CallbackKey key, std::function<void()> callback) {
    // A second registration under the same key replaces the first callback.
    onValueChangeListeners[key] = std::move(callback);
}

void CustomToggle::UnregisterChange(CallbackKey key) { onValueChangeListeners.erase(key); }

void CustomToggle::CallListeners() {
    // A callback may unregister itself.
    std::vector<std::function<void()>> calls;
    // Erasing from the map during the loop could invalidate its iterator, so copies are called. A
    // callback removed by an earlier one in the same round therefore still runs once.
    for (const auto& [key, call] : onValueChangeListeners) calls.push_back(call);
    for (const auto& call : calls) call();
}

}  // namespace lexiloop
