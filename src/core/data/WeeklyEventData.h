#pragma once

#include "core/data/WeeklyEventType.h"

namespace lexiloop {

// Saved state of the current weekly event.
struct WeeklyEventData {
    WeeklyEventType eventType = WeeklyEventType::None;
    int beginTime = 0;
    bool isCompleted = false;
};

}  // namespace lexiloop
