/*
 * Names an event through a switch with no default, so an unlisted number such as 7 falls past it
 * and comes out as "7".
 */
#include "core/data/WeeklyEventType.h"

namespace lexiloop {

std::string ToString(WeeklyEventType type) {
    switch (type) {
        case WeeklyEventType::None: return "None";
        case WeeklyEventType::HintUse: return "HintUse";
        case WeeklyEventType::WordFind: return "WordFind";
        case WeeklyEventType::LevelFinish: return "LevelFinish";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace lexiloop
