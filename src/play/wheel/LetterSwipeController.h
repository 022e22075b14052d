#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/flow/LevelSetData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Weak.h"
#include "platform/render/TextHalo.h"
#include "play/wheel/InitialHandlerTransformInfo.h"

namespace lexiloop {

class Animator;
class Camera;
class IPreferences;
class LetterSwipeHandler;
class Material;
class Node;
class Sprite;
class SwipeLineController;
class TextMesh;

// The letter wheel of the play screen: lays the level's letters out on a circle, turns presses,
// slides and typed keys into a word, draws the swipe lines and the word above the wheel, and hands
// each released word to its callback. Owns its node tree (built by Create); letters and line
// segments are pooled, the finger line is made per level. Camera and hooks are borrowed.
class LetterSwipeController : public Behaviour {
public:
    static constexpr float circleRadius = 1.8f;
    static constexpr float margin = 0.9f;
    static constexpr float lineWidth = 0.2f;
    static constexpr float SELECTION_TEXT_Y = 2.45f;
    // Letters shrink by 0.33 a letter from 5 at three letters; past 18 that would turn them
    // inside out and grow them again, so they stop at the 18-letter size.
    static constexpr float MIN_LETTER_SCALE = 0.05f;
    static constexpr float SHUFFLE_STEP_DELAY = 0.025f;
    static constexpr float SHUFFLE_MOVE_SECONDS = 0.25f;
    static constexpr int TUTORIAL_LIFT = 4000;
    static constexpr int TUTORIAL_SEGMENT_SORTING = 4400;

    // Builds the wheel's node tree under `parent`; the node's position is the wheel's anchor.
    static LetterSwipeController* Create(Node& parent);

    // The level set's shared gradient (letters, lines, plate and revealed tiles).
    static std::shared_ptr<Material> GetLevelSetMaterial();
    // The edge of light letters on the level set's gradient (found tiles, selected letters, the
    // word being spelled): a deep shade of the gradient's end, so they read on its bright end too.
    static TextHalo LetterHalo();
    // The "ContrastMode" preference is 1. The store is borrowed from the composition root.
    static bool ContrastModeOn();
    static IPreferences* preferences;

    void Init(const std::string& letters, const LevelSetData& levelSetData,
              std::function<void(const std::string&)> wordSelectedCallback);
    void Clear();

    void OnClick(LetterSwipeHandler* handler);
    void OnEnter(LetterSwipeHandler* handler);
    void OnReleased();

    void ShuffleHandlesInitial(int levelNo);
    void ShuffleHandles(bool animate);

    void RefreshSelectionText();
    void AnimateShow();
    void AnimateHide();
    void AnimateFound();
    void AnimateNotFound();

    std::string GetSelectedWord() const;
    LetterSwipeHandler* GetHandler(char16_t letter) const;
    LetterSwipeHandler* GetHandlerNotSelected(char16_t letter) const;
    const std::vector<LetterSwipeHandler*>& GetHandlers() const { return handlers; }
    SwipeLineController* GetActiveLine() const { return activeLine; }
    bool IsSelectionActive() const { return isSelectionActive; }
    // A press or a key would start a word now (shown, unlocked, playing, no popup, no dart).
    bool AcceptsInput() const;

    void LockActions() { actionsLocked = true; }
    void UnlockActions() { actionsLocked = false; }
    void SetTutorialMode();
    void UnSetTutorialMode();

    float CalculateScale();
    void RefreshScale(float scale);

    void UnselectHandles();
    void ClearHandles();
    void ClearLines();

    // Desktop typing, under the same rules as touches: a letter key takes the first unselected
    // wheel letter with that letter, Backspace takes one back, Enter or Space submits.
    void TypeLetter(char16_t letter);
    void TypeBackspace();
    void TypeSubmit();

    // --- scene parts (made by Create)
    Node* letterRoot = nullptr;
    Node* lineRoot = nullptr;
    TextMesh* selectionText = nullptr;
    Animator* selectionTextAnimator = nullptr;
    Sprite* selectionTextBackground = nullptr;
    Sprite* selectionTextBackgroundShadow = nullptr;
    Weak<Camera> _camera;

    // Far enough out that eight letters keep room between them, and still inside the disc.
    float radius = 1.35f;
    float scaleDown = 1.0f;
    bool isSelectionActive = false;
    std::vector<LetterSwipeHandler*> handlers;
    std::vector<LetterSwipeHandler*> selectedHandlers;
    std::vector<SwipeLineController*> lines;
    SwipeLineController* activeLine = nullptr;
    bool isReady = false;
    bool actionsLocked = true;
    std::function<void(const std::string&)> wordSelectedCallback;
    std::vector<InitialHandlerTransformInfo> initialHandlerTransformInfos;
    std::vector<SequencePtr> shuffleSequences;
    bool isTutorialModeSet = false;

protected:
    void Update(float dt) override;

private:
    void BeginSelection(LetterSwipeHandler* handler, bool showActiveLine);
    void Extend(LetterSwipeHandler* handler);
    void UndoLast();
    void PlaySelectionSound(int stage);
    void ApplySlot(LetterSwipeHandler* handler, const InitialHandlerTransformInfo& slot);
    void SetRotation(LetterSwipeHandler* handler, float rotation);
    void PlaySelectionState(const std::string& state, bool shown);
    void HandleTyping();
    void StopShuffles();

    bool typing_ = false;           // the selection was made on the keyboard, not by a touch
    bool selectionTextShown_ = false;
};

}  // namespace lexiloop
