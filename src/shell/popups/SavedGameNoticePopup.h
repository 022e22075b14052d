#pragma once

#include <string>
#include <vector>

#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class Text;

// Tells the player once that their saved game could not be read and where the copy of it was
// kept, so nothing is lost silently. OK closes it.
class SavedGameNoticePopup : public Popup {
public:
    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;
    // `backupFile` may be empty when only the cloud copy could be kept. `members`: the parts
    // that could not be read when the rest of the saved game was (empty: none of it was).
    // `levelAndInventoryKept`: the saved game was lost but its level and inventory came back.
    void Init(const std::string& backupFile, const std::vector<std::string>& members = {},
              bool levelAndInventoryKept = false);
    // The saved game was gone, and only its level and inventory came back from their own record.
    void InitLost();
    // The game's storage was damaged and rebuilt; `keptFile` holds the damaged one.
    void InitDamagedDatabase(const std::string& keptFile, bool savedGameRecovered, bool levelAndInventoryKept = false);

    Text* messageText = nullptr;
    Button* okButton = nullptr;

protected:
    void Awake() override;
};

}  // namespace lexiloop
