#pragma once
// A whole game over the test fixtures, ready to start levels and judge words headless.

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/PlatformServices.h"
#include "core/data/DataManager.h"
#include "core/data/DataModelDocument.h"
#include "core/flow/GameStateManager.h"
#include "features/quests/QuestManager.h"
#include "platform/Log.h"
#include "platform/analytics/EventLog.h"
#include "services/cloud/FirebaseAuthManager.h"
#include "play/GameSceneController.h"
#include "services/analytics/AchievementReporterManager.h"
#include "services/utils/TimeUtil.h"
#include "services/utils/Utils.h"
#include "support/QuietLog.h"

namespace lexiloop::testing {

class PlayRig {
public:
    PlayRig() : game(PlatformServices::ForTests(LEXILOOP_TEST_FIXTURES)) {
        // The services come up as at start-up: sign-in, analytics, the saved game, quests.
        game.firebaseAuthManager->Init();
        game.firebaseAuthManager->InitialSignIn();
        Pump([] { return FirebaseAuthManager::Instance->isLoggedIn; });
        game.logManager->Init();
        game.dataManager->Init();
        Pump([] { return DataManager::Instance->IsReady(); });
        game.questManager->Init();
        // Today's daily gift is taken: its popup would hold the home screen's buttons.
        data().dataModel->lastDailyGiftClaimTime = Utils::DateTimeToUnixTimeStamp(TimeUtil::GetNow());
    }

    template <class Ready>
    void Pump(Ready ready) {
        for (int frame = 0; frame < 100 && !ready(); ++frame) game.RunMainThreadWork();
        if (!ready()) throw std::runtime_error("the services did not come up");
    }

    // Lets every reward flight started so far land (they take under 1.5 s of game time).
    void LandFlights() { game.engine->Advance(2.0); }

    DataManager& data() { return *DataManager::Instance; }
    GameStateManager& flow() { return *GameStateManager::Instance; }
    GameSceneController& scene() { return *GameSceneController::Instance; }
    LevelModel& model() { return *flow().GetLevelModel(); }

    // Sets a progress level in both the stored and the displayed inventory.
    void SetInventory(InventoryType type, int value) {
        data().dataModel->SetInventoryValue(type, value);
        data().preSubmitDataModel->SetInventoryValue(type, value);
    }
    int Stored(InventoryType type) { return data().dataModel->GetInventoryValue(type); }

    void Spell(std::initializer_list<const char*> words) {
        for (const char* word : words) scene().OnWordSelected(word);
    }

    nlohmann::ordered_json StoredDocument() {
        return nlohmann::ordered_json::parse(DataModelDocument::Write(*data().dataModel));
    }

    // The document as the cloud database holds it under the player's node.
    nlohmann::ordered_json SavedDocument() {
        std::optional<ReadResult> read;
        game.cloudDatabase->GetValueAsync("userlist/" + FirebaseAuthManager::Instance->GetUserId(),
                                          [&](const ReadResult& result) { read = result; });
        Pump([&] { return read.has_value(); });
        if (!read->exists) return nullptr;
        return nlohmann::ordered_json::parse(read->rawJson);
    }

    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& entry : EventLog(*game.platform().database, *game.platform().clock).Entries(EventLog::ANALYTICS_SINK)) {
            names.push_back(entry.name);
        }
        return names;
    }
    bool Logged(const std::string& name) {
        const auto names = Events();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    std::vector<EventLog::Entry> SocialEvents() {
        return EventLog(*game.platform().database, *game.platform().clock).Entries(EventLog::SOCIAL_SINK);
    }

    // Progress of the first quest of the type, or -1 when there is none.
    int QuestProgress(QuestType type) {
        auto quests = QuestManager::Instance->GetQuestDataCollection();
        for (const auto& quest : quests->quests) {
            if (quest.type == type) return quest.progress;
        }
        return -1;
    }

    std::vector<std::string> Achievements() { return AchievementReporterManager::Instance->reportedIds; }

    std::vector<std::string> consoleLines;
    LogSubscription console{[this](std::string_view message, std::string_view, LogKind) {
        consoleLines.emplace_back(message);
    }};
    QuietLog quiet;  // before the game, which logs as it starts
    bool ConsoleHas(const std::string& text) const {
        return std::any_of(consoleLines.begin(), consoleLines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    Game game;
};

}  // namespace lexiloop::testing
