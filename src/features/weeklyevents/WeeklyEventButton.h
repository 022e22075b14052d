#pragma once

#include <string>

#include "core/data/WeeklyEventType.h"
#include "features/weeklyevents/IWeeklyEventListener.h"
#include "shell/intro/LockableHomeButton.h"

namespace lexiloop {

class Node;

// The home screen's weekly event button: the running event's title and the time it has left,
// the complete and ended badges, the lock below the unlock level. When the countdown runs out
// with the button shown it opens the event's popup. Lives on the button's node.
class WeeklyEventButton : public LockableHomeButton, public IWeeklyEventListener {
public:
    static constexpr float LOCKED_TWEEN_SECONDS = 0.5f;

    static WeeklyEventButton* Create(Node& parent);
    // The event's name as the button shows it; empty for no event.
    static std::string Title(WeeklyEventType type);

    void Refresh();
    void ShowLockedTween();
    void OnWeeklyEventStarted(WeeklyEventType type) override;
    void OnWeeklyEventComplete(WeeklyEventType type) override;

    Node* CompleteBadge = nullptr;
    Node* LockedBadge = nullptr;
    Node* EndedBadge = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowTimeArea();
    bool listening_ = false;
};

}  // namespace lexiloop
