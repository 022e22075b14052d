#pragma once

#include <functional>

#include "platform/cloud/DependencyStatus.h"

namespace lexiloop {

// The cloud services bootstrap: checks that the services can run before anything uses them.
class ICloudApp {
public:
    virtual ~ICloudApp() = default;
    // The callback runs on the main thread in a later frame.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) = 0;
    // Releases the default app instance before the app quits; later checks report unavailable.
    virtual void Shutdown() = 0;
};

}  // namespace lexiloop
