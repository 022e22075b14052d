#pragma once

#include "platform/cloud/ICloudApp.h"
#include "platform/cloud/MainThreadQueue.h"

namespace lexiloop {

// The local provider needs nothing beyond the profile database, so the check always passes.
class LocalCloudApp : public ICloudApp {
public:
    explicit LocalCloudApp(MainThreadQueue& mainThread) : mainThread_(mainThread) {}
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) override {
        const DependencyStatus status = shutDown_ ? DependencyStatus::UnavailableOther : DependencyStatus::Available;
        mainThread_.Post([onComplete = std::move(onComplete), status] {
            if (onComplete) onComplete(status);
        });
    }
    // Every node write is its own transaction, so nothing is left to flush.
    void Shutdown() override { shutDown_ = true; }

private:
    MainThreadQueue& mainThread_;
    bool shutDown_ = false;
};

}  // namespace lexiloop
