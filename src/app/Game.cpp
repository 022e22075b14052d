#include "app/Game.h"

#include "services/utils/TimeUtil.h"
#include "services/utils/Utils.h"

namespace lexiloop {

Game::Game(PlatformServices services) : platform_(std::move(services)) {
    TimeUtil::SetClock(platform_.clock.get());
    Utils::SetClipboard(platform_.clipboard.get());
    OnTeardown([] {
        Utils::SetClipboard(nullptr);
        TimeUtil::SetClock(nullptr);
    });
}

Game::~Game() {
    while (!teardown_.empty()) {
        auto undo = std::move(teardown_.back());
        teardown_.pop_back();
        undo();
    }
}

}  // namespace lexiloop
