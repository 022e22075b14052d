#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/cloud/MainThreadQueue.h"
#include "services/cloud/FirebaseAuthManager.h"

namespace lexiloop {

// While the game runs without a cloud session (a start that reached no server, or a session the
// server refused), signs in again every RETRY_SECONDS of real time as long as the device has a
// network, and says whose game was played until then. Borrows the auth manager and the queue.
class CloudSignInRetry {
public:
    static CloudSignInRetry* Instance;
    static constexpr double RETRY_SECONDS = 10.0;

    CloudSignInRetry(FirebaseAuthManager& auth, MainThreadQueue& mainThread, std::function<bool()> deviceOnline);
    ~CloudSignInRetry();
    CloudSignInRetry(const CloudSignInRetry&) = delete;
    CloudSignInRetry& operator=(const CloudSignInRetry&) = delete;

    // Starts the checks (start-up calls it once the saved game is loaded); again is harmless.
    void Start();
    // After a retried sign-in succeeded: the user id the game was played under until then.
    std::function<void(const std::string& previousUserId)> signedIn;

private:
    void Check();

    FirebaseAuthManager& auth_;
    MainThreadQueue& mainThread_;
    std::function<bool()> deviceOnline_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool started_ = false;
    bool signingIn_ = false;
};

}  // namespace lexiloop
