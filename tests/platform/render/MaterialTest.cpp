/*
 * Checks that colours set on a Material by property name arrive at the right ends of the gradient
 * it makes, and that a property of the other gradient kind is refused.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>

namespace lexiloop {
namespace {

const Color RED{1, 0, 0, 1};
const Color BLUE{0, 0, 1, 1};

TEST(Material, NamedColoursFeedTheGradientEnds) {
    Material h(Material::Kind::HorizontalGradient);
    EXPECT_TRUE(h.SetColor(Material::LEFT_COLOR, RED));
    EXPECT_TRUE(h.SetColor(Material::RIGHT_COLOR, BLUE));
    EXPECT_EQ(h.ToGradient().At(0, 0.5f), RED);
    EXPECT_EQ(h.ToGradient().At(1, 0.5f), BLUE);

    Material r(Material::Kind::RadialGradient);
    r.SetColor(Material::CENTER_COLOR, RED);
    r.SetColor(Material::OUTSIDE_COLOR, BLUE);
    EXPECT_EQ(r.ToGradient().At(0.5f, 0.5f), RED);
    EXPECT_EQ(r.ToGradient().At(1, 0.5f), BLUE);
    // The corner lies about 0.71 from the centre, past the 0.5 where the outside colour is
    // reached.
    EXPECT_EQ(r.ToGradient().At(0, 0), BLUE);  // corners stay at the outside colour
}

TEST(Material, PropertiesOfTheOtherKindAreIgnored) {
    Material h(Material::Kind::HorizontalGradient);
    h.SetColor(Material::LEFT_COLOR, RED);
    EXPECT_FALSE(h.SetColor(Material::CENTER_COLOR, BLUE));
    EXPECT_EQ(h.GetColor(Material::LEFT_COLOR), RED);
    // The refused colour was not stored: reading it gives white.
    EXPECT_EQ(h.GetColor(Material::CENTER_COLOR), Color::White());
}

}  // namespace
}  // namespace lexiloop
