/*
 * Decides from the clock and the stored record which weekly event runs, and moves from one to the
 * next. CheckTime drives this: once the record's window is over it either holds for an unclaimed
 * gift or completes the event and starts the one whose window covers the present. StartEvent and
 * CompleteActiveEvent change the record before they notify listeners, so listeners read the new
 * state. The window helpers combine the constructor's timetable with any time in the wanted week.
 * The data manager must exist before the record is read.
 */
#include "features/weeklyevents/WeeklyEventManager.h"

#include <algorithm>

#include "core/data/DataManager.h"
#include "core/flow/GameConfig.h"
#include "services/analytics/LogManager.h"
#include "services/notifications/WeeklyEventNotification.h"
#include "services/utils/DateTimeExtensions.h"
#include "services/utils/TimeUtil.h"
#include "services/utils/Utils.h"

namespace lexiloop {

WeeklyEventManager* WeeklyEventManager::Instance = nullptr;

namespace {

void LogEvent(const char* name, WeeklyEventType type) {
    if (LogManager::Instance) LogManager::Instance->Log(name, LogParameter("WeeklyEventType", ToString(type)));
}

}  // namespace

WeeklyEventManager::WeeklyEventManager() {
    // The durations add up to 48 + 48 + 72 = 168 hours, a full week, and each window opens where
    // the one before ends. Changing one row means adjusting its neighbour, or GetEventByTime finds
    // no event in the gap.
    definitions = {
        {WeeklyEventType::WordFind, {DayOfWeek::Monday, 0, 0, 48, InventoryType::Candy}},
        {WeeklyEventType::LevelFinish, {DayOfWeek::Wednesday, 0, 0, 48, InventoryType::Flower}},
        {WeeklyEventType::HintUse, {DayOfWeek::Friday, 0, 0, 72, InventoryType::Gem}},
    };
}

bool WeeklyEventManager::IsUnlocked() const {
    return DataManager::Instance && DataManager::Instance->IsReady() &&
           DataManager::Instance->GetInventoryValue(InventoryType::Level) >= GameConfig::WEEKLY_EVENT_UNLOCK_LEVEL;
}

WeeklyEventType WeeklyEventManager::GetActiveEvent() const {
    return DataManager::Instance->GetWeeklyEventData()->eventType;
}

bool WeeklyEventManager::IsActive(WeeklyEventType type) const {
    auto data = DataManager::Instance->GetWeeklyEventData();
    // An event stays active past the end of its window until it is marked completed.
    return data->eventType == type && !data->isCompleted;
}

bool WeeklyEventManager::IsActiveEventCompleted() const {
    return DataManager::Instance->GetWeeklyEventData()->isCompleted;
}

bool WeeklyEventManager::IsActiveEventEnded() const {
    // Looks only at the clock: an event can be ended without being completed, which is the case
    // while a gift waits.
    return GetRemainingTime(GetActiveEvent(), GetActiveEventBeginTime(), TimeUtil::GetNow()) <= TimeSpan::Zero();
}

const WeeklyEventDefinition* WeeklyEventManager::GetDefinition(WeeklyEventType type) const {
    for (const auto& [eventType, definition] : definitions)
        if (eventType == type) return &definition;
    return nullptr;
}

DateTime WeeklyEventManager::GetStartDate(WeeklyEventType type, const DateTime& currentTime) const {
    const DateTime monday = DateTimeExtensions::StartOfWeek(currentTime, DayOfWeek::Monday);
    const WeeklyEventDefinition* definition = GetDefinition(type);
    // `None` has no window: an empty one at the week's start, so it counts as ended.
    if (!definition) return monday;
    // Subtracting 1 takes Monday as day 1, so Wednesday, day 3, lands two days after `monday`.
    return monday.AddDays(static_cast<int>(definition->startDay) - 1)
        .AddHours(definition->startHour)
        .AddMinutes(definition->startMinute);
}

DateTime WeeklyEventManager::GetEndDate(WeeklyEventType type, const DateTime& currentTime) const {
    const WeeklyEventDefinition* definition = GetDefinition(type);
    return GetStartDate(type, currentTime).AddHours(definition ? definition->durationHours : 0);
}

TimeSpan WeeklyEventManager::GetRemainingTime(WeeklyEventType type, const DateTime& beginTime,
                                              const DateTime& currentTime) const {
    // `beginTime` picks the week and `currentTime` is what gets subtracted. A LevelFinish event
    // begun on Thursday at 10:00 ends on Friday at 00:00, so at 18:00 on Thursday six hours are
    // left.
    return GetEndDate(type, beginTime) - currentTime;
}

WeeklyEventType WeeklyEventManager::GetEventByTime(const DateTime& time) const {
    if (!IsUnlocked()) return WeeklyEventType::None;
    // The start is included and the end is not, so Wednesday 00:00 belongs to LevelFinish and no
    // longer to WordFind.
    for (const auto& [type, definition] : definitions)
        if (GetStartDate(type, time) <= time && GetEndDate(type, time) > time) return type;
    return WeeklyEventType::None;
}

DateTime WeeklyEventManager::GetActiveEventBeginTime() const {
    // This is the moment StartEvent ran, which may be well inside the window, not the moment the
    // window opened.
    const int beginTime = DataManager::Instance->GetWeeklyEventData()->beginTime;
    return Utils::UnixTimeStampToDateTime(beginTime).WithKind(DateTimeKind::Local);
}

bool WeeklyEventManager::HasUnclaimedGift(WeeklyEventType type) const {
    DataManager& data = *DataManager::Instance;
    int k = 0;
    int g1 = 0, g2 = 0, g3 = 0;
    switch (type) {
        case WeeklyEventType::HintUse:
            k = data.GetHintUseEventData()->claimedRewardIndex;
            g1 = GameConfig::HINT_USE_EVENT_GIFT1, g2 = GameConfig::HINT_USE_EVENT_GIFT2, g3 = GameConfig::HINT_USE_EVENT_GIFT3;
            break;
        case WeeklyEventType::WordFind:
            k = data.GetWordFindEventData()->claimedRewardIndex;
            g1 = GameConfig::WORD_FIND_EVENT_GIFT1, g2 = GameConfig::WORD_FIND_EVENT_GIFT2, g3 = GameConfig::WORD_FIND_EVENT_GIFT3;
            break;
        case WeeklyEventType::LevelFinish:
            k = data.GetLevelFinishEventData()->claimedRewardIndex;
            g1 = GameConfig::LEVEL_FINISH_EVENT_GIFT1, g2 = GameConfig::LEVEL_FINISH_EVENT_GIFT2,
            g3 = GameConfig::LEVEL_FINISH_EVENT_GIFT3;
            break;
        default:
            // Returning here also keeps `None`, which has no definition, from reaching the
            // dereference below.
            return false;
    }
    const int v = data.GetInventoryValue(GetDefinition(type)->currencyType);
    // `k` is how many gifts are claimed, and only the next one is tested. With k = 1 the amount
    // must reach g2, however far it is past g1; with k = 3 nothing is left.
    return (v >= g1 && k <= 0) || (v >= g2 && k == 1) || (v >= g3 && k == 2);
}

bool WeeklyEventManager::HasActiveEventUnclaimedGift() const { return HasUnclaimedGift(GetActiveEvent()); }

void WeeklyEventManager::CheckTime() {
    if (!IsUnlocked()) return;
    WeeklyEventNotification::UpdateWeeklyEventNotification();
    auto data = DataManager::Instance->GetWeeklyEventData();
    if (data->eventType == WeeklyEventType::None) {
        LogEvent("WeeklyEventStartedFirstTime", data->eventType);
    } else {
        const DateTime end = GetEndDate(data->eventType, GetActiveEventBeginTime());
        // A completed event also stops here until its window is over, so finishing early does not
        // bring the next event forward.
        if (!(TimeUtil::GetNow() > end)) return;
        if (!data->isCompleted) {
            if (HasUnclaimedGift(data->eventType)) {
                // The event is left uncompleted so the gift can still be claimed; later checks ask
                // for the popup again until it is.
                ShowEventPopup(data->eventType);
                return;
            }
            CompleteActiveEvent();
            // The second pass finds the record completed, skips this branch and goes on to
            // StartEvent, so the recursion ends there.
            CheckTime();
            return;
        }
    }
    StartEvent(GetEventByTime(TimeUtil::GetNow()));
}

void WeeklyEventManager::StartEvent(WeeklyEventType type) {
    const WeeklyEventDefinition* definition = GetDefinition(type);
    if (!definition) return;  // only a locked player gets `None` for a time, and CheckTime stops before
    DataManager& data = *DataManager::Instance;

    auto record = std::make_shared<WeeklyEventData>();
    // Stores the actual start; the window dates are worked out from it later.
    record->beginTime = Utils::DateTimeToUnixTimeStamp(TimeUtil::GetNow());
    record->eventType = type;
    record->isCompleted = false;

    const int current = data.GetInventoryValue(definition->currencyType);
    // Takes away the whole balance, for example 7 - 7 = 0, so leftovers from an earlier run do not
    // count towards the new gifts.
    data.SubmitToInventory(data.CommitToInventory(InventoryData(definition->currencyType, -current)));

    data.SetWeeklyEventData(record);
    // The claim index has to start over with the currency: left at 3, it would keep
    // HasUnclaimedGift false for the whole event.
    switch (type) {
        case WeeklyEventType::HintUse: data.ResetHintUseEventData(); break;
        case WeeklyEventType::WordFind: data.ResetWordFindEventData(); break;
        case WeeklyEventType::LevelFinish: data.ResetLevelFinishEventData(); break;
        default: break;
    }
    // Saves the emptied currency, the new record and the reset gifts together, before listeners or
    // the popup run.
    data.Save();
    LogEvent("WeeklyEventStarted", type);
    // Looping over a copy lets a listener add or remove itself while being told. One removed
    // midway is still called in this round, so it must still exist then.
    const std::vector<IWeeklyEventListener*> currentListeners = listeners;
    for (IWeeklyEventListener* listener : currentListeners) listener->OnWeeklyEventStarted(type);
    ShowEventPopup(type);
}

void WeeklyEventManager::CompleteActiveEvent() {
    auto data = DataManager::Instance->GetWeeklyEventData();
    // CheckTime's second pass depends on this flag to move on.
    data->isCompleted = true;
    const WeeklyEventType type = data->eventType;
    LogEvent("WeeklyEventCompleted", type);
    const std::vector<IWeeklyEventListener*> currentListeners = listeners;
    for (IWeeklyEventListener* listener : currentListeners) listener->OnWeeklyEventComplete(type);
}

void WeeklyEventManager::ShowEventPopup(WeeklyEventType type) {
    auto it = popupOpeners_.find(type);
    // Both checks matter: a type may have no entry, and calling an empty std::function throws.
    if (it != popupOpeners_.end() && it->second) it->second();
}

void WeeklyEventManager::SetEventPopupOpener(WeeklyEventType type, std::function<void()> open) {
    if (type == WeeklyEventType::None) return;
    // Registering again replaces the earlier opener.
    popupOpeners_[type] = std::move(open);
}

void WeeklyEventManager::AddListener(IWeeklyEventListener* listener) {
    // Duplicates are kept, so a listener added twice is told twice.
    if (listener) listeners.push_back(listener);
}

void WeeklyEventManager::RemoveListener(IWeeklyEventListener* listener) {
    // Removes every entry of the listener, including duplicates, and does nothing if it was not
    // added.
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

}  // namespace lexiloop
