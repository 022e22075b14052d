#pragma once

namespace lexiloop {

// Which one-time tutorials the player has completed.
struct TutorialData {
    bool swipe = false;
    bool hint = false;
    bool dart = false;
    bool multipleHint = false;
};

}  // namespace lexiloop
