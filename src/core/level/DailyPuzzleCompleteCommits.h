#pragma once

#include <memory>

#include "core/data/InventoryCommit.h"

namespace lexiloop {

// The commits of one completed daily puzzle, waiting for the results screen to submit them.
struct DailyPuzzleCompleteCommits {
    std::shared_ptr<InventoryCommit> otherWordsCoinCommit;
    std::shared_ptr<InventoryCommit> rewardsCommit;
};

}  // namespace lexiloop
