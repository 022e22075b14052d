// A level asset as the game loads it: parsed by the asset loader, then checked and read.
// A level the reader accepts must be written back to a document it accepts again unchanged,
// since the level generator and the content checks rely on that round trip.
#include "FuzzInput.h"
#include "core/level/LevelData.h"

using namespace lexiloop;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = fuzz::LoadAsAsset(fuzz::Text(data, size), "Levels/en/Progress/Level-1");
    if (!json) return 0;
    std::string error;
    const auto level = LevelData::FromJson(*json, error);
    if (!level) {
        if (error.empty()) fuzz::Fail("a refused level gives no reason");
        return 0;
    }
    const auto written = level->ToJson();
    std::string again;
    const auto reread = LevelData::FromJson(written, again);
    if (!reread) fuzz::Fail("a written level is refused: " + again + "\n" + written.dump());
    if (reread->ToJson() != written) fuzz::Fail("a level changes on its way back: " + written.dump());
    return 0;
}
