#pragma once

#include "core/data/WeeklyEventType.h"

namespace lexiloop {

// Told when a weekly event starts or completes, synchronously, in the order listeners were added.
class IWeeklyEventListener {
public:
    virtual ~IWeeklyEventListener() = default;
    virtual void OnWeeklyEventStarted(WeeklyEventType type) = 0;
    virtual void OnWeeklyEventComplete(WeeklyEventType type) = 0;
};

}  // namespace lexiloop
