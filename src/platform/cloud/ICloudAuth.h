#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/cloud/AuthResult.h"
#include "platform/cloud/GameServicesCredential.h"

namespace lexiloop {

// The cloud authentication service: who the cloud user is, kept across runs. Every callback
// runs on the main thread in a later frame.
class ICloudAuth {
public:
    using AuthCallback = std::function<void(const AuthResult&)>;

    virtual ~ICloudAuth() = default;
    virtual std::optional<CloudUser> CurrentUser() const = 0;
    // Gives the signed-in anonymous user when there is one, otherwise a new anonymous user.
    virtual void SignInAnonymouslyAsync(AuthCallback onComplete) = 0;
    // Signs in as the user the credential's game-services account is bound to (a new user
    // is made and bound when there is none).
    virtual void SignInWithCredentialAsync(const GameServicesCredential& credential, AuthCallback onComplete) = 0;
    // Binds the credential's account to the current user; faults when another user holds it.
    virtual void LinkWithCredentialAsync(const GameServicesCredential& credential, AuthCallback onComplete) = 0;
    virtual void UnlinkAsync(const std::string& providerId, AuthCallback onComplete) = 0;
    virtual void SignOut() = 0;
};

}  // namespace lexiloop
