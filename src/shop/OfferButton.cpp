/*
 * Shows a countdown on the special offer button. Enabling the node starts a routine that rewrites
 * the remaining time at each interval and hides the button once no offer is active or its time is
 * up. Disabling stops the routine through timer_, so the next enable starts a fresh one.
 */
#include "shop/OfferButton.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/utils/Utils.h"
#include "shell/intro/HomeButtonFace.h"
#include "shop/OfferManager.h"

namespace lexiloop {

SpecialOfferButton* SpecialOfferButton::Create(Node& parent) {
    HomeButtonFace face = HomeButtonFace::Build(parent, "SpecialOffer", "Tag", "OFFER");
    Node& node = face.button->node();
    auto* self = node.AddComponent<SpecialOfferButton>();
    self->Button = face.button;
    self->timeArea = HomeButtonFace::TimeArea(node, &self->timeText);
    self->timeArea->SetActive(true);
    return self;
}

void SpecialOfferButton::OnEnable() {
    // Create assigns timeText only after AddComponent returns, so an enable before that starts no
    // countdown.
    if (!timeText) return;
    timer_ = engine().routines().Start(&node(), [this]() -> Routine {
        SpecialOfferManager* offers = SpecialOfferManager::Instance;
        while (offers && offers->IsAnyOfferActive()) {
            // The active product is asked for on every pass, so the countdown follows a change of
            // offer.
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
