/*
 * Plays the sounds, tile flights and word flights for outcomes the controller has already decided,
 * and the way to the results screen. Each flight takes a node from the engine's pool, drives it
 * with a sequence and lists both in the controller. When the sequence completes, it takes itself
 * and its node off those lists, returns the node and calls the controller's landing method, which
 * may save or open the results. ClearFlights is the other way out: it empties the lists without
 * any landing call.
 */
#include "play/GameScenePresenter.h"

#include <memory>

#include "core/flow/GameStateManager.h"
#include "core/level/WordText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMesh.h"
#include "play/GameSceneController.h"
#include "play/GameUI.h"
#include "play/boosters/OtherWordsButton.h"
#include "play/SwipeArea.h"
#include "play/WordTween.h"
#include "play/board/BoardController.h"
#include "play/board/BoardItem.h"
#include "play/board/BoardItemTween.h"
#include "play/results/ResultsUI.h"
#include "play/wheel/LetterSwipeController.h"
#include "shell/audio/AudioManager.h"

namespace lexiloop {

namespace {

void Sound(std::string_view clip) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(clip);
}

// Works on UTF-16 units because letters beyond ASCII take several bytes in UTF-8. Each unit maps
// to one unit, so the length in units stays the same.
std::string UpperCase(const std::string& word) {
    std::u16string units = WordText::ToUtf16(word);
    for (auto& unit : units) unit = WordText::ToUpper(unit);
    return WordText::ToUtf8(units);
}

}  // namespace

GameScenePresenter::GameScenePresenter(Engine& engine, GameSceneController& controller,
                                       const NodeTemplate* confettiTemplate)
    : engine_(engine), controller_(controller), confettiTemplate_(confettiTemplate) {}

namespace {
OtherWordsButton* OtherWords(const GameSceneController& c) { return c.gameUI ? c.gameUI->otherWordsButton : nullptr; }
}  // namespace

void GameScenePresenter::ClearFlights() {
    GameSceneController& c = controller_;
    // A word stopped in flight never lands to give the button back.
    if (OtherWordsButton* button = OtherWords(c)) button->button->interactable = true;
    // Killed sequences run none of their landing steps.
    for (const auto& sequence : c.boardItemSequences) sequence->Kill();
    c.boardItemSequences.clear();
    // Nodes go back only after their sequences are killed; a live one would go on moving a node
    // that another user may have taken from the pool.
    for (BoardItemTween* tile : c.boardItemTweens) engine_.pool().Return(&tile->node());
    c.boardItemTweens.clear();
    for (WordTween* word : c.wordTweens) engine_.pool().Return(&word->node());
    c.wordTweens.clear();
}

// The steps overlap on timers started together. They capture the controller by reference, so it
// must outlive them, and the game state changes only when the results screen has finished its show
// animation.
void GameScenePresenter::PresentResults() {
    GameSceneController& c = controller_;
    if (c.gameUI) c.gameUI->AnimateHide([] {});
    TweenRunner& tweens = engine_.tweens();
    tweens.DelayedCall(0.1f, [] { Sound(AudioManager::success); });
    if (confettiTemplate_) {
        Node* confetti = engine_.pool().Get(*confettiTemplate_, CONFETTI_POSITION, &engine_.scene().root());
        if (auto* emitter = confetti->GetComponent<ParticleEmitter>()) emitter->Play();
        // A pooled node can be returned and handed out again within these delays. The weak pointer
        // covers a destroyed node and the generation a reused one, so neither step touches a node
        // now in other use.
        const std::uint32_t use = confetti->generation();
        Weak<Node> weak(confetti);
        tweens.DelayedCall(3.0f, [weak, use] {
            Node* n = weak.Get();
            if (!n || n->generation() != use) return;
            if (auto* emitter = n->GetComponent<ParticleEmitter>()) emitter->Stop();
        });
        tweens.DelayedCall(4.0f, [this, weak, use] {
            Node* n = weak.Get();
            if (n && n->generation() == use) engine_.pool().Return(n);
        });
    }
    tweens.DelayedCall(RESULTS_STAGE_CLEAR_SECONDS, [&c] {
        c.boardController->AnimateHide([&c] {
            if (c.gameContainer) c.gameContainer->SetActive(false);
        });
        if (c.swipeArea) c.swipeArea->AnimateHide([] {});
    });
    tweens.DelayedCall(RESULTS_SHOW_SECONDS, [&c] {
        // Init cleared both commits, so at most one is set here; a repeat level passes two null
        // pointers.
        c.resultsUI->AnimateShow(c.levelCompleteCommits, c.dailyPuzzleCompleteCommits,
                                 [] { GameStateManager::Instance->SetResultsState(); });
    });
}

void GameScenePresenter::RemoveSequence(const Sequence* sequence) {
    std::erase_if(controller_.boardItemSequences, [sequence](const SequencePtr& s) { return s.get() == sequence; });
}

void GameScenePresenter::PresentBoardWordAlreadyFound(const WordModel& word) {
    Sound(AudioManager::wordAlreadyFound);
    for (std::size_t i = 0; i < word.letters.size(); ++i) {
        // Only the position is kept: the level can change before a later step fires, so each step
        // looks up the board and item again and does nothing if either is absent. Cell i waits i
        // step lengths, so the first has no wait.
        const GridPosition at = word.letters[i]->position;
        controller_.Delay(ALREADY_FOUND_STEP_SECONDS * static_cast<float>(i), [at] {
            auto* board = GameSceneController::Instance ? GameSceneController::Instance->boardController : nullptr;
            if (!board) return;
            if (BoardItem* item = board->GetBoardItem(at)) item->AnimateAlreadyFound();
        });
    }
    controller_.letterSwipeController->AnimateHide();
}

void GameScenePresenter::PresentNewBoardWordStart() { Sound(AudioManager::wordFound); }

void GameScenePresenter::PresentNewBoardWord(const WordModel& word,
                                             const std::vector<WordModel*>& completedByCrossing) {
    GameSceneController& c = controller_;
    const int shownWords = 1 + static_cast<int>(completedByCrossing.size());
    if (c.swipeArea) c.swipeArea->AnimateWordFound();
    TweenRunner& tweens = engine_.tweens();
    TextMesh* selection = c.letterSwipeController->selectionText;
    const float boardScale = c.boardController->boardItemRoot->localScale().x;
    // Shared by the callbacks of all tiles of this word, which outlive this method. With 5
    // letters, the fifth landing reports the word and its crossings to the controller once.
    auto landed = std::make_shared<int>(0);
    const int letterCount = static_cast<int>(word.letters.size());
    const std::vector<Vector3> starts = selection ? selection->GetCharacterPositions() : std::vector<Vector3>{};
    for (int i = 0; i < letterCount; ++i) {
        const LetterModel& cell = *word.letters[static_cast<std::size_t>(i)];
        BoardItem* target = c.boardController->GetBoardItem(cell.position);
        Vector3 from = c.GetSelectionTextPosition();
        if (static_cast<std::size_t>(i) < starts.size()) from = starts[static_cast<std::size_t>(i)];
        Node* node = engine_.pool().Get(BoardItemTween::Template(), from, &engine_.scene().root());
        auto* tile = node->GetComponent<BoardItemTween>();
        tile->Init(cell);
        node->SetLocalScale(FLY_START_SCALE);
        c.boardItemTweens.push_back(tile);
        // Earlier letters draw on top of later ones.
        const int lift = FLY_SORTING_LIFT - 10 * i;
        // The lift is added to whatever order the tile has and the same amount is taken off on
        // landing, so the tile goes back to the pool with its order unchanged.
        tile->text->sortingOrder += lift;
        tile->tile->sortingOrder += lift;

        const float d = tile->tweenDelay, st = tile->tweenDurationStart, m = tile->tweenDurationMiddle,
                    e = tile->tweenDurationEnd;
        const float fi = static_cast<float>(i);
        const Vector3 to = target ? target->node().position() : from;
        // Tile i runs the same steps shifted by i delays. With d 0.1, st 0.2, m 0.4 and e 0.1, the
        // third tile grows from 0.2, leaves at 0.4, arrives at 0.8 and has settled at 0.9.
        SequencePtr seq = tweens.Sequence();
        seq->Insert(d * fi, tweens.Scale(node, FLY_PEAK_SCALE, st)->SetEase(Ease::InSine));
        // The tile hangs under the scene root, not the board, so the board's scale is applied by
        // hand: at peak 1.2 and board scale 0.5 it drops to 0.6, then settles at 0.5.
        seq->Insert(st + d * fi, tweens.Scale(node, FLY_PEAK_SCALE * boardScale, 0.02f)->SetEase(Ease::InSine));
        seq->Insert(st + d * fi, tweens.Move(node, to, m));
        seq->Insert(st + d * fi + m, tweens.Scale(node, boardScale, e)->SetEase(Ease::OutSine));
        Sequence* raw = seq.get();
        // Captures the raw pointer because a sequence whose own callback held its SequencePtr
        // would keep itself alive.
        seq->OnComplete([this, tile, target, lift, landed, letterCount, shownWords, raw] {
            if (target) target->SetReveal();
            tile->text->sortingOrder -= lift;
            tile->tile->sortingOrder -= lift;
            std::erase(controller_.boardItemTweens, tile);
            engine_.pool().Return(&tile->node());
            if (++*landed == letterCount) controller_.OnWordLettersLanded(shownWords);
            RemoveSequence(raw);
        });
        c.boardItemSequences.push_back(seq);
    }
    c.letterSwipeController->AnimateHide();
}

void GameScenePresenter::PresentOtherWordAlreadyFound(const OtherWordModel& word) {
    Sound(AudioManager::wordAlreadyFound);
    controller_.letterSwipeController->AnimateFound();
    if (OtherWordsButton* button = OtherWords(controller_)) button->OnFoundOther(word, false);
}

void GameScenePresenter::PresentNewOtherWordStart() { Sound(AudioManager::otherFound); }

void GameScenePresenter::PresentNewOtherWord(const OtherWordModel& other) {
    GameSceneController& c = controller_;
    // The list opens once the word has landed in it.
    if (OtherWordsButton* button = OtherWords(c)) button->button->interactable = false;
    TweenRunner& tweens = engine_.tweens();
    Node* node = engine_.pool().Get(WordTween::Template(), c.GetSelectionTextPosition(), &engine_.scene().root());
    auto* word = node->GetComponent<WordTween>();
    word->Init(UpperCase(other.word));
    node->SetLocalScale(1.0f);
    c.wordTweens.push_back(word);
    const Vector3 to = c.GetOtherWordsButtonPosition();
    const float st = word->tweenDurationStart, m = word->tweenDurationMiddle;
    SequencePtr seq = tweens.Sequence();
    seq->Insert(0, tweens.Scale(node, 1.1f, st)->SetEase(Ease::InSine));
    // X and Y follow separate curves, which lets the path bend.
    seq->Insert(st, tweens.MoveX(node, to.x, m)->SetEase(word->xMoveCurve));
    seq->Insert(st, tweens.MoveY(node, to.y, m)->SetEase(word->yMoveCurve));
    seq->Insert(st, tweens.Scale(node, 0.5f, m)->SetEase(Ease::OutSine));
    Sequence* raw = seq.get();
    // A copy, so the landing step does not depend on the level's word list still being there.
    auto model = std::make_shared<OtherWordModel>(other);
    seq->OnComplete([this, word, raw, model] {
        RemoveSequence(raw);
        // Must come before the empty test below: with two words in flight, the first landing
        // leaves one in the list and the button stays off until the second lands.
        std::erase(controller_.wordTweens, word);
        engine_.pool().Return(&word->node());
        if (OtherWordsButton* button = OtherWords(controller_)) {
            button->OnFoundOther(*model, true);
            // Another word may still be on its way.
            button->button->interactable = controller_.wordTweens.empty();
        }
        controller_.OnOtherWordFlownOut();
    });
    c.boardItemSequences.push_back(seq);
    c.letterSwipeController->AnimateHide();
}

void GameScenePresenter::PresentNoMatch() {
    Sound(AudioManager::wordNotFound);
    controller_.letterSwipeController->AnimateNotFound();
}

}  // namespace lexiloop
