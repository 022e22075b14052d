/*
 * Plays out the weekly event cycle in a test game by setting the level, the item counts, the local
 * clock and the stored event record, then asking the manager to check the time. A check may
 * complete the stored event, open its popup again or start the event of the current window. The
 * tests read the outcome from the listener, the logged events, the popups and the saved data. They
 * rely on WordFind running Monday and Tuesday, LevelFinish Wednesday and Thursday, and HintUse
 * Friday to Sunday.
 */
#include "features/weeklyevents/WeeklyEventManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "shell/popups/Popup.h"
#include "shell/popups/PopupManager.h"
#include "services/utils/TimeUtil.h"
#include "services/utils/Utils.h"
#include "support/FeatureGame.h"

namespace lexiloop {
namespace {

// 2024-01-01 is a Monday.
DateTime Local(int d, int h, int mi = 0, int s = 0) { return DateTime(2024, 1, d, h, mi, s, DateTimeKind::Local); }

// Both callbacks write to one list, so a test can check that the old event's completion is
// announced before the next one's start.
struct RecordingListener : IWeeklyEventListener {
    std::vector<std::string> calls;
    void OnWeeklyEventStarted(WeeklyEventType t) override { calls.push_back("started " + ToString(t)); }
    void OnWeeklyEventComplete(WeeklyEventType t) override { calls.push_back("complete " + ToString(t)); }
};

class WeeklyEventManagerTest : public ::testing::Test {
protected:
    WeeklyEventManagerTest() {
        // Level 85 is the lowest at which these tests expect an event; at 84 the manager answers
        // None.
        world.SetLevel(85);
        weekly.AddListener(&listener);
    }
    // The manager holds the address of a member, so it is taken off here, while listener and game
    // both still exist: members are destroyed only after this body has run.
    ~WeeklyEventManagerTest() override { weekly.RemoveListener(&listener); }
    // An event as a running game would have stored it.
    void Running(WeeklyEventType type, const DateTime& began, bool completed = false) {
        // Edits the stored record in place, so the next check finds an event whose start was
        // neither announced nor logged.
        auto record = data.GetWeeklyEventData();
        record->eventType = type;
        record->beginTime = Utils::DateTimeToUnixTimeStamp(began);
        record->isCompleted = completed;
    }
    std::string LoggedType(std::size_t i) const {
        // The local copy keeps the parameters referenced below alive until the value is returned.
        const auto events = world.Events();
        const auto& parameters = events.at(i).parameters;
        // EXPECT, because ASSERT can only be used in functions returning void.
        EXPECT_EQ(parameters.begin().key(), "WeeklyEventType");
        return parameters.begin().value().get<std::string>();
    }

    // Must stay declared before the references below, which bind to objects inside this game.
    testing::FeatureGame world{"Europe/Berlin"};
    WeeklyEventManager& weekly = *world.game.weeklyEventManager;
    DataManager& data = *world.game.dataManager;
    RecordingListener listener;

    // The popups the game's own openers have shown or lined up to open in turn, in order.
    std::vector<std::string> Opened() const {
        std::vector<std::string> names;
        const PopupManager& popups = *world.game.popupManager;
        for (Popup* popup : popups.visiblePopups.ToList()) names.push_back(popup->node().name());
        if (popups.popupQueue)
            for (Popup* popup : popups.popupQueue->Waiting()) names.push_back(popup->node().name());
        return names;
    }
    void CloseAll() { world.game.popupManager->HideAllPopups([] {}); }
};

TEST_F(WeeklyEventManagerTest, WindowsAreHalfOpenAndCoverTheWeek) {
    struct Case {
        DateTime at;
        WeeklyEventType expected;
    } cases[] = {
        {Local(8, 0), WeeklyEventType::WordFind},           {Local(7, 23, 59, 59), WeeklyEventType::HintUse},
        {Local(3, 0), WeeklyEventType::LevelFinish},        {Local(2, 23, 59, 59), WeeklyEventType::WordFind},
        {Local(5, 0), WeeklyEventType::HintUse},            {Local(4, 23, 59, 59), WeeklyEventType::LevelFinish},
        {Local(6, 12), WeeklyEventType::HintUse},           {Local(1, 0), WeeklyEventType::WordFind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.ToIsoString());
        // The second before midnight still belongs to the old window and midnight itself to the
        // new one: Sunday 23:59:59 gives HintUse, Monday 0:00 gives WordFind.
        EXPECT_EQ(weekly.GetEventByTime(c.at), c.expected);
    }
    EXPECT_EQ(weekly.GetStartDate(WeeklyEventType::HintUse, Local(7, 23)), Local(5, 0));
    // The end is exclusive, so it equals the start of the following WordFind window.
    EXPECT_EQ(weekly.GetEndDate(WeeklyEventType::HintUse, Local(7, 23)), Local(8, 0));
    world.SetLevel(84);
    EXPECT_EQ(weekly.GetEventByTime(Local(3, 12)), WeeklyEventType::None);
}

TEST_F(WeeklyEventManagerTest, FirstCheckAfterUnlockStartsTheCurrentWindowsEvent) {
    world.SetLevel(84);
    world.SetLocalNow(2024, 1, 4, 10, 0);  // Thursday
    weekly.CheckTime();
    EXPECT_EQ(weekly.GetActiveEvent(), WeeklyEventType::None);
    EXPECT_TRUE(world.Events().empty());

    world.SetLevel(85);
    world.SetValue(InventoryType::Flower, 7);  // left over from an earlier run of the event
    weekly.CheckTime();
    // With no event stored before, the first-time entry comes ahead of the normal start and
    // carries the type None.
    ASSERT_EQ(world.LoggedNames(), (std::vector<std::string>{"WeeklyEventStartedFirstTime", "WeeklyEventStarted"}));
    EXPECT_EQ(LoggedType(0), "None");
    EXPECT_EQ(LoggedType(1), "LevelFinish");
    EXPECT_TRUE(weekly.IsActive(WeeklyEventType::LevelFinish));
    // The window closes on Friday at 0:00, 14 hours after Thursday 10:00.
    EXPECT_EQ(weekly.GetRemainingTime(WeeklyEventType::LevelFinish, weekly.GetActiveEventBeginTime(),
                                            TimeUtil::GetNow()),
              TimeSpan(14, 0, 0));
    EXPECT_EQ(Opened(), std::vector<std::string>{"LevelFinishEventPopup"});
    EXPECT_EQ(listener.calls, std::vector<std::string>{"started LevelFinish"});
    EXPECT_EQ(data.GetInventoryValue(InventoryType::Flower), 0);
    EXPECT_EQ(data.dataModel->GetInventoryValue(InventoryType::Flower), 0);
}

TEST_F(WeeklyEventManagerTest, EndedEventWithAGiftLeftReopensItsPopupUntilClaimed) {
    Running(WeeklyEventType::HintUse, Local(5, 9));
    data.GetHintUseEventData()->claimedRewardIndex = 1;
    // The second gift needs 20 gems and the third 30, so with one claimed and 25 gems exactly one
    // gift is waiting.
    world.SetValue(InventoryType::Gem, 25);
    world.SetValue(InventoryType::Candy, 40);
    world.SetLocalNow(2024, 1, 8, 10, 0);  // Monday, the gem event is over

    // The second round shows that closing the popup does not settle the gift: the next check opens
    // it again.
    for (int check = 0; check < 2; ++check) {
        weekly.CheckTime();
        EXPECT_EQ(Opened(), std::vector<std::string>{"HintUseEventPopup"});
        CloseAll();
    }
    // The waiting gift keeps the ended event in place, so WordFind cannot start although its
    // window is open.
    EXPECT_EQ(weekly.GetActiveEvent(), WeeklyEventType::HintUse);
    EXPECT_TRUE(weekly.IsActiveEventEnded());

    data.GetHintUseEventData()->claimedRewardIndex = 2;  // the second gift taken
    // With two gifts claimed, 25 gems fall short of the third, so this single check both completes
    // HintUse and starts WordFind.
    weekly.CheckTime();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"complete HintUse", "started WordFind"}));
    EXPECT_EQ(world.LoggedNames(), (std::vector<std::string>{"WeeklyEventCompleted", "WeeklyEventStarted"}));
    EXPECT_EQ(Opened(), std::vector<std::string>{"WordFindEventPopup"});
    EXPECT_TRUE(weekly.IsActive(WeeklyEventType::WordFind));
    // A start clears only the starting event's own item: the 40 candies go, the 25 gems stay.
    EXPECT_EQ(data.GetInventoryValue(InventoryType::Candy), 0);
    EXPECT_EQ(data.GetInventoryValue(InventoryType::Gem), 25);
}

TEST_F(WeeklyEventManagerTest, EventCompletedEarlyStaysUntilItsWindowEnds) {
    Running(WeeklyEventType::WordFind, Local(1, 8), true);
    world.SetLocalNow(2024, 1, 2, 23, 59, 59);
    weekly.CheckTime();
    // A completed event no longer counts as active, yet its record stays until the window ends and
    // keeps the same event from starting again.
    EXPECT_FALSE(weekly.IsActive(WeeklyEventType::WordFind));
    EXPECT_TRUE(weekly.IsActiveEventCompleted());
    EXPECT_FALSE(weekly.IsActiveEventEnded());
    EXPECT_TRUE(Opened().empty());

    world.SetLocalNow(2024, 1, 3, 0, 0, 1);
    weekly.CheckTime();
    EXPECT_TRUE(weekly.IsActive(WeeklyEventType::LevelFinish));
    // The event was already completed, so replacing it logs no second completion.
    EXPECT_EQ(world.LoggedNames(), std::vector<std::string>{"WeeklyEventStarted"});
}

TEST_F(WeeklyEventManagerTest, PlayerAwayForTwoWeeksGetsTheCurrentWindowOnlyWithItsGiftsReset) {
    Running(WeeklyEventType::LevelFinish, Local(3, 9));
    // With index 3 no gift is left to hold the old event open.
    data.GetLevelFinishEventData()->claimedRewardIndex = 3;
    world.SetLevel(85);
    world.SetLocalNow(2024, 1, 18, 10, 0);  // Thursday two weeks on
    weekly.CheckTime();
    // The stored type equals the current window's type, so only the begin time tells that the
    // event is an old one.
    EXPECT_TRUE(weekly.IsActive(WeeklyEventType::LevelFinish));
    EXPECT_EQ(data.GetLevelFinishEventData()->claimedRewardIndex, 0);
    // The event begins at the moment of the check, not at the window's start on the 17th.
    EXPECT_EQ(weekly.GetActiveEventBeginTime(), Local(18, 10));
    // One completion and one start: the windows that passed in between are not replayed.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"complete LevelFinish", "started LevelFinish"}));
}

// The claimed index counts the gifts taken and so selects the next threshold. For HintUse the
// thresholds are 5, 20 and 30: 19 gems with one claimed give nothing, 20 give a gift, and after
// three no amount does. An index of -1 behaves like nothing claimed.
TEST_F(WeeklyEventManagerTest, UnclaimedGiftFollowsTheThresholdsOfEachEvent) {
    struct Case {
        WeeklyEventType type;
        int value;
        int claimed;
        bool expected;
    } cases[] = {
        {WeeklyEventType::HintUse, 5, 0, true},        {WeeklyEventType::HintUse, 4, 0, false},
        {WeeklyEventType::HintUse, 19, 1, false},      {WeeklyEventType::HintUse, 20, 1, true},
        {WeeklyEventType::HintUse, 30, 2, true},       {WeeklyEventType::HintUse, 29, 2, false},
        {WeeklyEventType::HintUse, 500, 3, false},     {WeeklyEventType::WordFind, 30, 0, true},
        {WeeklyEventType::WordFind, 129, 1, false},    {WeeklyEventType::WordFind, 200, 2, true},
        {WeeklyEventType::LevelFinish, 10, -1, true},  {WeeklyEventType::LevelFinish, 40, 1, true},
        {WeeklyEventType::LevelFinish, 59, 2, false},  {WeeklyEventType::None, 500, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type) + " " + std::to_string(c.value) + " " + std::to_string(c.claimed));
        // Only the tested event's item gets the value, so a manager counting the wrong item would
        // see 0 and miss the expected gifts.
        world.SetValue(InventoryType::Gem, c.type == WeeklyEventType::HintUse ? c.value : 0);
        world.SetValue(InventoryType::Candy, c.type == WeeklyEventType::WordFind ? c.value : 0);
        world.SetValue(InventoryType::Flower, c.type == WeeklyEventType::LevelFinish ? c.value : 0);
        data.GetHintUseEventData()->claimedRewardIndex = c.claimed;
        data.GetWordFindEventData()->claimedRewardIndex = c.claimed;
        data.GetLevelFinishEventData()->claimedRewardIndex = c.claimed;
        EXPECT_EQ(weekly.HasUnclaimedGift(c.type), c.expected);
    }
}

TEST_F(WeeklyEventManagerTest, EventPopupOpensOnlyThePopupOfItsType) {
    for (auto type : {WeeklyEventType::WordFind, WeeklyEventType::None, WeeklyEventType::HintUse,
                      WeeklyEventType::LevelFinish})
        weekly.ShowEventPopup(type);
    // None adds no popup, and the others are never closed, so they pile up in the order of the
    // calls.
    EXPECT_EQ(Opened(), (std::vector<std::string>{"WordFindEventPopup", "HintUseEventPopup", "LevelFinishEventPopup"}));
}

}  // namespace
}  // namespace lexiloop
