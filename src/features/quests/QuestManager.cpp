/*
 * Moves each quest record from Hidden through Active and Complete to Claimed. Init loads the
 * definitions and lets CheckNewQuests create missing records and activate those whose dependencies
 * are claimed. Progress reports meet in ApplyProgress, which completes a quest at its goal;
 * ClaimQuest takes the last step and looks for newly opened quests. Records are fetched from the
 * player data on each call rather than cached, so DataManager must exist before they are asked
 * for. Listeners hear of each state change before the method that made it saves.
 */
#include "features/quests/QuestManager.h"

#include <algorithm>

#include "core/data/DataManager.h"
#include "core/flow/GameConfig.h"
#include "platform/Log.h"
#include "platform/assets/AssetLoader.h"
#include "services/analytics/LogManager.h"

namespace lexiloop {

QuestManager* QuestManager::Instance = nullptr;

QuestManager::QuestManager(const AssetLoader* assets) : assets_(assets) {}

void QuestManager::Init() {
    // Cleared first, so a repeated Init with a failed load does not keep the old definitions.
    definitions = QuestDefinitionCollection{};
    if (assets_) {
        if (auto json = assets_->LoadJson(DefinitionsPath)) {
            std::string error;
            if (auto loaded = QuestDefinitionCollection::FromJson(*json, error))
                definitions = std::move(*loaded);
            else
                Log::Error(std::string("[QuestManager] ") + DefinitionsPath + " is unusable: " + error);
        } else {
            Log::Error(std::string("[QuestManager] ") + DefinitionsPath + " is missing");
        }
    }
    CheckNewQuests();
    isReady = true;
}

bool QuestManager::IsFeatureUnlocked() const {
    return DataManager::Instance && DataManager::Instance->IsReady() &&
           DataManager::Instance->GetInventoryValue(InventoryType::Level) >= GameConfig::QUEST_UNLOCK_LEVEL;
}

void QuestManager::ReportProgress(QuestType questType, int amount) { ApplyProgress(questType, amount, false); }

void QuestManager::SetProgress(QuestType questType, int value) { ApplyProgress(questType, value, true); }

void QuestManager::ApplyProgress(QuestType questType, int value, bool isSet) {
    if (!IsFeatureUnlocked()) return;
    auto collection = GetQuestDataCollection();
    bool processed = false;
    for (std::size_t i = 0; i < collection->quests.size(); ++i) {
        QuestData& quest = collection->quests[i];
        if (quest.state != QuestState::Active || quest.type != questType) continue;
        const QuestDefinition* definition = GetQuestDefinitionById(quest.id);
        if (!definition) continue;  // a quest whose definition left the asset can never finish
        processed = true;
        // Summed as long long so that a large report cannot overflow int before the clamp.
        // Progress 4 plus 3 against a goal of 5 gives 7 and is stored as 5; a negative sum is
        // stored as 0.
        const long long wanted = isSet ? static_cast<long long>(value)
                                       : static_cast<long long>(quest.progress) + value;
        quest.progress = static_cast<int>(std::clamp<long long>(wanted, 0, std::max(definition->goal, 0)));
        const int id = quest.id;
        Notify([id](IQuestListener& l) { l.OnQuestUpdated(id); });
        // Listeners may not replace the collection, but re-find the record to be safe.
        QuestData* current = GetQuestDataById(id);
        // Equality is enough, as the clamp stops progress at the goal; testing the state again
        // avoids a second completion if a listener has already moved the quest on.
        if (current && current->state == QuestState::Active && current->progress == definition->goal) {
            current->state = QuestState::Complete;
            if (isSet && LogManager::Instance)
                LogManager::Instance->Log("QuestComplete", LogParameter("questId", static_cast<double>(id)));
            Notify([id](IQuestListener& l) { l.OnQuestCompleted(id); });
        }
    }
    if (processed) DataManager::Instance->Save();
}

// Checks that the player data is ready but not the unlock level, so records may be created and
// activated before the feature opens, while progress and claims wait for it.
void QuestManager::CheckNewQuests() {
    if (!DataManager::Instance || !DataManager::Instance->IsReady()) return;
    // A collection built here is saved once, with the activations below, not twice.
    bool changed = false;
    auto collection = CollectionOrNew(changed);
    for (const QuestDefinition& definition : definitions.definitions) {
        QuestData* quest = GetQuestDataById(definition.id);
        // A definition added to the asset after the player's collection was built gets its record
        // here.
        if (!quest) {
            collection->quests.push_back(QuestData{definition.id, definition.type, 0, QuestState::Hidden});
            changed = true;
            // Taken after push_back, which may move the records and leave older pointers into the
            // vector dangling.
            quest = &collection->quests.back();
        }
        if (quest->state == QuestState::Hidden && AreDependenciesComplete(definition.id)) {
            quest->state = QuestState::Active;
            changed = true;
            const int id = definition.id;
            Notify([id](IQuestListener& l) { l.OnQuestActivated(id); });
        }
    }
    if (changed) DataManager::Instance->Save();
}

void QuestManager::ClaimQuest(int id) {
    if (!IsFeatureUnlocked()) return;
    QuestData* quest = GetQuestDataById(id);
    if (!quest || quest->state != QuestState::Complete) return;
    quest->state = QuestState::Claimed;
    if (LogManager::Instance)
        LogManager::Instance->Log("QuestClaimed", LogParameter("questId", static_cast<double>(id)));
    Notify([id](IQuestListener& l) { l.OnQuestClaimed(id); });
    // Reported after this quest is Claimed and before new ones are activated, so a CompleteXQuests
    // quest counts neither its own claim nor the claim that activates it. If B waits for A,
    // claiming A activates B with progress 0.
    ReportProgress(QuestType::CompleteXQuests, 1);
    CheckNewQuests();
    // The two calls above save only when they changed something, so this save makes sure the claim
    // itself is stored.
    DataManager::Instance->Save();
}

const QuestDefinition* QuestManager::GetQuestDefinitionById(int id) const {
    for (const QuestDefinition& definition : definitions.definitions)
        if (definition.id == id) return &definition;
    return nullptr;
}

QuestData* QuestManager::GetQuestDataById(int id) {
    auto collection = GetQuestDataCollection();
    for (QuestData& quest : collection->quests)
        if (quest.id == id) return &quest;
    return nullptr;
}

bool QuestManager::AreDependenciesComplete(int id) {
    std::vector<int> path;
    return DependenciesComplete(id, path);
}

// Requires the whole chain, not just the direct dependencies: if 3 needs 2 and 2 needs 1, a
// claimed 2 does not open 3 while 1 is unclaimed. `path` holds the ids on the current branch, and
// each exit after the push takes its own id off, so a quest reached by two branches is not
// mistaken for a cycle.
bool QuestManager::DependenciesComplete(int id, std::vector<int>& path) {
    const QuestDefinition* definition = GetQuestDefinitionById(id);
    if (!definition || definition->dependencies.empty()) return true;
    // A dependency cycle in the asset could never be satisfied; refuse it instead of recursing forever.
    if (std::find(path.begin(), path.end(), id) != path.end()) return false;
    path.push_back(id);
    for (int dependency : definition->dependencies) {
        const QuestData* quest = GetQuestDataById(dependency);
        if (!quest || quest->state != QuestState::Claimed || !DependenciesComplete(dependency, path)) {
            path.pop_back();
            return false;
        }
    }
    path.pop_back();
    return true;
}

std::shared_ptr<QuestDataCollection> QuestManager::GetQuestDataCollection() {
    bool built = false;
    auto collection = CollectionOrNew(built);
    if (built) DataManager::Instance->Save();
    return collection;
}

std::shared_ptr<QuestDataCollection> QuestManager::CollectionOrNew(bool& built) {
    DataManager& data = *DataManager::Instance;
    auto collection = data.GetQuestsData();
    // With no definitions the rebuilt collection would be empty again: keep it, do not save.
    if (collection && (!collection->quests.empty() || definitions.definitions.empty())) return collection;
    collection = std::make_shared<QuestDataCollection>();
    for (const QuestDefinition& definition : definitions.definitions)
        collection->quests.push_back(QuestData{definition.id, definition.type, 0, QuestState::Hidden});
    data.SetQuestsData(collection);
    built = true;
    return collection;
}

// Returns copies, so a caller may keep them while the records change or move.
std::vector<QuestData> QuestManager::QuestsInState(QuestState state) {
    std::vector<QuestData> out;
    for (const QuestData& quest : GetQuestDataCollection()->quests)
        if (quest.state == state) out.push_back(quest);
    return out;
}

std::vector<QuestData> QuestManager::GetActiveQuests() { return QuestsInState(QuestState::Active); }

std::vector<QuestData> QuestManager::GetCompletedQuests() { return QuestsInState(QuestState::Complete); }

void QuestManager::AddListener(IQuestListener* listener) {
    if (listener) listeners.push_back(listener);
}

// Takes out every entry for the listener, since AddListener does not look for duplicates.
void QuestManager::RemoveListener(IQuestListener* listener) {
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

}  // namespace lexiloop
