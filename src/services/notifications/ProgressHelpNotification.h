#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lexiloop {

class AssetLoader;
class LevelModel;

// Keeps the two "try this word" reminders for the current progress level up to date: each
// update cancels them and schedules them again from the words still missing. Borrows the asset
// loader for the update that has no level at hand (start-up).
class ProgressHelpNotification {
public:
    static ProgressHelpNotification* Instance;

    explicit ProgressHelpNotification(const AssetLoader* assets);
    ProgressHelpNotification(const ProgressHelpNotification&) = delete;
    ProgressHelpNotification& operator=(const ProgressHelpNotification&) = delete;

    // `levelModel` may be null: the current progress level is then read with its saved state.
    static void UpdateProgressHelpNotification(const LevelModel* levelModel);

    // The missing words, shortest first (equal lengths keep the level's order).
    static std::vector<std::string> MissingWordsShortestFirst(const LevelModel& levelModel);

private:
    void Update(const LevelModel* levelModel);
    std::shared_ptr<LevelModel> LoadCurrentProgressLevel(int level) const;

    const AssetLoader* assets_;
};

}  // namespace lexiloop
