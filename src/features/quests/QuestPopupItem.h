#pragma once

#include "core/data/QuestData.h"
#include "features/quests/QuestDefinition.h"
#include "platform/engine/Behaviour.h"

namespace lexiloop {

class Button;
class Image;
class Node;
class Slider;
class Text;

// One quest in the quest list: what it asks, how far it is, what it pays, and for a completed
// quest the button that claims it and flies its coins to the counter.
class QuestPopupItem : public Behaviour {
public:
    static constexpr float WIDTH = 820;
    static constexpr float HEIGHT = 230;

    // The row template: a new row under `parent` (the list's content).
    static QuestPopupItem* Create(Node& parent);

    void Init(const QuestData& questData);
    void OnClaimButtonClick();

    Text* titleText = nullptr;
    Text* descriptionText = nullptr;
    Text* progressText = nullptr;
    Text* coinAmountText = nullptr;
    Image* icon = nullptr;
    Slider* progressSlider = nullptr;
    Node* sliderFill = nullptr;
    Node* completeIcon = nullptr;
    Button* claimButton = nullptr;

    const QuestData& questData() const { return questData_; }

private:
    QuestData questData_;
    QuestDefinition definition_;
};

}  // namespace lexiloop
