/*
 * Adds a countdown to an existing button and runs it as a routine while the node is enabled.
 * Attach creates the text and then the component, Awake finds both by lookup, and OnEnable starts
 * the routine whose id timer_ holds. The routine hides the node when no offer is left; OnDisable
 * stops it if the node is hidden earlier.
 */
#include "shop/SpecialOfferButton.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/utils/Utils.h"
#include "shop/SpecialOfferManager.h"

namespace lexiloop {

SpecialOfferButton* SpecialOfferButton::Attach(lexiloop::Button& pill) {
    Node& node = pill.node();
    // The label moves up to make room for the time below it.
    if (Text* label = node.GetComponentInChildren<Text>()) {
        label->rect().Stretch({0, 56}, {0, 8});
        label->fontSize *= 0.85f;
    }
    Node* time = node.CreateChild("Time");
    auto* text = time->AddComponent<Text>();
    text->fontSize = 34;
    text->fontStyle = FontStyle::Bold;
    text->color = Color::FromBytes(0xE0, 0x5A, 0x47);
    text->wrap = false;
    time->rectTransform()->Stretch({0, 12}, {0, 72});
    // Comes last because Awake looks for the "Time" child by name; without it timeText stays null
    // and OnEnable starts no countdown.
    return node.AddComponent<SpecialOfferButton>();
}

void SpecialOfferButton::Awake() {
    Button = node().GetComponent<lexiloop::Button>();
    Node* time = node().Find("Time");
    timeText = time ? time->GetComponent<Text>() : nullptr;
}

void SpecialOfferButton::OnEnable() {
    if (!timeText) return;
    timer_ = engine().routines().Start(&node(), [this]() -> Routine {
        SpecialOfferManager* offers = SpecialOfferManager::Instance;
        while (offers && offers->IsAnyOfferActive()) {
            // The active offer is asked for on each tick, so the countdown follows if another
            // offer takes over.
            const TimeSpan remaining = offers->GetRemainingTime(offers->GetActiveOfferProductId());
            if (remaining <= TimeSpan::Zero()) break;
            timeText->text = Utils::TimeSpanToPrettyVeryShort(remaining);
            co_await WaitSeconds(TIMER_INTERVAL);
        }
        // Hiding stops this routine's own timer, which is ending anyway.
        timer_ = 0;
        node().SetActive(false);
    });
}

void SpecialOfferButton::OnDisable() {
    if (timer_) engine().routines().Stop(timer_);
    timer_ = 0;
}

}  // namespace lexiloop
