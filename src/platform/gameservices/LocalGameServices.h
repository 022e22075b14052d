#pragma once

#include <optional>
#include <string>

#include "platform/cloud/MainThreadQueue.h"
#include "platform/gameservices/IGameServices.h"
#include "platform/storage/Database.h"

namespace lexiloop {

// Game-services accounts kept in the profile database. The interactive sign-in takes the
// account named by a setting (there is no account picker); the account connected last is
// remembered for silent sign-in. Borrows the database and the main-thread queue.
class LocalGameServices : public IGameServices {
public:
    LocalGameServices(Database& database, MainThreadQueue& mainThread);

    void InitializeInstance(const GameServicesConfig& config) override;
    void Activate() override { active_ = true; }
    bool IsAuthenticated() const override { return current_.has_value(); }
    std::optional<GameServicesAccount> LocalUser() const override { return current_; }
    void Authenticate(bool silent, std::function<void(SignInStatus)> onComplete) override;
    std::string GetServerAuthCode() override;
    void SignOut() override;

    // The account an interactive sign-in picks (made when new); absent means the player cancels.
    void SetInteractiveChoice(std::optional<std::string> accountName) { choice_ = std::move(accountName); }
    // Asked at each interactive sign-in when no choice was set (the game reads a setting).
    void SetInteractiveChooser(std::function<std::optional<std::string>()> chooser) { chooser_ = std::move(chooser); }
    // The next sign-in fails with an internal error (a test seam).
    void FailNextSignIn() { failNext_ = true; }
    // The account a code was handed out for; each code works once.
    std::optional<GameServicesAccount> RedeemServerAuthCode(const std::string& code);

private:
    std::optional<GameServicesAccount> FindByName(const std::string& name);
    std::optional<GameServicesAccount> FindById(const std::string& playerId);
    std::optional<GameServicesAccount> Connect(const std::string& name);

    Database& db_;
    MainThreadQueue& mainThread_;
    GameServicesConfig config_;
    bool active_ = false;
    bool failNext_ = false;
    std::optional<std::string> choice_;
    std::function<std::optional<std::string>()> chooser_;
    std::optional<GameServicesAccount> current_;
};

}  // namespace lexiloop
