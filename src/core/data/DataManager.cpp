#include "core/data/DataManager.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "core/data/DataModelDocument.h"
#include "core/level/LevelModel.h"
#include "platform/Log.h"

namespace lexiloop {

DataManager* DataManager::Instance = nullptr;

DataManager::DataManager(std::unique_ptr<IDataLoader> loader, std::unique_ptr<IDataSaver> saver)
    : dataLoader(std::move(loader)), dataSaver(std::move(saver)), self_(std::make_shared<DataManager*>(this)) {}

// The weak pointer taken in Load expires once self_ is gone; clearing the inner pointer also
// covers a completion that has already locked it when the manager dies.
DataManager::~DataManager() { *self_ = nullptr; }

// Const, yet it hands out a mutable model: constness stops at the shared pointer, which is how the
// const getters can return live records.
DataModel& DataManager::Stored() const {
    if (!dataModel) throw std::logic_error("[DataManager] The player data is used before it was loaded");
    return *dataModel;
}

DataModel& DataManager::Displayed() const {
    if (!preSubmitDataModel) throw std::logic_error("[DataManager] The player data is used before it was loaded");
    return *preSubmitDataModel;
}

// --- loading and saving

void DataManager::Init() {
    // Capturing this is sound because Load runs the callback only after checking that the manager
    // still exists. isReady stays false when the loader delivers no model.
    Load([this] { isReady = true; });
}

void DataManager::Load(std::function<void()> complete) {
    std::weak_ptr<DataManager*> weak = self_;
    dataLoader->Load([weak, complete = std::move(complete)](std::shared_ptr<DataModel> model, bool keptUnreadable) {
        auto self = weak.lock();
        if (!self || !*self || !model) return;
        DataManager& manager = **self;
        manager.dataModel = model;
        manager.preSubmitDataModel = model->Clone();
        manager.savedGameRebuiltFromInventory = manager.dataLoader->RebuiltFromInventory();
        manager.savedGameBehind = manager.dataLoader->Behind();
        manager.dataSaver->HoldProgressRecord(manager.savedGameBehind.has_value());
        if (keptUnreadable) {
            manager.savedGameWasUnreadable = true;
            manager.unreadableSavedGameFile = manager.dataLoader->KeptDocumentFile();
            manager.unreadableSavedGameMembers = manager.dataLoader->UnreadableMembers();
        }
        // The copy is kept (or there is nothing left to keep); what the game will play on is
        // stored in its place at once, so the next start neither finds the same damage nor tells
        // the player twice.
        if (keptUnreadable || manager.savedGameRebuiltFromInventory) manager.Save();
        if (complete) complete();
    });
}

// Returns false without counting an attempt or touching saved and saveError when no model is
// loaded. Otherwise the attempt is counted whether or not the write succeeds.
bool DataManager::Save() {
    if (!dataModel) {
        Log::Error("[DataManager] Nothing to save: the player data is not loaded");
        return false;
    }
    ++saveCount;
    // Every save writes the whole model, so the next one that succeeds catches the disk up.
    saved = dataSaver->Save(*dataModel);
    saveError = saved ? std::string() : dataSaver->LastError();
    // Keeps the rule that a failed save has a text to show, even when the saver names no cause.
    if (!saved && saveError.empty()) saveError = "the saved game could not be written";
    return saved;
}

std::shared_ptr<DataModel> DataManager::GetPreSignOutDataModel() const { return Stored().Clone(); }

// Adopts the given object itself as the stored model, so the caller's pointer stays live on it,
// while the displayed side gets a clone. A null model changes nothing, and listeners are not
// called for the new amounts.
void DataManager::SetDataAfterSignOut(const std::shared_ptr<DataModel>& model) {
    if (!model) return;
    dataModel = model;
    preSubmitDataModel = model->Clone();
}

// Two separate new models, for the same reason as in Load. This also works before any load, as
// neither pointer is read.
void DataManager::ResetAllData() {
    dataModel = std::make_shared<DataModel>();
    preSubmitDataModel = std::make_shared<DataModel>();
}

void DataManager::KeepStoredGame() {
    if (!savedGameBehind) return;
    savedGameBehind.reset();
    dataSaver->HoldProgressRecord(false);
    dataLoader->ForgetNewerCopy();
    Save();  // the record now follows the game played on
}

bool DataManager::RestoreNewerGame() {
    if (!savedGameBehind || savedGameBehind->newerDocument.empty()) return false;
    std::shared_ptr<DataModel> newer;
    try {
        newer = DataModelDocument::Read(savedGameBehind->newerDocument);
    } catch (const std::exception& e) {
        Log::Error(std::string("[DataManager] The newer saved game cannot be read: ") + e.what());
        return false;
    }
    dataModel = newer;
    preSubmitDataModel = newer->Clone();
    savedGameBehind.reset();
    dataSaver->HoldProgressRecord(false);
    if (!Save()) return true;  // shown already; the save-failed notice tells the rest
    dataLoader->ForgetNewerCopy();
    return true;
}

void DataManager::FireException() { throw std::runtime_error(""); }

// --- ledger

int DataManager::GetInventoryValue(InventoryType type) { return Displayed().GetInventoryValue(type); }

// With 300 stored and displayed, committing 50 makes the stored amount 350 while GetInventoryValue
// still answers 300; SubmitToInventory with the returned commit brings the display to 350. The
// caller has to hold the commit until then, because the manager keeps only a weak reference.
std::shared_ptr<InventoryCommit> DataManager::CommitToInventory(const InventoryData& data) {
    Stored().IncreaseInventoryValue(data);
    auto commit = std::make_shared<InventoryCommit>(data);
    Remember(commit);
    return commit;
}

std::shared_ptr<InventoryCommit> DataManager::CommitToInventory(std::shared_ptr<InventoryDataList> list) {
    // A null list becomes an empty one, so the caller still gets a commit that can be submitted
    // and has no effect.
    if (!list) list = std::make_shared<InventoryDataList>();
    DataModel& stored = Stored();
    for (const InventoryData& item : *list) stored.IncreaseInventoryValue(item);
    auto commit = std::make_shared<InventoryCommit>(std::move(list));
    Remember(commit);
    return commit;
}

void DataManager::Remember(const std::shared_ptr<InventoryCommit>& commit) {
    if (onCoinsEarned && !deliveringPurchase && commit->GetInventoryDataList()) {
        int coins = 0;
        for (const InventoryData& item : *commit->GetInventoryDataList())
            if (item.type == InventoryType::Coin && item.amount > 0) coins += item.amount;
        if (coins > 0) onCoinsEarned(coins);
    }
    // Sweep the commits nobody holds whenever the set has doubled since the last sweep.
    if (commits.size() >= 2 * commitsAfterSweep_ + 16) {
        std::erase_if(commits, [](const auto& entry) { return entry.second.expired(); });
        commitsAfterSweep_ = commits.size();
    }
    commits[commit.get()] = commit;  // a forgotten commit's address may come back for a new one
}

bool DataManager::HasCommit(const std::shared_ptr<InventoryCommit>& commit) const {
    if (!commit) return false;
    const auto it = commits.find(commit.get());
    // Finding the address is not enough, since a new object may sit where a forgotten commit was.
    // Comparing the locked pointer proves that the entry belongs to this very commit.
    return it != commits.end() && it->second.lock() == commit;
}

// The check comes before any change, so an unknown or null commit throws with the display
// untouched. Items are applied and announced one at a time: a listener called for the first item
// does not yet see the later ones.
void DataManager::SubmitToInventory(const std::shared_ptr<InventoryCommit>& commit) {
    if (!HasCommit(commit)) {
        throw std::runtime_error("Cannot find commit! " + (commit ? commit->ToString() : std::string()));
    }
    DataModel& displayed = Displayed();
    for (const InventoryData& item : *commit->GetInventoryDataList()) {
        // Read before the increase, because listeners get both values. The new value is read back
        // rather than computed, so it includes the clamping done by the model.
        const int oldValue = displayed.GetInventoryValue(item.type);
        displayed.IncreaseInventoryValue(item);
        NotifyInventoryChange(item.type, oldValue, displayed.GetInventoryValue(item.type));
    }
}

// Commit and submit in one step: both models change at once, no InventoryCommit is made, and
// listeners hear only about the displayed change.
void DataManager::ForceAdd(const InventoryData& data) {
    Stored().IncreaseInventoryValue(data);
    DataModel& displayed = Displayed();
    const int oldValue = displayed.GetInventoryValue(data.type);
    displayed.IncreaseInventoryValue(data);
    NotifyInventoryChange(data.type, oldValue, displayed.GetInventoryValue(data.type));
}

void DataManager::ListenInventoryChange(IInventoryListener* listener) { inventoryListeners.push_back(listener); }

// Removes the first match only, so a listener registered twice has to be removed twice. An unknown
// listener is ignored.
void DataManager::UnlistenInventoryChange(IInventoryListener* listener) {
    auto it = std::find(inventoryListeners.begin(), inventoryListeners.end(), listener);
    if (it != inventoryListeners.end()) inventoryListeners.erase(it);
}

void DataManager::NotifyInventoryChange(InventoryType type, int oldValue, int newValue) {
    // Walk a copy: a listener that (against the rule) unregisters mid-walk must not break it.
    const std::vector<IInventoryListener*> listeners = inventoryListeners;
    for (IInventoryListener* listener : listeners) {
        if (listener) listener->InventoryChanged(type, oldValue, newValue);
    }
}

// --- play data

std::shared_ptr<PlayData> DataManager::GetPlayData(GameMode gameMode) const {
    DataModel& m = Stored();
    switch (gameMode) {
        case GameMode::Daily: return m.dailyPlayData;
        case GameMode::Repeat: return m.repeatPlayData;
        default: return m.progressPlayData;
    }
}

// Files the level under its own mode. Without a wired currentLevelModel, or with no level in play,
// nothing is written.
void DataManager::UpdatePlayData() {
    const LevelModel* level = currentLevelModel ? currentLevelModel() : nullptr;
    if (level) UpdatePlayData(level->gameMode);
}

void DataManager::UpdatePlayData(GameMode gameMode) {
    const LevelModel* level = currentLevelModel ? currentLevelModel() : nullptr;
    if (!level) return;
    DataModel& m = Stored();
    // Points at the model's own shared pointer, so that a record created below for an empty slot
    // lands in the stored model and not in a local copy.
    std::shared_ptr<PlayData>* record = nullptr;
    switch (gameMode) {
        case GameMode::Daily: record = &m.dailyPlayData; break;
        case GameMode::Repeat: record = &m.repeatPlayData; break;
        case GameMode::Progress: record = &m.progressPlayData; break;
        default: return;
    }
    if (!*record) *record = std::make_shared<PlayData>();
    PlayData& data = **record;
    data.levelId = level->levelId;
    data.levelNo = level->levelNo;
    data.wisdom = level->wisdom;
    // Copies the vector but not the letters: cells changed on the board later show in the record
    // without another update. The same holds for otherWords.
    data.letters = level->letters;
    data.otherWords = level->otherWords;
}

void DataManager::ResetPlayData() {
    ResetProgressPlayData();
    ResetRepeatPlayData();
    ResetDailyPlayData();
}
void DataManager::ResetProgressPlayData() { Stored().progressPlayData.reset(); }
void DataManager::ResetRepeatPlayData() { Stored().repeatPlayData.reset(); }
void DataManager::ResetDailyPlayData() { Stored().dailyPlayData.reset(); }

// --- state getters and setters

std::shared_ptr<TutorialData> DataManager::GetTutorialData() const { return Stored().tutorialData; }
void DataManager::ResetTutorialData() { Stored().tutorialData = std::make_shared<TutorialData>(); }

// The daily puzzle accessors need dailyPuzzleData to be present. The DataModel constructor creates
// it, and Clone and the document reader keep one in place.
void DataManager::SetDailyPuzzleLevel(int level) { Stored().dailyPuzzleData->puzzleLevel = level; }
int DataManager::GetDailyPuzzleLevel() const { return Stored().dailyPuzzleData->puzzleLevel; }
void DataManager::SetDailyPuzzleStarted(bool started) { Stored().dailyPuzzleData->isStarted = started; }
bool DataManager::IsDailyPuzzleStarted() const { return Stored().dailyPuzzleData->isStarted; }
void DataManager::SetDailyPuzzleFinished(bool finished) { Stored().dailyPuzzleData->isFinished = finished; }
bool DataManager::IsDailyPuzzleFinished() const { return Stored().dailyPuzzleData->isFinished; }
void DataManager::SetDailyPuzzleBeginTime(int time) { Stored().dailyPuzzleData->beginTime = time; }
int DataManager::GetDailyPuzzleBeginTime() const { return Stored().dailyPuzzleData->beginTime; }

int DataManager::GetLastDailyGiftClaimTime() const { return Stored().lastDailyGiftClaimTime; }
void DataManager::SetLastDailyGiftClaimTime(int time) { Stored().lastDailyGiftClaimTime = time; }

bool DataManager::IsWelcomeGiftClaimed() const { return Stored().welcomeGiftClaimed; }
void DataManager::SetWelcomeGiftClaimed() { Stored().welcomeGiftClaimed = true; }
void DataManager::ResetWelcomeGiftClaimed() { Stored().welcomeGiftClaimed = false; }

int DataManager::GetTotalPayment() const { return Stored().totalPayment; }
void DataManager::IncreaseTotalPayment(int amount) {
    // Unbounded by design; wrap like 32-bit arithmetic instead of overflowing.
    DataModel& m = Stored();
    // Unsigned addition wraps where signed overflow would be undefined: 2147483647 plus 1 gives
    // -2147483648. Negative amounts subtract correctly in the same way.
    m.totalPayment = static_cast<int>(static_cast<std::uint32_t>(m.totalPayment) + static_cast<std::uint32_t>(amount));
}

std::shared_ptr<SpecialOfferData> DataManager::GetSpecialOfferData() const { return Stored().specialOfferData; }
void DataManager::UpdateSpecialOfferData(std::shared_ptr<SpecialOfferData> data) {
    // Null is replaced by a new record, so the getter keeps returning something callers can
    // dereference. The other event setters follow this rule; SetQuestsData does not.
    Stored().specialOfferData = data ? std::move(data) : std::make_shared<SpecialOfferData>();
}
// Puts a new object in place instead of clearing the old one. A pointer fetched earlier then
// refers to a detached record, and changes made through it are no longer saved.
void DataManager::ResetSpecialOfferData() { Stored().specialOfferData = std::make_shared<SpecialOfferData>(); }

std::shared_ptr<WeeklyEventData> DataManager::GetWeeklyEventData() const { return Stored().weeklyEventData; }
void DataManager::SetWeeklyEventData(std::shared_ptr<WeeklyEventData> data) {
    Stored().weeklyEventData = data ? std::move(data) : std::make_shared<WeeklyEventData>();
}
void DataManager::ResetWeeklyEventData() { Stored().weeklyEventData = std::make_shared<WeeklyEventData>(); }

std::shared_ptr<HintUseEventData> DataManager::GetHintUseEventData() const { return Stored().hintUseEventData; }
void DataManager::SetHintUseEventData(std::shared_ptr<HintUseEventData> data) {
    Stored().hintUseEventData = data ? std::move(data) : std::make_shared<HintUseEventData>();
}
void DataManager::ResetHintUseEventData() { Stored().hintUseEventData = std::make_shared<HintUseEventData>(); }

std::shared_ptr<WordFindEventData> DataManager::GetWordFindEventData() const { return Stored().wordFindEventData; }
void DataManager::SetUncrossedEventData(std::shared_ptr<WordFindEventData> data) {
    Stored().wordFindEventData = data ? std::move(data) : std::make_shared<WordFindEventData>();
}
void DataManager::ResetWordFindEventData() { Stored().wordFindEventData = std::make_shared<WordFindEventData>(); }

std::shared_ptr<LevelFinishEventData> DataManager::GetLevelFinishEventData() const {
    return Stored().levelFinishEventData;
}
void DataManager::SetLevelFinishEventData(std::shared_ptr<LevelFinishEventData> data) {
    Stored().levelFinishEventData = data ? std::move(data) : std::make_shared<LevelFinishEventData>();
}
void DataManager::ResetLevelFinishEventData() {
    Stored().levelFinishEventData = std::make_shared<LevelFinishEventData>();
}

std::shared_ptr<QuestDataCollection> DataManager::GetQuestsData() const { return Stored().questsData; }
// Null is stored as it is: quests may be absent, so users of GetQuestsData have to check.
void DataManager::SetQuestsData(std::shared_ptr<QuestDataCollection> collection) {
    Stored().questsData = std::move(collection);
}
void DataManager::ResetQuestData() { Stored().questsData.reset(); }

}  // namespace lexiloop
