#pragma once

#include "core/data/IDataSaver.h"

namespace lexiloop {

class FirebaseAuthManager;
class FirebaseDatabaseManager;

// Replaces the cloud node "userlist"/<user id> with the whole document on every save, and its
// inventory node with the inventory.
class FirebaseDataSaver : public IDataSaver {
public:
    // Followed by the user id: the version and inventory of that user's saved game, written in the
    // same transaction as it.
    static constexpr const char* INVENTORY_NODE = "userlist_inventory/";

    FirebaseDataSaver(FirebaseAuthManager& auth, FirebaseDatabaseManager& database) : auth_(auth), database_(database) {}
    bool Save(const DataModel& dataModel) override;
    std::string LastError() const override { return lastError_; }

private:
    std::string lastError_;
    FirebaseAuthManager& auth_;
    FirebaseDatabaseManager& database_;
};

}  // namespace lexiloop
