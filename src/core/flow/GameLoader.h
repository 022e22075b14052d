#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "shell/loading/LoadingScreen.h"

namespace lexiloop {

// The start-up: brings the services up one after another behind the loading screen, loads the
// main scene with the loading bar following it, then starts level 1 or shows the home screen and
// unloads the loading scene. Its node is kept across scene loads so the routine outlives the
// loading scene; it stays, with isDone set, after the routine ends. The screen's nodes belong to
// the loading scene and are gone once it is unloaded.
class GameLoader : public Behaviour {
public:
    static constexpr float sliderStartValue = 0.2f;
    // No gate of the start-up waits silently for longer than this on one service.
    static constexpr double GATE_TIMEOUT_SECONDS = 15.0;

    explicit GameLoader(LoadingScreen screen) : screen_(screen) {}

    LoadingScreen& screen() { return screen_; }
    bool socialSdkReady = false;
    bool isStarted = false;
    bool isDone = false;
    bool introShown = false;
    // Real seconds from the first step to the main scene being ready.
    double loadTime = 0;

protected:
    void Awake() override;
    void Start() override;

private:
    Routine Run();
    void InitSocialSdk();
    // Waits until `ready`; after GATE_TIMEOUT_SECONDS offers Retry (which runs `retry` and waits
    // again) and Quit, naming `service`.
    Wait Gate(std::string service, std::function<bool()> ready, std::function<void()> retry = {});

    LoadingScreen screen_;
    bool retryRequested_ = false;
};

}  // namespace lexiloop
