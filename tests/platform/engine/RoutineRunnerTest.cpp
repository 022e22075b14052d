/*
 * Exercises coroutines that belong to a node and are resumed by the engine's frames. Start runs
 * the body up to its first wait and returns an id, and each later frame resumes the routines whose
 * wait is over. A routine ends by finishing, by being stopped, by throwing, or when its owner is
 * hidden or destroyed. The harder tests use a local object's destructor to call back into the
 * runner while a routine is ending, even during the engine's teardown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "support/LogCapture.h"

namespace lexiloop {
namespace {

TEST(RoutineRunner, RunsAtOnceUntilItsFirstWaitThenWaitsGameSeconds) {
    Engine engine;
    Node* owner = engine.scene().root().CreateChild("owner");
    std::vector<uint64_t> frames;
    engine.routines().Start(owner, [&]() -> Routine {
        frames.push_back(engine.frameCount());
        co_await WaitSeconds(0.5);
        frames.push_back(engine.frameCount());
        co_await NextFrame();
        frames.push_back(engine.frameCount());
    });
    // The first part ran inside Start, before any frame.
    EXPECT_EQ(frames, (std::vector<uint64_t>{0}));
    engine.Advance(1.0);
    // 0.5 s is 30 steps of 1/60 s, so the wait ends on frame 30 and NextFrame resumes on 31.
    EXPECT_EQ(frames, (std::vector<uint64_t>{0, 30, 31}));
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST(RoutineRunner, RealSecondsPassWhileGameTimeIsPaused) {
    Engine engine;
    Node* owner = engine.scene().root().CreateChild("owner");
    bool game = false, real = false;
    engine.routines().Start(owner, [&]() -> Routine {
        co_await WaitSeconds(0.2);
        game = true;
    });
    engine.routines().Start(owner, [&]() -> Routine {
        co_await WaitRealSeconds(0.2);
        real = true;
    });
    // At scale 0 the frames still run but game time stands still, so only the wait on real time
    // can end.
    engine.SetTimeScale(0);
    engine.Advance(1.0);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
}

TEST(RoutineRunner, WaitUntilChecksOncePerFrame) {
    Engine engine;
    Node* owner = engine.scene().root().CreateChild("owner");
    int checks = 0;
    bool ready = false, done = false;
    engine.routines().Start(owner, [&]() -> Routine {
        co_await WaitUntil([&] {
            ++checks;
            return ready;
        });
        done = true;
    });
    engine.Advance(5 * Engine::kFixedStep);
    // Five frames give five checks, so Start itself does not test the condition. The sixth check,
    // on the next frame, finds it true.
    EXPECT_EQ(checks, 5);
    ready = true;
    engine.Advance(Engine::kFixedStep);
    EXPECT_TRUE(done);
    EXPECT_EQ(checks, 6);
}

TEST(RoutineRunner, StopsWhenStoppedOrWhenItsOwnerGoesAway) {
    Engine engine;
    Node* root = &engine.scene().root();
    struct Case { const char* name; std::function<void(Engine&, Node*, RoutineRunner::Id)> end; };
    const Case cases[] = {
        {"stopped by id", [](Engine& e, Node*, RoutineRunner::Id id) { e.routines().Stop(id); }},
        {"all of the owner", [](Engine& e, Node* n, RoutineRunner::Id) { e.routines().StopAll(n); }},
        {"owner hidden", [](Engine&, Node* n, RoutineRunner::Id) { n->SetActive(false); }},
        {"owner destroyed", [](Engine&, Node* n, RoutineRunner::Id) { n->Destroy(); }},
    };
    for (auto& c : cases) {
        Node* owner = root->CreateChild(c.name);
        // One case destroys the owner, after which the plain pointer must not be used. The handle
        // tells whether it may be.
        Weak<Node> alive(owner);
        int ticks = 0;
        auto id = engine.routines().Start(owner, [&]() -> Routine {
            for (;;) {
                co_await WaitSeconds(0.1);
                ++ticks;
            }
        });
        // The waits end at 0.1 s and 0.2 s, giving two ticks and leaving the third wait under way.
        engine.Advance(0.25);
        ASSERT_EQ(ticks, 2) << c.name;
        c.end(engine, owner, id);
        engine.Advance(1.0);
        EXPECT_EQ(ticks, 2) << c.name;
        EXPECT_FALSE(engine.routines().IsRunning(id)) << c.name;
        // Showing the owner again must not revive the routine. This matters most for the hidden
        // case, where the node itself survives.
        if (alive) owner->SetActive(true);
        engine.Advance(0.5);
        EXPECT_EQ(ticks, 2) << c.name << ": a stopped routine never comes back";
    }
}

// Runs `onExit` when the routine's frame is destroyed, however the routine ends.
struct OnExit {
    std::function<void()> onExit;
    // A local of a coroutine lives in the coroutine's frame, so this runs when the body finishes
    // and also when a suspended frame is destroyed.
    ~OnExit() { onExit(); }
};

TEST(RoutineRunner, ARoutineEndingMayStartAndStopOthers) {
    struct Case { const char* name; std::function<void(Engine&, Node*, RoutineRunner::Id)> end; };
    const Case cases[] = {
        {"ran to its end", [](Engine&, Node*, RoutineRunner::Id) {}},
        {"stopped by id", [](Engine& e, Node*, RoutineRunner::Id id) { e.routines().Stop(id); }},
        {"owner destroyed", [](Engine&, Node* n, RoutineRunner::Id) { n->Destroy(); }},
    };
    for (auto& c : cases) {
        Engine engine;
        Node* keeper = engine.scene().root().CreateChild("keeper");
        int followUps = 0, othersTicks = 0;
        // Loops forever, so only a stop from outside can end it and bring the running count to
        // zero.
        RoutineRunner::Id other = engine.routines().Start(keeper, [&]() -> Routine {
            for (;;) {
                co_await NextFrame();
                ++othersTicks;
            }
        });
        // Many at once, so the runner's list must grow while the ended ones are let go.
        Node* owner = engine.scene().root().CreateChild("owner");
        std::vector<RoutineRunner::Id> ids;
        for (int i = 0; i < 20; ++i)
            ids.push_back(engine.routines().Start(owner, [&]() -> Routine {
                // Created before the first wait, so every routine already holds its handler when
                // Start returns.
                OnExit exit{[&] {
                    // All twenty handlers stop the same id, so the later calls meet a routine that
                    // has already ended.
                    engine.routines().Stop(other);
                    // Owned by keeper and not by owner, so the new routine survives when owner is
                    // destroyed.
                    engine.routines().Start(keeper, [&]() -> Routine {
                        co_await NextFrame();
                        ++followUps;
                    });
                }};
                co_await WaitSeconds(0.1);
            }));
        // One frame is well short of the 0.1 s wait, so the cases below end routines that are
        // still suspended.
        engine.Advance(Engine::kFixedStep);
        // When the owner is destroyed this calls Destroy twenty times on one node. No frame runs
        // in between, so the node is still there for each call.
        for (auto id : ids) c.end(engine, owner, id);
        engine.Advance(0.5);
        EXPECT_EQ(followUps, 20) << c.name;
        // How often the other routine ran before being stopped depends on the case, so the check
        // is that the count no longer grows.
        int ticksThen = othersTicks;
        engine.Advance(0.5);
        EXPECT_EQ(othersTicks, ticksThen) << c.name << ": stopped from an ending routine";
        EXPECT_EQ(engine.routines().runningCount(), 0u) << c.name;
    }
}

TEST(RoutineRunner, TearingDownEndsEveryRoutineAndStartsNoNewOne) {
    bool startedLate = false;
    // Starts at a value other than 0, so finding 0 later proves that the handler ran and that
    // Start refused.
    RoutineRunner::Id late = 1;
    {
        Node* owner = nullptr;  // outlives the engine: the exit handler reads it during teardown
        Engine engine;
        owner = engine.scene().root().CreateChild("owner");
        engine.routines().Start(owner, [&]() -> Routine {
            OnExit exit{[&] {
                late = engine.routines().Start(owner, [&]() -> Routine {
                    startedLate = true;
                    co_return;
                });
            }};
            // Never finishes by itself, so its handler can run only when the engine is torn down
            // at the end of this block.
            for (;;) co_await NextFrame();
        });
        engine.Advance(0.1);
    }
    EXPECT_EQ(late, 0u);
    EXPECT_FALSE(startedLate);
}

// True when WaitUntil accepts a condition passed as a temporary. A refused type makes this false
// instead of stopping the build, so the test can assert both outcomes.
template <class F>
concept WaitableInline = requires(F condition) { WaitUntil(std::move(condition)); };

TEST(RoutineRunner, AConditionThatOwnsItsCapturesIsNamedAndReleasedOnce) {
    auto handle = std::make_shared<int>(0);
    // Copying the shared pointer makes the lambda an owner, so its use count reveals a copy that
    // was leaked or released twice.
    auto owning = [handle] { return *handle > 0; };
    int at = 0;
    auto referring = [&at] { return at > 0; };
    // Written inline in a co_await, a condition that owns its captures would be destroyed twice.
    static_assert(!WaitableInline<decltype(owning)>);
    static_assert(WaitableInline<decltype(referring)>);
    static_assert(WaitableInline<std::function<bool()>>);

    Engine engine;
    Node* owner = engine.scene().root().CreateChild("owner");
    bool done = false;
    engine.routines().Start(owner, [&]() -> Routine {
        // The named copy lives in the coroutine's frame, so it outlasts the wait and is destroyed
        // once with the frame.
        auto ready = owning;
        co_await WaitUntil(ready);
        done = true;
    });
    engine.Advance(0.1);
    EXPECT_FALSE(done);
    *handle = 1;
    engine.Advance(0.1);
    EXPECT_TRUE(done);
    engine.Advance(0.1);
    EXPECT_EQ(handle.use_count(), 2) << "only this test and `owning` hold it";
}

TEST(RoutineRunner, AnExceptionEndsOnlyThatRoutineAndIsReported) {
    Engine engine;
    Node* owner = engine.scene().root().CreateChild("owner");
    // Must exist before the frames run to catch the report.
    testing::LogCapture log;
    bool other = false;
    engine.routines().Start(owner, [&]() -> Routine {
        co_await NextFrame();
        // Thrown after a wait, so it comes up inside Advance. It must not escape from there, or
        // the second routine would not be resumed.
        throw std::runtime_error("boom");
    });
    engine.routines().Start(owner, [&]() -> Routine {
        co_await WaitSeconds(0.1);
        other = true;
    });
    engine.Advance(0.2);
    EXPECT_TRUE(other);
    EXPECT_EQ(log.Count(LogKind::Exception), 1u);
    EXPECT_TRUE(log.Has(LogKind::Exception, "boom"));
}

TEST(RoutineRunner, RefusesAnInactiveOwner) {
    Engine engine;
    Node* owner = engine.scene().root().CreateChild("owner");
    owner->SetActive(false);
    bool ran = false;
    auto id = engine.routines().Start(owner, [&]() -> Routine {
        ran = true;
        co_return;
    });
    // 0 is the id for a routine that was not started. The body is not entered at all, not even up
    // to a first wait.
    EXPECT_EQ(id, 0u);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace lexiloop
