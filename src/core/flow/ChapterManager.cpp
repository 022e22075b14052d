/*
 * Loads the catalogue in the constructor and answers lookups by scanning its inclusive level
 * ranges. The ranges are used as the asset stores them, so wrong numbers there lead straight to
 * wrong lookups.
 */
#include "core/flow/ChapterManager.h"

#include <string>

#include "platform/Log.h"
#include "platform/assets/AssetLoader.h"

namespace lexiloop {

ChapterManager* ChapterManager::Instance = nullptr;

ChapterManager::ChapterManager(const AssetLoader& assets) {
    const auto json = assets.LoadJson(COLLECTION_PATH);
    if (!json) {
        Log::Error(std::string("[ChapterManager] Missing chapter collection ") + COLLECTION_PATH);
        return;
    }
    std::string error;
    // One broken chapter refuses the entire collection, not just itself.
    auto collection = ChapterCollection::FromJson(*json, error);
    if (!collection) {
        Log::Error(std::string("[ChapterManager] Broken chapter collection ") + COLLECTION_PATH + ": " + error);
        return;
    }
    chapterCollection = std::move(*collection);
}

// The pointer refers into the chapters vector and holds only as long as that vector is not
// changed.
const ChapterData* ChapterManager::GetChapter(int levelNo) const {
    for (const auto& chapter : chapterCollection.chapters) {
        if (chapter.startLevelNo <= levelNo && levelNo <= chapter.endLevelNo) return &chapter;
    }
    return nullptr;
}

LevelSetData ChapterManager::GetLevelSet(GameMode gameMode, int levelNo) const {
    if (gameMode == GameMode::Progress || gameMode == GameMode::Repeat) {
        if (const ChapterData* chapter = GetChapter(levelNo)) {
            for (const auto& set : chapter->levelSets) {
                if (set.startLevelNo <= levelNo && levelNo <= set.endLevelNo) return set;
            }
        }
    }
    // Also reached when a chapter covers the number but none of its sets does.
    return LevelSetData{};
}

}  // namespace lexiloop
