/*
 * Derives the daily schedule from one stored begin time and the local clock: whenever a puzzle was
 * begun, it runs out at the next 14:00. CheckTime compares the two, lets NextDaily clear the play
 * state and move to the next level number, and then renews the reminders. StartLevel loads and
 * plays the stored level, while the time queries serve the countdown. What must outlast a session
 * goes through DataManager, and both methods that change it save it themselves.
 */
#include "features/dailypuzzle/DailyPuzzleManager.h"

#include "core/data/DataManager.h"
#include "core/flow/GameConfig.h"
#include "core/flow/GameStateManager.h"
#include "platform/time/TimeZone.h"
#include "services/notifications/NotificationManager.h"
#include "services/utils/TimeUtil.h"
#include "services/utils/Utils.h"

namespace lexiloop {

DailyPuzzleManager* DailyPuzzleManager::Instance = nullptr;

bool DailyPuzzleManager::IsUnlocked() const {
    // Pause and resume checks may come before the player data has loaded.
    return DataManager::Instance && DataManager::Instance->IsReady() &&
           DataManager::Instance->GetInventoryValue(InventoryType::Level) >= GameConfig::DAILY_PUZZLE_UNLOCK_LEVEL;
}

bool DailyPuzzleManager::IsDailyPuzzleAvailable() const { return !DataManager::Instance->IsDailyPuzzleFinished(); }

int DailyPuzzleManager::GetDailyPuzzleLevel() const { return DataManager::Instance->GetDailyPuzzleLevel(); }

// Dropping the time of day and adding the opening time gives that day's opening; a begin time
// before it belongs to the previous day's puzzle. With an opening at 14:00, 09:00 on the 5th gives
// 14:00 on the 4th, and 14:00 sharp on the 5th gives itself.
DateTime DailyPuzzleManager::GetPuzzleStartTime(const DateTime& beginTime) const {
    const DateTime zero = Utils::GetZeroDate();
    const int days = (beginTime - zero).Days();
    // Rebuilt from the zero date, so the kind is copied back to match the time it is compared with
    // below.
    const DateTime start = zero.AddDays(days)
                               .AddHours(GameConfig::DAILY_PUZZLE_LOCALTIME_HOUR)
                               .AddMinutes(GameConfig::DAILY_PUZZLE_LOCALTIME_MINUTE)
                               .WithKind(beginTime.Kind());
    return beginTime < start ? start.AddDays(-1) : start;
}

DateTime DailyPuzzleManager::GetPuzzleEndTime(const DateTime& beginTime) const {
    return GetPuzzleStartTime(beginTime).AddDays(1);
}

DateTime DailyPuzzleManager::GetNextDailyPuzzleActivationTime() const {
    return GetPuzzleStartTime(TimeUtil::GetNow()).AddDays(1);
}

TimeSpan DailyPuzzleManager::GetRemainingTime() const {
    return GetNextDailyPuzzleActivationTime() - TimeUtil::GetNow();
}

bool DailyPuzzleManager::IsCountdownTime() const {
    return IsDailyPuzzleAvailable() && GetRemainingTime().Hours() < GameConfig::DAILY_PUZZLE_TIMER_HOUR_LEFT;
}

void DailyPuzzleManager::CheckTime() {
    if (!IsUnlocked()) return;
    const DateTime begin =
        Utils::UnixTimeStampToDateTime(DataManager::Instance->GetDailyPuzzleBeginTime()).WithKind(DateTimeKind::Local);
    // A puzzle begun at 10:00 on the 5th counts from 14:00 on the 4th, so it lasts four hours and
    // is replaced after 14:00 on the 5th. However many days were missed, one check moves on by a
    // single puzzle, because NextDaily sets the begin time to now.
    if (TimeUtil::GetNow() > GetPuzzleStartTime(begin).AddDays(1)) NextDaily();
    UpdateDailyPuzzleNotificaiton();
}

void DailyPuzzleManager::NextDaily() {
    DataManager& data = *DataManager::Instance;
    const int current = data.GetDailyPuzzleLevel();
    data.ResetDailyPlayData();
    data.SetDailyPuzzleStarted(false);
    data.SetDailyPuzzleFinished(false);
    data.SetDailyPuzzleBeginTime(Utils::DateTimeToUnixTimeStamp(TimeUtil::GetNow()));
    // Levels wrap round: the one after MAX_DAILY_LEVEL is 1, not 0.
    data.SetDailyPuzzleLevel(current + 1 > GameConfig::MAX_DAILY_LEVEL ? 1 : current + 1);
    data.Save();
}

std::shared_ptr<InventoryDataList> DailyPuzzleManager::GetRewards() const {
    auto rewards = std::make_shared<InventoryDataList>();
    switch (Utils::rng().Next(3)) {
        case 0:
            rewards->emplace_back(InventoryType::Coin, 50);
            break;
        case 1:
            rewards->emplace_back(InventoryType::Coin, 15);
            rewards->emplace_back(InventoryType::Hint, 1);
            break;
        default:
            rewards->emplace_back(InventoryType::Hint, 1);
            break;
    }
    rewards->emplace_back(InventoryType::Wisdom, 30);
    return rewards;
}

bool DailyPuzzleManager::StartLevel() {
    // A puzzle that cannot be played must not count as started.
    if (!GameStateManager::Instance->LoadLevelData(GameMode::Daily, GetDailyPuzzleLevel())) return false;
    DataManager& data = *DataManager::Instance;
    if (!data.IsDailyPuzzleStarted()) {
        data.SetDailyPuzzleStarted(true);
        data.Save();
    }
    return GameStateManager::Instance->StartLevel(GameMode::Daily, GetDailyPuzzleLevel());
}

void DailyPuzzleManager::UpdateDailyPuzzleNotificaiton() {
    NotificationManager* notifications = NotificationManager::Instance;
    if (!IsUnlocked() || !notifications) return;
    const char* title = "New daily puzzle is waiting for you!";
    // Days are added in local time before the conversion, so each reminder keeps its wall-clock
    // hour when the clocks change. Called on Monday at 15:00, this aims at 14:00 on Tuesday,
    // Wednesday and Thursday.
    const DateTime next = GetNextDailyPuzzleActivationTime();
    notifications->SendNotification(NotificationManager::DailyPuzzleNotificationEarlyId, title,
                                    "Solve the puzzle and earn a big reward!", TimeZone::ToUtc(next), std::nullopt,
                                    false);
    notifications->SendNotification(NotificationManager::DailyPuzzleNotificationLateId, title, "Can you solve it?",
                                    TimeZone::ToUtc(next.AddDays(1)), std::nullopt, false);
    notifications->SendNotification(NotificationManager::DailyPuzzleNotificationLateIdSecond, title,
                                    "Can you solve it?", TimeZone::ToUtc(next.AddDays(2)), std::nullopt, false);
}

}  // namespace lexiloop
