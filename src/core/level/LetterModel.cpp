/*
 * Finds the best found ratio among a cell's words, skipping those whose level model has already
 * let them go.
 */
#include "core/level/LetterModel.h"

#include <algorithm>

#include "core/level/WordModel.h"

namespace lexiloop {

float LetterModel::GetMaxFoundRatio() const {
    float best = 0.0f;
    for (const auto& weak : words) {
        if (const auto word = weak.lock()) {
            best = std::max(best, word->GetFoundRatio());
        }
    }
    return best;
}

}  // namespace lexiloop
