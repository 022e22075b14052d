#pragma once

#include <vector>

#include "core/flow/ChapterCollection.h"
#include "core/flow/GameMode.h"

namespace lexiloop {

class AssetLoader;

// Loads the chapter catalogue once and answers which level set a level belongs to. The
// catalogue is read-only for the whole run; an unreadable one is logged and leaves it empty,
// so every level gets the default level set rather than nothing.
class ChapterManager {
public:
    static ChapterManager* Instance;

    static constexpr const char* COLLECTION_PATH = "Chapters/ChapterCollection";

    explicit ChapterManager(const AssetLoader& assets);
    explicit ChapterManager(ChapterCollection collection) : chapterCollection(std::move(collection)) {}

    const std::vector<ChapterData>& GetChapters() const { return chapterCollection.chapters; }
    // The first chapter whose range holds `levelNo`; null when none does.
    const ChapterData* GetChapter(int levelNo) const;
    // Never absent: daily puzzles and numbers outside every chapter get a new default record.
    LevelSetData GetLevelSet(GameMode gameMode, int levelNo) const;

    ChapterCollection chapterCollection;
};

}  // namespace lexiloop
