#include <gtest/gtest.h>

#include "core/flow/GameConfig.h"
#include "play/PlayRig.h"
#include "platform/engine/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/intro/IntroSceneController.h"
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
