#pragma once

#include <functional>
#include <memory>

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
};

}  // namespace lexiloop
