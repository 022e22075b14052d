#pragma once

namespace lexiloop {

// How many reward steps of this weekly event the player has claimed.
struct LevelFinishEventData {
    int claimedRewardIndex = 0;
};

}  // namespace lexiloop
