/*
 * Pins down how tweens and sequences behave in time, with a real engine driving them. A test
 * builds tweens through engine.tweens(), advances the engine and compares node values, callback
 * order and frame numbers with values worked out by hand. Advance splits its time into fixed
 * steps, sixty to the second, while Step runs a single frame of the given length, which shows what
 * happens when much falls into one frame. The sequence tests cover placing, looping, nesting and
 * killing; the tween tests cover time scale, node lifetime, delays and failures. Linear easing is
 * set wherever a value halfway through is checked.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "support/LogCapture.h"

namespace lexiloop {
namespace {

// Frame (1-based step of Advance) at which each event happened.
struct Recorder {
    Engine& engine;
    std::vector<std::pair<std::string, uint64_t>> events;
    // The callback keeps a pointer to this recorder, so the recorder must stay where it is for as
    // long as a tween may still call it.
    std::function<void()> Mark(std::string name) {
        return [this, name] { events.emplace_back(name, engine.frameCount()); };
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : events) out.push_back(e.first);
        return out;
    }
    // Gives the first frame under that name, or 0 if it never happened; frames count from 1, so 0
    // cannot be mistaken for a real one.
    uint64_t FrameOf(const std::string& name) const {
        for (auto& e : events)
            if (e.first == name) return e.second;
        return 0;
    }
};

TEST(Sequence, InsertedCallbacksFireOnTheFrameTheirTimeIsReached) {
    Engine engine;
    Recorder rec{engine, {}};
    auto seq = engine.tweens().Sequence();
    struct Case { float at; uint64_t frame; };
    // At sixty steps a second, 0.25 falls on frame 15 and 1.0 on frame 60, and time 0 is reached
    // by the first frame. Rounding in the summed time must not push a callback one frame late.
    const Case cases[] = {{0.0f, 1}, {0.1f, 6}, {0.25f, 15}, {0.5f, 30}, {1.0f, 60}};
    // Inserted out of time order on purpose: the timeline, not the call order, decides.
    for (int i = 4; i >= 0; --i) seq->InsertCallback(cases[i].at, rec.Mark(std::to_string(i)));
    engine.Advance(1.5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rec.FrameOf(std::to_string(i)), cases[i].frame) << "at " << cases[i].at;
    EXPECT_EQ(rec.Names(), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}

TEST(Sequence, AppendPlacesPiecesAfterEverythingSoFarAndJoinRunsAlongside) {
    Engine engine;
    Recorder rec{engine, {}};
    Node* node = engine.scene().root().CreateChild("n");
    auto seq = engine.tweens().Sequence();
    seq->Append(engine.tweens().LocalMove(node, {1, 0, 0}, 0.5f));
    // Join takes the start of the piece appended last, here 0, so the scale ends at 0.25 and does
    // not lengthen the sequence: 0.5 for the move plus 0.25 for the interval gives 0.75.
    seq->Join(engine.tweens().Scale(node, 2.0f, 0.25f));
    seq->AppendCallback(rec.Mark("afterMove"));
    seq->AppendInterval(0.25f);
    seq->AppendCallback(rec.Mark("afterInterval"));
    seq->OnComplete(rec.Mark("complete"));
    EXPECT_FLOAT_EQ(seq->Duration(), 0.75f);

    engine.Advance(0.25);
    EXPECT_FLOAT_EQ(node->localScale().x, 2.0f);  // the joined tween started with the move
    EXPECT_LT(node->localPosition().x, 1.0f);
    engine.Advance(1.0);
    EXPECT_EQ(rec.FrameOf("afterMove"), 30u);
    EXPECT_EQ(rec.FrameOf("afterInterval"), 45u);
    // The last callback and the completion both fall at 0.75; the sequence's own callbacks come
    // first.
    EXPECT_EQ(rec.Names(), (std::vector<std::string>{"afterMove", "afterInterval", "complete"}));
    EXPECT_FLOAT_EQ(node->localPosition().x, 1.0f);
}

TEST(Sequence, PiecesAtTheSameTimeRunInTheOrderAdded) {
    Engine engine;
    std::vector<int> order;
    Node* node = engine.scene().root().CreateChild("n");
    float seen = -1;
    auto seq = engine.tweens().Sequence();
    seq->InsertCallback(0.2f, [&] { order.push_back(1); });
    // Added after callback 1 but starting earlier: what ends at 0.2 must be applied before
    // callback 2 reads the position.
    seq->Insert(0.0f, engine.tweens().LocalMove(node, {3, 0, 0}, 0.2f));
    seq->InsertCallback(0.2f, [&] {
        order.push_back(2);
        seen = node->localPosition().x;
    });
    seq->InsertCallback(0.2f, [&] { order.push_back(3); });
    // One long frame crosses everything at once: the order still holds.
    engine.Step(1.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(seen, 3.0f);  // a tween ending at a callback's time has finished before it
}

TEST(Sequence, LaterTweenOnTheSameValueStartsFromWhereTheEarlierEnded) {
    Engine engine;
    Node* node = engine.scene().root().CreateChild("n");
    node->SetLocalScale(0.0f);
    auto seq = engine.tweens().Sequence();
    seq->Insert(0.4f, engine.tweens().Scale(node, 0.9f, 0.3f)->SetEase(Ease::Linear));
    // The start value is read when the tween begins at 1.2, not when it is built. At 1.45 it is
    // halfway from 0.9 to 1.0, so 0.95; a start of 0 read at building time would give 0.5.
    seq->Insert(1.2f, engine.tweens().Scale(node, 1.0f, 0.5f)->SetEase(Ease::Linear));
    engine.Advance(0.3);
    EXPECT_FLOAT_EQ(node->localScale().x, 0.0f);  // not started yet: untouched
    engine.Advance(0.7);
    EXPECT_NEAR(node->localScale().x, 0.9f, 1e-5);
    engine.Advance(0.45);  // halfway through the second
    EXPECT_NEAR(node->localScale().x, 0.95f, 1e-3);
}

TEST(Tween, YoyoLoopsPlayEverySecondPassBackwards) {
    Engine engine;
    float value = 0;
    int completions = 0;
    engine.tweens()
        .Float([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
        ->SetEase(Ease::Linear)
        ->SetLoops(3, LoopType::Yoyo)
        ->OnComplete([&] { ++completions; });
    struct Case { double until; float value; };
    // Times are counted from the start. The second pass runs from 1 to 2, so 1.25 is a quarter of
    // the way back and gives 0.75; the third runs forward again, and the value then stays at 1.
    const Case cases[] = {{0.5, 0.5f}, {1.0, 1.0f}, {1.25, 0.75f}, {2.0, 0.0f}, {2.5, 0.5f}, {3.0, 1.0f}, {4.0, 1.0f}};
    double now = 0;
    for (auto& c : cases) {
        // Advance takes a duration, so the time already played is subtracted.
        engine.Advance(c.until - now);
        now = c.until;
        EXPECT_NEAR(value, c.value, 1e-4) << "at " << c.until;
    }
    EXPECT_EQ(completions, 1);
}

TEST(Sequence, RestartLoopsRepeatCallbacksAndInfiniteLoopsNeverComplete) {
    Engine engine;
    int ticks = 0, completions = 0;
    auto finite = engine.tweens().Sequence();
    // The callback sits on the very end of the pass, at 0.5, and must still fire in each of the
    // three passes before the next one begins.
    finite->AppendInterval(0.5f)->AppendCallback([&] { ++ticks; });
    finite->SetLoops(3)->OnComplete([&] { ++completions; });
    int forever = 0;
    bool foreverDone = false;
    auto endless = engine.tweens().Sequence();
    endless->AppendInterval(0.5f);
    endless->InsertCallback(0.25f, [&] { ++forever; });
    endless->SetLoops(Tween::kInfinite)->OnComplete([&] { foreverDone = true; });
    engine.Advance(5.0);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completions, 1);
    // Passes of 0.5 with the callback at 0.25 fire it at 0.25, 0.75 and so on up to 4.75, ten
    // times in five seconds.
    EXPECT_EQ(forever, 10);
    EXPECT_FALSE(foreverDone);
    EXPECT_TRUE(endless->IsActive());
}

TEST(Sequence, YoyoSequencePutsNestedTweensBackToTheirStart) {
    Engine engine;
    Node* node = engine.scene().root().CreateChild("hand");
    auto seq = engine.tweens().Sequence();
    seq->Append(engine.tweens().LocalMove(node, {2, 0, 0}, 0.5f)->SetEase(Ease::Linear));
    seq->Append(engine.tweens().LocalMove(node, {2, 2, 0}, 0.5f)->SetEase(Ease::Linear));
    seq->SetLoops(2, LoopType::Yoyo);
    engine.Advance(1.0);
    EXPECT_NEAR(node->localPosition().y, 2.0f, 1e-4);
    // Now at 1.75, which is 0.75 into the backward pass and so 0.25 on the forward timeline: the
    // second move is fully undone, y = 0, and the first is halfway, x = 1.
    engine.Advance(0.75);
    EXPECT_NEAR(node->localPosition().x, 1.0f, 1e-4);
    EXPECT_NEAR(node->localPosition().y, 0.0f, 1e-4);
    engine.Advance(0.5);
    EXPECT_NEAR(node->localPosition().x, 0.0f, 1e-4);
}

TEST(Sequence, RestartedPassReplaysNestedTweensFromTheirStart) {
    Engine engine;
    Node* hand = engine.scene().root().CreateChild("hand");
    auto seq = engine.tweens().Sequence();
    seq->Append(engine.tweens().LocalMove(hand, {2, 0, 0}, 0.5f)->SetEase(Ease::Linear));
    seq->Append(engine.tweens().LocalMove(hand, {4, 0, 0}, 0.5f)->SetEase(Ease::Linear));
    seq->SetLoops(Tween::kInfinite);
    // A quarter second into the second pass the first move is halfway from 0 to 2. Had it started
    // from the 4 where the first pass ended, x would be 3 instead of 1.
    engine.Advance(1.25);
    EXPECT_NEAR(hand->localPosition().x, 1.0f, 1e-4);
    engine.Advance(0.5);
    EXPECT_NEAR(hand->localPosition().x, 3.0f, 1e-4);
}

TEST(Sequence, NestedSequenceRunsOnTheOuterTimeline) {
    Engine engine;
    std::vector<std::string> order;
    auto inner = engine.tweens().Sequence();
    inner->AppendCallback([&] { order.push_back("inner start"); });
    inner->AppendInterval(0.5f);
    inner->AppendCallback([&] { order.push_back("inner end"); });
    auto outer = engine.tweens().Sequence();
    outer->InsertCallback(0.6f, [&] { order.push_back("outer"); });
    // The inner sequence covers 0.25 to 0.75 of the outer one, so its end comes after the callback
    // at 0.6, although that was added first.
    outer->Insert(0.25f, inner);
    outer->OnComplete([&] { order.push_back("done"); });
    EXPECT_FLOAT_EQ(outer->Duration(), 0.75f);
    engine.Advance(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"inner start"}));
    engine.Advance(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"inner start", "outer", "inner end", "done"}));
    // The inner sequence must not be left behind as a running tween of its own once the outer one
    // has taken it in.
    EXPECT_EQ(engine.tweens().runningCount(), 0u);
}

TEST(Sequence, KillStopsWithoutCompletingAndWithoutLaterCallbacks) {
    Engine engine;
    Recorder rec{engine, {}};
    Node* node = engine.scene().root().CreateChild("n");
    auto seq = engine.tweens().Sequence();
    seq->Insert(0, engine.tweens().LocalMove(node, {10, 0, 0}, 1.0f)->SetEase(Ease::Linear));
    seq->InsertCallback(0.8f, rec.Mark("late"));
    seq->OnComplete(rec.Mark("complete"));
    engine.Advance(0.5);
    seq->Kill();
    // Kill leaves the node where it was, neither jumping to the end nor going back, so the
    // position of this moment must hold for the two seconds that follow.
    float x = node->localPosition().x;
    engine.Advance(2.0);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FLOAT_EQ(node->localPosition().x, x);
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(engine.tweens().runningCount(), 0u);
}

TEST(Sequence, CallbackThatKillsItsSequenceStopsTheRestOfTheFrame) {
    Engine engine;
    std::vector<int> order;
    auto seq = engine.tweens().Sequence();
    seq->InsertCallback(0.1f, [&] {
        order.push_back(1);
        // The second callback is due at the same time and the end lies within the same long frame,
        // so the sequence has to notice the kill between one callback and the next.
        seq->Kill();
    });
    seq->InsertCallback(0.1f, [&] { order.push_back(2); });
    seq->OnComplete([&] { order.push_back(3); });
    engine.Step(1.0);
    EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST(Tween, RealTimeWorkRunsWhileTheTimeScaleIsZero) {
    Engine engine;
    float game = 0;
    bool realFired = false, gameFired = false;
    engine.tweens().Float([&] { return game; }, [&](float v) { game = v; }, 1.0f, 0.5f);
    engine.tweens().DelayedCall(0.75f, [&] { realFired = true; }, TimeMode::Real);
    engine.tweens().DelayedCall(0.75f, [&] { gameFired = true; });
    // Stops game time only. The real-time call still comes due at 0.75, while the game-time call
    // and the float tween keep their full waiting time for when the scale is 1 again.
    engine.SetTimeScale(0);
    engine.Advance(1.0);
    EXPECT_TRUE(realFired);
    EXPECT_FALSE(gameFired);
    EXPECT_FLOAT_EQ(game, 0.0f);
    EXPECT_NEAR(engine.realTime(), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(engine.time(), 0.0);
    engine.SetTimeScale(1);
    engine.Advance(1.0);
    EXPECT_TRUE(gameFired);
    EXPECT_FLOAT_EQ(game, 1.0f);
}

TEST(Tween, DestroyedNodeStopsItsTweensWithoutCallingBack) {
    Engine engine;
    Node* node = engine.scene().root().CreateChild("letter");
    bool completed = false, nestedCallback = false, delayed = false;
    engine.tweens().Scale(node, 2.0f, 1.0f)->OnComplete([&] { completed = true; });
    auto seq = engine.tweens().Sequence();
    // The node is the target of only the nested move, yet its destruction ends the whole sequence,
    // including the callback that has no node.
    seq->Insert(0, engine.tweens().LocalMove(node, {1, 1, 0}, 0.5f));
    seq->InsertCallback(0.75f, [&] { nestedCallback = true; });
    // A delayed call has no target of its own; the last argument ties it to the node, so that it
    // is dropped when the node goes.
    engine.tweens().DelayedCall(0.6f, [&] { delayed = true; }, TimeMode::Game, node);
    engine.Advance(0.25);
    node->Destroy();
    engine.Advance(2.0);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(nestedCallback);
    EXPECT_FALSE(delayed);
    EXPECT_EQ(engine.tweens().runningCount(), 0u);
}

TEST(Tween, KillTweensOfStopsOnlyThatNodesTweens) {
    Engine engine;
    Node* a = engine.scene().root().CreateChild("a");
    Node* b = engine.scene().root().CreateChild("b");
    engine.tweens().Scale(a, 0.0f, 1.0f);
    engine.tweens().Scale(b, 0.0f, 1.0f);
    engine.Advance(0.5);
    engine.tweens().KillTweensOf(a);
    engine.Advance(1.0);
    // The scale was running from 1 to 0 and was stopped half a second in, so it stays above 0
    // while the other node's tween finishes.
    EXPECT_GT(a->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(b->localScale().x, 0.0f);
}

TEST(Tween, DelayWaitsBeforeReadingTheStartValue) {
    Engine engine;
    Node* node = engine.scene().root().CreateChild("n");
    engine.tweens().LocalMove(node, {4, 0, 0}, 0.5f)->SetDelay(0.5f)->SetEase(Ease::Linear);
    engine.Advance(0.25);
    node->SetLocalPosition({2, 0, 0});  // moved by someone else before the tween starts
    // Time is now 0.75, halfway through the move that began at 0.5. From 2 to 4 that gives 3; a
    // start read when the tween was made would give 2.
    engine.Advance(0.5);
    EXPECT_NEAR(node->localPosition().x, 3.0f, 1e-4);
}

TEST(Tween, TweenOfNothingIsRefusedQuietly) {
    Engine engine;
    testing::LogCapture log;
    // A tween without a node still yields a handle that can be configured and appended, so calling
    // code needs no null check; it is inactive, and the sequence holding it completes all the
    // same.
    TweenPtr t = engine.tweens().Move(nullptr, {1, 1, 0}, 0.5f)->SetEase(Ease::OutBack);
    EXPECT_EQ(log.Count(LogKind::Error), 1u);
    auto seq = engine.tweens().Sequence()->Append(t);
    engine.Advance(1.0);
    EXPECT_FALSE(t->IsActive());
    EXPECT_TRUE(seq->IsComplete());
}

TEST(Tween, ThrowingSetterStopsOnlyThatTween) {
    Engine engine;
    testing::LogCapture log;
    float other = 0;
    bool completed = false;
    // The exception is logged, and the tween is dropped without completing; the tween added after
    // it must still get its updates in the same frames.
    engine.tweens().Float([] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1, 0.5f)
        ->OnComplete([&] { completed = true; });
    engine.tweens().Float([&] { return other; }, [&](float v) { other = v; }, 1, 0.5f);
    engine.Advance(1.0);
    EXPECT_TRUE(log.Has(LogKind::Exception, "bad setter"));
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(other, 1.0f);
    EXPECT_EQ(engine.tweens().runningCount(), 0u);
}

TEST(Tween, CompleteJumpsToTheEndAndCallsBackOnce) {
    Engine engine;
    float v = 0;
    int done = 0;
    auto t = engine.tweens().Float([&] { return v; }, [&](float x) { v = x; }, 5.0f, 2.0f)->OnComplete([&] { ++done; });
    engine.Advance(0.5);
    t->Complete();
    // Runs well past the two seconds the tween would have taken, so a second completion would be
    // counted here.
    engine.Advance(3.0);
    EXPECT_FLOAT_EQ(v, 5.0f);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace lexiloop
