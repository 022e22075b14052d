#include "shell/popups/SaveFailureWatcher.h"

#include "core/data/DataManager.h"
#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/SaveFailedPopup.h"

namespace lexiloop {

void SaveFailureWatcher::Update(float) {
    DataManager* data = DataManager::Instance;
    PopupManager* popups = PopupManager::Instance;
    if (!data || !data->IsReady() || !popups || !popups->saveFailedPopup) return;
    SaveFailedPopup& popup = *popups->saveFailedPopup;
    const bool shown = popups->visiblePopups.Contains(&popup);
    const float dt = engine().unscaledDeltaTime();
    if (!data->saved) {
        sinceRetry_ += dt;
        if (sinceRetry_ >= RETRY_SECONDS) {
            sinceRetry_ = 0;
            data->Save();
        }
    }
    if (data->saved) {
        if (told_) Log::Info("[SaveFailureWatcher] The game is saved again");
        if (told_ && shown) popups->AnimateHidePopup(popup, [] {});
        told_ = false;
        sinceRetry_ = 0;
        return;
    }
    if (shown) {
        sinceClosed_ = 0;
        popup.Init(data->saveError, data->savedGameFile);
        return;
    }
    sinceClosed_ += dt;
    if (told_ && sinceClosed_ < REMIND_SECONDS) return;
    told_ = true;
    sinceClosed_ = 0;
    popup.Init(data->saveError, data->savedGameFile);
    popups->AnimateShowPopup(popup, [] {});
}

}  // namespace lexiloop
