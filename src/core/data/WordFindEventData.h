#pragma once

namespace lexiloop {

// How many reward steps of this weekly event the player has claimed.
struct WordFindEventData {
    int claimedRewardIndex = 0;
};

}  // namespace lexiloop
