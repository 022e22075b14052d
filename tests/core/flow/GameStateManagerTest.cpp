/*
 * Takes the game through level starts, pauses, results and the way back to the intro, and checks
 * the state, the model, the stored data, the popups and the log after each move. A start loads the
 * level for its mode and number, restores that mode's play data if it belongs to the level, and
 * hands the model to the scene; the state turns to Playing when the scene's delayed step runs.
 * Table cases get a PlayRig each so that saved data cannot leak between them. Where one rig starts
 * several levels, the later starts look at what the earlier ones left behind.
 */
#include <gtest/gtest.h>

#include "play/PlayRig.h"
#include "shell/background/BackgroundController.h"
#include "shell/background/MaterialReferences.h"
#include "shell/intro/IntroSceneController.h"
#include "shell/popups/PopupManager.h"
#include "platform/ui/Text.h"
#include "shell/popups/WelcomeGiftPopup.h"
#include "shop/OfferManager.h"
#include "shop/OfferPopup.h"

namespace lexiloop {
namespace {

using testing::PlayRig;

TEST(GameStateManager, LevelPathsFollowTheModeFolder) {
    EXPECT_EQ(GameStateManager::GetLevelPath(GameMode::Progress, 7), "Levels/en/Progress/Level-7");
    // Repeat replays the Progress levels, so it reads from their folder and has none of its own.
    EXPECT_EQ(GameStateManager::GetLevelPath(GameMode::Repeat, 40), "Levels/en/Progress/Level-40");
    EXPECT_EQ(GameStateManager::GetLevelPath(GameMode::Daily, 3), "Levels/en/Daily/Level-3");
}

TEST(GameStateManager, StartLevelBuildsTheModelForItsModeAndShowsIt) {
    struct Case {
        GameMode mode;
        int levelNo;
        int levelId;
        const char* levelSet;
    };
    // The ids come from the level assets and differ from the numbers, which shows that the file
    // was read. The daily level belongs to no chapter, so its level set is the default one with an
    // empty name.
    const Case cases[] = {
        {GameMode::Progress, 12, 112, "Morning"},
        {GameMode::Repeat, 40, 140, "Noon"},
        {GameMode::Daily, 3, 9003, ""},
    };
    for (const auto& c : cases) {
        PlayRig rig;
        // Shown first, so that finding the intro hidden afterwards proves that the start hid it.
        rig.flow().ShowIntro();
        rig.flow().StartLevel(c.mode, c.levelNo);
        const auto& model = rig.flow().GetLevelModel();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->levelId, c.levelId);
        EXPECT_EQ(model->levelNo, c.levelNo);
        EXPECT_EQ(model->gameMode, c.mode);
        // Compares pointers: the scene has to work on the very model that the flow hands out, not
        // on a copy.
        EXPECT_EQ(rig.scene().levelModel, model);
        EXPECT_EQ(MaterialReferences::Instance->levelSetData.name, c.levelSet);
        EXPECT_FALSE(IntroSceneController::Instance->isShown);
        EXPECT_FALSE(BackgroundController::Instance->IsMainBackground());
        EXPECT_EQ(rig.flow().GetState(), GameState::Playing);
        EXPECT_TRUE(HintManager::Instance->IsReminderCheckRunning());
    }
}

TEST(GameStateManager, EachModeRestoresOnlyItsOwnPlayData) {
    PlayRig rig;
    // Both modes use level 40 with the same words, so nothing but the mode can keep their progress
    // apart.
    rig.flow().StartLevel(GameMode::Repeat, 40);
    rig.Spell({"STAR"});
    rig.flow().StartLevel(GameMode::Progress, 40);
    EXPECT_FALSE(rig.model().words[0]->found);
    rig.flow().StartLevel(GameMode::Repeat, 40);
    EXPECT_TRUE(rig.model().words[0]->found);
    EXPECT_EQ(rig.model().wisdom, 1);
    // A restored word counts as already complete in the scene, as no animation will run to add it.
    EXPECT_EQ(rig.scene().tweenCompleteWordCount, 1);
}

TEST(GameStateManager, PlayDataOfAnotherLevelIsIgnoredWithAWarning) {
    struct Case {
        int savedId;
        int savedNo;
        const char* warning;
        bool restored;
    };
    // The saved value comes first in the warning and the level's own second. Id and number are
    // each wrong once while the other fits, so one match is not enough; the last row shows that
    // the record is restored when both fit.
    const Case cases[] = {
        {999, 12, "LevelId mismatch! 999 112", false},
        {112, 13, "LevelNo mismatch! 13 12", false},
        {112, 12, nullptr, true},
    };
    for (const auto& c : cases) {
        PlayRig rig;
        rig.flow().StartLevel(GameMode::Progress, 12);
        rig.Spell({"STAR"});
        auto saved = rig.data().GetPlayData(GameMode::Progress);
        // Edits the record that the next start will read, which is how it comes to belong to
        // another level.
        saved->levelId = c.savedId;
        saved->levelNo = c.savedNo;
        const auto storedBefore = rig.StoredDocument()["progressPlayData"];
        // Drops the lines of the first start, so a warning found later can only come from the
        // second.
        rig.consoleLines.clear();
        rig.flow().StartLevel(GameMode::Progress, 12);
        EXPECT_EQ(rig.model().words[0]->found, c.restored) << c.savedId;
        if (c.warning) {
            EXPECT_TRUE(rig.ConsoleHas(c.warning)) << c.warning;
        }
        // Starting fresh leaves the stored record to be overwritten by the next save.
        EXPECT_EQ(rig.StoredDocument()["progressPlayData"], storedBefore);
    }
    // A completed level empties its mode's record; the next start finds none.
    PlayRig rig;
    rig.flow().StartLevel(GameMode::Progress, 3);
    // CAT and ACT complete level 3, unlike the single word spelled in the cases above.
    rig.Spell({"CAT", "ACT"});
    rig.flow().StartLevel(GameMode::Progress, 3);
    EXPECT_TRUE(rig.ConsoleHas("No play data"));
}

TEST(GameStateManager, MissingOrBrokenLevelStopsTheStartAndChangesNothing) {
    struct Case {
        int levelNo;
        const char* logged;
    };
    const Case cases[] = {
        {77, "No more levels!"},
        {5, "Levels/en/Progress/Level-5"},  // a word off the wheel
        {6, "Levels/en/Progress/Level-6"},  // not JSON
    };
    for (const auto& c : cases) {
        PlayRig rig;
        rig.flow().ShowIntro();
        // The whole document is compared as text, so a change to any stored member would show.
        const auto before = rig.StoredDocument().dump();
        rig.flow().StartLevel(GameMode::Progress, c.levelNo);
        EXPECT_TRUE(rig.ConsoleHas(c.logged)) << c.levelNo;
        // A missing file and a broken one end with the same message; the broken ones also log
        // their path, so the faulty level can be found.
        EXPECT_TRUE(rig.ConsoleHas("No more levels!")) << c.levelNo;
        EXPECT_EQ(rig.flow().GetLevelModel(), nullptr);
        // The failed start leaves the intro on screen and its state untouched, so the player is
        // not stranded on an empty board.
        EXPECT_EQ(rig.flow().GetState(), GameState::Intro);
        EXPECT_TRUE(IntroSceneController::Instance->isShown);
        EXPECT_EQ(rig.StoredDocument().dump(), before);
        EXPECT_FALSE(rig.Logged("ProgressLevelStart"));
    }
}

TEST(GameStateManager, WelcomeGiftIsGivenOnceAtLevelTwelve) {
    PlayRig rig;
    const int coins = rig.Stored(InventoryType::Coin);
    rig.flow().StartLevel(GameMode::Progress, 11);
    EXPECT_FALSE(rig.data().IsWelcomeGiftClaimed());
    // The number alone is not enough: level 12 as a repeat gives nothing, just like level 11 in
    // Progress.
    rig.flow().StartLevel(GameMode::Repeat, 12);
    EXPECT_FALSE(rig.data().IsWelcomeGiftClaimed());

    rig.flow().StartLevel(GameMode::Progress, 12);
    EXPECT_TRUE(rig.data().IsWelcomeGiftClaimed());
    EXPECT_TRUE(rig.StoredDocument()["welcomeGiftClaimed"].get<bool>());
    // The gift is booked in two steps. The stored amount rises by 420 at once, so closing the game
    // before the claim loses nothing; the amount in use follows when the coins land.
    EXPECT_EQ(rig.Stored(InventoryType::Coin), coins + 420);
    EXPECT_EQ(rig.data().GetInventoryValue(InventoryType::Coin), coins);
    WelcomeGiftPopup& popup = *PopupManager::Instance->welcomeGiftPopup;
    EXPECT_TRUE(PopupManager::Instance->IsVisible(popup));
    EXPECT_EQ(popup.infoText->text, "Enjoy your welcome gift of 420 FREE coins!");
    EXPECT_TRUE(rig.Logged("WelcomeGiftShown"));

    popup.OnClaimButtonClick();
    // A second click must not send the coins again: the total after landing is still coins + 420.
    popup.OnClaimButtonClick();
    rig.LandFlights();
    EXPECT_EQ(rig.data().GetInventoryValue(InventoryType::Coin), coins + 420);
    EXPECT_FALSE(PopupManager::Instance->IsVisible(popup));

    // Starts the same level once more: the claimed flag holds back both a second payment and a
    // second event.
    rig.flow().StartLevel(GameMode::Progress, 12);
    EXPECT_EQ(rig.Stored(InventoryType::Coin), coins + 420);
    const auto events = rig.Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "WelcomeGiftShown"), 1);
}

TEST(GameStateManager, NoWelcomeGiftAtAStartThatShowsAnOffer) {
    PlayRig rig;
    // Now an offer and the gift fall on the same start. The offer takes it, and the gift stays
    // unclaimed and unlogged.
    SpecialOfferManager::Instance->definitions.push_back({"welcome_pack", 12, 3600});
    rig.SetInventory(InventoryType::Level, 12);
    rig.flow().StartLevel(GameMode::Progress, 12);
    EXPECT_TRUE(rig.Logged("SpecialOfferShown"));
    EXPECT_FALSE(rig.data().IsWelcomeGiftClaimed());
    EXPECT_FALSE(rig.Logged("WelcomeGiftShown"));
    // Comparing the full list proves that no other popup has been queued behind the offer.
    EXPECT_EQ(PopupManager::Instance->visiblePopups.ToList(),
              std::vector<Popup*>{PopupManager::Instance->specialOfferPopup});
}

TEST(GameStateManager, StartLogsByMode) {
    PlayRig rig;
    rig.flow().StartLevel(GameMode::Progress, 3);
    rig.flow().StartLevel(GameMode::Progress, 10);
    rig.flow().StartLevel(GameMode::Repeat, 40);
    rig.flow().StartLevel(GameMode::Daily, 3);
    std::vector<std::string> starts;
    for (const auto& name : rig.Events()) {
        // The search text also matches the funnel event, which is why it appears in the list
        // below: level 3 logs it after the plain start, level 10 does not, and the other modes log
        // one event each.
        if (name.find("LevelStart") != std::string::npos) starts.push_back(name);
    }
    const std::vector<std::string> expected = {"ProgressLevelStart", "Funnel_ProgressLevelStart3", "ProgressLevelStart",
                                               "RepeatLevelStart", "DailyLevelStart"};
    EXPECT_EQ(starts, expected);
}

TEST(GameStateManager, OnlyTheLatestStartsShowMovesTheGameToPlaying) {
    PlayRig rig;
    std::vector<std::function<void()>> pending;
    // Keeps the scene's delayed steps instead of running them, so the test decides when the show
    // of each start ends.
    rig.scene().delayedCall = [&](float, std::function<void()> step) { pending.push_back(std::move(step)); };
    rig.flow().StartLevel(GameMode::Progress, 1);
    EXPECT_EQ(rig.flow().GetState(), GameState::Init);
    // The level is not in play yet, so a pause has nothing to stop and must leave the state alone.
    rig.flow().PausePlay();
    EXPECT_EQ(rig.flow().GetState(), GameState::Init);
    rig.flow().StartLevel(GameMode::Progress, 3);
    ASSERT_EQ(pending.size(), 2u);
    // This step belongs to the first start, which the second has replaced. If it still counted,
    // play would begin before the new level is shown.
    pending[0]();
    EXPECT_EQ(rig.flow().GetState(), GameState::Init);
    // The newest step does not depend on the state it finds: it moves the game to Playing even
    // from Results.
    rig.flow().SetResultsState();
    pending[1]();
    EXPECT_EQ(rig.flow().GetState(), GameState::Playing);
}

TEST(GameStateManager, PauseAndResumeOnlyMoveBetweenPlayingAndPaused) {
    PlayRig rig;
    EXPECT_EQ(rig.flow().GetState(), GameState::Intro);
    rig.flow().ResumePlay();
    EXPECT_EQ(rig.flow().GetState(), GameState::Intro);
    rig.flow().PausePlay();
    EXPECT_EQ(rig.flow().GetState(), GameState::Intro);

    rig.flow().StartLevel(GameMode::Progress, 1);
    ASSERT_EQ(rig.flow().GetState(), GameState::Playing);
    rig.flow().PausePlay();
    EXPECT_EQ(rig.flow().GetState(), GameState::PausedPlay);
    // A second pause changes nothing, so one resume is enough to return to play.
    rig.flow().PausePlay();
    EXPECT_EQ(rig.flow().GetState(), GameState::PausedPlay);
    rig.flow().ResumePlay();
    EXPECT_EQ(rig.flow().GetState(), GameState::Playing);

    rig.flow().CompleteLevel();
    // Complete and Results lie outside the pair as well; a pause or resume arriving late must not
    // pull the game out of them.
    rig.flow().PausePlay();
    EXPECT_EQ(rig.flow().GetState(), GameState::Complete);
    rig.flow().SetResultsState();
    rig.flow().ResumePlay();
    EXPECT_EQ(rig.flow().GetState(), GameState::Results);

    rig.flow().BackToIntro();
    EXPECT_EQ(rig.flow().GetState(), GameState::Intro);
    EXPECT_TRUE(IntroSceneController::Instance->isShown);
    EXPECT_TRUE(BackgroundController::Instance->IsMainBackground());
    EXPECT_FALSE(HintManager::Instance->IsReminderCheckRunning());
    // The model stays until the next start.
    EXPECT_NE(rig.flow().GetLevelModel(), nullptr);
}

}  // namespace
}  // namespace lexiloop
