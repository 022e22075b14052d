#include <gtest/gtest.h>

#include <algorithm>

#include "play/wheel/WheelRig.h"

namespace lexiloop {
namespace {

using testing::WheelRig;

// Every letter sits on a slot of the level layout, turned as that slot says, one letter a slot.
void ExpectDealtOnSlots(const WheelRig& rig) {
    const auto& slots = rig.wheel->initialHandlerTransformInfos;
    std::vector<bool> taken(slots.size(), false);
    for (auto* handler : rig.wheel->GetHandlers()) {
        const Vector3 p = handler->node().position();
        auto it = std::find_if(slots.begin(), slots.end(),
                               [&](const auto& slot) { return (slot.position - p).Length() < 1e-4f; });
        ASSERT_NE(it, slots.end());
        const auto index = static_cast<size_t>(it - slots.begin());
        EXPECT_FALSE(taken[index]);
        taken[index] = true;
        EXPECT_NEAR(handler->node().localRotation(), it->rotation, 1e-3f);
        EXPECT_NEAR(handler->text->node().localRotation(), -it->rotation, 1e-3f);
    }
}

TEST(WheelShuffle, LocksTheWheelUntilTheLastLetterArrives) {
    WheelRig rig("LETTERS");
    rig.wheel->ShuffleHandles(true);
    EXPECT_TRUE(rig.wheel->actionsLocked);
    EXPECT_EQ(rig.wheel->shuffleSequences.size(), 7u);
    // The seventh letter starts 0.15 s late and moves for 0.25 s.
    rig.engine.Advance(0.38);
    EXPECT_TRUE(rig.wheel->actionsLocked);
    rig.engine.Advance(0.05);
    EXPECT_FALSE(rig.wheel->actionsLocked);
    EXPECT_TRUE(rig.wheel->shuffleSequences.empty());
    ExpectDealtOnSlots(rig);
}

TEST(WheelShuffle, ASecondShuffleStopsTheFirstWithoutItsEnding) {
    WheelRig rig("LETTERS");
    rig.wheel->ShuffleHandles(true);
    rig.engine.Advance(0.2);
    rig.wheel->ShuffleHandles(true);
    // The first shuffle would have finished by now and unlocked the wheel.
    rig.engine.Advance(0.3);
    EXPECT_TRUE(rig.wheel->actionsLocked);
    rig.engine.Advance(0.15);
    EXPECT_FALSE(rig.wheel->actionsLocked);
    ExpectDealtOnSlots(rig);
}

TEST(WheelShuffle, OnlyWhilePlayingAndNeverAfterClear) {
    WheelRig rig("CAT");
    rig.play.Pause();
    rig.wheel->ShuffleHandles(true);
    EXPECT_FALSE(rig.wheel->actionsLocked);
    EXPECT_TRUE(rig.wheel->shuffleSequences.empty());

    rig.play.Resume();
    rig.wheel->ShuffleHandles(true);
    rig.wheel->Clear();
    rig.wheel->Init("DOG", LevelSetData{}, [](const std::string&) {});
    rig.wheel->LockActions();
    rig.engine.Advance(1.0);
    EXPECT_TRUE(rig.wheel->actionsLocked);  // no completion of the old shuffle unlocked it
}

}  // namespace
}  // namespace lexiloop
