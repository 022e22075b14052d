#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "platform/cloud/ICloudAuth.h"
#include "platform/cloud/MainThreadQueue.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/storage/Database.h"

namespace lexiloop {

// Cloud users, their game-services bindings and the signed-in user, all in the profile
// database, so the current user survives a restart. Borrows the database, the queue and the
// game-services provider whose codes it redeems.
class LocalCloudAuth : public ICloudAuth {
public:
    enum class Operation { SignInAnonymously, SignInWithCredential, Link, Unlink };

    static constexpr std::size_t USER_ID_LENGTH = 28;

    LocalCloudAuth(Database& database, MainThreadQueue& mainThread, LocalGameServices& gameServices);

    std::optional<CloudUser> CurrentUser() const override;
    void SignInAnonymouslyAsync(AuthCallback onComplete) override;
    void SignInWithCredentialAsync(const GameServicesCredential& credential, AuthCallback onComplete) override;
    void LinkWithCredentialAsync(const GameServicesCredential& credential, AuthCallback onComplete) override;
    void UnlinkAsync(const std::string& providerId, AuthCallback onComplete) override;
    void SignOut() override;

    // The next call of `operation` ends with `status` and changes nothing (a test seam for the
    // cancelled and failed outcomes).
    void FailNext(Operation operation, CloudTaskStatus status, std::string error = "injected failure");

private:
    std::optional<CloudUser> LoadUser(const std::string& userId) const;
    std::optional<AuthResult> TakeInjected(Operation operation);
    void Finish(AuthResult result, AuthCallback onComplete);
    AuthResult Faulted(const std::string& error) const;
    AuthResult SignInAs(const std::string& userId);

    Database& db_;
    MainThreadQueue& mainThread_;
    LocalGameServices& gameServices_;
    std::map<Operation, std::deque<AuthResult>> injected_;
};

}  // namespace lexiloop
