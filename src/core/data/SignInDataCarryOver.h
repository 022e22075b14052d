#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/data/DataModel.h"

namespace lexiloop {

// Connecting a game-services account from the settings: signs in, loads the saved game of the
// (possibly different) cloud user, and merges the device's game into it (the game further along
// wins, paid purchases of both are kept). The same merge carries the game over when a sign-in
// gives this device another user.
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

    // At start-up, when the sign-in gave another user than the last run's (after a start that
    // reached no server, or when the server refused the session): the game this device kept
    // under `previousUserId` is merged into the loaded one. `done` runs once either way.
    void CarryOverFrom(const std::string& previousUserId, std::function<void()> done);
    // The same while the game runs: the game in play becomes the signed-in user's, merged with
    // what the server holds for them as the save is pushed.
    void CarryOverToSignedInUser();

private:
    // Merges `other` into the loaded model by the carry-over rule (the loaded one wins a tie) and
    // saves when that changed it.
    static void MergeIntoLoaded(const DataModel& other);
};

}  // namespace lexiloop
