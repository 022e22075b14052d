#pragma once

#include <string>

#include "core/data/WeeklyEventType.h"

namespace lexiloop {

// The names a player reads for the three weekly events: on the home button, in the event popups,
// beside the counters and in the reminders. Analytics names and stored values use the event
// types' own names, never these.
class WeeklyEventTitles {
public:
    // As the home button and the popups show it, in capitals: "SWEET WORDS". Empty for None.
    static std::string Title(WeeklyEventType type) {
        std::string title = Name(type);
        for (char& c : title) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        return title;
    }
    // As a sentence writes it: "Sweet Words" (candies for words found), "Full Bloom" (flowers
    // for levels finished), "Hidden Gems" (gems for hints used). Empty for None.
    static std::string Name(WeeklyEventType type) {
        switch (type) {
            case WeeklyEventType::WordFind: return "Sweet Words";
            case WeeklyEventType::LevelFinish: return "Full Bloom";
            case WeeklyEventType::HintUse: return "Hidden Gems";
            case WeeklyEventType::None: break;
        }
        return {};
    }
};

}  // namespace lexiloop
