#pragma once

#include "platform/engine/Behaviour.h"

namespace lexiloop {

// Keeps a failed save from passing unnoticed: while the player data is ahead of the disk it
// retries the save every RETRY_SECONDS, shows SaveFailedPopup at once and again REMIND_SECONDS
// after the player closed it, and takes the popup down when a save succeeds. Real time, so a
// paused game still retries.
class SaveFailureWatcher : public Behaviour {
public:
    static constexpr float RETRY_SECONDS = 5;
    static constexpr float REMIND_SECONDS = 120;

protected:
    void Update(float dt) override;

private:
    bool told_ = false;
    float sinceRetry_ = 0;
    float sinceClosed_ = 0;
};

}  // namespace lexiloop
