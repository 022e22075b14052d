/*
 * Checks the geometry of the letter wheel: where the slots lie, how letters shrink as their number
 * grows, which slot a letter is dealt, and how the whole wheel scales with the visible width.
 * Expected positions are worked out again here from the wheel's radius, scale and centre and
 * compared within a small tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "play/wheel/WheelRig.h"

namespace lexiloop {
namespace {

using testing::WheelRig;

constexpr float kEps = 1e-3f;

struct LayoutCase {
    const char* letters;
    float beyondRadius;  // distance from the wheel centre past the wheel's `radius`, in its own units
    float scale;
};

class WheelLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(WheelLayout, SlotsGoAnticlockwiseFromTheTop) {
    const LayoutCase c = GetParam();
    WheelRig rig(c.letters);
    const auto& slots = rig.wheel->initialHandlerTransformInfos;
    const size_t n = std::string(c.letters).size();
    ASSERT_EQ(slots.size(), n);
    const Vector3 centre = rig.wheel->letterRoot->position();
    const float s = rig.wheel->scaleDown;
    const float distance = rig.wheel->radius + c.beyondRadius;
    for (size_t i = 0; i < n; ++i) {
        // A full turn split by the letter count, plus a quarter turn so that slot 0 is at the top.
        // With three letters, slot 1 lies at 90 + 120 = 210 degrees, at the lower left.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(n) + 1.5707963f;
        EXPECT_NEAR(slots[i].position.x, centre.x + s * distance * std::cos(angle), kEps) << i;
        EXPECT_NEAR(slots[i].position.y, centre.y + s * distance * std::sin(angle), kEps) << i;
        EXPECT_NEAR(slots[i].rotation, 360.0f * static_cast<float>(i) / static_cast<float>(n), kEps) << i;
        // The letter's own scale leaves out the wheel's scaleDown, which applies to the root above
        // it.
        EXPECT_NEAR(rig.Letter(i)->node().localScale().x, c.scale, kEps);
        // Glyphs stay upright whatever slot the letter was dealt.
        EXPECT_NEAR(std::fmod(rig.Letter(i)->text->node().rotation() + 720.0f, 360.0f), 0.0f, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(ThreeAndSeven, WheelLayout,
                         ::testing::Values(LayoutCase{"CAT", 0.0f, 5.0f}, LayoutCase{"LETTERS", 0.132f, 3.68f}));
// Past 18 letters the shrinking would turn the letters inside out and grow them without bound
// (and their glyphs with them); they keep the 18-letter size instead.
INSTANTIATE_TEST_SUITE_P(PastEighteen, WheelLayout,
                         ::testing::Values(LayoutCase{"ABCDEFGHIJKLMNOPQR", 0.495f, 0.05f},
                                           LayoutCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", 0.891f, 0.05f}));

// Which slot each letter was dealt at the level's start.
std::vector<size_t> Arrangement(int levelNo) {
    // A fresh rig for each call, so equal results come from the level number and not from state
    // left behind.
    WheelRig rig("LETTERS", levelNo);
    std::vector<size_t> slotOf;
    for (size_t i = 0; i < rig.wheel->GetHandlers().size(); ++i) {
        const Vector3 p = rig.Letter(i)->node().position();
        const auto& slots = rig.wheel->initialHandlerTransformInfos;
        // Finds the slot by position, within the tolerance. If none matches, the test fails and
        // the index pushed equals the slot count.
        auto it = std::find_if(slots.begin(), slots.end(),
                               [&](const auto& slot) { return (slot.position - p).Length() < kEps; });
        EXPECT_NE(it, slots.end());
        slotOf.push_back(static_cast<size_t>(it - slots.begin()));
    }
    return slotOf;
}

TEST(WheelLevelOrder, SameLevelDealsTheSameSlotsAndAnotherLevelOthers) {
    const auto first = Arrangement(1);
    EXPECT_EQ(Arrangement(1), first);
    EXPECT_NE(Arrangement(2), first);
    // Sorting shows that the deal is a permutation: the seven slots are each taken once.
    auto sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6}));
}

// Visible width is twice the orthographic size times the screen's aspect: 360 / 1000 * 10 = 3.6.
// The cases fit (width - 1.8) / 3.6, held between 0 and 0.8, so 3.6 gives 0.5, 4.68 just reaches
// 0.8 and 1.7 gives 0.
struct ScaleCase {
    Vector2 screen;
    float orthographicSize;
    float expected;
};

class WheelScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WheelScale, FollowsTheVisibleWidth) {
    const ScaleCase c = GetParam();
    WheelRig rig("CAT");
    rig.engine.SetScreenSize(c.screen);
    rig.engine.mainCamera().orthographicSize = c.orthographicSize;
    // The screen and camera changed after the rig was built, so the scale is worked out and
    // applied by hand.
    rig.wheel->RefreshScale(rig.wheel->CalculateScale());
    EXPECT_NEAR(rig.wheel->scaleDown, c.expected, kEps);
    EXPECT_NEAR(rig.wheel->letterRoot->localScale().x, c.expected, kEps);
    // A smaller wheel sits higher, so its top edge stays in place.
    EXPECT_NEAR(rig.wheel->letterRoot->localPosition().y, (1 - c.expected) * 1.8f, kEps);
    // Line width shrinks with the wheel: at scale 0.5 it is 0.1.
    EXPECT_NEAR(rig.wheel->GetActiveLine()->topLine()->width, c.expected * 0.2f, kEps);
}

INSTANTIATE_TEST_SUITE_P(Widths, WheelScale,
                         ::testing::Values(ScaleCase{{540, 960}, 5, 0.8f},    // 5.625 wide
                                           ScaleCase{{468, 1000}, 5, 0.8f},   // exactly 4.68
                                           ScaleCase{{360, 1000}, 5, 0.5f},   // 3.6
                                           ScaleCase{{170, 1000}, 5, 0.0f}));  // 1.7, below the margins

TEST(WheelScaleWithoutCamera, KeepsTheLastScale) {
    WheelRig rig("CAT");
    rig.wheel->_camera = nullptr;
    // With no camera there is no width to measure and the answer is 1. Calculating does not apply
    // it, so the wheel keeps the 0.8 it had from the rig's construction.
    EXPECT_EQ(rig.wheel->CalculateScale(), 1.0f);
    EXPECT_NEAR(rig.wheel->scaleDown, 0.8f, kEps);
}

}  // namespace
}  // namespace lexiloop
