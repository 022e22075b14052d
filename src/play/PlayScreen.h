#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/NodeTemplate.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace lexiloop {

class BoardController;
class BoosterButton;
class BoosterTutorialUI;
class Button;
class DartButton;
class HintButton;
class MultipleHintButton;
class Camera;
class Canvas;
class Engine;
class GameSceneController;
class GameScenePresenter;
class GameUI;
class LetterSwipeController;
class Node;
class ResultsUI;
class ShareHelpButton;
class Sprite;
class SwipeArea;

// The main scene's node tree: the play camera, the game container with the board
// and the wheel, and the canvases of the top bar and the results. Builds it into an engine and
// hands the pieces to the play-screen controller, which it detaches again when it goes.
class CandyHud;
class FlowerHud;
class GemHud;

class PlayScreen {
public:
    static constexpr float ORTHOGRAPHIC_SIZE = 5.0f;
    static constexpr Vector3 WHEEL_POSITION{0.0f, -3.05f, 0.0f};
    static constexpr float BOARD_TOP = 3.2f;
    static constexpr float BOARD_BOTTOM = -0.3f;
    // Above the swipe lines (450), below the flying letters.
    static constexpr int RESULTS_CANVAS_ORDER = 600;
    // The parents of the booster buttons beside the wheel (canvas units from the centre): the dart
    // at the left, the hint above the multiple hint at the right.
    static constexpr Vector2 MIDDLE_LEFT_AT{-450.0f, -545.0f};
    static constexpr Vector2 MIDDLE_RIGHT_AT{450.0f, -545.0f};
    static constexpr float UPPER_BUTTON_Y = 215.0f;
    // Between the hint buttons, beside the wheel.
    static constexpr Vector2 EVENT_COUNTER_AT{465.0f, -545.0f};
    static constexpr float LOWER_BUTTON_Y = -215.0f;

    // Builds under `parent` (the main scene's root); `assetsRoot` is where the icons are read from.
    PlayScreen(Engine& engine, Node& parent, GameSceneController& controller, const std::string& assetsRoot);
    ~PlayScreen();

    // The three booster buttons, for the hooks the composition root sets on all of them.
    std::vector<BoosterButton*> BoosterButtons() const;
    PlayScreen(const PlayScreen&) = delete;
    PlayScreen& operator=(const PlayScreen&) = delete;

private:
    void BuildBoosters(Node& root);
    void BuildEventCounters();

public:

    Engine& engine;
    GameSceneController& controller;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    Canvas* resultsCanvas = nullptr;
    Node* gameContainer = nullptr;
    BoardController* board = nullptr;
    LetterSwipeController* wheel = nullptr;
    SwipeArea* swipeArea = nullptr;
    GameUI* gameUI = nullptr;
    ResultsUI* resultsUI = nullptr;
    ShareHelpButton* shareHelpButton = nullptr;
    // The running weekly event's counter under the coins; the controller shows the one that runs.
    GemHud* gemHud = nullptr;
    CandyHud* candyHud = nullptr;
    FlowerHud* flowerHud = nullptr;
    NodeTemplate confetti;
    Node* middleLeftButtonRoot = nullptr;
    Node* middleRightButtonRoot = nullptr;
    HintButton* hintButton = nullptr;
    MultipleHintButton* multipleHintButton = nullptr;
    DartButton* dartButton = nullptr;
    Canvas* dartCanvas = nullptr;
    Button* dartCancelButton = nullptr;
    BoosterTutorialUI* tutorialUI = nullptr;
    std::unique_ptr<GameScenePresenter> presenter;
};

}  // namespace lexiloop
