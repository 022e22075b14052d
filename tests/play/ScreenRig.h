#pragma once
// The whole play screen on a headless engine over a whole game: start levels, swipe words on the
// wheel with the pointer, and advance game time.

#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "play/GameUI.h"
#include "play/PlayRig.h"
#include "play/PlayScreen.h"
#include "play/board/BoardController.h"
#include "play/board/BoardItem.h"
#include "play/results/ResultsUI.h"
#include "play/wheel/LetterSwipeController.h"
#include "play/wheel/LetterSwipeHandler.h"

namespace lexiloop::testing {

class ScreenRig {
public:
    ScreenRig() : engine(*rig.game.engine), screen(engine, engine.scene().root(), *rig.game.gameSceneController, LEXILOOP_TEST_FIXTURES) {}

    void Start(GameMode mode, int levelNo) {
        rig.flow().StartLevel(mode, levelNo);
        engine.Step(Engine::kFixedStep);
    }
    void Advance(double seconds) { engine.Advance(seconds); }
    // Starts a level and waits for its show animation, so the wheel takes input.
    void StartAndShow(GameMode mode, int levelNo) {
        Start(mode, levelNo);
        Advance(2.0);
    }

    Vector2 ScreenOf(LetterSwipeHandler* handler) {
        return engine.mainCamera().WorldToScreenPoint(handler->node().position());
    }
    // Presses the first letter, slides over the rest and lets go, one frame each.
    void Swipe(const std::string& word) {
        for (std::size_t i = 0; i < word.size(); ++i) {
            LetterSwipeHandler* handler = screen.wheel->GetHandlerNotSelected(static_cast<char16_t>(word[i]));
            ASSERT_NE(handler, nullptr) << word[i];
            if (i == 0) {
                engine.input().PointerDown(ScreenOf(handler));
            } else {
                engine.input().PointerMove(ScreenOf(handler));
            }
            engine.Step(Engine::kFixedStep);
        }
        engine.input().PointerUp(engine.input().pointerPosition());
        engine.Step(Engine::kFixedStep);
    }

    GameState State() { return rig.flow().GetState(); }

    PlayRig rig;
    Engine& engine;
    PlayScreen screen;
};

}  // namespace lexiloop::testing
