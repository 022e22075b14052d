#pragma once
// A player's fingers and keys on a headless game: every step goes in through the engine's input
// (pointer at screen points, keys, text) and runs its own frame, so the screens see exactly what
// a window would hand them. Borrows the session.
#include <string>

#include "app/HeadlessSession.h"
#include "platform/engine/Vector2.h"

namespace lexiloop {

class Button;
class LetterSwipeController;

class HeadlessInput {
public:
    explicit HeadlessInput(HeadlessSession& session) : session_(session) {}

    // Presses the wheel's first letter, slides over the others and lets go. `selected` is the
    // word the wheel held as the finger left it. False with a reason when a letter is not free
    // on the wheel or the wheel did not take the press (locked, a popup, no level).
    bool Swipe(const std::string& letters, std::string& selected, std::string& error);
    // Keys for the text: letters as typed text, '\n' Return, '\b' Backspace, ' ' Space.
    void Type(const std::string& text);
    // Presses and releases the pointer on the middle of the button. False with a reason when it
    // is not shown, not interactable, faded out, draws nothing, or something else lies on top of
    // it there: a press reaches only what a player could see and touch.
    bool Tap(Button& button, const std::string& name, std::string& error, Vector2 aim = {0.5f, 0.5f});
    // Taps the field of that name (see TapTargets).
    bool TapField(const std::string& name, std::string& error);
    // The same on the board tile at grid position (x, y).
    bool TapTile(int x, int y, std::string& error);
    // The device back key (Escape).
    void Back();

    // The play screen's wheel; null when the game has none.
    LetterSwipeController* Wheel();
    // Frames until the wheel takes a word (the level is shown, no shuffle or popup in the way).
    bool WaitForWheel(double seconds);

private:
    static constexpr float MIN_VISIBLE_ALPHA = 0.05f;
    bool PressAt(Vector2 screen, const Node& target, const std::string& name, std::string& error);

    HeadlessSession& session_;
};

}  // namespace lexiloop
