#pragma once

#include <memory>
#include <string>

#include "platform/engine/NodeTemplate.h"
#include "platform/engine/Vector3.h"

namespace lexiloop {

class BoardController;
class Camera;
class Canvas;
class Engine;
class GameSceneController;
class GameScenePresenter;
class GameUI;
class LetterSwipeController;
class Node;
class ResultsUI;
class Sprite;
class SwipeArea;

// The main scene's node tree: the play camera, the game container with the board
// and the wheel, and the canvases of the top bar and the results. Builds it into an engine and
// hands the pieces to the play-screen controller, which it detaches again when it goes.
class PlayScreen {
public:
    static constexpr float ORTHOGRAPHIC_SIZE = 5.0f;
    static constexpr Vector3 WHEEL_POSITION{0.0f, -3.05f, 0.0f};
    static constexpr float BOARD_TOP = 3.2f;
    static constexpr float BOARD_BOTTOM = -0.3f;
    // Above the swipe lines (450), below the flying letters.
    static constexpr int RESULTS_CANVAS_ORDER = 600;

    // Builds under `parent` (the main scene's root); `assetsRoot` is where the icons are read from.
    PlayScreen(Engine& engine, Node& parent, GameSceneController& controller, const std::string& assetsRoot);
    ~PlayScreen();
    PlayScreen(const PlayScreen&) = delete;
    PlayScreen& operator=(const PlayScreen&) = delete;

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
    NodeTemplate confetti;
    std::unique_ptr<GameScenePresenter> presenter;
};

}  // namespace lexiloop
