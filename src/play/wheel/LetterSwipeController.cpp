/*
 * Lays a level's letters out on a circle and turns touches or typed keys into a word for a
 * callback. Init places pooled letters and unlocks input; Clear has to run before the next Init,
 * which appends letters and makes a new finger line. A touch goes from OnClick through OnEnter to
 * OnReleased, which Update calls once the pointer is up. Typed keys share that path through
 * TypeLetter and TypeSubmit. Both fill selectedHandlers, the letters in word order, and lines, the
 * segments between them, while typing_ keeps one kind of input from changing a word begun by the
 * other.
 */
#include "play/wheel/LetterSwipeController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/flow/GameStateManager.h"
#include "core/level/WordText.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMesh.h"
#include "platform/storage/IPreferences.h"
#include "play/boosters/DartManager.h"
#include "play/wheel/LetterSwipeHandler.h"
#include "play/wheel/SwipeLineController.h"
#include "services/utils/Utils.h"
#include "shell/audio/AudioManager.h"
#include "shell/background/MaterialReferences.h"
#include "shell/popups/PopupManager.h"
#include "shell/tutorials/TutorialManager.h"

namespace lexiloop {

// Borrowed and null until set from outside; ContrastModeOn counts null as off.
IPreferences* LetterSwipeController::preferences = nullptr;

namespace {

constexpr float kPlateHeight = 1.0f;
// The width for one letter. Each further letter adds kPlateWidthPerLetter, so five letters give
// 1.4 + 4 * 0.5 = 3.4.
constexpr float kPlateBaseWidth = 1.4f;
constexpr float kPlateWidthPerLetter = 0.5f;
// Serves as the shadow's colour alpha in Create and as the factor on its fade keys, so both agree
// when the word is fully shown.
constexpr float kShadowAlpha = 0.25f;
// These three orders stack shadow, plate and word from back to front, and all lie above the 500 to
// 520 used by the wheel's letters.
constexpr int kPlateShadowOrder = 600;
constexpr int kPlateOrder = 610;
constexpr int kSelectionTextOrder = 620;

// The four looks of the word above the wheel. Every look but "Show" ends with the word gone.
void AddSelectionStates(Animator& animator) {
    using K = AnimationClip::Key;
    // Fades word, plate and shadow on the same key times. The shadow gets its own copy of the keys
    // because it peaks at 0.25, not 1: a key of 1 becomes 0.25 and a key of 0 stays 0.
    auto fade = [](AnimationClip& clip, AnimationClip::Keys keys) {
        AnimationClip::Keys shadow = keys;
        for (auto& k : shadow) k.value *= kShadowAlpha;
        clip.Alpha("", keys).Alpha("Plate", keys).Alpha("Shadow", shadow);
    };
    // The fade is complete at 0.12 s while the scale still runs to 0.18 s, so the overshoot of
    // OutBack is seen at full opacity.
    AnimationClip show(0.18f);
    show.Scale("", {K{0, 0.7f}, K{0.18f, 1.0f, Ease::OutBack}});
    fade(show, {K{0, 0}, K{0.12f, 1}});
    animator.AddState("Show", std::move(show));

    AnimationClip hide(0.2f);
    hide.Scale("", {K{0, 1}, K{0.2f, 0.85f}});
    fade(hide, {K{0, 1}, K{0.2f, 0}});
    animator.AddState("Hide", std::move(hide));

    // The word swells to 1.18, is back at its own size at 0.3 s, and only then fades, so it stays
    // readable through the pulse.
    AnimationClip found(0.45f);
    found.Scale("", {K{0, 1}, K{0.12f, 1.18f, Ease::OutQuad}, K{0.3f, 1.0f, Ease::InOutSine}});
    fade(found, {K{0, 1}, K{0.3f, 1}, K{0.45f, 0}});
    animator.AddState("Found", std::move(found));

    AnimationClip notFound(0.45f);
    // A shake that dies down: 0.15 to either side, then 0.12, then 0.08. It must end on 0, since
    // no other state here sets the x position and an offset left over would shift the next word.
    notFound.PositionX("", {K{0, 0}, K{0.05f, -0.15f}, K{0.12f, 0.15f}, K{0.19f, -0.12f}, K{0.26f, 0.08f},
                            K{0.3f, 0}});
    fade(notFound, {K{0, 1}, K{0.3f, 1}, K{0.45f, 0}});
    animator.AddState("NotFound", std::move(notFound));
}

}  // namespace

// Builds the parts that last as long as the wheel. Letters and the finger line come later, from
// Init, so the wheel made here is not ready and refuses input.
LetterSwipeController* LetterSwipeController::Create(Node& parent) {
    Node* root = parent.CreateChild("LetterSwipeController");
    auto* wheel = root->AddComponent<LetterSwipeController>();
    wheel->lineRoot = root->CreateChild("LineRoot");
    wheel->letterRoot = root->CreateChild("LetterRoot");

    Node* textNode = root->CreateChild("SelectionText");
    textNode->SetLocalPosition({0.0f, SELECTION_TEXT_Y, 0.0f});
    auto* shadow = textNode->CreateChild("Shadow")->AddComponent<Sprite>();
    shadow->shape = Sprite::Shape::RoundedRect;
    shadow->color = Color{0.0f, 0.0f, 0.0f, kShadowAlpha};
    shadow->sortingOrder = kPlateShadowOrder;
    shadow->node().SetLocalPosition({0.0f, -0.07f, 0.0f});
    auto* plate = textNode->CreateChild("Plate")->AddComponent<Sprite>();
    plate->shape = Sprite::Shape::RoundedRect;
    plate->sortingOrder = kPlateOrder;
    auto* text = textNode->AddComponent<TextMesh>();
    text->fontSize = 0.62f;
    text->fontStyle = FontStyle::Bold;
    text->sortingOrder = kSelectionTextOrder;
    auto* animator = textNode->AddComponent<Animator>();
    AddSelectionStates(*animator);
    // The handler holds the text node weakly, so a state that ends after the node is gone does
    // nothing. "Show" is left out because its word has to stay up while letters are being added.
    Weak<Node> weakText(textNode);
    animator->SetEndHandler([weakText](const std::string& state) {
        if (state != "Show")
            if (Node* n = weakText.Get()) n->SetActive(false);
    });
    // Starts inactive; PlaySelectionState switches the node on before it plays a state.
    textNode->SetActive(false);

    wheel->selectionText = text;
    wheel->selectionTextAnimator = animator;
    wheel->selectionTextBackground = plate;
    wheel->selectionTextBackgroundShadow = shadow;
    return wheel;
}

// Null when there is no MaterialReferences instance, so callers that read from the material must
// check it, as LetterHalo does.
std::shared_ptr<Material> LetterSwipeController::GetLevelSetMaterial() {
    auto* materials = MaterialReferences::Instance;
    return materials ? materials->GetMaterial(MaterialRefTypes::HorizontalGradientLevelSet) : nullptr;
}

TextHalo LetterSwipeController::LetterHalo() {
    const auto material = GetLevelSetMaterial();
    const Color end = material ? material->GetColor(Material::RIGHT_COLOR) : Color::Black();
    TextHalo halo;
    // Darkens each channel to 38 percent and keeps the halo opaque: a channel of 0.5 becomes 0.19.
    // Without a material the halo is black.
    halo.color = Color{end.r * 0.38f, end.g * 0.38f, end.b * 0.38f, 1.0f};
    return halo;
}

// A missing entry reads as 0, so contrast mode is off until the preference is stored as 1.
bool LetterSwipeController::ContrastModeOn() {
    return preferences && preferences->GetInt("ContrastMode", 0) == 1;
}

void LetterSwipeController::Init(const std::string& letters, const LevelSetData& levelSetData,
                                 std::function<void(const std::string&)> callback) {
    ObjectPool& pool = engine().pool();
    // Made with Instantiate for this level alone, and Clear destroys it. The segments between
    // letters are different: they come from the pool with Get and go back with Return.
    activeLine = pool.Instantiate(SwipeLineController::Template(), lineRoot)->GetComponent<SwipeLineController>();
    activeLine->node().SetActive(false);
    activeLine->SetSorting(SwipeLineController::DEFAULT_SORTING);
    activeLine->SetColor();

    // Has to come before the letters are placed: the slots below store scene positions, which
    // include the scale and offset set on letterRoot here.
    RefreshScale(CalculateScale());

    selectionTextBackground->material = GetLevelSetMaterial();
    // The shadow's dark tint keeps it dark over the gradient.
    selectionTextBackgroundShadow->material = selectionTextBackground->material;
    selectionText->color = (ContrastModeOn() && levelSetData.isDarkTheme) ? Color::Black() : Color::White();
    selectionText->halo = LetterHalo();

    wordSelectedCallback = std::move(callback);
    isReady = true;

    // One wheel letter is made for each UTF-16 unit, so n counts units and not the bytes of the
    // UTF-8 string.
    const std::u16string units = WordText::ToUtf16(letters);
    const int n = static_cast<int>(units.size());
    initialHandlerTransformInfos.clear();
    // More letters sit further out and are smaller. Three letters get distance 1.35 and scale 5;
    // seven get 1.35 + 4 * 0.033 = 1.482 and 5 - 4 * 0.33 = 3.68.
    const float distance = radius + static_cast<float>(n - 3) * 0.033f;
    const float scale = std::max(5.0f - static_cast<float>(n - 3) * 0.33f, MIN_LETTER_SCALE);
    for (int i = 0; i < n; ++i) {
        // The first letter is at the top and the rest follow counter-clockwise. With four letters,
        // the second has an angle of 180 degrees and so sits on the left.
        const double angle = 2.0 * std::numbers::pi * i / n + std::numbers::pi / 2.0;
        const Vector3 p{distance * static_cast<float>(std::cos(angle)), distance * static_cast<float>(std::sin(angle)),
                        0.0f};
        Node* letterNode = pool.Get(LetterSwipeHandler::Template(), letterRoot->position() + p, letterRoot);
        // The position given to the pool leaves out letterRoot's scale. Setting p again as a local
        // position lets that scale act on it.
        letterNode->SetLocalPosition(p);
        letterNode->SetLocalScale(scale);
        auto* handler = letterNode->GetComponent<LetterSwipeHandler>();
        handler->Init(this, levelSetData, units[static_cast<size_t>(i)]);
        handler->SetUnselected();
        handlers.push_back(handler);
        // Turns radians into degrees and takes off the quarter turn of the start, so the top
        // letter has rotation 0 and the second of four has 90.
        const float rotation = static_cast<float>(angle * 57.29578 - 90.0);
        SetRotation(handler, rotation);
        initialHandlerTransformInfos.push_back({letterNode->position(), rotation});
    }

    const auto* flow = GameStateManager::Instance;
    // Without a flow or a level model, 0 is passed to the shuffle.
    const int levelNo = flow && flow->GetLevelModel() ? flow->GetLevelModel()->levelNo : 0;
    ShuffleHandlesInitial(levelNo);

    actionsLocked = false;
    RefreshSelectionText();
}

// Ends the level: letters and segments return to the pool, the finger line is destroyed and
// running shuffles are killed. It then resets the flags and drops the callback, so input is
// refused until the next Init.
void LetterSwipeController::Clear() {
    ClearHandles();
    selectedHandlers.clear();
    ClearLines();
    actionsLocked = true;
    initialHandlerTransformInfos.clear();
    if (activeLine) {
        activeLine->node().Destroy();
        activeLine = nullptr;
    }
    StopShuffles();
    wordSelectedCallback = nullptr;
    isTutorialModeSet = false;
    isReady = false;
    // A swipe cut short by leaving the level must not keep the buttons refusing taps.
    isSelectionActive = false;
    typing_ = false;
}

// Needs a ready, unlocked wheel and a flow in the Playing state. The popup and dart managers are
// optional: where one is absent, it blocks nothing.
bool LetterSwipeController::AcceptsInput() const {
    if (!isReady || actionsLocked) return false;
    const auto* flow = GameStateManager::Instance;
    if (!flow || flow->GetState() != GameState::Playing) return false;
    if (PopupManager::Instance && PopupManager::Instance->IsAnyPopupVisible()) return false;
    if (DartManager::Instance && DartManager::Instance->isDartModeActive) return false;
    return true;
}

// A press during a selection is ignored, so a click can't break into a word being typed.
void LetterSwipeController::OnClick(LetterSwipeHandler* handler) {
    if (!AcceptsInput() || isSelectionActive || !handler) return;
    BeginSelection(handler, true);
}

// Common start of touched and typed words. It stores the first letter at once, so Extend and
// Update can take selectedHandlers.back() while a selection is active. The finger line gets its
// end points in Update.
void LetterSwipeController::BeginSelection(LetterSwipeHandler* handler, bool showActiveLine) {
    isSelectionActive = true;
    if (showActiveLine) activeLine->node().SetActive(true);
    selectedHandlers.push_back(handler);
    handler->SetSelected();
    PlaySelectionSound(static_cast<int>(selectedHandlers.size()));
    RefreshSelectionText();
    if (TutorialManager::Instance) TutorialManager::Instance->OnSelectionStarted();
}

// Ignored while typing, so a mouse pointer that passes over the letters doesn't add to the typed
// word.
void LetterSwipeController::OnEnter(LetterSwipeHandler* handler) {
    if (!AcceptsInput() || !isSelectionActive || typing_ || !handler) return;
    Extend(handler);
}

// Adds an unused letter with a segment to the one before it, or steps back. After C, A, T,
// entering A again removes T, while entering C changes nothing.
void LetterSwipeController::Extend(LetterSwipeHandler* handler) {
    if (!handler->IsSelected()) {
        LetterSwipeHandler* previous = selectedHandlers.back();
        selectedHandlers.push_back(handler);
        handler->SetSelected();
        PlaySelectionSound(static_cast<int>(selectedHandlers.size()));
        auto* line = engine().pool().Get(SwipeLineController::Template(), lineRoot->position(), lineRoot)
                         ->GetComponent<SwipeLineController>();
        line->Init();
        line->SetSorting(isTutorialModeSet ? TUTORIAL_SEGMENT_SORTING
                                           : SwipeLineController::DEFAULT_SORTING);
        line->SetPositions({handler->node().position(), previous->node().position()});
        lines.push_back(line);
        RefreshSelectionText();
        return;
    }
    // Only the letter before the last one takes a step back; any other used letter is ignored.
    if (selectedHandlers.size() >= 2 && selectedHandlers[selectedHandlers.size() - 2] == handler) UndoLast();
}

// Takes off the last letter and the segment that led to it. Both callers make sure that at least
// two letters are selected, so one always remains for the active selection.
void LetterSwipeController::UndoLast() {
    selectedHandlers.back()->SetUnselected();
    selectedHandlers.pop_back();
    if (!lines.empty()) {
        engine().pool().Return(&lines.back()->node());
        lines.pop_back();
    }
    RefreshSelectionText();
    PlaySelectionSound(static_cast<int>(selectedHandlers.size()));
}

// Ends a touched or typed word. Three letters or more go to the callback; shorter ones just fade
// out, so "at" is never submitted. The word is read before the selection is cleared, and the text
// above the wheel is not refreshed, so its letters stay visible during the closing animation.
void LetterSwipeController::OnReleased() {
    isSelectionActive = false;
    typing_ = false;
    if (TutorialManager::Instance) TutorialManager::Instance->OnSelectionEnded();
    const std::string word = GetSelectedWord();
    if (WordText::Length(word) > 2) {
        if (wordSelectedCallback) wordSelectedCallback(word);
    } else {
        AnimateHide();
    }
    UnselectHandles();
    selectedHandlers.clear();
    ClearLines();
    if (activeLine) activeLine->node().SetActive(false);
}

void LetterSwipeController::Update(float) {
    HandleTyping();
    // A typed word stops here, because no pointer is held while typing and the check below would
    // release the word at once.
    if (!isReady || !isSelectionActive || typing_) return;
    Input& input = engine().input();
    if (!input.IsPrimaryHeld()) {
        OnReleased();
        return;
    }
    // With every letter used there is nothing left to reach for, so the finger line is hidden. It
    // comes back on a later frame if a step back frees a letter.
    if (selectedHandlers.size() < handlers.size()) {
        activeLine->node().SetActive(true);
        const Camera* camera = _camera.Get();
        if (!camera) camera = &engine().mainCamera();
        Vector3 touch = camera->ScreenToWorldPoint(input.pointerPosition());
        // Keeps the loose end of the line in the plane z = 0, whatever depth the camera conversion
        // gives.
        touch.z = 0;
        activeLine->SetPositions({selectedHandlers.back()->node().position(), touch});
    } else {
        activeLine->node().SetActive(false);
    }
}

// Letters are handled before Backspace and submit, so a letter and Enter arriving in the same
// frame still submit the word with that letter.
void LetterSwipeController::HandleTyping() {
    Input& input = engine().input();
    for (const std::string& piece : input.typedText())
        for (char16_t unit : WordText::ToUtf16(piece)) TypeLetter(WordText::ToUpper(unit));
    if (input.GetKeyDown(Key::Backspace)) TypeBackspace();
    if (input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::Space)) TypeSubmit();
}

// With a letter that occurs twice on the wheel, the second key press takes the second copy; a
// third finds none and is ignored. Keys are also ignored during a touch.
void LetterSwipeController::TypeLetter(char16_t letter) {
    if (!AcceptsInput() || (isSelectionActive && !typing_)) return;
    LetterSwipeHandler* handler = GetHandlerNotSelected(letter);
    if (!handler) return;
    if (!isSelectionActive) {
        typing_ = true;
        BeginSelection(handler, false);
    } else {
        Extend(handler);
    }
}

void LetterSwipeController::TypeBackspace() {
    if (!AcceptsInput() || !isSelectionActive || !typing_) return;
    if (selectedHandlers.size() >= 2) {
        UndoLast();
    } else {
        OnReleased();  // the only letter taken back: nothing is left to submit
    }
}

void LetterSwipeController::TypeSubmit() {
    if (!AcceptsInput() || !isSelectionActive || !typing_) return;
    OnReleased();
}

void LetterSwipeController::PlaySelectionSound(int stage) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySelectionSound(stage);
}

// Turns the letter's node but turns its text and disc back by the same angle: 90 on the node and
// -90 on the children leave the character upright and the disc's shadow below it.
void LetterSwipeController::SetRotation(LetterSwipeHandler* handler, float rotation) {
    handler->node().SetLocalRotation(rotation);
    handler->text->node().SetLocalRotation(-rotation);
    handler->selectionBg->SetLocalRotation(-rotation);
}

void LetterSwipeController::ApplySlot(LetterSwipeHandler* handler, const InitialHandlerTransformInfo& slot) {
    handler->node().SetPosition(slot.position);
    SetRotation(handler, slot.rotation);
}

// Runs on the slots in circle order, and each handler takes the shuffled slot at its own index.
// The handlers list keeps the order of the level's letters.
void LetterSwipeController::ShuffleHandlesInitial(int levelNo) {
    const auto shuffled = Utils::Shuffle(initialHandlerTransformInfos, levelNo);
    for (size_t i = 0; i < handlers.size() && i < shuffled.size(); ++i) ApplySlot(handlers[i], shuffled[i]);
}

void LetterSwipeController::StopShuffles() {
    for (auto& sequence : shuffleSequences) sequence->Kill();
    shuffleSequences.clear();
}

void LetterSwipeController::ShuffleHandles(bool animate) {
    const auto* flow = GameStateManager::Instance;
    if (!flow || flow->GetState() != GameState::Playing) return;
    // Locked until the letters are in their slots, so no segment is drawn to a letter on the move.
    // Each path below has to unlock again.
    actionsLocked = true;
    StopShuffles();
    const auto shuffled = Utils::Shuffle(initialHandlerTransformInfos);
    // Made anew for each shuffle and shared by its sequences, so it counts the letters of this
    // shuffle alone.
    auto finished = std::make_shared<size_t>(0);
    const size_t count = std::min(handlers.size(), shuffled.size());
    // With no letters there is no sequence whose completion could unlock the wheel.
    if (count == 0) {
        actionsLocked = false;
        return;
    }
    TweenRunner& tweens = engine().tweens();
    Weak<Behaviour> self(this);
    for (size_t i = 0; i < count; ++i) {
        LetterSwipeHandler* handler = handlers[i];
        const InitialHandlerTransformInfo slot = shuffled[i];
        if (!animate) {
            ApplySlot(handler, slot);
            continue;
        }
        auto sequence = tweens.Sequence();
        // Letters set off one after another. The seventh starts at 6 * 0.025 = 0.15 s and arrives
        // at 0.4 s.
        sequence->Insert(static_cast<float>(i) * SHUFFLE_STEP_DELAY,
                         tweens.Move(&handler->node(), slot.position, SHUFFLE_MOVE_SECONDS)->SetEase(Ease::InSine));
        Weak<Behaviour> letter(handler);
        // A plain pointer used only to find the entry in shuffleSequences. Capturing the shared
        // pointer would make the sequence own itself through its callback.
        Sequence* raw = sequence.get();
        sequence->OnComplete([self, letter, slot, finished, count, raw] {
            auto* wheel = static_cast<LetterSwipeController*>(self.Get());
            auto* handler = static_cast<LetterSwipeHandler*>(letter.Get());
            if (!wheel || !handler) return;
            ++*finished;
            // The move tween changes only the position, so the new slot's rotation is applied on
            // arrival.
            wheel->SetRotation(handler, slot.rotation);
            // The last letter to arrive unlocks the wheel, whichever one it is.
            if (*finished == count) wheel->actionsLocked = false;
            std::erase_if(wheel->shuffleSequences, [raw](const SequencePtr& s) { return s.get() == raw; });
        });
        shuffleSequences.push_back(sequence);
    }
    if (!animate) actionsLocked = false;
}

// The lift is relative to the finger line's present order, so it has to be paired with one
// UnSetTutorialMode. Segments aren't lifted; Extend picks their order when it makes them.
void LetterSwipeController::SetTutorialMode() {
    if (activeLine) activeLine->IncreaseSorting(TUTORIAL_LIFT);
    isTutorialModeSet = true;
}

void LetterSwipeController::UnSetTutorialMode() {
    if (activeLine) activeLine->IncreaseSorting(-TUTORIAL_LIFT);
    isTutorialModeSet = false;
}

float LetterSwipeController::CalculateScale() {
    const Camera* camera = _camera.Get();
    if (!camera) return 1.0f;
    const float width = camera->visibleWidth();
    // Fits the circle and its margins into the visible width: 4.5 units give (4.5 - 1.8) / 3.6 =
    // 0.75. The cap of 0.8 applies from a width of 4.68, and a width of 1.8 or less gives 0.
    scaleDown = std::clamp((width - 2 * margin) / (2 * circleRadius), 0.0f, 0.8f);
    return scaleDown;
}

// Works from scaleDown, which CalculateScale stores, and not from the argument.
void LetterSwipeController::RefreshScale(float) {
    letterRoot->SetLocalScale(scaleDown);
    // Keeps the top of the circle at 1.8 at any scale, so its distance to the word above doesn't
    // change: at 0.75 the centre rises by 0.45 and the radius is 1.35.
    letterRoot->SetLocalPosition({0.0f, (1.0f - scaleDown) * circleRadius, 0.0f});
    if (activeLine) activeLine->SetWidth(scaleDown * lineWidth);
    for (auto* line : lines) line->SetWidth(scaleDown * lineWidth);
}

void LetterSwipeController::RefreshSelectionText() {
    // Replays "Show" when the last word is still fading out as well as when it is gone. Otherwise
    // a word begun during that fade would vanish when the old state ended.
    if (!selectionTextShown_ || !selectionText->node().activeSelf()) AnimateShow();
    const std::string word = GetSelectedWord();
    selectionText->text = word;
    const auto length = static_cast<float>(WordText::Length(word));
    const Vector2 size{kPlateBaseWidth + (length - 1.0f) * kPlateWidthPerLetter, kPlateHeight};
    selectionTextBackground->size = size;
    selectionTextBackground->cornerRadius = kPlateHeight / 2;
    // An empty word, as at the end of Init, hides plate and shadow, which would otherwise show as
    // an empty pill.
    selectionTextBackground->node().SetActive(!word.empty());
    selectionTextBackgroundShadow->size = size;
    selectionTextBackgroundShadow->cornerRadius = kPlateHeight / 2;
    selectionTextBackgroundShadow->node().SetActive(!word.empty());
}

// The node is switched on first because the end handler may have switched it off. The update by 0
// evaluates the new state within this call, not a frame later.
void LetterSwipeController::PlaySelectionState(const std::string& state, bool shown) {
    selectionText->node().SetActive(true);
    selectionTextShown_ = shown;
    selectionTextAnimator->Play(state);
    selectionTextAnimator->Update(0);
}

void LetterSwipeController::AnimateShow() { PlaySelectionState("Show", true); }
void LetterSwipeController::AnimateHide() { PlaySelectionState("Hide", false); }
void LetterSwipeController::AnimateFound() { PlaySelectionState("Found", false); }
void LetterSwipeController::AnimateNotFound() { PlaySelectionState("NotFound", false); }

std::string LetterSwipeController::GetSelectedWord() const {
    std::u16string word;
    for (const auto* handler : selectedHandlers) word.push_back(handler->GetLetter());
    return WordText::ToUtf8(word);
}

// Returns the first match in the level's letter order, selected or not. Both sides are upper case,
// so a lower-case argument matches too.
LetterSwipeHandler* LetterSwipeController::GetHandler(char16_t letter) const {
    for (auto* handler : handlers)
        if (handler->GetLetter() == WordText::ToUpper(letter)) return handler;
    return nullptr;
}

LetterSwipeHandler* LetterSwipeController::GetHandlerNotSelected(char16_t letter) const {
    for (auto* handler : handlers)
        if (!handler->IsSelected() && handler->GetLetter() == WordText::ToUpper(letter)) return handler;
    return nullptr;
}

void LetterSwipeController::UnselectHandles() {
    for (auto* handler : handlers) handler->SetUnselected();
}

void LetterSwipeController::ClearHandles() {
    for (auto* handler : handlers) {
        // Cuts the link before the letter goes back to the pool, so a pointer event that still
        // reaches it finds no controller and does nothing.
        handler->controller = nullptr;
        engine().pool().Return(&handler->node());
    }
    handlers.clear();
}

void LetterSwipeController::ClearLines() {
    for (auto* line : lines) engine().pool().Return(&line->node());
    lines.clear();
}

}  // namespace lexiloop
