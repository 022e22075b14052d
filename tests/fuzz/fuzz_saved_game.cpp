// The saved game as the loaders read it from the profile or the cloud node: any text is either
// refused as unreadable or read into a record. A record read once must be written and read
// back to the same document, or a player's save would drift with every start.
#include "FuzzInput.h"
#include "core/data/DataModelDocument.h"

using namespace lexiloop;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<DataModel> model;
    std::vector<std::string> problems;
    try {
        model = DataModelDocument::Read(fuzz::Text(data, size), &problems);
    } catch (const DataModelDocument::UnreadableError&) {
        return 0;
    }
    if (!model) fuzz::Fail("Read gave no record and no error");
    const std::string written = DataModelDocument::Write(*model);
    std::shared_ptr<DataModel> reread;
    std::vector<std::string> again;
    try {
        reread = DataModelDocument::Read(written, &again);
    } catch (const DataModelDocument::UnreadableError& e) {
        fuzz::Fail(std::string("a written saved game is unreadable: ") + e.what() + "\n" + written);
    }
    if (!again.empty()) fuzz::Fail("a written saved game has problems: " + again.front() + "\n" + written);
    if (DataModelDocument::Write(*reread) != written) fuzz::Fail("a saved game changes on its way back: " + written);
    return 0;
}
