#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/DataModel.h"
#include "core/data/SavedGameBehind.h"

namespace lexiloop {

// Where the saved game comes from. Loading is asynchronous; onComplete runs at most once per
// call, on the main thread. keptUnreadableDocument says the stored document could not be read,
// was kept aside, and a new model is delivered instead (the player should be told once); or
// that some members of it were of the wrong kind: then the document is kept aside the same way
// and the model delivered is the rest of it, read (UnreadableMembers names what was lost).
class IDataLoader {
public:
    using LoadComplete = std::function<void(std::shared_ptr<DataModel> model, bool keptUnreadableDocument)>;

    virtual ~IDataLoader() = default;
    virtual void Load(LoadComplete onComplete) = 0;
    // Where the last unreadable document was kept as a file; empty when none was written.
    const std::string& KeptDocumentFile() const { return keptDocumentFile_; }
    // The paths of the members that could not be read ("inventory[0].amount"); empty when the
    // whole document could not be.
    const std::vector<std::string>& UnreadableMembers() const { return unreadableMembers_; }
    // True when the last load found no readable saved game and took the level and inventory
    // from their own record instead: the rest was lost (the player should be told).
    bool RebuiltFromInventory() const { return rebuiltFromInventory_; }
    // Set when the saved game delivered is behind the level the last save reached.
    const std::optional<SavedGameBehind>& Behind() const { return behind_; }
    // The player has chosen between the stored game and the newer copy: the copy goes.
    virtual void ForgetNewerCopy() {}

protected:
    std::string keptDocumentFile_;
    std::vector<std::string> unreadableMembers_;
    bool rebuiltFromInventory_ = false;
    std::optional<SavedGameBehind> behind_;
};

}  // namespace lexiloop
