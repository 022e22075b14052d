#pragma once

#include <cstdint>

namespace lexiloop {

// Where a quest stands; stored in the saved game as its number.
enum class QuestState : std::int32_t {
    Hidden = 0,
    Active = 1,
    Complete = 2,
    Claimed = 3,
};

}  // namespace lexiloop
