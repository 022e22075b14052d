/*
 * Checks that a slider limits its value, reports real changes through onValueChanged and sizes its
 * fill to match, both when set directly and when driven by a tween.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace lexiloop {
namespace {

TEST(Slider, ValueIsClampedAndTheFillFollowsIt) {
    Engine engine;
    Node* bar = engine.scene().root().CreateChild("bar");
    bar->AddComponent<RectTransform>()->sizeDelta = {400, 40};
    Node* fill = bar->CreateChild("fill");
    // Stretched over the bar first, so the fill's width is a share of the bar's 400: 0.25 gives
    // 100.
    fill->AddComponent<Image>()->rect().Stretch();
    auto* slider = bar->AddComponent<Slider>();
    slider->fillRect = fill->rectTransform();
    std::vector<float> seen;
    slider->onValueChanged = [&](float v) { seen.push_back(v); };

    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(fill->rectTransform()->size().x, 100);
    slider->SetValue(1.5f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    slider->SetValue(1.0f);  // unchanged: no second report
    // The 1.5 is reported as the clamped 1.0. The list is compared before the tween runs, because
    // the tween sets further values.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));

    slider->SetValue(0.6f);
    engine.tweens().SliderValue(slider, 0.7f, 0.3f);
    engine.Advance(0.5);
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);
    // 0.7 x 400 = 280.
    EXPECT_NEAR(fill->rectTransform()->size().x, 280, 1e-3);
}

}  // namespace
}  // namespace lexiloop
