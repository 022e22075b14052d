#pragma once

#include "platform/engine/Behaviour.h"
#include "services/notifications/NotificationManager.h"

namespace lexiloop {

// Lets the reminder schedule deliver what has fallen due while the game runs; it starts once the
// start-up has brought the notification manager up.
class NotificationTicker : public Behaviour {
protected:
    void Update(float) override {
        if (NotificationManager* notifications = NotificationManager::Instance; notifications && notifications->IsReady())
            notifications->Tick();
    }
};

}  // namespace lexiloop
