/*
 * Pins down the engine's frame: the order of its passes, the fixed step that Advance cuts time
 * into, and the refusal of nested stepping. The order test makes one event from each pass fall due
 * on the same frame and has them all write to one journal. Its content then shows the order
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "support/LogCapture.h"

namespace lexiloop {
namespace {

// Writes into the journal on the frame its turn comes.
struct Probe : Behaviour {
    std::vector<std::string>* log = nullptr;
    uint64_t frame = 0;
    Node* victim = nullptr;
    void Update(float) override {
        // The running frame is already counted when updates run: with frame set to 6, five steps
        // log nothing and the sixth does.
        if (engine().frameCount() != frame) return;
        log->push_back(engine().input().IsPrimaryHeld() ? "update (pointer held)" : "update");
        // The node is only marked here; its OnDestroy entry comes last in the journal, after the
        // animation's.
        victim->Destroy();
    }
};

struct Doomed : Behaviour {
    std::vector<std::string>* log = nullptr;
    void OnDestroy() override { log->push_back("destroy"); }
};

TEST(Engine, StepRunsInputUpdatesRoutinesTweensAnimationsThenDestruction) {
    Engine engine;
    std::vector<std::string> log;
    Node* host = engine.scene().root().CreateChild("host");
    Node* victim = engine.scene().root().CreateChild("victim");
    victim->AddComponent<Doomed>()->log = &log;
    auto* probe = host->AddComponent<Probe>();
    probe->log = &log;
    probe->frame = 6;
    probe->victim = victim;
    engine.routines().Start(host, [&]() -> Routine {
        // 0.1 s is six steps of 1/60 s. The routine, the delayed call and the clip share that
        // length, so only the order of the passes decides which one logs first.
        co_await WaitSeconds(0.1);
        log.push_back("routine");
    });
    engine.tweens().DelayedCall(0.1f, [&] { log.push_back("tween"); });
    auto* animator = host->AddComponent<Animator>();
    animator->AddState("Pop", AnimationClip(0.1f));
    animator->SetEndHandler([&](const std::string&) { log.push_back("animation"); });
    animator->Play("Pop");

    engine.Advance(5 * Engine::kFixedStep);
    EXPECT_TRUE(log.empty());
    engine.input().PointerDown({10, 10});
    engine.Advance(Engine::kFixedStep);  // frame 6: 0.1 s
    EXPECT_EQ(log, (std::vector<std::string>{"update (pointer held)", "routine", "tween", "animation", "destroy"}));
}

TEST(Engine, AdvanceStepsAtSixtyHertzAndCarriesTheRemainder) {
    Engine engine;
    engine.Advance(0.5);
    EXPECT_EQ(engine.frameCount(), 30u);
    engine.Advance(0.01);  // less than a step: nothing yet
    EXPECT_EQ(engine.frameCount(), 30u);
    // The two calls add up to 0.02 s, which is one step of about 0.0167 s with about 0.0033 s kept
    // for later.
    engine.Advance(0.01);
    EXPECT_EQ(engine.frameCount(), 31u);
    EXPECT_NEAR(engine.deltaTime(), 1.0 / 60, 1e-7);
    engine.SetTimeScale(0.5f);
    engine.Advance(1.0);
    // 31 steps ran at full scale, then 60 steps at half scale add 60 * 0.5 / 60 = 0.5 s. Scaling
    // changes the length of a frame in game time, not the number of frames.
    EXPECT_NEAR(engine.time(), 31.0 / 60 + 0.5, 1e-6);
    EXPECT_NEAR(engine.deltaTime(), 0.5 / 60, 1e-7);
    EXPECT_NEAR(engine.unscaledDeltaTime(), 1.0 / 60, 1e-7);
}

TEST(Engine, SteppingFromInsideAFrameIsRefused) {
    Engine engine;
    testing::LogCapture log;
    // With no delay the callback fires within the first step, so this Advance is called while a
    // frame is still running. The count of 1 below shows it added no frames.
    engine.tweens().DelayedCall(0.0f, [&] { engine.Advance(1.0); });
    engine.Advance(Engine::kFixedStep);
    EXPECT_EQ(engine.frameCount(), 1u);
    EXPECT_TRUE(log.Has(LogKind::Error, "inside a frame"));
}

}  // namespace
}  // namespace lexiloop
