/*
 * Spells words through a PlayRig without a screen and checks what finishing a level commits,
 * stores and clears. Spelling the last board word completes the level by itself; one test calls
 * CommitLevelComplete directly instead. Commits change the stored inventory at once, while the
 * displayed one follows when they are submitted or their flights land. A commit with nothing to
 * pay is null, so the tests check for that before reading amounts.
 */
#include <map>

#include <gtest/gtest.h>

#include "features/dailypuzzle/DailyPuzzleManager.h"
#include "play/PlayRig.h"

namespace lexiloop {
namespace {

using testing::PlayRig;

// Adds up the entries of one type, because a commit may list a type more than once; a type that is
// absent gives 0. The commit must not be null.
int Amount(const std::shared_ptr<InventoryCommit>& commit, InventoryType type) {
    int total = 0;
    for (const auto& item : *commit->GetInventoryDataList()) {
        if (item.type == type) total += item.amount;
    }
    return total;
}

TEST(LevelCompletion, LastLevelOfASetCommitsEverythingAndEmptiesPlayData) {
    PlayRig rig;
    rig.SetInventory(InventoryType::Level, 10);
    rig.flow().StartLevel(GameMode::Progress, 10);
    rig.Spell({"ARTS", "TSAR", "ART", "STAR"});
    rig.model().wisdom = 4;  // as if restored from an earlier session
    // Read after the words are spelled and before the commit, so the differences below come from
    // CommitLevelComplete alone.
    const int level = rig.Stored(InventoryType::Level);
    const int wisdom = rig.Stored(InventoryType::Wisdom);
    const int coins = rig.Stored(InventoryType::Coin);
    const int hints = rig.Stored(InventoryType::Hint);

    const auto commits = rig.scene().CommitLevelComplete();
    ASSERT_TRUE(commits->levelCommit && commits->wisdomCommit && commits->otherWordsCoinCommit &&
                commits->levelSetRewardsCommit);
    EXPECT_EQ(Amount(commits->wisdomCommit, InventoryType::Wisdom), 4);
    EXPECT_EQ(Amount(commits->otherWordsCoinCommit, InventoryType::Coin), 3);
    EXPECT_EQ(Amount(commits->levelSetRewardsCommit, InventoryType::Coin), 50);
    EXPECT_EQ(rig.Stored(InventoryType::Level), level + 1);
    EXPECT_EQ(rig.Stored(InventoryType::Wisdom), wisdom + 4);
    // Two separate commits pay coins: 3 for the extra words and 50 for finishing the set, 53
    // together.
    EXPECT_EQ(rig.Stored(InventoryType::Coin), coins + 3 + 50);
    EXPECT_EQ(rig.Stored(InventoryType::Hint), hints + 1);
    EXPECT_EQ(rig.data().GetPlayData(GameMode::Progress), nullptr);
    // A levelId of -1 marks play data that holds no level.
    EXPECT_EQ(rig.StoredDocument()["progressPlayData"]["levelId"], -1);
    EXPECT_EQ(rig.flow().GetState(), GameState::Complete);
    // The displayed inventory waits for the submits.
    EXPECT_EQ(rig.data().GetInventoryValue(InventoryType::Hint), hints);
}

TEST(LevelCompletion, MidSetLevelWithoutExtraWordsCommitsLevelAndWisdomOnly) {
    PlayRig rig;
    rig.flow().StartLevel(GameMode::Progress, 3);
    rig.Spell({"CAT", "ACT"});
    const auto& commits = rig.scene().levelCompleteCommits;
    ASSERT_NE(commits, nullptr);
    EXPECT_NE(commits->levelCommit, nullptr);
    ASSERT_NE(commits->wisdomCommit, nullptr);
    // Each of the two board words is worth one wisdom.
    EXPECT_EQ(Amount(commits->wisdomCommit, InventoryType::Wisdom), 2);
    EXPECT_EQ(commits->otherWordsCoinCommit, nullptr);
    EXPECT_EQ(commits->levelSetRewardsCommit, nullptr);
}

TEST(LevelCompletion, CompletionIsCommittedOncePerLevelStart) {
    PlayRig rig;
    rig.flow().StartLevel(GameMode::Progress, 1);
    rig.Spell({"STAR", "RAT", "TAR"});
    // Copied rather than bound as a reference; a reference would follow the scene's field, and the
    // comparison below would compare it with itself.
    const auto first = rig.scene().levelCompleteCommits;
    ASSERT_NE(first, nullptr);
    const int level = rig.Stored(InventoryType::Level);
    // Spelling words again after completion must neither replace the record nor raise the level a
    // second time.
    rig.Spell({"STAR", "TAR", "ART"});
    EXPECT_EQ(rig.scene().levelCompleteCommits, first);
    EXPECT_EQ(rig.Stored(InventoryType::Level), level);
    // A new start clears the record so the next completion commits again.
    rig.flow().StartLevel(GameMode::Progress, 1);
    EXPECT_EQ(rig.scene().levelCompleteCommits, nullptr);
}

TEST(LevelCompletion, DailyPuzzleLeavesProgressPlayDataAlone) {
    PlayRig rig;
    rig.flow().StartLevel(GameMode::Progress, 1);
    rig.Spell({"STAR"});
    const auto progress = rig.StoredDocument()["progressPlayData"];
    // Makes sure the snapshot holds a running level; otherwise the comparison at the end could
    // pass on two empty records.
    ASSERT_EQ(progress["levelNo"], 1);

    rig.flow().StartLevel(GameMode::Daily, 3);
    // Taken after the daily puzzle has started, so only what the puzzle pays shows up in the
    // differences.
    const int coins = rig.Stored(InventoryType::Coin);
    const int wisdom = rig.Stored(InventoryType::Wisdom);
    rig.Spell({"TAC", "CAT", "ACT"});
    const auto& commits = rig.scene().dailyPuzzleCompleteCommits;
    ASSERT_NE(commits, nullptr);
    ASSERT_NE(commits->otherWordsCoinCommit, nullptr);
    // Three words are spelled but only one of them is extra, which pays one coin.
    EXPECT_EQ(Amount(commits->otherWordsCoinCommit, InventoryType::Coin), 1);
    ASSERT_NE(commits->rewardsCommit, nullptr);
    EXPECT_TRUE(rig.data().IsDailyPuzzleFinished());
    EXPECT_EQ(rig.StoredDocument()["dailyPlayData"]["levelId"], -1);
    EXPECT_EQ(rig.StoredDocument()["progressPlayData"], progress);
    // The puzzle's own wisdom is not paid; only its reward list may hold wisdom.
    EXPECT_EQ(rig.Stored(InventoryType::Wisdom), wisdom + Amount(commits->rewardsCommit, InventoryType::Wisdom));
    // The reward list may hold coins as well, so its share is read from the commit and not written
    // as a fixed number.
    EXPECT_EQ(rig.Stored(InventoryType::Coin), coins + 1 + Amount(commits->rewardsCommit, InventoryType::Coin));
    EXPECT_EQ(rig.flow().GetState(), GameState::Results);
    EXPECT_TRUE(rig.Logged("DailyLevelComplete"));
}

TEST(LevelCompletion, HeadlessPlayThroughOfAFixtureLevel) {
    PlayRig rig;
    rig.flow().StartLevel(GameMode::Progress, 1);
    EXPECT_EQ(rig.flow().GetState(), GameState::Playing);
    // Lower case is accepted and "NOPE" changes nothing. "star" and "RAT" give the wisdom of 2,
    // while "TSAR" is an extra word, second in the list, and gives none.
    rig.Spell({"star", "NOPE", "TSAR", "RAT"});
    const auto midway = rig.SavedDocument();
    EXPECT_EQ(midway["progressPlayData"]["wisdom"], 2);
    EXPECT_EQ(midway["progressPlayData"]["otherWords"][1]["found"], true);
    // The last open board word, which completes the level and raises the wisdom to 3.
    rig.Spell({"TAR"});

    const auto stored = rig.SavedDocument();
    ASSERT_TRUE(stored.is_object());
    std::map<int, int> inventory;
    // Keyed by type, since the position of an entry in the saved list is not relied on. A type
    // that is missing reads as 0 below.
    for (const auto& item : stored["inventory"]) inventory[item["type"].get<int>()] = item["amount"].get<int>();
    EXPECT_EQ(inventory[static_cast<int>(InventoryType::Level)], 2);
    EXPECT_EQ(inventory[static_cast<int>(InventoryType::Wisdom)], 3);
    // One coin for "TSAR" on top of the 300 the rig starts with.
    EXPECT_EQ(inventory[static_cast<int>(InventoryType::Coin)], 301);
    EXPECT_EQ(stored["progressPlayData"]["levelId"], -1);
    EXPECT_EQ(stored["progressPlayData"]["letters"].size(), 0u);
    EXPECT_EQ(rig.flow().GetState(), GameState::Results);
    // The displayed coins caught up when the extra-word coin landed.
    rig.LandFlights();
    EXPECT_EQ(rig.data().GetInventoryValue(InventoryType::Coin), 301);
}

}  // namespace
}  // namespace lexiloop
