#pragma once

#include <functional>

#include "core/flow/LevelSetData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Sequence.h"

namespace lexiloop {

class LetterSwipeController;
class Node;
class Sprite;

// The translucent disc behind the letter wheel: fades and grows the wheel in when a level opens
// and fades it out when it ends, and flashes a ring on every found word. The wheel is borrowed.
class SwipeArea : public Behaviour {
public:
    static constexpr float DISC_DIAMETER = 3.5f;

    // Builds the disc and the ring under `parent`, centred on the wheel's letters at `centre`.
    static SwipeArea* Create(Node& parent, LetterSwipeController* wheel, Vector3 centre);

    void Init(const LevelSetData& levelSetData);
    void AnimateShow(std::function<void()> onComplete);
    void AnimateHide(std::function<void()> onComplete);
    void Show();
    void Hide();
    void AnimateWordFound();

    LetterSwipeController* letterSwipeController = nullptr;
    Node* wordFoundBoardEffect = nullptr;
    Sprite* background = nullptr;
    float animationDuration = 0.25f;
    Color backgroundColor{1, 1, 1, 0.7f};
    SequencePtr seq;

protected:
    void OnEnable() override;

private:
    void FadeLetters(float from, float to);
};

}  // namespace lexiloop
