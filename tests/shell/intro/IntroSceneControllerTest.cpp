#include <gtest/gtest.h>

#include "core/data/QuestState.h"
#include "core/flow/GameConfig.h"
#include "features/quests/QuestManager.h"
#include "play/PlayRig.h"
#include "platform/engine/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/intro/IntroSceneController.h"
#include "shell/popups/PopupManager.h"
#include "shell/rewards/WisdomView.h"

namespace lexiloop {
namespace {

using testing::PlayRig;

IntroSceneController& Intro() { return *IntroSceneController::Instance; }

TEST(IntroSceneController, PlayStartsTheCurrentLevelUpToTheLastOne) {
    struct Case {
        int level;
        bool starts;
        const char* event;
    };
    const Case cases[] = {
        {GameConfig::MAX_LEVEL, true, "ProgressPlayButtonClicked"},
        {GameConfig::MAX_LEVEL + 1, false, "ProgressPlayButtonClicked_NoLevels"},
    };
    for (const Case& c : cases) {
        PlayRig rig;
        rig.SetInventory(InventoryType::Level, c.level);
        rig.flow().ShowIntro();
        EXPECT_EQ(Intro().PlayButtonText->text, "LEVEL " + std::to_string(c.level));
        Intro().PlayButton->Click();
        EXPECT_TRUE(rig.Logged(c.event)) << c.level;
        EXPECT_EQ(Intro().isShown, !c.starts) << c.level;
        EXPECT_EQ(Intro().PlayButton->interactable, !c.starts) << c.level;
        if (c.starts) {
            ASSERT_NE(rig.flow().GetLevelModel(), nullptr);
            EXPECT_EQ(rig.flow().GetLevelModel()->levelNo, c.level);
            EXPECT_EQ(rig.flow().GetLevelModel()->gameMode, GameMode::Progress);
        } else {
            EXPECT_EQ(rig.flow().GetLevelModel(), nullptr);
        }
    }
}

TEST(IntroSceneController, TheQuestButtonShowsOnlyWithQuestsToFollowOrClaim) {
    struct Case {
        const char* name;
        int level;
        QuestState first;   // the first quest's state; every other quest is claimed
        bool shown;
    };
    const Case cases[] = {
        {"feature locked", GameConfig::QUEST_UNLOCK_LEVEL - 1, QuestState::Active, false},
        {"an active quest", GameConfig::QUEST_UNLOCK_LEVEL, QuestState::Active, true},
        {"a quest to claim", GameConfig::QUEST_UNLOCK_LEVEL, QuestState::Complete, true},
        {"everything claimed", GameConfig::QUEST_UNLOCK_LEVEL, QuestState::Claimed, false},
    };
    for (const Case& c : cases) {
        PlayRig rig;
        rig.SetInventory(InventoryType::Level, c.level);
        auto quests = QuestManager::Instance->GetQuestDataCollection();
        ASSERT_FALSE(quests->quests.empty());
        for (QuestData& quest : quests->quests) quest.state = QuestState::Claimed;
        quests->quests.front().state = c.first;
        rig.flow().ShowIntro();
        EXPECT_EQ(Intro().QuestButton->node().activeSelf(), c.shown) << c.name;
    }
}

TEST(IntroSceneController, TheWeeklyEventButtonIsCountedOnlyOnceTheFeatureIsUnlocked) {
    for (const int level : {GameConfig::WEEKLY_EVENT_UNLOCK_LEVEL - 1, GameConfig::WEEKLY_EVENT_UNLOCK_LEVEL}) {
        PlayRig rig;
        rig.SetInventory(InventoryType::Level, level);
        // No event has run yet: the button opens nothing, but an unlocked tap is counted.
        Intro().OnWeeklyEventButtonClick();
        EXPECT_EQ(rig.Logged("WeeklyEventButtonClicked"), level >= GameConfig::WEEKLY_EVENT_UNLOCK_LEVEL) << level;
        EXPECT_FALSE(PopupManager::Instance->IsAnyPopupVisible()) << level;
    }
}

TEST(IntroSceneController, ALevelStartLocksTheLevelButtonsUntilTheScreenIsShownAgain) {
    PlayRig rig;
    rig.SetInventory(InventoryType::Level, 12);
    rig.flow().ShowIntro();
    Intro().PlayButton->Click();
    for (Button* b : {Intro().PlayButton, Intro().SettingsButton, Intro().DailyPuzzleButton, Intro().WeeklyEventButton})
        EXPECT_FALSE(b->interactable) << b->node().name();
    for (Button* b : {Intro().ChaptersButton, Intro().QuestButton, Intro().SpecialOfferButton})
        EXPECT_TRUE(b->interactable) << b->node().name();
    EXPECT_FALSE(Intro().IntroUI->activeSelf());

    rig.flow().BackToIntro();
    EXPECT_TRUE(Intro().IntroUI->activeSelf());
    EXPECT_TRUE(Intro().PlayButton->interactable);
    EXPECT_EQ(Intro().PlayButtonText->text, "LEVEL 12");
}

TEST(IntroSceneController, ShowingTheScreenRefreshesTheWisdomCounter) {
    PlayRig rig;
    rig.SetInventory(InventoryType::Wisdom, 12345);
    rig.flow().ShowIntro();
    EXPECT_EQ(Intro().WisdomView->amountText->text, "12,345");
}

TEST(IntroSceneController, DisablingAndEnablingTheScreenLeavesOneHandlerPerButton) {
    PlayRig rig;
    Node& screen = *Intro().IntroUI->parent();
    screen.SetActive(false);
    EXPECT_EQ(Intro().PlayButton->listenerCount(), 0u);
    screen.SetActive(true);
    screen.SetActive(false);
    screen.SetActive(true);
    for (Button* b : {Intro().PlayButton, Intro().DailyPuzzleButton, Intro().WeeklyEventButton, Intro().SettingsButton,
                      Intro().ChaptersButton, Intro().SpecialOfferButton, Intro().QuestButton})
        EXPECT_EQ(b->listenerCount(), 1u) << b->node().name();
}

TEST(IntroSceneController, AnimateInitAppliesTheFirstFrameAtOnce) {
    PlayRig rig;
    rig.flow().ShowIntro();
    rig.flow().AnimateIntro();
    EXPECT_EQ(Intro().animator->currentState(), "Init");
    EXPECT_FLOAT_EQ(Intro().PlayButton->node().localScale().x, 0.6f);
    rig.game.engine->Advance(1.0);
    EXPECT_FLOAT_EQ(Intro().PlayButton->node().localScale().x, 1.0f);
}

}  // namespace
}  // namespace lexiloop
