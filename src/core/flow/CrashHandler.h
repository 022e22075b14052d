#pragma once

#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/engine/Behaviour.h"

namespace lexiloop {

class MainThreadQueue;

// Turns an uncaught error into the analytics event "Exception: " + message and the error popup,
// once sign-in and analytics are up; before that errors reach neither. Lives on a node kept
// across scene loads; borrows the main-thread queue that carries worker-thread reports over.
class CrashHandler : public Behaviour {
public:
    explicit CrashHandler(MainThreadQueue& mainThread) : mainThread_(mainThread) {}
    // A scene torn down with the engine may skip OnDestroy; the subscription must not outlive us.
    ~CrashHandler() override { OnDestroy(); }

    bool isReady = false;
    bool isFirebaseReady = false;
    std::string userId = "NotLoggedIn";

    void HandleLog(std::string_view message, std::string_view context, LogKind kind);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Report(const std::string& message);
    MainThreadQueue& mainThread_;
    Log::Token token_ = 0;
};

}  // namespace lexiloop
