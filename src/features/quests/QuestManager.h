#pragma once

#include <memory>
#include <vector>

#include "core/data/QuestData.h"
#include "core/data/QuestDataCollection.h"
#include "core/data/QuestType.h"
#include "features/quests/IQuestListener.h"
#include "features/quests/QuestDefinitionCollection.h"

namespace lexiloop {

class AssetLoader;

// Applies gameplay's progress reports to the player's quests, activates quests whose
// dependencies are claimed and records claims. Owns the loaded definitions; the quest records
// live in the player data. Listeners are borrowed and must remove themselves before they die.
class QuestManager {
public:
    static QuestManager* Instance;
    static constexpr const char* DefinitionsPath = "QuestDefinitions";

    // `assets` is borrowed; it must outlive the manager.
    explicit QuestManager(const AssetLoader* assets);
    QuestManager(const QuestManager&) = delete;
    QuestManager& operator=(const QuestManager&) = delete;

    std::vector<IQuestListener*> listeners;
    QuestDefinitionCollection definitions;
    bool isReady = false;

    // Loads the definitions (a missing or broken asset leaves none, logged) and creates or
    // activates the player's quests.
    void Init();
    bool IsReady() const { return isReady; }
    bool IsFeatureUnlocked() const;

    void ReportProgress(QuestType questType, int amount);
    void SetProgress(QuestType questType, int value);
    void CheckNewQuests();
    // Records the claim only; the caller pays the coins.
    void ClaimQuest(int id);

    const QuestDefinition* GetQuestDefinitionById(int id) const;
    // Points into the player's collection; valid until the collection is replaced.
    QuestData* GetQuestDataById(int id);
    bool AreDependenciesComplete(int id);
    std::shared_ptr<QuestDataCollection> GetQuestDataCollection();
    std::vector<QuestData> GetActiveQuests();
    std::vector<QuestData> GetCompletedQuests();

    void AddListener(IQuestListener* listener);
    void RemoveListener(IQuestListener* listener);

private:
    void ApplyProgress(QuestType questType, int value, bool isSet);
    // The player's collection, or a new default one put in its place (`built`), not yet saved.
    std::shared_ptr<QuestDataCollection> CollectionOrNew(bool& built);
    bool DependenciesComplete(int id, std::vector<int>& path);
    std::vector<QuestData> QuestsInState(QuestState state);
    // Over a copy, so a listener may add or remove listeners from its call.
    template <class F>
    void Notify(F call) {
        const std::vector<IQuestListener*> current = listeners;
        for (IQuestListener* listener : current) call(*listener);
    }

    const AssetLoader* assets_;
};

}  // namespace lexiloop
