#pragma once

#include "core/data/IDataSaver.h"

namespace lexiloop {

class FirebaseAuthManager;
class FirebaseDatabaseManager;
class ProgressRecord;

// Replaces the cloud node "userlist"/<user id> with the whole document on every save, and its
// inventory node with the inventory.
class FirebaseDataSaver : public IDataSaver {
public:
    // Followed by the user id: the version and inventory of that user's saved game, written in the
    // same transaction as it.
    static constexpr const char* INVENTORY_NODE = "userlist_inventory/";

    // `record` (may be null) is brought up to each saved game's level.
    FirebaseDataSaver(FirebaseAuthManager& auth, FirebaseDatabaseManager& database, ProgressRecord* record = nullptr)
        : auth_(auth), database_(database), record_(record) {}
    bool Save(const DataModel& dataModel) override;
    std::string LastError() const override { return lastError_; }
    void HoldProgressRecord(bool hold) override { holdRecord_ = hold; }

private:
    std::string lastError_;
    FirebaseAuthManager& auth_;
    FirebaseDatabaseManager& database_;
    ProgressRecord* record_;
    bool holdRecord_ = false;
};

}  // namespace lexiloop
