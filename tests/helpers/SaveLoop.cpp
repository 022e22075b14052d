// Saves the player's game over and over into the profile database given as the only argument,
// printing "user <id>" once and then "saved <n>" after each save that returned true, until it is
// killed. The durability test kills it at a random moment and reloads.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/Game.h"
#include "platform/Log.h"
#include "support/Pump.h"

using namespace lexiloop;

namespace {

void Say(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(STDOUT_FILENO, text.data(), text.size()) < 0) _exit(5);
}

using testing::Pump;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATABASE\n", argv[0]);
        return 2;
    }
    Log::SetStderrEnabled(false);
    PlatformServices services = PlatformServices::ForTests();
    std::string error;
    services.database = Database::Open(argv[1], error);
    if (!services.database) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    Game game(std::move(services));
    game.firebaseAuthManager->Init();
    game.firebaseAuthManager->InitialSignIn();
    Pump(game);
    game.firebaseDatabaseManager->Init();
    DataManager& data = *game.dataManager;
    data.Init();
    Pump(game);
    if (!data.IsReady()) return 3;
    Say("user " + game.firebaseAuthManager->GetUserId());
    auto letters = data.GetPlayData(GameMode::Progress);
    for (int n = 1;; ++n) {
        data.dataModel->SetInventoryValue(InventoryType::Coin, n);
        // Documents of changing length, so a torn write could not pass for a whole one.
        if (n % 40 == 0) letters->letters.clear();
        letters->letters.push_back(std::make_shared<LetterModel>(GridPosition{n % 40, 0}, u'A', LetterState::Hint));
        if (!data.Save()) return 4;
        Say("saved " + std::to_string(n));
    }
}
