#include "services/cloud/CloudSignInRetry.h"

#include "platform/Log.h"

namespace lexiloop {

CloudSignInRetry* CloudSignInRetry::Instance = nullptr;

CloudSignInRetry::CloudSignInRetry(FirebaseAuthManager& auth, MainThreadQueue& mainThread,
                                   std::function<bool()> deviceOnline)
    : auth_(auth), mainThread_(mainThread), deviceOnline_(std::move(deviceOnline)) {}

CloudSignInRetry::~CloudSignInRetry() { *alive_ = false; }

void CloudSignInRetry::Start() {
    if (started_) return;
    started_ = true;
    std::weak_ptr<bool> alive = alive_;
    mainThread_.PostDelayed(RETRY_SECONDS, [this, alive] {
        if (!alive.expired()) Check();
    });
}

void CloudSignInRetry::Check() {
    std::weak_ptr<bool> alive = alive_;
    if (!signingIn_ && !auth_.HasSession() && (!deviceOnline_ || deviceOnline_())) {
        signingIn_ = true;
        const std::string previous = auth_.GetUserId();
        auth_.SignIn(
            [this, alive, previous] {
                if (alive.expired()) return;
                signingIn_ = false;
                auth_.StoreUserId();
                Log::Info("[CloudSignInRetry] Signed in again as " + auth_.GetUserId());
                if (signedIn) signedIn(previous);
            },
            [this, alive] {
                if (!alive.expired()) signingIn_ = false;
            });
    }
    mainThread_.PostDelayed(RETRY_SECONDS, [this, alive] {
        if (!alive.expired()) Check();
    });
}

}  // namespace lexiloop
