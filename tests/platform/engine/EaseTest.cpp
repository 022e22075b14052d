/*
 * Checks easing shapes first as bare numbers, then through tweens run by a real engine. A tween
 * reads its start through a getter lambda and writes each step through a setter, so the animated
 * value is a local variable of the test. Time moves when the test calls Advance, which puts the
 * value at a known point of its curve.
 */
#include <gtest/gtest.h>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Engine.h"

namespace lexiloop {
namespace {

TEST(Ease, KnownValuesAtTheMiddleAndFixedEnds) {
    struct Case { Ease ease; float middle; };
    const Case cases[] = {
        {Ease::Linear, 0.5f},    {Ease::InSine, 0.2928932f},  {Ease::OutSine, 0.7071068f},
        {Ease::InOutSine, 0.5f}, {Ease::OutQuad, 0.75f},      {Ease::InQuad, 0.25f},
        {Ease::OutCubic, 0.875f}, {Ease::InCubic, 0.125f},    {Ease::OutBack, 1.0876975f},
    };
    for (auto& c : cases) {
        // InQuad gives 0.5 * 0.5 = 0.25 and OutQuad mirrors it as 1 - 0.25 = 0.75. OutBack is
        // already past 1 here, so eased values may leave the 0 to 1 range.
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.middle, 1e-5) << static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
    }
}

TEST(Ease, TweensDefaultToOutQuad) {
    Engine engine;
    float v = 0;
    engine.tweens().Float([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    engine.Advance(0.5);
    // At half of the one-second tween a linear ease would give 0.5, so 0.75 can tell the default
    // apart.
    EXPECT_NEAR(v, 0.75f, 1e-4);
}

TEST(AnimationCurve, PassesThroughItsKeysAndShapesATween) {
    AnimationCurve bump = AnimationCurve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}});
    EXPECT_FLOAT_EQ(bump.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(bump.Evaluate(1), 0);
    EXPECT_FLOAT_EQ(bump.Evaluate(-3), 0);  // clamps outside its keys
    EXPECT_NEAR(AnimationCurve::Linear().Evaluate(0.3f), 0.3f, 1e-6);

    Engine engine;
    float x = 0;
    engine.tweens().Float([&] { return x; }, [&](float v) { x = v; }, 2.0f, 1.0f)->SetEase(bump);
    engine.Advance(0.5);
    EXPECT_NEAR(x, 2.0f, 1e-4);  // the curve's peak: the whole distance at half time
    engine.Advance(0.5);
    EXPECT_NEAR(x, 0.0f, 1e-4);  // and back to the start value at the end
}

}  // namespace
}  // namespace lexiloop
