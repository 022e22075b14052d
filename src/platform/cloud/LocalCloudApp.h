#pragma once

#include "platform/cloud/ICloudApp.h"
#include "platform/cloud/MainThreadQueue.h"

namespace lexiloop {

// The local provider needs nothing beyond the profile database, so the check always passes.
class LocalCloudApp : public ICloudApp {
public:
    explicit LocalCloudApp(MainThreadQueue& mainThread) : mainThread_(mainThread) {}
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) override {
        mainThread_.Post([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete(DependencyStatus::Available);
        });
    }

private:
    MainThreadQueue& mainThread_;
};

}  // namespace lexiloop
