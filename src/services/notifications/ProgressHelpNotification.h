#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lexiloop {

class AssetLoader;
class LevelModel;

// Keeps the two "try this word" reminders for the current progress level up to date: an update
// cancels them and schedules them again from the words still missing. During a level that is
// done only when the words they name change (not on every found word, which would rewrite the
// schedule each time); the start-up's update, which has no level at hand, always schedules
// anew. Borrows the asset loader for that update.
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
    struct Scheduled {
        int level = 0;
        std::string early, late;
        bool operator==(const Scheduled&) const = default;
    };
    std::optional<Scheduled> scheduled_;  // what the two reminders say now
};

}  // namespace lexiloop
