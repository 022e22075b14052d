#pragma once

#include <functional>
#include <memory>

#include "core/data/DataModel.h"

namespace lexiloop {

// Connecting a game-services account from the settings: signs in, loads the saved game of the
// (possibly different) cloud user, and keeps the device's progress when that game is behind.
// Reaches the auth, database and data managers through their Instance pointers.
class SignInDataCarryOver {
public:
    static SignInDataCarryOver* Instance;

    // Runs the whole connection; `done(true)` after the load (and any carried-over save),
    // `done(false)` when the sign-in failed or was cancelled.
    void ConnectGameServices(std::function<void(bool connected)> done);

    // The two halves, for callers that sign in themselves: take the copy before signing in
    // (absent when offline or already signed in), then reload and compare.
    std::shared_ptr<DataModel> TakeDeviceCopy() const;
    void ReloadAfterSignIn(std::shared_ptr<DataModel> deviceCopy, std::function<void()> done);
};

}  // namespace lexiloop
