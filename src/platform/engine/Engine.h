#pragma once

#include <memory>
#include <optional>

#include "platform/engine/ApplicationPause.h"
#include "platform/engine/Input.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TweenRunner.h"
#include "platform/engine/Vector2.h"
#include "platform/render/FixedTextMetrics.h"

namespace lexiloop {

class Camera;
class EventSystem;
class SceneLoader;
class IRenderer;

// Runs frames. One Step(dt): input routing, behaviour updates, timed routines, tweens, animations,
// deferred destruction, then drawing. Game time is real time times the time scale (0 pauses
// game-time work); real-time work ignores the scale. Owns the scene, the tween manager, the
// routine runner, the object pool, the named scenes, the input state and the main camera. Does not own the renderer.
class Engine {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;

    explicit Engine(Vector2 screenSize = {540, 960});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void Step(double dt);
    // Steps at a fixed 60 Hz for `seconds` (the remainder below one step carries over): how tests
    // and headless modes move time.
    void Advance(double seconds);

    Scene& scene() { return scene_; }
    TweenRunner& tweens() { return tweens_; }
    RoutineRunner& routines() { return routines_; }
    ObjectPool& pool() { return *pool_; }
    SceneLoader& scenes() { return *scenes_; }
    Input& input() { return input_; }
    // The window going to the background and back; the desktop loop and the driver report it.
    ApplicationPause& applicationPause() { return applicationPause_; }
    EventSystem& eventSystem() { return *events_; }
    // The camera the screen shows and pointers are mapped through. The engine makes one; another
    // can take its place. If the main camera's node is destroyed a fresh default one is made.
    Camera& mainCamera();
    void SetMainCamera(Camera* camera);

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    double time() const { return gameTime_; }          // game seconds since start
    double realTime() const { return realTime_; }      // unscaled seconds since start
    float deltaTime() const { return gameDelta_; }     // of the frame being run
    float unscaledDeltaTime() const { return realDelta_; }
    uint64_t frameCount() const { return frames_; }

    Vector2 screenSize() const { return screen_; }
    void SetScreenSize(Vector2 size);
    // Takes the renderer's size when it has changed (a window resized, an offscreen picture made
    // another size) and draws the next frame whole; every frame starts with it.
    void FollowRendererSize();

    void SetRenderer(IRenderer* renderer) { renderer_ = renderer; }
    // Whether Step draws its frame; a headless run that shows no picture turns it off and keeps
    // the renderer for text metrics and RenderFrame on demand.
    bool drawEachFrame = true;
    IRenderer* renderer() const { return renderer_; }
    // The renderer's text metrics, or fixed ones without a renderer (headless layout).
    ITextMetrics& textMetrics();
    // A window's loop turns this on: a frame that would look exactly like the one drawn before is
    // neither drawn nor presented (a static screen then costs almost nothing).
    bool skipUnchangedFrames = false;
    // Whether the last frame Step ran was drawn (false when it was skipped as unchanged).
    bool frameDrawn() const { return frameDrawn_; }
    // The next frame is drawn whatever it shows (the window was resized, exposed or restored).
    void InvalidateFrame() { signature_.reset(); }
    // Draws a whole frame through the main camera (Step does this when a renderer is set).
    void RenderFrame();
    // Draws the scene as `camera` sees it into the renderer's current target, without clearing:
    // scene objects and canvases by drawing order, UI widgets in tree order within their canvas.
    void RenderScene(Camera& camera);
    // Lays out every list and grid container (children first).
    void RunLayouts();

private:
    void AdvanceAnimations();
    void RefreshCanvases();

    Scene scene_;
    TweenRunner tweens_;
    RoutineRunner routines_;
    std::unique_ptr<ObjectPool> pool_;
    std::unique_ptr<SceneLoader> scenes_;
    Input input_;
    ApplicationPause applicationPause_;
    std::unique_ptr<EventSystem> events_;
    Weak<Behaviour> mainCamera_;
    IRenderer* renderer_ = nullptr;
    FixedTextMetrics fallbackMetrics_;
    Vector2 screen_;
    float timeScale_ = 1;
    double gameTime_ = 0;
    double realTime_ = 0;
    float gameDelta_ = 0;
    float realDelta_ = 0;
    double advanceCarry_ = 0;
    uint64_t frames_ = 0;
    bool stepping_ = false;
    bool frameDrawn_ = false;
    std::optional<uint64_t> signature_;  // of the frame on screen, when frames are skipped
};

}  // namespace lexiloop
