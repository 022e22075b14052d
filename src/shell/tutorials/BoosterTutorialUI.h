#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/NodeTemplate.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Vector2.h"
#include "shell/tutorials/TutorialType.h"

namespace lexiloop {

class BoardController;
class Camera;
class Canvas;
class LetterSwipeController;
class Node;
class RectTransform;
class Text;

// The tutorial overlay of the play screen: dims everything but what the tutorial asks for, shows
// the instruction and a pointing hand. A booster tutorial moves that booster's button onto the
// overlay; the swipe tutorial lifts the wheel above it and traces the first word with the hand.
// The instruction stands where it covers neither the board's tiles nor what the hand points at,
// in any window shape: it is placed again every frame it shows.
// Owns its canvas; the wheel, the wheel panel and the buttons' parents are the play screen's.
class BoosterTutorialUI : public Behaviour {
public:
    // Below the lifted wheel (4000 up) and above the rest of the play screen.
    static constexpr int CANVAS_SORTING = 3900;
    static constexpr int SWIPE_LIFT = 4000;
    // The instruction's panel: its widest and tallest, and the least room kept between it and
    // whatever it must not cover (canvas units).
    static constexpr float INFO_WIDTH = 940.0f;
    static constexpr float INFO_HEIGHT = 170.0f;
    static constexpr float INFO_CLEARANCE = 16.0f;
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
    BoardController* board = nullptr;
    LetterSwipeController* letterSwipeController = nullptr;
    Node* swipeArea = nullptr;
    Node* hintButton = nullptr;
    Node* multipleHintButton = nullptr;
    Node* dartButton = nullptr;
    // The level's first board word; empty without a level.
    std::function<std::string()> firstBoardWord;

    BoosterTutorialUI();

    // Moves the instruction's panel to the highest place on screen where it keeps clear of the
    // tiles and of the tutorial's target (the wheel with the word above it, or the lifted
    // button) and the hand; a panel that fits nowhere at full height is made lower first.
    void PlaceInfo();

protected:
    void Update(float dt) override;

private:
    // A rectangle in the overlay canvas's units.
    struct Area {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool Overlaps(const Area& o, float gap) const {
            return minX < o.maxX + gap && o.minX < maxX + gap && minY < o.maxY + gap && o.minY < maxY + gap;
        }
    };
    std::vector<Area> KeepClear() const;
    Area CanvasArea(Node& node, Vector2 min, Vector2 max) const;

    void PointAt(Node& button, float tilt);
    void ReturnHand();
    void MoveButton(Node* button, Node* parent);

    Canvas* canvas_ = nullptr;
    Node* infoPlate_ = nullptr;
    // The tutorial showing, if any.
    std::optional<TutorialType> active_;
};

}  // namespace lexiloop
