#pragma once

#include "core/data/IDataLoader.h"
#include "platform/cloud/BackupFiles.h"
#include "platform/storage/IPreferences.h"
#include "platform/time/IClock.h"

namespace lexiloop {

// Loads the saved game from the preferences key "UserData" (the pair not selected by the game).
// An unreadable document is kept as a backup file before a new model is handed over.
class LocalDataLoader : public IDataLoader {
public:
    static constexpr const char* KEY = "UserData";

    LocalDataLoader(IPreferences& preferences, const IClock& clock, BackupFiles backups)
        : preferences_(preferences), clock_(clock), backups_(std::move(backups)) {}
    void Load(LoadComplete onComplete) override;

private:
    IPreferences& preferences_;
    const IClock& clock_;
    BackupFiles backups_;
};

}  // namespace lexiloop
