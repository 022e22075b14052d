#pragma once
// A whole game on test services whose player signed in anonymously, as a first start leaves
// it, with the analytics log started and the log kept off stderr.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "support/Pump.h"
#include "support/QuietLog.h"

namespace lexiloop::testing {

class SignedInGame : public ::testing::Test {
protected:
    SignedInGame() : game(PlatformServices::ForTests()) {
        game.firebaseAuthManager->Init();
        game.firebaseAuthManager->InitialSignIn();
        Pump(game);
        userId = game.firebaseAuthManager->GetUserId();
        game.logManager->Init();
    }

    QuietLog quiet;  // before the game, which logs as it starts
    Game game;
    std::string userId;
};

}  // namespace lexiloop::testing
