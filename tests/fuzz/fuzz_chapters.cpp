// The chapter collection as the chapter manager loads it. A collection the reader accepts must
// come back the same from its own written form, which is how the level generator writes it.
#include "FuzzInput.h"
#include "core/flow/ChapterCollection.h"
#include "core/flow/ChapterManager.h"

using namespace lexiloop;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = fuzz::LoadAsAsset(fuzz::Text(data, size), ChapterManager::COLLECTION_PATH);
    if (!json) return 0;
    std::string error;
    const auto collection = ChapterCollection::FromJson(*json, error);
    if (!collection) {
        if (error.empty()) fuzz::Fail("a refused collection gives no reason");
        return 0;
    }
    const auto written = collection->ToJson();
    std::string again;
    const auto reread = ChapterCollection::FromJson(written, again);
    if (!reread) fuzz::Fail("a written collection is refused: " + again + "\n" + written.dump());
    if (reread->ToJson() != written) fuzz::Fail("a collection changes on its way back: " + written.dump());
    return 0;
}
