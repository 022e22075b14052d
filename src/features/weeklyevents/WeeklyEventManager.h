#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "core/data/WeeklyEventType.h"
#include "features/weeklyevents/IWeeklyEventListener.h"
#include "features/weeklyevents/WeeklyEventDefinition.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

namespace lexiloop {

// Keeps the weekly timetable of the three events, decides which one runs, starts the next one
// (resetting its currency and gifts) and completes the running one. The event record lives in
// the player data; listeners and popup openers are borrowed.
class WeeklyEventManager {
public:
    static WeeklyEventManager* Instance;

    WeeklyEventManager();
    WeeklyEventManager(const WeeklyEventManager&) = delete;
    WeeklyEventManager& operator=(const WeeklyEventManager&) = delete;

    // In timetable order; the windows cover the week without gaps.
    std::vector<std::pair<WeeklyEventType, WeeklyEventDefinition>> definitions;
    std::vector<IWeeklyEventListener*> listeners;

    bool IsUnlocked() const;
    WeeklyEventType GetActiveEvent() const;
    bool IsActive(WeeklyEventType type) const;
    bool IsActiveEventCompleted() const;
    bool IsActiveEventEnded() const;

    const WeeklyEventDefinition* GetDefinition(WeeklyEventType type) const;
    // The type's window in the week (Monday to Monday) of `currentTime`; half-open.
    DateTime GetStartDate(WeeklyEventType type, const DateTime& currentTime) const;
    DateTime GetEndDate(WeeklyEventType type, const DateTime& currentTime) const;
    TimeSpan GetRemainingTime(WeeklyEventType type, const DateTime& beginTime, const DateTime& currentTime) const;
    WeeklyEventType GetEventByTime(const DateTime& time) const;
    // The running event's begin time as a local date-time.
    DateTime GetActiveEventBeginTime() const;

    bool HasUnclaimedGift(WeeklyEventType type) const;
    bool HasActiveEventUnclaimedGift() const;

    void CheckTime();
    void StartEvent(WeeklyEventType type);
    // Does not save: its callers save, or start a new event, which saves.
    void CompleteActiveEvent();
    void ShowEventPopup(WeeklyEventType type);
    // The popup of each event type registers how it is opened; unregistered types open nothing.
    void SetEventPopupOpener(WeeklyEventType type, std::function<void()> open);

    void AddListener(IWeeklyEventListener* listener);
    void RemoveListener(IWeeklyEventListener* listener);

private:
    std::map<WeeklyEventType, std::function<void()>> popupOpeners_;
};

}  // namespace lexiloop
