#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/data/DataModel.h"
#include "core/data/IDataLoader.h"
#include "core/data/IDataSaver.h"
#include "core/data/IInventoryListener.h"
#include "core/data/SavedGameBehind.h"
#include "core/data/InventoryCommit.h"
#include "core/flow/GameMode.h"

namespace lexiloop {

class LevelModel;

// Owns the player record and runs the inventory ledger: a commit changes the stored model (what
// is saved) at once, a submit later changes the displayed model and tells the listeners. Owns its
// storage pair; listeners are borrowed and must unregister before they die.
class DataManager {
public:
    static DataManager* Instance;

    DataManager(std::unique_ptr<IDataLoader> loader, std::unique_ptr<IDataSaver> saver);
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    std::shared_ptr<DataModel> dataModel;
    std::shared_ptr<DataModel> preSubmitDataModel;
    std::vector<IInventoryListener*> inventoryListeners;
    // Every commit of this run that someone still holds, by identity. Only held commits can be
    // submitted, so one that nobody holds any more is forgotten: six thousand levels do not grow
    // the set.
    std::unordered_map<const InventoryCommit*, std::weak_ptr<InventoryCommit>> commits;
    bool isReady = false;
    // Set when a load found the stored document unreadable, kept it aside and started anew;
    // the start-up shows a one-time notice and clears it.
    bool savedGameWasUnreadable = false;
    // The backup file of that document (empty when only the cloud copy could be kept).
    std::string unreadableSavedGameFile;
    // When only some members could not be read (the rest was loaded): their paths.
    std::vector<std::string> unreadableSavedGameMembers;
    // Set when the profile database was found damaged and rebuilt at this start: where the
    // damaged file was kept, and whether the saved game came through.
    std::string damagedDatabaseFile;
    bool savedGameRecovered = false;
    // Set when the saved game was gone and only its level and inventory came back.
    bool savedGameRebuiltFromInventory = false;
    // Set when the stored game is behind the level the last save reached; until the player
    // chooses, the newer copy is kept and saves leave the record of that level alone.
    std::optional<SavedGameBehind> savedGameBehind;
    // Saves asked for since the manager was made (the headless modes' figures).
    std::uint64_t saveCount = 0;
    // False from a failed save until one succeeds: the stored model is then ahead of the disk.
    bool saved = true;
    // The cause of that failure, for the player.
    std::string saveError;
    // The file the saved game is written to, for the player (empty when it lives in memory).
    std::string savedGameFile;

    // --- loading and saving
    void Init();
    void Load(std::function<void()> complete);
    bool Save();
    bool IsReady() const { return isReady; }
    std::shared_ptr<DataModel> GetPreSignOutDataModel() const;
    void SetDataAfterSignOut(const std::shared_ptr<DataModel>& model);
    IDataLoader* GetDataLoader() const { return dataLoader.get(); }
    IDataSaver* GetDataSaver() const { return dataSaver.get(); }
    void ResetAllData();
    // The player's choices when the stored game is behind: play on with it (the newer copy goes),
    // or take the newer copy back (stored, saved and shown at once). False when there is none.
    void KeepStoredGame();
    bool RestoreNewerGame();
    [[noreturn]] void FireException();

    // --- ledger
    int GetInventoryValue(InventoryType type);
    std::shared_ptr<InventoryCommit> CommitToInventory(const InventoryData& data);
    // The commit keeps `list` itself, so later changes by the caller show in it.
    std::shared_ptr<InventoryCommit> CommitToInventory(std::shared_ptr<InventoryDataList> list);
    // Throws std::runtime_error("Cannot find commit! " + text form) for a commit not made here.
    void SubmitToInventory(const std::shared_ptr<InventoryCommit>& commit);
    // Whether the commit was made by this manager in this run.
    bool HasCommit(const std::shared_ptr<InventoryCommit>& commit) const;
    void ForceAdd(const InventoryData& data);
    void ListenInventoryChange(IInventoryListener* listener);
    void UnlistenInventoryChange(IInventoryListener* listener);
    void NotifyInventoryChange(InventoryType type, int oldValue, int newValue);

    // --- play data (live records, may be absent)
    std::shared_ptr<PlayData> GetPlayData(GameMode gameMode) const;
    // Copy the level being played (from currentLevelModel) into its mode's record; the record
    // then shares the level's cell and extra-word objects.
    void UpdatePlayData();
    void UpdatePlayData(GameMode gameMode);
    // The level being played, as the game state holds it; wired by whoever owns that state.
    std::function<const LevelModel*()> currentLevelModel;
    void ResetPlayData();
    void ResetProgressPlayData();
    void ResetRepeatPlayData();
    void ResetDailyPlayData();

    // --- state getters and setters: live records of the stored model; nothing saves by itself
    std::shared_ptr<TutorialData> GetTutorialData() const;
    void ResetTutorialData();
    void SetDailyPuzzleLevel(int level);
    int GetDailyPuzzleLevel() const;
    void SetDailyPuzzleStarted(bool started);
    bool IsDailyPuzzleStarted() const;
    void SetDailyPuzzleFinished(bool finished);
    bool IsDailyPuzzleFinished() const;
    void SetDailyPuzzleBeginTime(int time);
    int GetDailyPuzzleBeginTime() const;
    int GetLastDailyGiftClaimTime() const;
    void SetLastDailyGiftClaimTime(int time);
    bool IsWelcomeGiftClaimed() const;
    void SetWelcomeGiftClaimed();
    void ResetWelcomeGiftClaimed();
    int GetTotalPayment() const;
    void IncreaseTotalPayment(int amount);
    std::shared_ptr<SpecialOfferData> GetSpecialOfferData() const;
    void UpdateSpecialOfferData(std::shared_ptr<SpecialOfferData> data);
    void ResetSpecialOfferData();
    std::shared_ptr<WeeklyEventData> GetWeeklyEventData() const;
    void SetWeeklyEventData(std::shared_ptr<WeeklyEventData> data);
    void ResetWeeklyEventData();
    std::shared_ptr<HintUseEventData> GetHintUseEventData() const;
    void SetHintUseEventData(std::shared_ptr<HintUseEventData> data);
    void ResetHintUseEventData();
    std::shared_ptr<WordFindEventData> GetWordFindEventData() const;
    void SetUncrossedEventData(std::shared_ptr<WordFindEventData> data);
    void ResetWordFindEventData();
    std::shared_ptr<LevelFinishEventData> GetLevelFinishEventData() const;
    void SetLevelFinishEventData(std::shared_ptr<LevelFinishEventData> data);
    void ResetLevelFinishEventData();
    std::shared_ptr<QuestDataCollection> GetQuestsData() const;
    void SetQuestsData(std::shared_ptr<QuestDataCollection> collection);
    void ResetQuestData();

private:
    DataModel& Stored() const;
    DataModel& Displayed() const;
    void Remember(const std::shared_ptr<InventoryCommit>& commit);

    std::unique_ptr<IDataLoader> dataLoader;
    std::unique_ptr<IDataSaver> dataSaver;
    // Load completions may outlive this manager (they wait in the main-thread queue).
    std::shared_ptr<DataManager*> self_;
    std::size_t commitsAfterSweep_ = 0;
};

}  // namespace lexiloop
