/*
 * Runs the frame: Step fixes the order in which sizes, layout, input, behaviours, routines,
 * tweens, animations, destruction and drawing happen, and Advance repeats it at a fixed step. All
 * stages of one frame share the same game and real deltas, set before any of them runs.
 */
#include "platform/engine/Engine.h"

#include <vector>

#include "platform/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneLoader.h"
#include "platform/render/IRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace lexiloop {

Engine::Engine(Vector2 screenSize) : scene_(this), screen_(screenSize) {
    pool_ = std::make_unique<ObjectPool>(scene_);
    scenes_ = std::make_unique<SceneLoader>(*this);
    events_ = std::make_unique<EventSystem>(*this);
    mainCamera();
}

Camera& Engine::mainCamera() {
    auto* camera = static_cast<Camera*>(mainCamera_.Get());
    // The handle is empty once the camera is deleted; the destroyed check also covers a node that
    // is marked but not yet flushed.
    if (!camera || camera->node().isDestroyed()) {
        camera = scene_.root().CreateChild("Main Camera")->AddComponent<Camera>();
        mainCamera_ = camera;
    }
    return *camera;
}

void Engine::SetMainCamera(Camera* camera) {
    if (camera) mainCamera_ = camera;
}

// Defined here because the unique_ptr members need the complete SceneLoader and EventSystem types,
// which the header only declares.
Engine::~Engine() = default;

void Engine::SetScreenSize(Vector2 size) {
    if (size.x <= 0 || size.y <= 0) return;
    screen_ = size;
    RefreshCanvases();
}

void Engine::FollowRendererSize() {
    if (!renderer_) return;
    const Vector2 size{static_cast<float>(renderer_->Width()), static_cast<float>(renderer_->Height())};
    if (size == screen_ || size.x <= 0 || size.y <= 0) return;
    SetScreenSize(size);
    InvalidateFrame();
}

void Engine::RefreshCanvases() {
    const auto canvases = scene_.PartsOfKind(kKindCanvas, true);
    for (Behaviour* c : *canvases) static_cast<Canvas*>(c)->Refresh();
}

void Engine::AdvanceAnimations() {
    const auto animators = scene_.PartsOfKind(kKindAnimator, false);
    // Weak handles are taken first, so an animator deleted or disabled earlier in this pass is
    // skipped rather than advanced.
    std::vector<Weak<Behaviour>> live(animators->begin(), animators->end());
    for (auto& ref : live) {
        auto* a = static_cast<Animator*>(ref.Get());
        if (!a || !a->isActiveAndEnabled() || a->node().isDestroyed()) continue;
        a->Advance(a->timeMode == TimeMode::Real ? realDelta_ : gameDelta_);
    }
}

void Engine::Step(double dt) {
    if (stepping_) {
        // A callback that steps the engine would run this frame's work inside itself.
        Log::Error("[Engine] Step called from inside a frame; ignored");
        return;
    }
    // Clears the flag however Step is left, so an exception cannot block later frames.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(stepping_);
    if (dt < 0) dt = 0;
    realDelta_ = static_cast<float>(dt);
    gameDelta_ = static_cast<float>(dt * timeScale_);
    realTime_ += dt;
    gameTime_ += dt * timeScale_;
    ++frames_;

    FollowRendererSize();
    // Canvases and layouts are brought up to date before input, so pointers are routed against
    // this frame's positions.
    RefreshCanvases();
    RunLayouts();
    // Must precede Process, since it clears last frame's key presses and typed text.
    input_.BeginFrame();
    events_->Process(input_);
    scene_.UpdateBehaviours(gameDelta_);
    routines_.Step(gameDelta_, realDelta_);
    tweens_.Step(gameDelta_, realDelta_);
    AdvanceAnimations();
    scene_.FlushDestroyed();
    if (renderer_ && drawEachFrame) RenderFrame();
}

ITextMetrics& Engine::textMetrics() { return renderer_ ? renderer_->TextMetrics() : fallbackMetrics_; }

void Engine::Advance(double seconds) {
    // Written this way round so that NaN is rejected too.
    if (!(seconds > 0)) return;
    advanceCarry_ += seconds;
    // The tolerance absorbs rounding: a remainder a hair under 1/60 still counts as a whole step,
    // and the carry may go very slightly negative.
    while (advanceCarry_ >= kFixedStep - 1e-9) {
        Step(kFixedStep);
        advanceCarry_ -= kFixedStep;
    }
}

}  // namespace lexiloop
