#pragma once

#include <string>

namespace lexiloop {

// The stored saved game is at a lower level than the last save reached: something rolled the
// profile back. The newer game, when a copy of it was found, waits for the player's choice.
struct SavedGameBehind {
    int storedLevel = 0;
    int reachedLevel = 0;  // as the record of the last save has it
    std::string newerDocument;  // empty when no newer copy was found
    int newerLevel = 0;
};

}  // namespace lexiloop
