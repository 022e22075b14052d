/*
 * Follows pooled nodes through Get, Return and a second Get. A template pairs a name with a build
 * function, and a counter in that function tells a newly built node from a reused one. A returned
 * node is switched off and kept, so whatever was bound to its earlier use has to end at that
 * moment. Nodes made by Instantiate take the other path and are destroyed when returned.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace lexiloop {
namespace {

struct Counter : Behaviour {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

NodeTemplate LetterTemplate(int* builds) {
    // The pointer is copied into the lambda, so the int it points to must outlive every use of the
    // template.
    return {"letter", [builds](Node& n) {
                ++*builds;
                n.AddComponent<Counter>();
                n.CreateChild("text");
            }};
}

TEST(ObjectPool, ReturnedInstancesAreReusedInsteadOfRebuilt) {
    Engine engine;
    int builds = 0;
    NodeTemplate letter = LetterTemplate(&builds);
    Node* root = engine.scene().root().CreateChild("wheel");
    root->SetLocalPosition({1, 1, 0});
    Node* a = engine.pool().Get(letter, {3, 4, 0}, root);
    Node* b = engine.pool().Get(letter, {0, 0, 0}, root);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(a->parent(), root);
    EXPECT_NEAR(a->position().x, 3.0f, 1e-5);
    // Get takes a world position: 4 minus the parent's 1 leaves a local y of 3.
    EXPECT_NEAR(a->localPosition().y, 3.0f, 1e-5);
    ASSERT_NE(a->Find("text"), nullptr);

    engine.pool().Return(a);
    engine.pool().Return(a);  // twice is harmless
    EXPECT_FALSE(a->activeSelf());
    // A node listed twice would be handed to two later users at once.
    EXPECT_EQ(engine.pool().freeCount(letter), 1u);
    Node* c = engine.pool().Get(letter, {0, 0, 0}, root);
    EXPECT_EQ(c, a);
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(c->activeInHierarchy());
    EXPECT_EQ(c->GetComponent<Counter>()->enables, 2);  // enabled again on each reuse
    EXPECT_NE(b, c);
}

TEST(ObjectPool, ReturningEndsTheWorkBoundToTheEarlierUse) {
    Engine engine;
    int builds = 0;
    NodeTemplate letter = LetterTemplate(&builds);
    Node* n = engine.pool().Get(letter, {}, nullptr);
    bool tweenDone = false, routineWoke = false;
    engine.tweens().Scale(n, 3.0f, 0.5f)->OnComplete([&] { tweenDone = true; });
    // A second tween on the child checks that returning a node also ends work bound to its
    // descendants.
    engine.tweens().Scale(n->Find("text"), 3.0f, 0.5f);
    engine.routines().Start(n, [&]() -> Routine {
        co_await WaitSeconds(0.5);
        routineWoke = true;
    });
    engine.Advance(0.1);
    // Only 0.1 s of 0.5 s has passed, so both tweens and the routine are still under way.
    engine.pool().Return(n);
    Node* again = engine.pool().Get(letter, {}, nullptr);
    ASSERT_EQ(again, n);
    // Starts again from 1, so a surviving tween would show by driving the scale to 3 in the next
    // second.
    again->SetLocalScale(1.0f);
    again->Find("text")->SetLocalScale(1.0f);
    engine.Advance(1.0);
    EXPECT_FALSE(tweenDone);
    EXPECT_FALSE(routineWoke);
    EXPECT_FLOAT_EQ(again->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(again->Find("text")->localScale().x, 1.0f);
}

TEST(ObjectPool, InstantiatedCopiesAreNotPooled) {
    Engine engine;
    int builds = 0;
    NodeTemplate letter = LetterTemplate(&builds);
    Node* fresh = engine.pool().Instantiate(letter, nullptr);
    Weak<Node> handle(fresh);
    engine.pool().Return(fresh);
    // The return destroys the node, and destruction needs a frame to complete before the handle
    // turns false.
    engine.Advance(Engine::kFixedStep);
    EXPECT_FALSE(handle);
    EXPECT_EQ(engine.pool().freeCount(letter), 0u);
}

}  // namespace
}  // namespace lexiloop
