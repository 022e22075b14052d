/*
 * Tests clip playback on a popup node whose panel child is scaled by the clips. Play only picks
 * the state; the panel changes when the animator is updated, either directly with Update(0) or by
 * the engine as it advances. An end handler collects the names of finished states, which lets the
 * tests tell a clip that ran out from one that was interrupted or loops.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"

namespace lexiloop {
namespace {

// The pointers lead into the engine's scene, so the engine has to outlive this. ends stays empty
// unless a test installs a handler that fills it.
struct Popup {
    Node* node;
    Animator* animator;
    std::vector<std::string> ends;
};

Popup MakePopup(Engine& engine) {
    Popup p{engine.scene().root().CreateChild("popup"), nullptr, {}};
    p.node->CreateChild("panel");
    p.animator = p.node->AddComponent<Animator>();
    // A key is a time, a scale and, if wanted, an easing. Show grows the panel from 0 to 1 in half
    // a second, Hide shrinks it back in a quarter, and Idle has no length and just holds 1.
    p.animator->AddState("Show", AnimationClip(0.5f).Scale("panel", {{0, 0}, {0.5f, 1, Ease::OutBack}}));
    p.animator->AddState("Hide", AnimationClip(0.25f).Scale("panel", {{0, 1}, {0.25f, 0}}));
    p.animator->AddState("Idle", AnimationClip(0.0f).Scale("panel", {{0, 1}}));
    return p;
}

TEST(Animator, PlayRestartsAndUpdateZeroShowsTheFirstFrameAtOnce) {
    Engine engine;
    Popup p = MakePopup(engine);
    Node* panel = p.node->Find("panel");
    // A scale that no clip starts from, so any change made by Play alone would show.
    panel->SetLocalScale(0.7f);
    p.animator->Play("Show");
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.7f);  // nothing changes before an update
    p.animator->Update(0);
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.0f);
    engine.Advance(0.25);
    float mid = panel->localScale().x;
    EXPECT_GT(mid, 0.5f);
    p.animator->Play("Show");
    p.animator->Update(0);
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.0f);
}

TEST(Animator, EachClipEndCallsTheEndHandlerOnceWithItsState) {
    Engine engine;
    Popup p = MakePopup(engine);
    p.animator->SetEndHandler([&](const std::string& state) { p.ends.push_back(state); });
    p.animator->Play("Show");
    engine.Advance(0.45);
    EXPECT_TRUE(p.ends.empty());
    // Playback goes from 0.45 to 0.55 seconds and so passes the clip's end at 0.5.
    engine.Advance(0.1);
    EXPECT_EQ(p.ends, (std::vector<std::string>{"Show"}));
    p.animator->Play("Hide");
    engine.Advance(1.0);
    EXPECT_EQ(p.ends, (std::vector<std::string>{"Show", "Hide"}));
    EXPECT_FLOAT_EQ(p.node->Find("panel")->localScale().x, 0.0f);
    // A static state applied with Update(0) ends at once.
    p.animator->Play("Idle");
    p.animator->Update(0);
    EXPECT_EQ(p.ends.back(), "Idle");
}

TEST(Animator, InterruptedClipNeverReportsItsEnd) {
    Engine engine;
    Popup p = MakePopup(engine);
    p.animator->SetEndHandler([&](const std::string& state) { p.ends.push_back(state); });
    p.animator->Play("Show");
    engine.Advance(0.2);
    // Show is cut off at 0.2 of its 0.5 seconds. The second that follows would be long enough for
    // both clips, yet only Hide may report.
    p.animator->Play("Hide");
    engine.Advance(1.0);
    EXPECT_EQ(p.ends, (std::vector<std::string>{"Hide"}));
}

TEST(Animator, HiddenAnimatorDoesNotAdvanceAndEventsFireAtTheirTimes) {
    Engine engine;
    Popup p = MakePopup(engine);
    std::vector<uint64_t> eventFrames;
    p.animator->AddState("Lift", AnimationClip(1.0f)
                                     .Event(0.0f, [&](Node&) { eventFrames.push_back(engine.frameCount()); })
                                     .Event(0.5f, [&](Node&) { eventFrames.push_back(engine.frameCount()); }));
    p.animator->Play("Lift");
    p.node->SetActive(false);
    engine.Advance(2.0);
    EXPECT_TRUE(eventFrames.empty());
    p.node->SetActive(true);
    engine.Advance(0.5);
    // The two hidden seconds take 120 frames at 60 a second and leave the clip at its start. Frame
    // 121 is the first visible one and fires the event at 0; the event at 0.5 seconds comes on the
    // 30th visible frame, which is 150.
    EXPECT_EQ(eventFrames, (std::vector<uint64_t>{121, 150}));
}

TEST(Animator, LoopingClipKeepsCyclingWithoutAnEnd) {
    Engine engine;
    Popup p = MakePopup(engine);
    Node* panel = p.node->Find("panel");
    p.animator->AddState("Pulse", AnimationClip(1.0f, true).Scale("panel", {{0, 1}, {0.5f, 2}, {1, 1}}));
    p.animator->SetEndHandler([&](const std::string& state) { p.ends.push_back(state); });
    p.animator->Play("Pulse");
    engine.Advance(2.5);
    // 2.5 seconds are two full cycles and a half, and the key at 0.5 has scale 2. The tolerance
    // absorbs rounding in the summed frame times.
    EXPECT_NEAR(panel->localScale().x, 2.0f, 1e-3);
    EXPECT_TRUE(p.ends.empty());
    EXPECT_TRUE(p.animator->isPlaying());
}

}  // namespace
}  // namespace lexiloop
