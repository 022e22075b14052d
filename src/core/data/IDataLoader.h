#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/data/DataModel.h"

namespace lexiloop {

// Where the saved game comes from. Loading is asynchronous; onComplete runs at most once per
// call, on the main thread. keptUnreadableDocument says the stored document could not be read,
// was kept aside, and a new model is delivered instead (the player should be told once).
class IDataLoader {
public:
    using LoadComplete = std::function<void(std::shared_ptr<DataModel> model, bool keptUnreadableDocument)>;

    virtual ~IDataLoader() = default;
    virtual void Load(LoadComplete onComplete) = 0;
    // Where the last unreadable document was kept as a file; empty when none was written.
    const std::string& KeptDocumentFile() const { return keptDocumentFile_; }

protected:
    std::string keptDocumentFile_;
};

}  // namespace lexiloop
