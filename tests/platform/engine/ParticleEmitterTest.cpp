/*
 * Checks how many particles live at chosen times, through playing, stopping and returning to the
 * pool.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/ParticleEmitter.h"

namespace lexiloop {
namespace {

TEST(ParticleEmitter, StopEndsEmissionAndLiveParticlesRunOutTheirLifetime) {
    Engine engine;
    auto* fx = engine.scene().root().CreateChild("trail")->AddComponent<ParticleEmitter>();
    fx->rate = 60;
    fx->burst = 10;
    fx->lifetime = 1;
    fx->Play();
    EXPECT_EQ(fx->particleCount(), 10u);
    engine.Advance(0.5);
    // The burst of 10 plus 60 * 0.5 = 30 emitted ones. None has reached its lifetime of 1 s yet.
    EXPECT_NEAR(static_cast<double>(fx->particleCount()), 40.0, 1.0);
    fx->Stop();
    engine.Advance(0.6);  // the burst has died; the last emitted still live
    EXPECT_GT(fx->particleCount(), 0u);
    EXPECT_LT(fx->particleCount(), 40u);
    EXPECT_TRUE(fx->isAlive());
    // Now at 1.6 s, when particles emitted just before the stop at 0.5 s are older than 1 s.
    engine.Advance(0.5);
    EXPECT_FALSE(fx->isAlive());
}

TEST(ParticleEmitter, ReturningToThePoolClearsIt) {
    Engine engine;
    NodeTemplate burst{"burst", [](Node& n) { n.AddComponent<ParticleEmitter>()->burst = 20; }};
    Node* n = engine.pool().Get(burst, {}, nullptr);
    auto* fx = n->GetComponent<ParticleEmitter>();
    fx->Play();
    engine.pool().Return(n);
    // No frame has run since Return, so the particles are cleared within that call.
    EXPECT_EQ(fx->particleCount(), 0u);
    EXPECT_FALSE(fx->isEmitting());
}

}  // namespace
}  // namespace lexiloop
