/*
 * Shows a tutorial on an overlay canvas and takes it down again. Init sets the text and then
 * either moves a booster's button onto the overlay and taps at it, or raises the wheel and traces
 * the word; Clear with the same type reverses those changes. Show lines up the lifted button roots
 * and switches the canvas on, Hide switches it off. Both kinds of tutorial share one pooled hand
 * in tutorialHand, so a new hand is fetched only after ReturnHand has ended the old one's tweens
 * and given it back.
 */
#include "shell/tutorials/BoosterTutorialUI.h"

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
#include "play/wheel/LetterSwipeController.h"
#include "play/wheel/LetterSwipeHandler.h"
#include "services/utils/Utils.h"

namespace lexiloop {

namespace {

constexpr float HAND_SIZE = 1.1f;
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
    // Just above the wheel: over the board's last row at most, and dimmed there anyway.
    Node* info = PlayWidgets::Block(root, "infoContainer", {0, -40}, {940, 170});
    PlayWidgets::Plate(info, PlayWidgets::PANEL, 48)->raycastTarget = false;
    ui->infoContainer = info->rectTransform();
    ui->infoText = PlayWidgets::Label(info, "", 56, PlayWidgets::INK);
    ui->infoText->rect().Stretch({40, 20}, {40, 20});
    ui->infoText->raycastTarget = false;
    // The zero positions are placeholders; Show copies the real ones from the play screen's roots.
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
    switch (type) {
        case TutorialType::Swipe: StartSwipeTutorial(); return;
        case TutorialType::Hint:
            infoText->text = "Use a hint to reveal a letter!";
            // The button moves before PointAt, which reads its position to place the hand.
            MoveButton(hintButton, tutorialMiddleRightButtonRoot);
            if (hintButton) PointAt(*hintButton, -HAND_TILT);
            return;
        case TutorialType::Dart:
            infoText->text = "Use a dart to select a tile to reveal!";
            MoveButton(dartButton, tutorialMiddleLeftButtonRoot);
            if (dartButton) PointAt(*dartButton, HAND_TILT);
            return;
        case TutorialType::MultipleHint:
            infoText->text = "Use it to reveal 5 letters at once!";
            MoveButton(multipleHintButton, tutorialMiddleRightButtonRoot);
            if (multipleHintButton) PointAt(*multipleHintButton, -HAND_TILT);
            return;
    }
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

// Expects an earlier Init with the same type: the text position and the sortings are undone by
// subtracting what the start added, so an unpaired call would leave them shifted.
void BoosterTutorialUI::Clear(TutorialType type) {
    switch (type) {
        case TutorialType::Swipe:
            isSwipeTutorialActive = false;
            if (letterSwipeController) letterSwipeController->UnSetTutorialMode();
            infoContainer->anchoredPosition.y -= SWIPE_INFO_RAISE;
            if (swipeArea) Utils::IncreaseSortings(*swipeArea, -SWIPE_LIFT);
            if (letterSwipeController) Utils::IncreaseSortings(letterSwipeController->node(), -SWIPE_LIFT);
            StopSwipeHandAnimation();
            break;
        case TutorialType::Hint: MoveButton(hintButton, middleRightButtonRoot); break;
        case TutorialType::MultipleHint: MoveButton(multipleHintButton, middleRightButtonRoot); break;
        case TutorialType::Dart: MoveButton(dartButton, middleLeftButtonRoot); break;
    }
    // Ends the booster tutorials' hand; after a swipe the hand is normally back already and this
    // does nothing.
    ReturnHand();
}

void BoosterTutorialUI::StartSwipeTutorial() {
    isSwipeTutorialActive = true;
    if (letterSwipeController) letterSwipeController->SetTutorialMode();
    const std::string word = firstBoardWord ? firstBoardWord() : std::string();
    infoText->text = "Swipe the word <color=yellow>" + word + "</color>";
    infoContainer->anchoredPosition.y += SWIPE_INFO_RAISE;
    // The wheel panel and the wheel itself, so letters, the word above them and the disc show.
    if (swipeArea) Utils::IncreaseSortings(*swipeArea, SWIPE_LIFT);
    // The lift is relative, so the parts keep their order among themselves. One sorted at 10 goes
    // to 4010, above the overlay's 3900 and below the hand's 4900.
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
