// The quest definitions asset as the quest manager loads it.
#include "FuzzInput.h"
#include "features/quests/QuestDefinitionCollection.h"
#include "features/quests/QuestManager.h"

using namespace lexiloop;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = fuzz::LoadAsAsset(fuzz::Text(data, size), QuestManager::DefinitionsPath);
    if (!json) return 0;
    std::string error;
    const auto collection = QuestDefinitionCollection::FromJson(*json, error);
    // Text the loader cannot parse has already been skipped. Definitions that are refused must
    // come with an error text, while accepted ones are not examined further, so beyond this the
    // run only shows crashes.
    if (!collection && error.empty()) fuzz::Fail("refused quest definitions give no reason");
    return 0;
}
