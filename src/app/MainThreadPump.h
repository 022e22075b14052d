#pragma once

#include "platform/cloud/MainThreadQueue.h"
#include "platform/engine/Behaviour.h"

namespace lexiloop {

// Runs the work services handed to the main thread once per frame, so cloud completions arrive
// while the engine runs the game. Borrows the queue.
class MainThreadPump : public Behaviour {
public:
    explicit MainThreadPump(MainThreadQueue& queue) : queue_(queue) {}

protected:
    void Update(float) override { queue_.RunPending(); }

private:
    MainThreadQueue& queue_;
};

}  // namespace lexiloop
