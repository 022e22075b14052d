#include "play/PlayScreen.h"

#include "core/flow/GameStateManager.h"
#include "core/level/WordText.h"
#include "features/words/DefinitionCard.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GameSceneController.h"
#include "play/GameScenePresenter.h"
#include "play/GameUI.h"
#include "play/PlayWidgets.h"
#include "play/SwipeArea.h"
#include "play/board/BoardController.h"
#include "play/boosters/DartButton.h"
#include "play/boosters/DartManager.h"
#include "play/boosters/HintButton.h"
#include "play/boosters/HintManager.h"
#include "play/boosters/MultipleHintButton.h"
#include "play/boosters/OtherWordsButton.h"
#include "play/boosters/ShareHelpButton.h"
#include "play/results/ResultsUI.h"
#include "play/wheel/LetterSwipeController.h"
#include "shell/rewards/TweenManager.h"
#include "shell/tutorials/BoosterTutorialUI.h"
#include "shell/rewards/WisdomView.h"
#include "features/weeklyevents/CandyHud.h"
#include "features/weeklyevents/FlowerHud.h"
#include "features/weeklyevents/GemHud.h"
#include "shop/CoinHud.h"

namespace lexiloop {

namespace {

// Fills in a confetti node. It is passed to the confetti template as its build function, not
// called here. Sorting order 700 puts the pieces over the results canvas at 600.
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

// A tap on a tile of a found word shows that word's card, while the level is played and no
// finger is on the wheel; a tile of no found word (a hint's or a dart's letter) opens nothing.
void OpenFoundWordCard(const LetterSwipeController& wheel, const LetterModel& cell) {
    const GameStateManager* flow = GameStateManager::Instance;
    if (!flow || flow->GetState() != GameState::Playing || wheel.IsSelectionActive()) return;
    const LevelModel* model = flow->GetLevelModel().get();
    if (!model) return;
    for (const auto& word : model->words) {
        if (!word->found) continue;
        for (const auto& letter : word->letters)
            if (letter.get() == &cell) {
                DefinitionCard::Open(word->word);
                return;
            }
    }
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
    board->onRevealedTileTap = [wheel = wheel](const LetterModel& cell) { OpenFoundWordCard(*wheel, cell); };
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
    const auto swiping = [wheel = wheel] { return wheel->IsSelectionActive(); };
    gameUI->otherWordsButton = OtherWordsButton::Create(*gameUI->OtherWordsButtonAnchor);
    gameUI->otherWordsButton->isSwipeInProgress = swiping;
    shareHelpButton = ShareHelpButton::Create(*gameUI->ShareHelpButtonAnchor);
    shareHelpButton->isSwipeInProgress = swiping;

    BuildBoosters(root);
    BuildEventCounters();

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
    controller.ShareHelpButton = &shareHelpButton->node();
    gameUI->Hide();
    swipeArea->Hide();
}

// Builds the three event counters on the same spot, so no more than one should be active at a
// time.
void PlayScreen::BuildEventCounters() {
    gemHud = GemHud::Create(*gameUI->eventCounters);
    candyHud = CandyHud::Create(*gameUI->eventCounters);
    flowerHud = FlowerHud::Create(*gameUI->eventCounters);
    for (EventHud* hud : std::initializer_list<EventHud*>{gemHud, candyHud, flowerHud}) {
        hud->node().rectTransform()->anchoredPosition = EVENT_COUNTER_AT;
        hud->isSwipeInProgress = [wheel = wheel] { return wheel->IsSelectionActive(); };
        // Switched off one by one, because GameUI switches the whole layer on for every level and
        // would otherwise show all three.
        hud->node().SetActive(false);
    }
    controller.gemHud = &gemHud->node();
    controller.CandyHud = &candyHud->node();
    controller.FlowerHud = &flowerHud->node();
}

void PlayScreen::BuildBoosters(Node& root) {
    Node* side = gameUI->sideButtons;
    middleLeftButtonRoot = PlayWidgets::Block(side, "MiddleLeftButtonRoot", MIDDLE_LEFT_AT, BoosterButton::SIZE);
    middleRightButtonRoot = PlayWidgets::Block(side, "MiddleRightButtonRoot", MIDDLE_RIGHT_AT, BoosterButton::SIZE);
    hintButton = BoosterButton::Create<HintButton>(*middleRightButtonRoot, "HintButton", "Hint");
    hintButton->node().rectTransform()->anchoredPosition = {0, UPPER_BUTTON_Y};
    multipleHintButton = BoosterButton::Create<MultipleHintButton>(*middleRightButtonRoot, "MultipleHintButton", "MultipleHint");
    multipleHintButton->node().rectTransform()->anchoredPosition = {0, LOWER_BUTTON_Y};
    dartButton = BoosterButton::Create<DartButton>(*middleLeftButtonRoot, "DartButton", "Dart");
    dartButton->node().rectTransform()->anchoredPosition = {0, LOWER_BUTTON_Y};
    for (BoosterButton* button : BoosterButtons())
        button->isSwipeInProgress = [wheel = wheel] { return wheel->IsSelectionActive(); };

    // Dart mode's layer: it dims the screen under the lifted hidden tiles and holds the cancel
    // button where the dart button was.
    Node* dartNode = root.CreateChild("DartCanvas");
    dartCanvas = dartNode->AddComponent<Canvas>();
    dartCanvas->camera = camera;
    dartCanvas->sortingOrder = DartManager::CANVAS_SORTING;
    Node* dim = PlayWidgets::Block(dartNode, "dim", {0, 0}, {0, 0});
    dim->rectTransform()->Stretch();
    auto* dimImage = dim->AddComponent<Image>();
    dimImage->color = Color::FromBytes(0x10, 0x0A, 0x1E, 0xB8);
    // In the gap between the board's lowest mark and the wheel.
    Node* info = PlayWidgets::Block(dartNode, "info", {0, -80}, {720, 96});
    PlayWidgets::Plate(info, PlayWidgets::PANEL, 48)->raycastTarget = false;
    PlayWidgets::Label(info, "Tap a tile to reveal it!", 52, PlayWidgets::INK)->wrap = false;
    const Vector2 cancelAt = MIDDLE_LEFT_AT + Vector2{0, LOWER_BUTTON_Y};
    Node* cancel = PlayWidgets::Block(dartNode, "DartCancelButton", cancelAt, BoosterButton::SIZE);
    PlayWidgets::Plate(PlayWidgets::Block(cancel, "shadow", {0, -10}, BoosterButton::SIZE), Color::Black().WithAlpha(0.22f),
                       BoosterButton::SIZE.y / 2)
        ->raycastTarget = false;
    Image* plate = PlayWidgets::Plate(cancel, PlayWidgets::BUTTON_ALT, BoosterButton::SIZE.y / 2);
    Image* cross = PlayWidgets::Icon(PlayWidgets::Block(cancel, "icon", {0, 0}, {96, 96}), "Close", 96);
    cross->raycastTarget = false;
    dartCancelButton = cancel->AddComponent<Button>();
    dartCancelButton->targetGraphic = plate;
    dartCancelButton->AddListener([] { DartManager::Instance->OnDartCancelButtonClick(); });
    dartNode->SetActive(false);

    if (DartManager* darts = DartManager::Instance) {
        darts->dartCanvas = dartNode;
        darts->dartButton = &dartButton->node();
        darts->dartCancelButton = dartCancelButton;
    }
    if (HintManager* hints = HintManager::Instance) {
        hints->engine = &engine;
        hints->routineOwner = root.CreateChild("HintReminder");
    }
    tutorialUI = BoosterTutorialUI::Create(root, camera);
    tutorialUI->middleLeftButtonRoot = middleLeftButtonRoot;
    tutorialUI->middleRightButtonRoot = middleRightButtonRoot;
    tutorialUI->hintButton = &hintButton->node();
    tutorialUI->multipleHintButton = &multipleHintButton->node();
    tutorialUI->dartButton = &dartButton->node();
    tutorialUI->board = board;
    tutorialUI->letterSwipeController = wheel;
    tutorialUI->swipeArea = &swipeArea->node();
    tutorialUI->firstBoardWord = [] {
        const auto* level = GameStateManager::Instance ? GameStateManager::Instance->GetLevelModel().get() : nullptr;
        if (!level || level->words.empty()) return std::string();
        std::u16string units = WordText::ToUtf16(level->words.front()->word);
        for (auto& unit : units) unit = WordText::ToUpper(unit);
        return WordText::ToUtf8(units);
    };

    controller.HintButton = &hintButton->node();
    controller.MultipleHintButton = &multipleHintButton->node();
    controller.DartButton = &dartButton->node();
}

// The constructor itself uses this list in BuildBoosters, after the three buttons are made; before
// that the entries are null.
std::vector<BoosterButton*> PlayScreen::BoosterButtons() const { return {hintButton, multipleHintButton, dartButton}; }

// Undoes the wiring but leaves the nodes to their tree. The members, with the presenter among
// them, are destroyed only after this body has run.
PlayScreen::~PlayScreen() {
    if (TweenManager::Instance) TweenManager::Instance->SetTarget(TweenTarget::WisdomTargetResults, nullptr);
    // Comes before the resets, while the controller still has its engine, board, wheel and
    // presenter to clear with.
    controller.Clear();
    controller.engine = nullptr;
    controller.gameUI = nullptr;
    controller.resultsUI = nullptr;
    controller.gameContainer = nullptr;
    controller.letterSwipeController = nullptr;
    controller.boardController = nullptr;
    controller.swipeArea = nullptr;
    // Dropped here because the presenter itself is deleted right after the body, which would leave
    // the controller with a dangling pointer.
    controller.presenter = nullptr;
    controller.HintButton = controller.MultipleHintButton = controller.DartButton = nullptr;
    if (DartManager* darts = DartManager::Instance) {
        // The screen may go while dart mode is on; resetting the flag and the list keeps the next
        // screen from starting in that mode with items of this one.
        darts->isDartModeActive = false;
        darts->sortingIncreasedItems.clear();
        darts->dartCanvas = darts->dartButton = nullptr;
        darts->dartCancelButton = nullptr;
    }
    if (HintManager* hints = HintManager::Instance) {
        // Stopped before the engine and the routine's owner are taken away from the manager.
        hints->StopReminderCheck();
        hints->engine = nullptr;
        hints->routineOwner = nullptr;
    }
    controller.ShareHelpButton = nullptr;
}

}  // namespace lexiloop
