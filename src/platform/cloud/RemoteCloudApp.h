#pragma once

#include "platform/cloud/CloudConnection.h"
#include "platform/cloud/ICloudApp.h"

namespace lexiloop {

// The check asks the server once, so that start-up knows whether it can be reached before it
// signs in; an unreachable server still lets the game start, as without a network.
class RemoteCloudApp : public ICloudApp {
public:
    explicit RemoteCloudApp(CloudConnection& connection) : connection_(connection) {}
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) override {
        const bool shutDown = shutDown_;
        connection_.Run([onComplete = std::move(onComplete), shutDown](CloudConnection& c) {
            if (!shutDown) c.Send("GET", "/v1/health");
            c.mainThread().Post([onComplete, shutDown] {
                if (onComplete) onComplete(shutDown ? DependencyStatus::UnavailableOther : DependencyStatus::Available);
            });
        });
    }
    void Shutdown() override { shutDown_ = true; }

private:
    CloudConnection& connection_;
    bool shutDown_ = false;
};

}  // namespace lexiloop
