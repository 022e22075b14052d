#pragma once

#include <optional>
#include <string>

#include "platform/cloud/CloudConnection.h"
#include "platform/gameservices/IGameServices.h"

namespace lexiloop {

// Game-services accounts kept by a lexiloop-cloud server: a player name and a password. The
// interactive sign-in asks the game for them (the sign-in dialog); the server's games session
// is kept in the profile for silent sign-in at later starts. Borrows the connection.
class RemoteGameServices : public IGameServices {
public:
    struct Credentials {
        std::string name;
        std::string password;
    };

    explicit RemoteGameServices(CloudConnection& connection) : connection_(connection) {}

    void InitializeInstance(const GameServicesConfig& config) override { config_ = config; }
    void Activate() override { active_ = true; }
    bool IsAuthenticated() const override { return current_.has_value(); }
    std::optional<GameServicesAccount> LocalUser() const override { return current_; }
    void Authenticate(bool silent, std::function<void(SignInStatus)> onComplete) override;
    // The code handed out by the last sign-in; the server spends it on its first successful use.
    std::string GetServerAuthCode() override;
    void SignOut() override;

    // What the next interactive sign-in uses (the sign-in dialog sets it); it is used once and
    // dropped, and with none set the sign-in counts as cancelled.
    void SetNextCredentials(Credentials credentials) { next_ = std::move(credentials); }
    // Why the last interactive sign-in failed, in words for the player; empty after a success.
    const std::string& LastError() const { return lastError_; }

private:
    // Worker: the answer of a sign-in or resume, handed to the main thread.
    void Finish(const HttpReply& reply, bool silent, std::function<void(SignInStatus)> onComplete);

    CloudConnection& connection_;
    GameServicesConfig config_;
    bool active_ = false;
    std::optional<Credentials> next_;
    std::optional<GameServicesAccount> current_;
    std::string code_;
    std::string lastError_;
};

}  // namespace lexiloop
