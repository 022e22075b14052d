#pragma once

#include <functional>
#include <string>

#include "core/data/IInventoryListener.h"
#include "core/data/InventoryType.h"
#include "core/data/QuestType.h"
#include "core/data/WeeklyEventType.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Button.h"
#include "shell/rewards/TweenTarget.h"

namespace lexiloop {

class Text;

// The running weekly event's counter on the play screen: shows the event's currency, counts up
// (with a bump) as collected pieces land, and opens the event's popup when tapped. Listens to the
// inventory while shown; collectible flights land on its icon. The three events differ only in
// their values.
class EventHud : public Behaviour, public IInventoryListener {
public:
    static constexpr float COUNT_SECONDS = 0.5f;

    void InventoryChanged(InventoryType type, int oldValue, int newValue) override;
    bool CanClick() const;
    void OnButtonClick();

    Button* button = nullptr;
    Text* amountText = nullptr;
    TweenPtr amountTextTween;
    // Whether a swipe on the letter wheel is in progress; empty means none is.
    std::function<bool()> isSwipeInProgress;

protected:
    EventHud(WeeklyEventType eventType, InventoryType currency, TweenTarget target, std::string clickEvent)
        : eventType_(eventType), currency_(currency), target_(target), clickEvent_(std::move(clickEvent)) {}
    // Makes the counter's node under `parent` (a UI node): a chip with the currency icon.
    static Node& MakeNode(Node& parent, const char* name, QuestType iconOf);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Node* Icon() const;
    WeeklyEventType eventType_;
    InventoryType currency_;
    TweenTarget target_;
    std::string clickEvent_;
    RoutineRunner::Id waitForData_ = 0;
    Button::HandlerId clickHandler_ = 0;
    SequencePtr bump_;
};

}  // namespace lexiloop
