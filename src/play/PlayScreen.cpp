#include "play/PlayScreen.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Canvas.h"
#include "play/GameSceneController.h"
#include "play/GameScenePresenter.h"
#include "play/GameUI.h"
#include "play/PlayWidgets.h"
#include "play/SwipeArea.h"
#include "play/board/BoardController.h"
#include "play/results/ResultsUI.h"
#include "play/wheel/LetterSwipeController.h"
#include "shell/rewards/TweenManager.h"
#include "shell/rewards/WisdomView.h"
#include "shop/CoinHud.h"

namespace lexiloop {

namespace {

void BuildConfetti(Node& instance) {
    auto* emitter = instance.AddComponent<ParticleEmitter>();
    emitter->burst = 90;
    emitter->rate = 40;
    emitter->loop = true;
    emitter->lifetime = 2.2f;
    emitter->speedMin = 2.5f;
    emitter->speedMax = 6.5f;
    emitter->gravity = 4.5f;
    emitter->sizeStart = 0.16f;
    emitter->sizeEnd = 0.08f;
    emitter->spreadDegrees = 120;
    emitter->directionDegrees = 90;
    emitter->colors = {Color::FromBytes(0xFF, 0xD1, 0x3B), Color::FromBytes(0xFF, 0x5E, 0x7E),
                       Color::FromBytes(0x4C, 0xC2, 0xFF), Color::FromBytes(0x7B, 0xE4, 0x95),
                       Color::FromBytes(0xB4, 0x8C, 0xFF)};
    emitter->sortingOrder = 700;
}

}  // namespace

PlayScreen::PlayScreen(Engine& engine, Node& parent, GameSceneController& controller, const std::string& assetsRoot)
    : engine(engine), controller(controller), confetti{"Confetti", BuildConfetti} {
    PlayWidgets::iconsRoot = assetsRoot + "/Icons";
    Node& root = parent;

    // The play camera is the scene's main camera, which the background already covers.
    camera = &engine.mainCamera();
    camera->orthographicSize = ORTHOGRAPHIC_SIZE;
    camera->background = Color::FromBytes(0x1B, 0x2A, 0x41);

    gameContainer = root.CreateChild("GameContainer");
    board = BoardController::Create(*gameContainer);
    board->gameCamera = camera;
    board->boardTopLimit->SetLocalPosition({0.0f, BOARD_TOP, 0.0f});
    board->boardBottomLimit->SetLocalPosition({0.0f, BOARD_BOTTOM, 0.0f});
    Node* wheelAnchor = gameContainer->CreateChild("Wheel");
    wheelAnchor->SetLocalPosition(WHEEL_POSITION);
    wheel = LetterSwipeController::Create(*wheelAnchor);
    wheel->_camera = camera;
    // The wheel's letters sit on a circle lowered inside its root when it is scaled down.
    const float letterScale = wheel->CalculateScale();
    const Vector3 centre{WHEEL_POSITION.x, WHEEL_POSITION.y + (1.0f - letterScale) * LetterSwipeController::circleRadius,
                         0.0f};
    swipeArea = SwipeArea::Create(*gameContainer, wheel, centre);
    swipeArea->background->size = {2 * letterScale * LetterSwipeController::circleRadius + 1.1f,
                                   2 * letterScale * LetterSwipeController::circleRadius + 1.1f};
    swipeArea->wordFoundBoardEffect->GetComponent<Sprite>()->size = swipeArea->background->size;

    Node* canvasNode = root.CreateChild("Canvas");
    canvas = canvasNode->AddComponent<Canvas>();
    canvas->camera = camera;
    gameUI = GameUI::Create(*canvasNode);
    gameUI->letterSwipeController = wheel;

    Node* resultsCanvasNode = root.CreateChild("ResultsCanvas");
    resultsCanvas = resultsCanvasNode->AddComponent<Canvas>();
    resultsCanvas->camera = camera;
    resultsCanvas->sortingOrder = RESULTS_CANVAS_ORDER;
    resultsUI = ResultsUI::Create(*resultsCanvasNode);
    // The counter refuses taps while the finger is on the wheel.
    for (CoinHud* coins : {gameUI->coinHud, resultsUI->coinHud})
        coins->isSwipeInProgress = [wheel = wheel] { return wheel->IsSelectionActive(); };
    // Wisdom paid on the results screen lands on its own counter.
    if (TweenManager::Instance)
        TweenManager::Instance->SetTarget(TweenTarget::WisdomTargetResults, &resultsUI->wisdomView->node());

    controller.engine = &engine;
    controller.gameUI = gameUI;
    controller.resultsUI = resultsUI;
    controller.gameContainer = gameContainer;
    controller.letterSwipeController = wheel;
    controller.boardController = board;
    controller.swipeArea = swipeArea;
    presenter = std::make_unique<GameScenePresenter>(engine, controller, &confetti);
    controller.presenter = presenter.get();
    gameUI->Hide();
    swipeArea->Hide();
}

PlayScreen::~PlayScreen() {
    if (TweenManager::Instance) TweenManager::Instance->SetTarget(TweenTarget::WisdomTargetResults, nullptr);
    controller.Clear();
    controller.engine = nullptr;
    controller.gameUI = nullptr;
    controller.resultsUI = nullptr;
    controller.gameContainer = nullptr;
    controller.letterSwipeController = nullptr;
    controller.boardController = nullptr;
    controller.swipeArea = nullptr;
    controller.presenter = nullptr;
}

}  // namespace lexiloop
