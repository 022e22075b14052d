/*
 * Turns a word, a text, a named button or a board tile into pointer and key events, stepping the
 * session's frames between them so the game can react to one before the next. Taps share one path:
 * TapField resolves a name to a button, Tap checks that the button is shown and usable, and
 * PressAt, where TapTile also ends, checks the exact point and presses it. Swipe instead looks up
 * the wheel's letters as it goes and expects the wheel to be ready, which is what WaitForWheel
 * waits for. Failed swipes and taps return false and put the reason in `error`.
 */
#include "app/HeadlessInput.h"

#include "app/TapTargets.h"
#include "core/level/WordText.h"
#include "platform/engine/Camera.h"
#include "platform/render/IRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "play/board/BoardController.h"
#include "play/board/BoardItem.h"
#include "play/wheel/LetterSwipeController.h"
#include "play/wheel/LetterSwipeHandler.h"
#include "shell/popups/Popup.h"

namespace lexiloop {
namespace {

Vector2 ScreenOf(const Node& node, const Camera& camera) { return camera.WorldToScreenPoint(node.position()); }

// The node counts as inside itself. A null node gives false, so a raycast that hit nothing fails
// the test in PressAt.
bool IsWithin(const Node* node, const Node& ancestor) {
    for (; node; node = node->parent())
        if (node == &ancestor) return true;
    return false;
}

// The button's own picture or one of its children's, enabled and not fully transparent.
bool HasDrawnPicture(const Node& node) {
    for (const auto& b : node.behaviours())
        if (auto* g = dynamic_cast<const Graphic*>(b.get()); g && g->isActiveAndEnabled() && g->color.a > 0) return true;
    // Inactive children are skipped with their whole subtree, so a hidden picture cannot make the
    // button count as drawn.
    for (size_t i = 0; i < node.childCount(); ++i)
        if (node.child(i)->activeSelf() && HasDrawnPicture(*node.child(i))) return true;
    return false;
}

}  // namespace

LetterSwipeController* HeadlessInput::Wheel() {
    Game& game = session_.game();
    return game.playScreen ? game.playScreen->wheel : nullptr;
}

bool HeadlessInput::WaitForWheel(double seconds) {
    LetterSwipeController* wheel = Wheel();
    // The condition is tested before the first frame, so a wheel that is already free costs no
    // game time. A wheel still holding a selection is not ready.
    return wheel && session_.RunUntil([wheel] { return wheel->AcceptsInput() && !wheel->IsSelectionActive(); }, seconds);
}

bool HeadlessInput::Swipe(const std::string& letters, std::string& selected, std::string& error) {
    LetterSwipeController* wheel = Wheel();
    if (!wheel) {
        error = "the game has no letter wheel";
        return false;
    }
    const std::u16string units = WordText::ToUtf16(letters);
    if (units.empty()) {
        error = "no letters to swipe";
        return false;
    }
    Input& input = session_.game().engine->input();
    const Camera& camera = session_.game().engine->mainCamera();
    bool pressed = false;
    for (char16_t unit : units) {
        const char16_t letter = WordText::ToUpper(unit);
        // Looked up anew for each letter, after the frame that took the previous one, so a
        // repeated letter needs a second tile: "NOON" on a wheel with a single O stops at the
        // second O.
        LetterSwipeHandler* handler = wheel->GetHandlerNotSelected(letter);
        if (!handler) {
            error = "no free " + WordText::ToUtf8(letter) + " on the wheel";
            break;
        }
        if (!pressed) {
            input.PointerDown(ScreenOf(handler->node(), camera));
            pressed = true;
        } else {
            input.PointerMove(ScreenOf(handler->node(), camera));
        }
        // Lets the wheel take this letter before the pointer moves on; the next lookup depends on
        // what is selected by then.
        session_.Frame();
        if (!wheel->IsSelectionActive()) {
            error = "the wheel did not take the press";
            break;
        }
    }
    // Read while the finger is still down. After a failure partway it holds the letters taken so
    // far, such as "CAT" when "CATS" finds no free S.
    selected = wheel->IsSelectionActive() ? wheel->GetSelectedWord() : std::string();
    // The finger always leaves the screen, so a failed swipe leaves no press behind.
    if (pressed) {
        input.PointerUp(input.pointerPosition());
        session_.Frame();
    }
    // Success is judged by `error` alone, so the caller must pass it in empty.
    return error.empty();
}

void HeadlessInput::Type(const std::string& text) {
    Input& input = session_.game().engine->input();
    // The key stays down for one whole frame. Its release is seen in the next character's frame,
    // or in the closing frame after the loop.
    const auto key = [&](Key k) {
        input.KeyDown(k);
        session_.Frame();
        input.KeyUp(k);
    };
    for (char16_t unit : WordText::ToUtf16(text)) {
        switch (unit) {
            case u'\n':
            case u'\r': key(Key::Return); break;
            case u'\b': key(Key::Backspace); break;
            case u' ': key(Key::Space); break;
            default:
                input.Text(WordText::ToUtf8(unit));
                session_.Frame();
        }
    }
    session_.Frame();
}

bool HeadlessInput::PressAt(Vector2 screen, const Node& target, const std::string& name, std::string& error) {
    Engine& engine = *session_.game().engine;
    // No player can press beyond the window's edge, where a layout that missed a resize puts buttons.
    if (const IRenderer* window = engine.renderer();
        window && (screen.x < 0 || screen.y < 0 || screen.x >= window->Width() || screen.y >= window->Height())) {
        error = name + " is off the window, at (" + std::to_string(static_cast<int>(screen.x)) + ", " +
                std::to_string(static_cast<int>(screen.y)) + ") of " + std::to_string(window->Width()) + "x" +
                std::to_string(window->Height());
        return false;
    }
    // The hit may be a child of the target, such as a button's label, and still counts; a hit
    // anywhere else means the target is covered at this point.
    const Node* hit = engine.eventSystem().Raycast(screen);
    if (!IsWithin(hit, target)) {
        error = name + " is covered by " + (hit ? "\"" + hit->name() + "\"" : std::string("nothing that takes a press"));
        return false;
    }
    engine.input().PointerDown(screen);
    session_.Frame();
    engine.input().PointerUp(screen);
    session_.Frame();
    return true;
}

bool HeadlessInput::Tap(Button& button, const std::string& name, std::string& error, Vector2 aim) {
    const Node& node = button.node();
    // The checks run from the plainest reason to the subtlest, and the first to fail is the one
    // reported.
    if (!node.activeInHierarchy()) {
        error = name + " is not shown";
        return false;
    }
    if (!button.IsInteractable()) {
        error = name + " is not interactable now";
        return false;
    }
    // A faded-out button (a popup's canvas group mid-fade, say) takes presses no player can see.
    if (CanvasGroup::EffectiveAlpha(node) < MIN_VISIBLE_ALPHA) {
        error = name + " is not visible now";
        return false;
    }
    if (!HasDrawnPicture(node)) {
        error = name + " draws nothing";
        return false;
    }
    const Canvas* canvas = node.GetComponentInParent<Canvas>();
    const RectTransform* rect = node.rectTransform();
    const auto r = rect ? rect->rect() : RectTransform::Rect{};
    // `aim` is a fraction of the rectangle: with x = -50, width 200 and aim 0.5 the local x is 50,
    // which the node's transform then takes to world space. Without a rectangle the node's
    // position is used and `aim` has no effect.
    const Vector2 world = rect ? node.LocalToWorld().Apply({r.x + r.width * aim.x, r.y + r.height * aim.y}) : node.position().xy();
    const Camera& camera = canvas ? canvas->viewCamera() : session_.game().engine->mainCamera();
    return PressAt(camera.WorldToScreenPoint({world.x, world.y, 0}), node, name, error);
}

bool HeadlessInput::TapField(const std::string& name, std::string& error) {
    const auto target = TapTargets::Find(session_.game(), name);
    if (!target) {
        error = "no screen has a button named \"" + name + "\"";
        return false;
    }
    // Tested before the button, so a closed popup is given as the reason rather than a missing
    // button.
    if (target->popup) {
        const PopupManager& popups = *session_.game().popupManager;
        if (!popups.IsPopupVisible(*target->popup)) {
            error = name + ": its popup is not shown";
            return false;
        }
    }
    if (!target->button) {
        error = name + " is not on the screen now";
        return false;
    }
    return Tap(*target->button, name, error, target->aim);
}

bool HeadlessInput::TapTile(int x, int y, std::string& error) {
    Game& game = session_.game();
    BoardController* board = game.playScreen ? game.playScreen->board : nullptr;
    BoardItem* item = board ? board->GetBoardItem(x, y) : nullptr;
    const std::string name = "the tile at " + std::to_string(x) + "," + std::to_string(y);
    // A missing play screen, board or item all arrive here as a null item and give the same error.
    if (!item || !item->node().activeInHierarchy()) {
        error = "no tile at " + std::to_string(x) + "," + std::to_string(y);
        return false;
    }
    return PressAt(ScreenOf(item->node(), game.engine->mainCamera()), item->node(), name, error);
}

void HeadlessInput::Back() {
    Input& input = session_.game().engine->input();
    input.KeyDown(Key::Escape);
    session_.Frame();
    input.KeyUp(Key::Escape);
    // This frame lets the game see the release before any input that follows.
    session_.Frame();
}

}  // namespace lexiloop
