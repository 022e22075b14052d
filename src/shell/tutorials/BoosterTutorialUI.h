#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/NodeTemplate.h"
#include "platform/engine/Sequence.h"
#include "shell/tutorials/TutorialType.h"

namespace lexiloop {

class Camera;
class LetterSwipeController;
class Node;
class RectTransform;
class Text;

// The tutorial overlay of the play screen: dims everything but what the tutorial asks for, shows
// the instruction and a pointing hand. A booster tutorial moves that booster's button onto the
// overlay; the swipe tutorial lifts the wheel above it and traces the first word with the hand.
// Owns its canvas; the wheel, the wheel panel and the buttons' parents are the play screen's.
class BoosterTutorialUI : public Behaviour {
public:
    // Below the lifted wheel (4000 up) and above the rest of the play screen.
    static constexpr int CANVAS_SORTING = 3900;
    static constexpr int SWIPE_LIFT = 4000;
    static constexpr float SWIPE_INFO_RAISE = 55.0f;
    static constexpr int HAND_SORTING = 4900;
    static constexpr float HAND_FADE_SECONDS = 0.5f;
    static constexpr float HAND_STEP_SECONDS = 0.75f;
    static constexpr float HAND_TILT = 15.0f;

    // Builds the hidden overlay canvas under `parent`.
    static BoosterTutorialUI* Create(Node& parent, Camera* camera);

    void Init(TutorialType type);
    void Clear(TutorialType type);
    void StartSwipeTutorial();
    void StartSwipeHandAnimation();
    void StopSwipeHandAnimation();
    void Show();
    void Hide();

    Node* middleLeftButtonRoot = nullptr;
    Node* middleRightButtonRoot = nullptr;
    Node* tutorialMiddleLeftButtonRoot = nullptr;
    Node* tutorialMiddleRightButtonRoot = nullptr;
    RectTransform* infoContainer = nullptr;
    Text* infoText = nullptr;
    NodeTemplate handTemplate;
    Node* tutorialHand = nullptr;
    SequencePtr swipeHandSequence;
    bool isSwipeTutorialActive = false;

    // The play screen's pieces, borrowed.
    LetterSwipeController* letterSwipeController = nullptr;
    Node* swipeArea = nullptr;
    Node* hintButton = nullptr;
    Node* multipleHintButton = nullptr;
    Node* dartButton = nullptr;
    // The level's first board word; empty without a level.
    std::function<std::string()> firstBoardWord;

    BoosterTutorialUI();

private:
    void PointAt(Node& button, float tilt);
    void ReturnHand();
    void MoveButton(Node* button, Node* parent);
};

}  // namespace lexiloop
