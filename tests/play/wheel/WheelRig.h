/*
 * Feeds pointer and keyboard input to the wheel through the engine. An input helper queues its
 * event and then runs one fixed step, so a test can check the outcome as soon as the helper
 * returns. Letters are addressed by their index in the wheel's handler list.
 */
#pragma once
// A letter wheel on a headless engine, over a whole game playing progress level 1, with the
// submitted words and the selection sound stages recorded.

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Animator.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMesh.h"
#include "play/wheel/PlayingGame.h"
#include "play/wheel/LetterSwipeController.h"
#include "play/wheel/LetterSwipeHandler.h"
#include "play/wheel/SwipeLineController.h"

namespace lexiloop::testing {

class WheelRig {
public:
    explicit WheelRig(const std::string& letters, int levelNo = 1)
        : play(GameMode::Progress, levelNo), engine(play.engine()) {
        // The screen size and camera come before Init and the first step, because the wheel's
        // scale depends on the visible width.
        engine.SetScreenSize({540, 960});
        wheel = LetterSwipeController::Create(engine.scene().root());
        wheel->_camera = &engine.mainCamera();
        // The callback holds `this`, so the rig must stay at one address while the wheel lives.
        wheel->Init(letters, LevelSetData{}, [this](const std::string& word) { words.push_back(word); });
        engine.Step(Engine::kFixedStep);
    }

    LetterSwipeHandler* Letter(size_t i) const { return wheel->GetHandlers().at(i); }
    // Worked out from the letter's current position at the time of the call, so it also holds
    // after letters have moved.
    Vector2 ScreenOf(size_t i) { return engine.mainCamera().WorldToScreenPoint(Letter(i)->node().position()); }
    void Frame() { engine.Step(Engine::kFixedStep); }
    void Press(size_t i) {
        engine.input().PointerDown(ScreenOf(i));
        Frame();
    }
    void Slide(size_t i) {
        engine.input().PointerMove(ScreenOf(i));
        Frame();
    }
    void SlideTo(Vector2 screen) {
        engine.input().PointerMove(screen);
        Frame();
    }
    void Release() {
        // Lifts where the pointer already is, so a release adds no movement of its own.
        engine.input().PointerUp(engine.input().pointerPosition());
        Frame();
    }
    void Type(const std::string& text) {
        engine.input().Text(text);
        Frame();
    }
    void Key(lexiloop::Key key) {
        // Down and up fall within the same frame.
        engine.input().KeyDown(key);
        engine.input().KeyUp(key);
        Frame();
    }
    // Indexes in the order of selection, not in handler order.
    std::vector<size_t> Selected() const {
        std::vector<size_t> out;
        for (auto* h : wheel->selectedHandlers)
            for (size_t i = 0; i < wheel->GetHandlers().size(); ++i)
                if (wheel->GetHandlers()[i] == h) out.push_back(i);
        return out;
    }

    std::vector<int> stages() const { return play.SelectionStages(); }

    // Must stay declared before `engine`, which is bound to this game's engine during
    // construction.
    PlayingGame play;
    Engine& engine;
    LetterSwipeController* wheel = nullptr;
    std::vector<std::string> words;
};

}  // namespace lexiloop::testing
