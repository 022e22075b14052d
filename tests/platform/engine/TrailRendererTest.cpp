#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/TrailRenderer.h"

namespace lexiloop {
namespace {

TEST(TrailRenderer, KeepsOnlyTheRecentPathAndClears) {
    Engine engine;
    Node* hand = engine.scene().root().CreateChild("hand");
    auto* trail = hand->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    engine.tweens().LocalMove(hand, {5, 0, 0}, 1.0f)->SetEase(Ease::Linear);
    engine.Advance(0.5);
    size_t moving = trail->pointCount();
    EXPECT_GE(moving, 14u);  // about a quarter second of frames
    EXPECT_LE(moving, 17u);
    engine.Advance(1.0);  // standing still: the old points age out
    EXPECT_LE(trail->pointCount(), 1u);
    trail->Clear();
    EXPECT_EQ(trail->pointCount(), 0u);
}

}  // namespace
}  // namespace lexiloop
