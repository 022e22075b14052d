#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/NodeBinding.h"
#include "platform/engine/Routine.h"

namespace lexiloop {

// Runs timed routines, each owned by a node: it stops (without resuming again) when its owner is
// destroyed, returned to its pool or no longer active in hierarchy, or when stopped by id.
// A routine runs at once up to its first wait; waits are checked once per Step.
class RoutineRunner {
public:
    using Id = uint64_t;

    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // `body` is kept alive while the routine runs, so a lambda's captures stay valid.
    Id Start(Node* owner, std::function<Routine()> body);
    void Stop(Id id);
    void StopAll(const Node* owner);
    bool IsRunning(Id id) const;
    void Step(double gameDelta, double realDelta);
    size_t runningCount() const;

private:
    struct Entry {
        Id id = 0;
        NodeBinding owner;
        std::unique_ptr<std::function<Routine()>> body;
        Routine routine;
        double waited = 0;
        bool stopped = false;
    };
    bool OwnerLive(const Entry& e) const;
    void Resume(Entry& e);

    std::vector<std::unique_ptr<Entry>> entries_;
    Id nextId_ = 1;
    bool closing_ = false;
};

}  // namespace lexiloop
