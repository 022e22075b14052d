#pragma once

#include "core/data/IDataSaver.h"

namespace lexiloop {

class FirebaseAuthManager;
class FirebaseDatabaseManager;

// Replaces the cloud node "userlist"/<user id> with the whole document on every save.
class FirebaseDataSaver : public IDataSaver {
public:
    FirebaseDataSaver(FirebaseAuthManager& auth, FirebaseDatabaseManager& database) : auth_(auth), database_(database) {}
    bool Save(const DataModel& dataModel) override;
    std::string LastError() const override { return lastError_; }

private:
    std::string lastError_;
    FirebaseAuthManager& auth_;
    FirebaseDatabaseManager& database_;
};

}  // namespace lexiloop
