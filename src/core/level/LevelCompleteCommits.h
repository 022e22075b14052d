#pragma once

#include <memory>

#include "core/data/InventoryCommit.h"

namespace lexiloop {

// The commits of one completed progress level, carried from the word evaluation to the screens
// that submit them when their rewards land. Absent members were not earned.
struct LevelCompleteCommits {
    std::shared_ptr<InventoryCommit> levelCommit;
    std::shared_ptr<InventoryCommit> wisdomCommit;
    std::shared_ptr<InventoryCommit> otherWordsCoinCommit;
    std::shared_ptr<InventoryCommit> levelSetRewardsCommit;
};

}  // namespace lexiloop
