/*
 * Checks which colours the shared gradient materials take from a level set, with and without
 * contrast mode. Each row of the table makes a fresh MaterialReferences, initialises it with one
 * level set and reads back three materials.
 */
#include <gtest/gtest.h>

#include "platform/storage/MemoryPreferences.h"
#include "shell/background/MaterialReferences.h"

namespace lexiloop {
namespace {

TEST(MaterialReferences, ContrastModeGreysTheWheelButNotTheSliderOrTheTransition) {
    struct Case {
        int contrast;
        bool dark;
        Color left, right;  // of the wheel and tile gradient
    };
    const Color a{0.2f, 0.4f, 0.6f, 1}, b{0.8f, 0.1f, 0.3f, 1};
    // Without contrast mode the set's own colours are used, whatever its theme. With it, both ends
    // get the same grey: light on a dark theme, dark on a light one.
    const Case cases[] = {
        {0, false, a, b},
        {0, true, a, b},
        {1, true, {0.9f, 0.9f, 0.9f, 1}, {0.9f, 0.9f, 0.9f, 1}},
        {1, false, {0.1f, 0.1f, 0.1f, 1}, {0.1f, 0.1f, 0.1f, 1}},
    };
    for (const auto& c : cases) {
        MemoryPreferences preferences;
        preferences.SetInt("ContrastMode", c.contrast);
        MaterialReferences materials(preferences);
        LevelSetData set;
        set.gradientLeftColor = a;
        set.gradientRightColor = b;
        // Reversed against the left and right colours, so that a mix-up of the two pairs would
        // show.
        set.bgTransitionInsideColor = b;
        set.bgTransitionOutsideColor = a;
        set.isDarkTheme = c.dark;
        const auto before = materials.GetMaterial(MaterialRefTypes::HorizontalGradientLevelSet);
        materials.Init(set);

        const auto wheel = materials.GetMaterial(MaterialRefTypes::HorizontalGradientLevelSet);
        // Code that fetched a material before Init has to fetch it again to get the new colours.
        EXPECT_NE(wheel, before) << "a new level set makes new materials";
        EXPECT_EQ(wheel->GetColor(Material::LEFT_COLOR), c.left);
        EXPECT_EQ(wheel->GetColor(Material::RIGHT_COLOR), c.right);
        const auto slider = materials.GetMaterial(MaterialRefTypes::SliderGradientLevelSet);
        // The slider has a material of its own, so greying the wheel leaves the slider's colours
        // alone.
        EXPECT_NE(slider, wheel);
        EXPECT_EQ(slider->GetColor(Material::LEFT_COLOR), a);
        EXPECT_EQ(slider->GetColor(Material::RIGHT_COLOR), b);
        const auto transition = materials.GetMaterial(MaterialRefTypes::BgTransitionGradientLevelSet);
        EXPECT_EQ(transition->GetKind(), Material::Kind::RadialGradient);
        EXPECT_EQ(transition->GetColor(Material::CENTER_COLOR), b);
        EXPECT_EQ(transition->GetColor(Material::OUTSIDE_COLOR), a);
    }
}

}  // namespace
}  // namespace lexiloop
