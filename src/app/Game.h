#pragma once
// The composition root: owns the platform services and every manager, builds the managers in
// start-up order, points each class's `Instance` at its one object, and on teardown clears the
// pointers and destroys the managers in reverse order. Nothing else constructs a manager.
//
// Adding a manager:
//   1. add `std::unique_ptr<YourManager> yourManager;` to the members below (in build order);
//   2. in Game::Game (Game.cpp) call `Create(yourManager, args...)` after what it needs;
//      Create sets `YourManager::Instance` when the class has one and registers the teardown.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/PlatformServices.h"

namespace lexiloop {

class Game {
public:
    explicit Game(PlatformServices services);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    PlatformServices& platform() { return platform_; }

private:
    template <class T, class... Args>
    T& Create(std::unique_ptr<T>& slot, Args&&... args) {
        slot = std::make_unique<T>(std::forward<Args>(args)...);
        if constexpr (requires { T::Instance = slot.get(); }) T::Instance = slot.get();
        teardown_.push_back([&slot] {
            if constexpr (requires { T::Instance = nullptr; }) T::Instance = nullptr;
            slot.reset();
        });
        return *slot;
    }
    // Registers undo work for something that is not a manager (a static hook, a subscription).
    void OnTeardown(std::function<void()> undo) { teardown_.push_back(std::move(undo)); }

    PlatformServices platform_;
    std::vector<std::function<void()>> teardown_;  // run last-first

    // Managers, in build order.
};

}  // namespace lexiloop
