/*
 * Feeds the inherited UseHints with the multiple hint's own tutorial, names and quest, and reads
 * its coin price from GameConfig.
 */
#include "play/boosters/MultipleHintButton.h"

#include "core/flow/GameConfig.h"

namespace lexiloop {

int MultipleHintButton::coinPrice() const { return GameConfig::MULTIPLEHINT_COIN_PRICE; }

void MultipleHintButton::OnMultipleHintButtonClick() {
    UseHints({TutorialType::MultipleHint, "MultipleHint_ToShop", "MultipleHintUsed_Inventory", "MultipleHintUsed_Coin",
              QuestType::UseXMultipleHints, true});
}

}  // namespace lexiloop
