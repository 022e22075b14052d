#include "features/weeklyevents/WeeklyEventButton.h"

#include <string>
#include <utility>

#include "core/flow/GameConfig.h"
#include "features/CountdownText.h"
#include "features/weeklyevents/WeeklyEventManager.h"
#include "features/weeklyevents/WeeklyEventTitles.h"
#include "platform/engine/Node.h"
#include "platform/ui/Text.h"
#include "services/utils/TimeUtil.h"
#include "services/utils/Utils.h"
#include "shell/intro/HomeButtonFace.h"

namespace lexiloop {

WeeklyEventButton* WeeklyEventButton::Create(Node& parent) {
    auto* self = LockableHomeButton::Create<WeeklyEventButton>(parent, "WeeklyEvent", "Trophy", "", "EVENTS");
    Node& node = self->node();
    self->CompleteBadge = HomeButtonFace::Badge(node, "completeBadge", HomeButtonFace::BADGE_GREEN, "", "Check");
    // Ended with gifts left to claim: the popup waits for the player.
    self->EndedBadge = HomeButtonFace::Badge(node, "endedBadge", HomeButtonFace::BADGE_RED, "!");
    self->LockedBadge = HomeButtonFace::Badge(node, "lockedBadge", HomeButtonFace::BADGE_DARK, "", "Lock");
    return self;
}

std::string WeeklyEventButton::Title(WeeklyEventType type) { return WeeklyEventTitles::Title(type); }

void WeeklyEventButton::Start() {
    if (WeeklyEventManager::Instance) WeeklyEventManager::Instance->AddListener(this);
    // Remembers whether the subscription was made, so OnDestroy only undoes one that exists.
    listening_ = WeeklyEventManager::Instance != nullptr;
}

void WeeklyEventButton::OnDestroy() {
    if (listening_ && WeeklyEventManager::Instance) WeeklyEventManager::Instance->RemoveListener(this);
    listening_ = false;
}

void WeeklyEventButton::OnWeeklyEventStarted(WeeklyEventType) {
    HideTimeArea();
    Refresh();
}

void WeeklyEventButton::OnWeeklyEventComplete(WeeklyEventType) {
    HideTimeArea();
    Refresh();
}

void WeeklyEventButton::Refresh() {
    // The manager must exist by the time this runs.
    const WeeklyEventManager& events = *WeeklyEventManager::Instance;
    const bool unlocked = events.IsUnlocked();
    const bool completed = unlocked && events.IsActiveEventCompleted();
    // No event yet counts as ended, but has nothing waiting to be claimed.
    const bool ended = unlocked && events.IsActiveEventEnded();
    const bool running = events.GetActiveEvent() != WeeklyEventType::None;
    // At most one badge shows: `completed` and `ended` are both false while locked. A completed
    // event whose window is over shows none.
    CompleteBadge->SetActive(completed && !ended);
    EndedBadge->SetActive(running && ended && !completed);
    LockedBadge->SetActive(!unlocked);
    ShowUnlocked(unlocked);
    if (unlocked) {
        const std::string title = Title(events.GetActiveEvent());
        // The title is empty when no event has started yet, hence the general label.
        unlockedText->text = title.empty() ? "EVENTS" : title;
        if (!ended) {
            ShowTimeArea();
            // Leaves before the HideTimeArea below, which would hide the area just shown.
            return;
        }
    }
    HideTimeArea();
}

void WeeklyEventButton::ShowTimeArea() {
    HideTimeArea();
    // A completed event gets no countdown even though its window is still open.
    if (WeeklyEventManager::Instance->IsActiveEventCompleted()) return;
    StartCountdown([this]() -> Routine {
        WeeklyEventManager& events = *WeeklyEventManager::Instance;
        while (true) {
            // The begin time selects the week whose window is measured. Both it and the event are
            // read again on each pass, so the countdown follows the current record.
            const TimeSpan remaining =
                events.GetRemainingTime(events.GetActiveEvent(), events.GetActiveEventBeginTime(), TimeUtil::GetNow());
            if (remaining <= TimeSpan::Zero()) break;
            std::string text =
                remaining.TotalHours() >= 24 ? Utils::TimeSpanToPrettyDetailedShort(remaining) : CountdownText(remaining);
            // The pill centres what it holds: no trailing space.
            while (!text.empty() && text.back() == ' ') text.pop_back();
            timeText->text = std::move(text);
            co_await WaitSeconds(0.1);
        }
        // The routine is about to finish, so its id is cleared before Refresh goes through
        // HideTimeArea.
        countdown_ = 0;
        Refresh();
        // Comes after the refresh, so the button already shows the ended state when the popup is
        // asked for.
        events.ShowEventPopup(events.GetActiveEvent());
    });
}

void WeeklyEventButton::ShowLockedTween() {
    PlayLockedTween(GameConfig::WEEKLY_EVENT_UNLOCK_LEVEL, LOCKED_TWEEN_SECONDS);
}

}  // namespace lexiloop
