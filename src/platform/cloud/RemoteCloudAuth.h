#pragma once

#include "platform/cloud/CloudConnection.h"
#include "platform/cloud/ICloudAuth.h"

namespace lexiloop {

// Cloud users kept by a lexiloop-cloud server. Borrows the connection.
class RemoteCloudAuth : public ICloudAuth {
public:
    explicit RemoteCloudAuth(CloudConnection& connection) : connection_(connection) {}

    std::optional<CloudUser> CurrentUser() const override;
    // Renews the stored anonymous session when there is one, so a player keeps their user.
    void SignInAnonymouslyAsync(AuthCallback onComplete) override;
    void SignInWithCredentialAsync(const GameServicesCredential& credential, AuthCallback onComplete) override;
    void LinkWithCredentialAsync(const GameServicesCredential& credential, AuthCallback onComplete) override;
    void UnlinkAsync(const std::string& providerId, AuthCallback onComplete) override;
    void SignOut() override;

private:
    // Worker: posts the outcome of a sign-in answer to the main thread.
    static void FinishSignIn(CloudConnection& c, const HttpReply& reply, const AuthCallback& onComplete);
    // Worker: an answer about the current user (link, unlink) updates the session's user.
    static void FinishUserChange(CloudConnection& c, const HttpReply& reply, const AuthCallback& onComplete);
    static void Post(CloudConnection& c, AuthResult result, const AuthCallback& onComplete);

    CloudConnection& connection_;
};

}  // namespace lexiloop
