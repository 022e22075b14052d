/*
 * Shows, hides and flashes the disc behind the letter wheel. Create builds the disc and the ring
 * as children of one root, and Init stores the disc colour that the later fades start from or
 * return to. AnimateShow and AnimateHide share seq, and each kills the sequence in progress before
 * starting its own, so the two never drive the disc at once. The word-found ring runs on separate
 * tweens and does not touch seq.
 */
#include "play/SwipeArea.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMesh.h"
#include "play/wheel/LetterSwipeController.h"
#include "play/wheel/LetterSwipeHandler.h"

namespace lexiloop {

namespace {
constexpr int DISC_ORDER = -5;
constexpr float RING_SECONDS = 0.45f;
}  // namespace

SwipeArea* SwipeArea::Create(Node& parent, LetterSwipeController* wheel, Vector3 centre) {
    Node* root = parent.CreateChild("SwipeArea");
    auto* area = root->AddComponent<SwipeArea>();
    area->letterSwipeController = wheel;
    Node* disc = root->CreateChild("Background");
    disc->SetPosition(centre);
    area->background = disc->AddComponent<Sprite>();
    area->background->shape = Sprite::Shape::Circle;
    area->background->size = {DISC_DIAMETER, DISC_DIAMETER};
    area->background->sortingOrder = DISC_ORDER;
    Node* ring = root->CreateChild("WordFoundEffect");
    ring->SetPosition(centre);
    auto* glow = ring->AddComponent<Sprite>();
    glow->shape = Sprite::Shape::Circle;
    glow->size = {DISC_DIAMETER, DISC_DIAMETER};
    glow->sortingOrder = DISC_ORDER + 1;
    // Fully transparent until AnimateWordFound gives it an alpha.
    glow->color = Color::White().WithAlpha(0.0f);
    area->wordFoundBoardEffect = ring;
    ring->SetActive(false);
    return area;
}

void SwipeArea::Init(const LevelSetData& levelSetData) {
    backgroundColor = levelSetData.swipeAreaBgColor;
    background->color = backgroundColor;
}

void SwipeArea::OnEnable() {
    // A flash cut off by disabling the area would otherwise still be on when the area comes back.
    // The pointer is null until Create fills it in.
    if (wordFoundBoardEffect) wordFoundBoardEffect->SetActive(false);
}

// Show and Hide switch the node alone; colours and alphas stay as the last animation left them.
void SwipeArea::Show() { node().SetActive(true); }

void SwipeArea::Hide() { node().SetActive(false); }

void SwipeArea::FadeLetters(float from, float to) {
    if (!letterSwipeController) return;
    TweenRunner& tweens = engine().tweens();
    for (LetterSwipeHandler* handler : letterSwipeController->GetHandlers()) {
        for (IColorTarget* graphic : {static_cast<IColorTarget*>(handler->text), static_cast<IColorTarget*>(handler->background)}) {
            if (!graphic) continue;
            // Fade is given only a target, so the starting alpha has to be written first.
            graphic->SetColor(graphic->GetColor().WithAlpha(from));
            tweens.Fade(graphic, to, animationDuration);
        }
    }
}

void SwipeArea::AnimateShow(std::function<void()> onComplete) {
    node().SetActive(true);
    TweenRunner& tweens = engine().tweens();
    if (letterSwipeController) letterSwipeController->RefreshSelectionText();
    FadeLetters(0.0f, 1.0f);
    Node* wheel = letterSwipeController ? &letterSwipeController->node() : nullptr;
    // The wheel starts from nothing and grows to full size; OutBack carries it slightly past 1
    // before it settles.
    if (wheel) wheel->SetLocalScale(0.0f);
    background->color = backgroundColor.WithAlpha(0.0f);
    if (seq) seq->Kill();
    seq = tweens.Sequence();
    seq->SetLink(&node());
    if (wheel) seq->Insert(0, tweens.Scale(wheel, 1.0f, animationDuration)->SetEase(Ease::OutBack));
    seq->Insert(0, tweens.Color(background, backgroundColor, animationDuration));
    seq->OnComplete([this, onComplete] {
        // Cleared before the callback, so a callback that starts the next animation finds no
        // finished sequence to kill.
        seq.reset();
        onComplete();
    });
}

void SwipeArea::AnimateHide(std::function<void()> onComplete) {
    node().SetActive(true);
    TweenRunner& tweens = engine().tweens();
    if (letterSwipeController) {
        letterSwipeController->RefreshSelectionText();
        // A show cut short may have left the wheel part grown; hiding fades it at full size.
        letterSwipeController->node().SetLocalScale(1.0f);
    }
    FadeLetters(1.0f, 0.0f);
    if (seq) seq->Kill();
    seq = tweens.Sequence();
    seq->SetLink(&node());
    seq->Insert(0, tweens.Color(background, backgroundColor.WithAlpha(0.0f), animationDuration));
    seq->OnComplete([this, onComplete] {
        seq.reset();
        // The node goes off before the callback runs, so a callback that shows the area again is
        // not undone.
        node().SetActive(false);
        onComplete();
    });
}

void SwipeArea::AnimateWordFound() {
    // Switching the effect off and on restarts it: a white ring that swells and fades.
    wordFoundBoardEffect->SetActive(false);
    wordFoundBoardEffect->SetActive(true);
    auto* glow = wordFoundBoardEffect->GetComponent<Sprite>();
    TweenRunner& tweens = engine().tweens();
    tweens.KillTweensOf(wordFoundBoardEffect);
    // With the 3.5 unit disc, the ring swells from 3.15 to about 4.4 units across, so it starts
    // inside the disc's edge and ends outside it.
    wordFoundBoardEffect->SetLocalScale(0.9f);
    glow->color = Color::White().WithAlpha(0.45f);
    tweens.Scale(wordFoundBoardEffect, 1.25f, RING_SECONDS)->SetEase(Ease::OutSine);
    tweens.Fade(glow, 0.0f, RING_SECONDS)->OnComplete([this] { wordFoundBoardEffect->SetActive(false); });
}

}  // namespace lexiloop
