/*
 * Feeds hand-made SDL events to the event pump and checks what the engine makes of them. Translate
 * passes pointer, key and text events to the engine's Input, and the next engine step makes them
 * visible to queries, so each group of events is followed by a Step. Window events go to the
 * application pause object instead, which tells its subscribers about changes only.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/engine/SdlEventPump.h"

namespace lexiloop {
namespace {

// Fills the button part of the event union, so it suits presses and releases but not motion
// events, which keep their position in another member.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlEventPump, WindowEventsBecomeEngineInput) {
    Engine engine;
    Input& in = engine.input();
    // The right press is still accepted, as the true result shows; the result tells whether to go
    // on running, and only the quit event at the end gives false.
    EXPECT_TRUE(SdlEventPump::Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), in, nullptr));
    engine.Step(Engine::kFixedStep);
    EXPECT_FALSE(in.IsPrimaryHeld());  // only the left button is the finger

    SdlEventPump::Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), in, nullptr);
    SdlEventPump::Translate(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK), in, nullptr);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "q");
    SdlEventPump::Translate(text, in, nullptr);
    engine.Step(Engine::kFixedStep);
    EXPECT_TRUE(in.IsPrimaryHeld());
    EXPECT_EQ(in.pointerPosition(), (Vector2{10, 20}));
    EXPECT_TRUE(in.GetBackKeyDown());
    EXPECT_EQ(in.typedText(), std::vector<std::string>{"q"});

    // The last argument marks the key as held down, and such a repeat must not count as a new
    // press of the back key.
    SdlEventPump::Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1), in, nullptr);  // auto-repeat
    SdlEventPump::Translate(Mouse(SDL_MOUSEBUTTONUP, 30, 40), in, nullptr);
    engine.Step(Engine::kFixedStep);
    EXPECT_FALSE(in.GetBackKeyDown());
    EXPECT_FALSE(in.IsPrimaryHeld());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(SdlEventPump::Translate(quit, in, nullptr));
}

TEST(SdlEventPump, FocusAndMinimiseGiveOnePauseAndOneResume) {
    Engine engine;
    std::vector<bool> heard;
    engine.applicationPause().Subscribe([&heard](bool paused) { heard.push_back(paused); });
    // Window events need the fourth argument, the pause object; the tests of plain input leave it
    // out.
    auto window = [&engine](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        EXPECT_TRUE(SdlEventPump::Translate(e, engine.input(), nullptr, &engine.applicationPause()));
    };
    // Minimising a window also takes its focus; restoring it gives the focus back.
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    // The pause was already announced when the focus went, so this adds nothing; the restore and
    // the returning focus likewise share one resume, and a move changes neither.
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    window(SDL_WINDOWEVENT_MOVED);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(engine.applicationPause().isPaused());
}

}  // namespace
}  // namespace lexiloop
