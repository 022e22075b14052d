#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"

namespace lexiloop {

class Animator;
class Image;
class Node;
class OtherWordModel;
class Text;

// The extra-words button of the play screen: a book with a badge counting the level's extra words
// found so far, a bounce when a new one lands ("NewFound") and a shake for one found again
// ("AlreadyFound"); a press opens the list. Owns its node tree; the list popup is reached through
// the popup manager, the wheel's swipe state through a hook its owner sets.
class OtherWordsButton : public Behaviour {
public:
    static constexpr float SIZE = 170.0f;  // as the booster buttons
    static constexpr float NEW_FOUND_SECONDS = 0.45f;
    static constexpr float ALREADY_FOUND_SECONDS = 0.4f;

    // Makes the button under `parent` (a UI node), centred on it.
    static OtherWordsButton* Create(Node& parent);

    // The badge shows the found extra words of the current level; empty (and hidden) for none.
    void Refresh();
    // A new extra word has landed (`isNew`), or a found one was spelled again.
    void OnFoundOther(const OtherWordModel& wordModel, bool isNew);
    void OnButtonClicked();

    Button* button = nullptr;
    Text* amountText = nullptr;
    Image* badge = nullptr;
    Animator* animator = nullptr;

    // Whether a swipe on the letter wheel is in progress; empty means none is.
    std::function<bool()> isSwipeInProgress;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Button::HandlerId clickHandler_ = 0;
};

}  // namespace lexiloop
