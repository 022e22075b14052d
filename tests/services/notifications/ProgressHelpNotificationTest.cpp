/*
 * Checks which missing words the two progress reminders name and when they are delivered. Each
 * test builds a small level, or lets the current progress level be read, runs the update and looks
 * at the pending entries: id 2 is the early reminder, id 3 the late one. The fixture leaves stale
 * entries under both ids, so a test that expects an empty schedule also proves that the update
 * removes what no longer applies.
 */
#include "services/notifications/ProgressHelpNotification.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/level/LevelModel.h"
#include "support/FeatureGame.h"

namespace lexiloop {
namespace {

// A level whose words are all on the board; `found` lists those already found.
LevelModel Level(std::initializer_list<const char*> words, std::initializer_list<const char*> found = {}) {
    // Position and direction are the same for all words, as these tests depend on their text and
    // found state alone.
    LevelModel model;
    for (const char* w : words) {
        auto word = std::make_shared<WordModel>(w, GridPosition{0, 0}, WordDirection::Horizontal);
        // The comparison is exact, including case, and a name in `found` that is not in `words`
        // marks nothing.
        for (const char* f : found) word->found = word->found || word->word == f;
        model.words.push_back(word);
    }
    return model;
}

class ProgressHelpNotificationTest : public ::testing::Test {
protected:
    ProgressHelpNotificationTest() {
        // Level 5 is the lowest that gets these reminders; a later test shows that level 4 gets
        // none.
        world.SetLevel(5);
        world.clock().SetUtcNow(DateTime(2024, 6, 1, 9, 30, 0, DateTimeKind::Utc));
        // Left over from an earlier level.
        notifications.SendNotification(2, "old", "", DateTime(2024, 6, 9, 0, 0, 0, DateTimeKind::Utc), {}, false);
        notifications.SendNotification(3, "old", "", DateTime(2024, 6, 9, 0, 0, 0, DateTimeKind::Utc), {}, false);
    }
    // A missing entry becomes "(none)", so a failed comparison prints that instead of reading an
    // empty result.
    std::string Title(int id) {
        const auto n = world.PendingById(id);
        return n ? n->title : "(none)";
    }

    testing::FeatureGame world;
    NotificationManager& notifications = *world.game.notificationManager;
};

TEST_F(ProgressHelpNotificationTest, FiveMissingWordsNameTheShortestThenTheLongest) {
    // SEA is found, which leaves five. MAP and tea tie at three letters, so either is accepted,
    // and tea would be shown in capitals. FLOWERS, with seven letters, beats GARDEN with six.
    const LevelModel level = Level({"MAP", "PLANT", "tea", "FLOWERS", "GARDEN", "SEA"}, {"SEA"});
    ProgressHelpNotification::UpdateProgressHelpNotification(&level);
    const std::string early = Title(2);
    EXPECT_TRUE(early == "How about the word MAP?" || early == "How about the word TEA?") << early;
    EXPECT_EQ(Title(3), "You should try the word FLOWERS!");
    EXPECT_EQ(world.PendingById(2).value().body, "Let's complete the puzzle!");
    EXPECT_EQ(world.PendingById(3).value().body, "Rewards are waiting!");
    // The clock stands at 1 June 09:30, so the early reminder comes one day later and the late one
    // three days later.
    EXPECT_EQ(world.PendingById(2).value().deliveryTime, DateTime(2024, 6, 2, 9, 30, 0, DateTimeKind::Utc));
    EXPECT_EQ(world.PendingById(3).value().deliveryTime, DateTime(2024, 6, 4, 9, 30, 0, DateTimeKind::Utc));
}

TEST_F(ProgressHelpNotificationTest, AFoundWordReschedulesOnlyWhenTheNamedWordsChange) {
    const auto update = [](std::initializer_list<const char*> found) {
        // Each call passes a new model that is gone when the lambda returns, so an unchanged
        // result cannot be recognised by the object, just by the words.
        const LevelModel level = Level({"MAP", "SUN", "FLOWERS", "GARDEN", "PLANT", "SEA"}, found);
        ProgressHelpNotification::UpdateProgressHelpNotification(&level);
    };
    const DateTime first(2024, 6, 2, 9, 30, 0, DateTimeKind::Utc);
    update({});
    ASSERT_EQ(Title(2), "How about the word MAP?");
    // An hour passes so that a rescheduled reminder would show: it would move from 09:30 to 10:30.
    world.clock().AdvanceSeconds(3600);
    // SUN found: still MAP and FLOWERS, so the schedule is left as it is.
    update({"SUN"});
    EXPECT_EQ(world.PendingById(2).value().deliveryTime, first);
    EXPECT_EQ(Title(3), "You should try the word FLOWERS!");
    // Switched off and on again: the same words are scheduled anew.
    notifications.TurnOff();
    // TurnOff emptied the schedule, so remembering the same two words must not keep them from
    // being scheduled again.
    notifications.TurnOn();
    update({"SUN"});
    EXPECT_EQ(Title(2), "How about the word MAP?");
    // MAP found: the early reminder names another word, from now.
    update({"SUN", "MAP"});
    EXPECT_EQ(Title(2), "How about the word SEA?");
    // The new reminder counts its day from the advanced clock: 1 June 10:30 plus one day.
    EXPECT_EQ(world.PendingById(2).value().deliveryTime, first.AddSeconds(3600));
}

TEST_F(ProgressHelpNotificationTest, FewMissingWordsNameTheShortestTwice) {
    // Two words are missing, and TEA with three letters is shorter than PLANT with five, so the
    // late reminder repeats it instead of naming the longest.
    const LevelModel level = Level({"PLANT", "TEA", "MAP"}, {"MAP"});
    ProgressHelpNotification::UpdateProgressHelpNotification(&level);
    EXPECT_EQ(Title(2), "How about the word TEA?");
    EXPECT_EQ(Title(3), "You should try the word TEA!");
}

TEST_F(ProgressHelpNotificationTest, NothingIsScheduledBelowLevel5OrForAFinishedLevel) {
    const LevelModel finished = Level({"TEA", "MAP"}, {"TEA", "MAP"});
    ProgressHelpNotification::UpdateProgressHelpNotification(&finished);
    // Empty although the fixture scheduled two entries: the update for a finished level took them
    // away.
    EXPECT_TRUE(world.Pending().empty());

    // This level has a word left to find, so the player's level is now the sole reason for
    // scheduling nothing.
    const LevelModel open = Level({"TEA"});
    world.SetLevel(4);
    ProgressHelpNotification::UpdateProgressHelpNotification(&open);
    EXPECT_TRUE(world.Pending().empty());
}

TEST_F(ProgressHelpNotificationTest, WithoutALevelTheCurrentProgressLevelIsRead) {
    world.SetLevel(10);  // STAR, RAT, TAR in the fixtures
    ProgressHelpNotification::UpdateProgressHelpNotification(nullptr);
    // RAT and TAR tie at three letters and RAT is expected; with three words missing, both
    // reminders name it.
    EXPECT_EQ(Title(2), "How about the word RAT?");
    EXPECT_EQ(Title(3), "You should try the word RAT!");

    world.SetLevel(6399);  // no such asset: nothing to help with
    ProgressHelpNotification::UpdateProgressHelpNotification(nullptr);
    // The two RAT reminders from level 10 have to go as well, not just stay unreplaced.
    EXPECT_TRUE(world.Pending().empty());
}

}  // namespace
}  // namespace lexiloop
