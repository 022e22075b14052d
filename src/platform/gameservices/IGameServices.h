#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/gameservices/GameServicesAccount.h"
#include "platform/gameservices/GameServicesConfig.h"
#include "platform/gameservices/SignInStatus.h"

namespace lexiloop {

// The game-services platform: an account the player signs in with, and a server auth code that
// lets the cloud find the cloud user bound to that account. Callbacks run on the main thread.
class IGameServices {
public:
    virtual ~IGameServices() = default;
    virtual void InitializeInstance(const GameServicesConfig& config) = 0;
    virtual void Activate() = 0;
    virtual bool IsAuthenticated() const = 0;
    // The signed-in account; absent when nobody is signed in.
    virtual std::optional<GameServicesAccount> LocalUser() const = 0;
    // Silent: no user interface, succeeds only for an account connected on this profile before.
    virtual void Authenticate(bool silent, std::function<void(SignInStatus)> onComplete) = 0;
    // A one-time code; empty when nobody is signed in or the code was not asked for at set-up.
    virtual std::string GetServerAuthCode() = 0;
    virtual void SignOut() = 0;
};

}  // namespace lexiloop
