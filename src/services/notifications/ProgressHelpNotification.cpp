/*
 * Schedules two reminders that name words still missing from a progress level, one due a day from
 * now and the other three days from now. The static entry point forwards to Instance and does
 * nothing while that is null. Update first compares the words it would name with scheduled_, then
 * cancels both reminders and builds them again. When it is given no level, it loads one from the
 * assets together with the saved play data.
 */
#include "services/notifications/ProgressHelpNotification.h"

#include <algorithm>
#include <cctype>

#include "core/data/DataManager.h"
#include "core/flow/GameConfig.h"
#include "core/flow/GameStateManager.h"
#include "core/level/LevelData.h"
#include "core/level/LevelFactory.h"
#include "core/level/LevelModel.h"
#include "core/level/LevelValidation.h"
#include "platform/Log.h"
#include "platform/assets/AssetLoader.h"
#include "platform/text/Utf8.h"
#include "services/notifications/NotificationManager.h"
#include "services/utils/TimeUtil.h"

namespace lexiloop {

ProgressHelpNotification* ProgressHelpNotification::Instance = nullptr;

namespace {

// Counts decoded characters, not bytes, so an accented letter stored in two bytes adds one to a
// word's length.
std::size_t CharacterCount(const std::string& utf8) {
    return Utf8::Decode(utf8).size();
}

// Changes only ASCII bytes. Bytes from 0x80 up belong to multi-byte UTF-8 characters and must stay
// as they are, so "né" becomes "Né".
std::string Upper(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

ProgressHelpNotification::ProgressHelpNotification(const AssetLoader* assets) : assets_(assets) {}

void ProgressHelpNotification::UpdateProgressHelpNotification(const LevelModel* levelModel) {
    if (Instance) Instance->Update(levelModel);
}

std::vector<std::string> ProgressHelpNotification::MissingWordsShortestFirst(const LevelModel& levelModel) {
    std::vector<std::string> missing;
    for (const auto& word : levelModel.words)
        if (word && !word->found) missing.push_back(word->word);
    // The sort must be stable so that the front word does not change between updates: "tree",
    // "sun", "sea" always gives "sun", "sea", "tree".
    std::stable_sort(missing.begin(), missing.end(),
                     [](const std::string& a, const std::string& b) { return CharacterCount(a) < CharacterCount(b); });
    return missing;
}

void ProgressHelpNotification::Update(const LevelModel* levelModel) {
    NotificationManager* notifications = NotificationManager::Instance;
    if (!notifications || !DataManager::Instance || !DataManager::Instance->IsReady()) return;
    const int level = DataManager::Instance->GetInventoryValue(InventoryType::Level);
    const bool startUp = levelModel == nullptr;
    if (!startUp && scheduled_ && level >= GameConfig::PROGRESS_HELP_NOTIFICATION_LEVEL) {
        const std::vector<std::string> missing = MissingWordsShortestFirst(*levelModel);
        // These choices must match the ones made when sending below, or the comparison would fail
        // and rewrite the reminders each time. With five missing words the late one is the
        // longest; with four or fewer both name the shortest.
        const Scheduled next{level, missing.empty() ? "" : missing.front(),
                             missing.size() > 4 ? missing.back() : (missing.empty() ? "" : missing.front())};
        // Same words, still waiting (switching reminders off cancels them): nothing to rewrite.
        if (!missing.empty() && next == *scheduled_ &&
            notifications->IsScheduled(NotificationManager::ProgressHelpNotificationEarlyId) &&
            notifications->IsScheduled(NotificationManager::ProgressHelpNotificationLateId))
            return;
    }
    // Cleared before the early returns below, so an update that schedules nothing leaves no record
    // to compare with.
    scheduled_.reset();
    notifications->CancelNotification(NotificationManager::ProgressHelpNotificationEarlyId);
    notifications->CancelNotification(NotificationManager::ProgressHelpNotificationLateId);

    if (level < GameConfig::PROGRESS_HELP_NOTIFICATION_LEVEL) return;

    // Declared outside the branch because it keeps the loaded model alive while levelModel points
    // into it.
    std::shared_ptr<LevelModel> loaded;
    if (!levelModel) {
        loaded = LoadCurrentProgressLevel(level);
        // Past the last level there is no level to help with.
        if (!loaded) return;
        levelModel = loaded.get();
    }
    const std::vector<std::string> missing = MissingWordsShortestFirst(*levelModel);
    if (missing.empty()) return;

    // Both times count from this moment, so each rescheduling moves the reminders further away.
    const DateTime now = TimeUtil::GetUtcNow();
    notifications->SendNotification(NotificationManager::ProgressHelpNotificationEarlyId,
                                    "How about the word " + Upper(missing.front()) + "?", "Let's complete the puzzle!",
                                    now.AddDays(1), std::nullopt, false);
    const std::string& second = missing.size() > 4 ? missing.back() : missing.front();
    notifications->SendNotification(NotificationManager::ProgressHelpNotificationLateId,
                                    "You should try the word " + Upper(second) + "!", "Rewards are waiting!",
                                    now.AddDays(3), std::nullopt, false);
    scheduled_ = Scheduled{level, missing.front(), second};
}

// Relies on Update having checked DataManager::Instance. A null result makes the caller stop, with
// the old reminders already cancelled.
std::shared_ptr<LevelModel> ProgressHelpNotification::LoadCurrentProgressLevel(int level) const {
    if (!assets_) return nullptr;
    auto json = assets_->LoadJson(GameStateManager::GetLevelPath(GameMode::Progress, level), JsonText::LEVEL);
    if (!json) return nullptr;
    std::string error;
    auto levelData = LevelData::FromJson(*json, error);
    // Parsing and validation share one error string; an empty string after validation means the
    // level can be used.
    if (levelData) error = LevelValidation::Problem(*levelData);
    if (!levelData || !error.empty()) {
        Log::Warning("[ProgressHelpNotification] Progress level " + std::to_string(level) + " is unusable: " + error);
        return nullptr;
    }
    levelData->levelNo = level;
    auto playData = DataManager::Instance->GetPlayData(GameMode::Progress);
    return LevelFactory().Create(*levelData, playData.get());
}

}  // namespace lexiloop
