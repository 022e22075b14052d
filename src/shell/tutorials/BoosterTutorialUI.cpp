#include "shell/tutorials/BoosterTutorialUI.h"

#include <algorithm>

#include "core/level/WordText.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/render/IRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/PlayWidgets.h"
#include "play/SwipeArea.h"
#include "play/board/BoardController.h"
#include "play/board/BoardItem.h"
#include "play/wheel/LetterSwipeController.h"
#include "play/wheel/LetterSwipeHandler.h"
#include "services/utils/Utils.h"

namespace lexiloop {

namespace {

constexpr float HAND_SIZE = 1.1f;
// A deep plate ringed in light: it stands apart from the dimmed screen, and the white words and
// the yellow one read on it.
constexpr Color INFO_PLATE = Color::FromBytes(0x2A, 0x1E, 0x3C);
constexpr Color INFO_RIM = Color::FromBytes(0xFF, 0xFF, 0xFF, 0xE6);
constexpr float INFO_RIM_WIDTH = 6;
constexpr float INFO_FONT = 56;
// How finely the free places are searched for (canvas units), and the lower panels tried when
// the full one fits nowhere.
constexpr float PLACE_STEP = 8;
constexpr float INFO_SCALES[] = {1.0f, 0.8f, 0.65f};
// The picture's fingertip sits on the hand node's origin.
constexpr Vector3 FINGERTIP_OFFSET{0.1f, -0.6f, 0.0f};

// A press shown over and over: the finger dips onto the target and lifts again.
AnimationClip Tap() {
    using K = AnimationClip::Key;
    // Over the 0.9 s loop the picture sinks from y -0.6 to -0.78 at 0.35 s while shrinking to 0.9,
    // then returns to its first values, so the repeat has no jump. The keys drive the child, which
    // leaves the node's own position and tilt to the callers.
    AnimationClip clip(0.9f, true);
    clip.PositionY("Picture", {K{0, FINGERTIP_OFFSET.y}, K{0.35f, FINGERTIP_OFFSET.y - 0.18f, Ease::InOutSine},
                               K{0.9f, FINGERTIP_OFFSET.y, Ease::InOutSine}});
    clip.Scale("Picture", {K{0, 1}, K{0.35f, 0.9f, Ease::InOutSine}, K{0.9f, 1, Ease::InOutSine}});
    return clip;
}

// Builds a hand for the pool. The names "Picture" and "Tap" are looked up again by HandSprite and
// PointAt, so they must change together.
void BuildHand(Node& node) {
    Node* picture = node.CreateChild("Picture");
    picture->SetLocalPosition(FINGERTIP_OFFSET);
    auto* sprite = picture->AddComponent<Sprite>();
    sprite->size = {HAND_SIZE, HAND_SIZE};
    sprite->sortingOrder = BoosterTutorialUI::HAND_SORTING;
    // Without a renderer the hand is still complete, only its sprite is given no texture.
    if (IRenderer* renderer = sprite->engine().renderer())
        sprite->texture = renderer->LoadSvg(PlayWidgets::iconsRoot + "/Hand.svg", 128, 128);
    auto* trail = node.AddComponent<TrailRenderer>();
    trail->time = 0.35f;
    trail->width = 0.16f;
    trail->color = Color::White().WithAlpha(0.75f);
    // One step below the picture, so the trail runs under the hand.
    trail->sortingOrder = BoosterTutorialUI::HAND_SORTING - 1;
    node.AddComponent<Animator>()->AddState("Tap", Tap());
}

Sprite* HandSprite(Node& hand) { return hand.Find("Picture")->GetComponent<Sprite>(); }

}  // namespace

BoosterTutorialUI::BoosterTutorialUI() : handTemplate{"TutorialHand", BuildHand} {}

BoosterTutorialUI* BoosterTutorialUI::Create(Node& parent, Camera* camera) {
    Node* root = parent.CreateChild("BoosterTutorialUI");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->camera = camera;
    canvas->sortingOrder = CANVAS_SORTING;
    Node* dim = PlayWidgets::Block(root, "dim", {0, 0}, {0, 0});
    dim->rectTransform()->Stretch();
    dim->AddComponent<Image>()->color = Color::FromBytes(0x10, 0x0A, 0x1E, 0xB0);
    auto* ui = root->AddComponent<BoosterTutorialUI>();
    // Placed where it covers nothing it teaches about (PlaceInfo), every frame it shows.
    Node* info = PlayWidgets::Block(root, "infoContainer", {0, 0}, {INFO_WIDTH, INFO_HEIGHT});
    PlayWidgets::Plate(info, INFO_RIM, 48)->raycastTarget = false;
    ui->infoPlate_ = PlayWidgets::Block(info, "plate", {0, 0}, {0, 0});
    ui->infoPlate_->rectTransform()->Stretch({INFO_RIM_WIDTH, INFO_RIM_WIDTH}, {INFO_RIM_WIDTH, INFO_RIM_WIDTH});
    PlayWidgets::Plate(ui->infoPlate_, INFO_PLATE, 48 - INFO_RIM_WIDTH)->raycastTarget = false;
    ui->infoContainer = info->rectTransform();
    ui->infoText = PlayWidgets::Label(info, "", INFO_FONT, Color::White());
    ui->infoText->rect().Stretch({40, 16}, {40, 16});
    ui->infoText->raycastTarget = false;
    ui->canvas_ = canvas;
    ui->tutorialMiddleLeftButtonRoot = PlayWidgets::Block(root, "TutorialMiddleLeftButtonRoot", {0, 0}, {170, 170});
    ui->tutorialMiddleRightButtonRoot = PlayWidgets::Block(root, "TutorialMiddleRightButtonRoot", {0, 0}, {170, 170});
    root->SetActive(false);
    return ui;
}

void BoosterTutorialUI::Show() {
    // The lifted buttons stand exactly where the play screen keeps them.
    const auto place = [](Node* lifted, Node* normal) {
        if (lifted && normal) lifted->rectTransform()->anchoredPosition = normal->rectTransform()->anchoredPosition;
    };
    place(tutorialMiddleLeftButtonRoot, middleLeftButtonRoot);
    place(tutorialMiddleRightButtonRoot, middleRightButtonRoot);
    node().SetActive(true);
}

void BoosterTutorialUI::Hide() { node().SetActive(false); }

// A null button or parent leaves everything in place, so Init and Clear also work for a booster
// the play screen does not have.
void BoosterTutorialUI::MoveButton(Node* button, Node* parent) {
    if (button && parent) button->SetParent(parent, false);
}

void BoosterTutorialUI::Init(TutorialType type) {
    active_ = type;
    switch (type) {
        case TutorialType::Swipe: StartSwipeTutorial(); break;
        case TutorialType::Hint:
            infoText->text = "Use a hint to reveal a letter!";
            MoveButton(hintButton, tutorialMiddleRightButtonRoot);
            if (hintButton) PointAt(*hintButton, -HAND_TILT);
            break;
        case TutorialType::Dart:
            infoText->text = "Use a dart to select a tile to reveal!";
            MoveButton(dartButton, tutorialMiddleLeftButtonRoot);
            if (dartButton) PointAt(*dartButton, HAND_TILT);
            break;
        case TutorialType::MultipleHint:
            infoText->text = "Use it to reveal 5 letters at once!";
            MoveButton(multipleHintButton, tutorialMiddleRightButtonRoot);
            if (multipleHintButton) PointAt(*multipleHintButton, -HAND_TILT);
            break;
    }
    PlaceInfo();
}

void BoosterTutorialUI::Update(float) {
    if (active_) PlaceInfo();
}

BoosterTutorialUI::Area BoosterTutorialUI::CanvasArea(Node& at, Vector2 min, Vector2 max) const {
    const Affine2 toCanvas = node().WorldToLocal() * at.LocalToWorld();
    Area area{1e30f, 1e30f, -1e30f, -1e30f};
    for (Vector2 corner : {min, Vector2{max.x, min.y}, max, Vector2{min.x, max.y}}) {
        const Vector2 p = toCanvas.Apply(corner);
        area.minX = std::min(area.minX, p.x);
        area.minY = std::min(area.minY, p.y);
        area.maxX = std::max(area.maxX, p.x);
        area.maxY = std::max(area.maxY, p.y);
    }
    return area;
}

std::vector<BoosterTutorialUI::Area> BoosterTutorialUI::KeepClear() const {
    std::vector<Area> out;
    const auto sprite = [&](const Sprite* s) {
        if (s) out.push_back(CanvasArea(s->node(), s->size * -0.5f, s->size * 0.5f));
    };
    if (board) {
        for (BoardItem* item : board->GetBoardItems()) {
            if (!item->node().activeInHierarchy() || !item->hiddenTile) continue;
            // The tile's full size at the cell, whichever face it shows.
            const Vector2 half = item->hiddenTile->size * 0.5f;
            out.push_back(CanvasArea(item->node(), half * -1.0f, half));
        }
    }
    if (active_ == TutorialType::Swipe) {
        if (SwipeArea* area = swipeArea ? swipeArea->GetComponent<SwipeArea>() : nullptr) sprite(area->background);
        // The word being spelled shows above the letters; its plate grows in when a swipe
        // starts, so its room is kept at full size from the start.
        if (const Sprite* plate = letterSwipeController ? letterSwipeController->selectionTextBackground : nullptr) {
            Node& holder = *plate->node().parent();
            const Vector3 local = plate->node().localPosition();
            const Vector2 at{local.x, local.y};
            const Vector2 half = plate->size * 0.5f;
            out.push_back(CanvasArea(holder, at - half, at + half));
        }
    } else if (active_) {
        Node* button = *active_ == TutorialType::Dart ? dartButton
                       : *active_ == TutorialType::Hint ? hintButton
                                                        : multipleHintButton;
        if (RectTransform* rect = button ? button->rectTransform() : nullptr) {
            const RectTransform::Rect r = rect->rect();
            out.push_back(CanvasArea(*button, {r.x, r.y}, {r.x + r.width, r.y + r.height}));
        }
    }
    if (tutorialHand) sprite(HandSprite(*tutorialHand));
    return out;
}

void BoosterTutorialUI::PlaceInfo() {
    if (!canvas_ || !infoContainer) return;
    const Vector2 screen = canvas_->size();
    const float width = std::min(INFO_WIDTH, screen.x - 2 * INFO_CLEARANCE);
    const float top = screen.y / 2 - INFO_CLEARANCE;
    const float bottom = -screen.y / 2 + INFO_CLEARANCE;
    const std::vector<Area> keep = KeepClear();
    const auto freeAt = [&](float y, float height) {
        const Area panel{-width / 2, y - height / 2, width / 2, y + height / 2};
        return std::none_of(keep.begin(), keep.end(), [&](const Area& a) { return panel.Overlaps(a, INFO_CLEARANCE); });
    };
    for (float scale : INFO_SCALES) {
        const float height = INFO_HEIGHT * scale;
        for (float y = top - height / 2; y >= bottom + height / 2; y -= PLACE_STEP) {
            if (!freeAt(y, height)) continue;
            // The middle of the first free stretch from the top: above the board, that is the
            // room between the screen's edge and the tiles.
            float low = y;
            while (low - PLACE_STEP >= bottom + height / 2 && freeAt(low - PLACE_STEP, height)) low -= PLACE_STEP;
            infoContainer->sizeDelta = {width, height};
            infoContainer->anchoredPosition = {0, (y + low) / 2};
            infoText->fontSize = INFO_FONT * scale;
            return;
        }
    }
    // No free place at all (a window too small for the board): the top, over the dimmed bar.
    const float height = INFO_HEIGHT * INFO_SCALES[std::size(INFO_SCALES) - 1];
    infoContainer->sizeDelta = {width, height};
    infoContainer->anchoredPosition = {0, top - height / 2};
    infoText->fontSize = INFO_FONT * INFO_SCALES[std::size(INFO_SCALES) - 1];
}

void BoosterTutorialUI::PointAt(Node& button, float tilt) {
    ReturnHand();
    // Aims at the button's first child if it has one, otherwise at the button itself.
    Node* at = button.childCount() > 0 ? button.child(0) : &button;
    // The hand hangs under the scene root, not the overlay, so hiding the canvas does not hide it;
    // it goes away through ReturnHand.
    tutorialHand = engine().pool().Get(handTemplate, at->position(), &engine().scene().root());
    tutorialHand->SetLocalRotation(tilt);
    // A pooled hand may come from a swipe, which makes the sprite transparent, turns the trail on
    // and the animator off. All three are set again here.
    HandSprite(*tutorialHand)->color = Color::White();
    tutorialHand->GetComponent<TrailRenderer>()->SetEnabled(false);
    auto* animator = tutorialHand->GetComponent<Animator>();
    animator->SetEnabled(true);
    animator->Play("Tap");
}

void BoosterTutorialUI::Clear(TutorialType type) {
    switch (type) {
        case TutorialType::Swipe:
            isSwipeTutorialActive = false;
            if (letterSwipeController) letterSwipeController->UnSetTutorialMode();
            if (swipeArea) Utils::IncreaseSortings(*swipeArea, -SWIPE_LIFT);
            if (letterSwipeController) Utils::IncreaseSortings(letterSwipeController->node(), -SWIPE_LIFT);
            StopSwipeHandAnimation();
            break;
        case TutorialType::Hint: MoveButton(hintButton, middleRightButtonRoot); break;
        case TutorialType::MultipleHint: MoveButton(multipleHintButton, middleRightButtonRoot); break;
        case TutorialType::Dart: MoveButton(dartButton, middleLeftButtonRoot); break;
    }
    ReturnHand();
    active_.reset();
}

void BoosterTutorialUI::StartSwipeTutorial() {
    isSwipeTutorialActive = true;
    if (letterSwipeController) letterSwipeController->SetTutorialMode();
    const std::string word = firstBoardWord ? firstBoardWord() : std::string();
    infoText->text = "Swipe the word <color=yellow>" + word + "</color>";
    // The wheel panel and the wheel itself, so letters, the word above them and the disc show.
    if (swipeArea) Utils::IncreaseSortings(*swipeArea, SWIPE_LIFT);
    if (letterSwipeController) Utils::IncreaseSortings(letterSwipeController->node(), SWIPE_LIFT);
    StartSwipeHandAnimation();
}

// Without a wheel, a word or a handler for the first letter no hand appears, but the text and the
// lifted wheel stay.
void BoosterTutorialUI::StartSwipeHandAnimation() {
    const std::string word = firstBoardWord ? firstBoardWord() : std::string();
    if (!letterSwipeController || word.empty()) return;
    const std::u16string letters = WordText::ToUtf16(word);
    LetterSwipeHandler* first = letterSwipeController->GetHandler(letters[0]);
    if (!first) return;
    // Must come before the pool call, or overwriting tutorialHand would lose the earlier hand and
    // leave its sequence running.
    ReturnHand();
    tutorialHand = engine().pool().Get(handTemplate, first->node().position(), &engine().scene().root());
    tutorialHand->SetLocalRotation(-HAND_TILT);
    // The tap clip would move the picture while the sequence moves the node.
    tutorialHand->GetComponent<Animator>()->SetEnabled(false);
    Sprite* sprite = HandSprite(*tutorialHand);
    sprite->color = Color::White().WithAlpha(0);
    auto* trail = tutorialHand->GetComponent<TrailRenderer>();
    // Cleared after enabling, so no points from the hand's previous use are drawn.
    trail->SetEnabled(true);
    trail->Clear();

    TweenRunner& tweens = engine().tweens();
    Node* hand = tutorialHand;
    const Vector3 start = first->node().position();
    swipeHandSequence = tweens.Sequence();
    swipeHandSequence->Append(tweens.Fade(sprite, 1, HAND_FADE_SECONDS));
    // A letter without a handler adds no step. With four letters found, one round takes 0.5 + 3 *
    // 0.75 + 0.5 = 3.25 s.
    for (std::size_t i = 1; i < letters.size(); ++i) {
        if (LetterSwipeHandler* next = letterSwipeController->GetHandler(letters[i]))
            swipeHandSequence->Append(tweens.Move(hand, next->node().position(), HAND_STEP_SECONDS));
    }
    swipeHandSequence->Append(tweens.Fade(sprite, 0, HAND_FADE_SECONDS));
    // The hand jumps back while transparent, and the trail is cleared after the jump so no streak
    // crosses the wheel. The raw pointers captured here are why the sequence has to be killed
    // before the hand is returned.
    swipeHandSequence->AppendCallback([hand, trail, start] {
        hand->SetPosition(start);
        trail->Clear();
    });
    swipeHandSequence->SetLoops(-1);
}

// Puts the hand back into its tapping state, with animator on, sprite opaque and trail off, before
// it goes to the pool.
void BoosterTutorialUI::StopSwipeHandAnimation() {
    if (swipeHandSequence) swipeHandSequence->Kill();
    swipeHandSequence.reset();
    if (!tutorialHand) return;
    tutorialHand->GetComponent<Animator>()->SetEnabled(true);
    HandSprite(*tutorialHand)->color = Color::White();
    auto* trail = tutorialHand->GetComponent<TrailRenderer>();
    trail->Clear();
    trail->SetEnabled(false);
    ReturnHand();
}

// Does nothing without a hand, so it can be called repeatedly and before each new start.
void BoosterTutorialUI::ReturnHand() {
    if (!tutorialHand) return;
    if (swipeHandSequence) swipeHandSequence->Kill();
    swipeHandSequence.reset();
    engine().pool().Return(tutorialHand);
    tutorialHand = nullptr;
}

}  // namespace lexiloop
