#pragma once

namespace lexiloop {

// Dart mode: while it is on, the player picks the tile a dart reveals and the back key waits.
class DartManager {
public:
    static DartManager* Instance;

    bool isDartModeActive = false;
};

}  // namespace lexiloop
