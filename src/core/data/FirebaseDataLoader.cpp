#include "core/data/FirebaseDataLoader.h"

#include <exception>

#include "core/data/DataModelDocument.h"
#include "core/data/FirebaseDataSaver.h"
#include "platform/storage/JournalCopy.h"
#include "platform/storage/ProgressRecord.h"
#include "platform/Log.h"
#include "services/analytics/LogManager.h"
#include "services/cloud/FirebaseAuthManager.h"
#include "services/cloud/FirebaseDatabaseManager.h"

namespace lexiloop {

FirebaseDataLoader::FirebaseDataLoader(FirebaseAuthManager& auth, FirebaseDatabaseManager& database,
                                       MainThreadQueue& mainThread, const IClock& clock, BackupFiles backups,
                                       const ProgressRecord* record, JournalCopy* journalCopy)
    : auth_(auth),
      database_(database),
      mainThread_(mainThread),
      clock_(clock),
      backups_(std::move(backups)),
      record_(record),
      journalCopy_(journalCopy) {}

// Destroying the loader also drops alive_, the one strong reference, so the weak copies held by
// pending reads and delayed retries expire and those callbacks return without touching members.
FirebaseDataLoader::~FirebaseDataLoader() { *alive_ = false; }

void FirebaseDataLoader::Load(LoadComplete onComplete) { Attempt(0, std::move(onComplete)); }

void FirebaseDataLoader::Attempt(int attempt, LoadComplete onComplete) {
    const std::string userId = auth_.GetUserId();
    std::weak_ptr<bool> alive = alive_;
    try {
        database_.GetDatabaseInstance().GetValueAsync(
            "userlist/" + userId, [this, alive, attempt, userId, onComplete](const ReadResult& result) {
                if (alive.expired()) return;
                if (result.status != CloudTaskStatus::Completed) {
                    if (LogManager::Instance) LogManager::Instance->Log("FirebaseDataLoadError");
                    // Attempts count from 0, so with MAX_RETRIES = 3 there are up to four reads:
                    // failures of attempts 0, 1 and 2 wait RETRY_DELAYS[0] to [2], and failure of
                    // attempt 3 stops here, before the index could leave the array.
                    if (attempt >= MAX_RETRIES) {
                        Log::Error("[FirebaseDataLoader] The saved game could not be read: " + result.error);
                        return;
                    }
                    Log::Warning("[FirebaseDataLoader] Reading the saved game failed (" + result.error + "); retrying");
                    mainThread_.PostDelayed(RETRY_DELAYS[attempt], [this, alive, attempt, onComplete] {
                        if (!alive.expired()) Attempt(attempt + 1, onComplete);
                    });
                    return;
                }
                // A node that does not exist becomes empty text, which Deliver treats as a new
                // player rather than as an unreadable document.
                Deliver(userId, result.exists ? result.rawJson : std::string(), onComplete);
            });
    } catch (const std::exception& e) {
        Log::Error(std::string("[FirebaseDataLoader] Cannot read the saved game: ") + e.what());
    }
}

void FirebaseDataLoader::StartAnew(const std::string& userId, bool keptUnreadable, const LoadComplete& onComplete) {
    auto deliver = [onComplete, keptUnreadable](std::shared_ptr<DataModel> model) {
        if (!model) {
            model = std::make_shared<DataModel>();
            model->LoadDefaults();
        }
        if (onComplete) onComplete(model, keptUnreadable);
    };
    rebuiltFromInventory_ = false;
    std::weak_ptr<bool> alive = alive_;
    try {
        database_.GetDatabaseInstance().GetValueAsync(
            FirebaseDataSaver::INVENTORY_NODE + userId, [this, alive, deliver](const ReadResult& result) {
                if (alive.expired()) return;
                std::shared_ptr<DataModel> model;
                if (result.status == CloudTaskStatus::Completed && result.exists) {
                    try {
                        model = DataModelDocument::Read(result.rawJson);
                    } catch (const std::exception& e) {
                        Log::Warning(std::string("[FirebaseDataLoader] The inventory record cannot be read either: ") +
                                     e.what());
                    }
                }
                if (model) {
                    rebuiltFromInventory_ = true;
                    Log::Warning("[FirebaseDataLoader] The saved game is gone; the level and the inventory came back from "
                                 "their own record, the rest starts anew");
                }
                deliver(model);
            });
    } catch (const std::exception& e) {
        Log::Warning(std::string("[FirebaseDataLoader] The inventory record cannot be read: ") + e.what());
        deliver(nullptr);
    }
}

void FirebaseDataLoader::CheckBehind(const std::string& userId, DataModel& model) {
    behind_.reset();
    const int stored = model.StoredValue(InventoryType::Level);
    const auto recorded = record_ ? record_->Read() : std::nullopt;
    if (!recorded || recorded->userId != userId || stored >= recorded->level) {
        // Not behind: a journal read at this start held the newest saves, as after a crash.
        if (journalCopy_) journalCopy_->Discard();
        return;
    }
    SavedGameBehind behind{stored, recorded->level, {}, 0};
    if (journalCopy_) {
        if (auto text = journalCopy_->ReadNode("userlist/" + userId)) {
            try {
                std::vector<std::string> mistyped;
                const auto newer = DataModelDocument::Read(*text, nullptr, &mistyped);
                const int level = newer->StoredValue(InventoryType::Level);
                if (mistyped.empty() && level > stored) behind.newerDocument = std::move(*text), behind.newerLevel = level;
            } catch (const std::exception& e) {
                Log::Warning(std::string("[FirebaseDataLoader] The copy from before the journal cannot be read: ") + e.what());
            }
        }
    }
    Log::Error("[FirebaseDataLoader] The saved game is at level " + std::to_string(stored) + " but the last save reached " +
               std::to_string(recorded->level) +
               (behind.newerDocument.empty() ? std::string("; no newer copy was found")
                                             : "; a copy at level " + std::to_string(behind.newerLevel) + " is kept in " +
                                                   journalCopy_->File().string() + " until the player chooses"));
    behind_ = std::move(behind);
}

void FirebaseDataLoader::ForgetNewerCopy() {
    behind_.reset();
    if (journalCopy_) journalCopy_->Discard();
}

void FirebaseDataLoader::Deliver(const std::string& userId, const std::string& text, const LoadComplete& delivered) {
    // Every model handed over is first compared with the record of the last save.
    const LoadComplete onComplete = [this, userId, delivered](std::shared_ptr<DataModel> model, bool kept) {
        if (model) CheckBehind(userId, *model);
        if (delivered) delivered(std::move(model), kept);
    };
    if (text.empty()) {
        // A new player, or a saved game lost with the tail of a damaged file.
        StartAnew(userId, false, onComplete);
        return;
    }
    std::shared_ptr<DataModel> model;
    std::string reason;
    std::vector<std::string> mistyped;
    try {
        model = DataModelDocument::Read(text, nullptr, &mistyped);
    } catch (const std::exception& e) {
        reason = e.what();
    }
    if (model && mistyped.empty()) {
        unreadableMembers_.clear();
        rebuiltFromInventory_ = false;
        if (onComplete) onComplete(model, false);
        return;
    }
    // A member of the wrong kind has lost its value as surely as an unreadable document: the
    // text as it was is kept the same way before anything can replace it.
    if (model) {
        reason = "member" + std::string(mistyped.size() == 1 ? " " : "s ");
        for (std::size_t i = 0; i < mistyped.size(); ++i) reason += (i ? ", " : "") + mistyped[i];
        reason += " could not be read";
    }
    const DateTime utc = clock_.UtcNow();
    const long long seconds = (utc.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    const std::string node = "userlist_corrupt/" + userId + "/" + std::to_string(seconds);
    try {
        database_.GetDatabaseInstance().SetRawJsonValueAsync(node, text);
    } catch (const std::exception& e) {
        Log::Error("[FirebaseDataLoader] The saved game cannot be read (" + reason + ") and could not be kept (" +
                   e.what() + "); not starting anew so that it is not overwritten");
        return;
    }
    const auto file = backups_.Keep("userlist_" + userId + "_" + std::to_string(seconds) + ".json", text);
    keptDocumentFile_ = file.string();
    unreadableMembers_ = mistyped;
    const std::string where = node + (file.empty() ? std::string() : " and " + file.string());
    if (model) {
        Log::Error("[FirebaseDataLoader] In the saved game " + reason + "; kept it as it was at " + where +
                   " and went on with the rest");
        rebuiltFromInventory_ = false;
        if (onComplete) onComplete(model, true);
        return;
    }
    Log::Error("[FirebaseDataLoader] The saved game cannot be read (" + reason + "); kept it at " + where +
               " and started a new one");
    StartAnew(userId, true, onComplete);
}

}  // namespace lexiloop
