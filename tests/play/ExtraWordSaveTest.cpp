#include <gtest/gtest.h>

#include "play/ScreenRig.h"

namespace lexiloop {
namespace {

using testing::ScreenRig;

// Level 1 of the fixtures: STAR, RAT, TAR on the board; ARTS, TSAR, ART extra (ART is third).
bool StoredArtFound(ScreenRig& s) {
    const auto saved = s.rig.StoredDocument()["progressPlayData"]["otherWords"];
    return saved.is_array() && saved.size() == 3 && saved[2]["found"].get<bool>();
}

TEST(ExtraWordSave, NewExtraWordIsStoredWhenItsFlightEndsAndNotWhenTheLevelIsLeftFirst) {
    {
        ScreenRig s;
        s.StartAndShow(GameMode::Progress, 1);
        s.Swipe("ART");
        EXPECT_TRUE(s.rig.model().otherWords[2]->found);
        EXPECT_FALSE(StoredArtFound(s)) << "spelled, still flying";
        s.Advance(1.0);
        EXPECT_TRUE(StoredArtFound(s));
    }
    {
        ScreenRig s;
        s.StartAndShow(GameMode::Progress, 1);
        s.Swipe("ART");
        s.rig.flow().BackToIntro();
        s.Advance(1.0);
        EXPECT_FALSE(StoredArtFound(s));
    }
}

}  // namespace
}  // namespace lexiloop
