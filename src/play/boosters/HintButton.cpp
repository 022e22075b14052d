/*
 * Sends the press through BoosterButton::UseHints() with the hint's own tutorial, event names and
 * quest, asking for a single letter.
 */
#include "play/boosters/HintButton.h"

#include "core/flow/GameConfig.h"

namespace lexiloop {

int HintButton::coinPrice() const { return GameConfig::HINT_COIN_PRICE; }

void HintButton::OnHintButtonClick() {
    UseHints({TutorialType::Hint, "Hint_ToShop", "HintUsed_Inventory", "HintUsed_Coin", QuestType::UseXHints, false});
}

}  // namespace lexiloop
