#include "platform/cloud/RemoteCloudAuth.h"

#include "platform/json/JsonText.h"

namespace lexiloop {

namespace {

AuthResult Faulted(std::string error) { return AuthResult{CloudTaskStatus::Faulted, std::move(error), std::nullopt}; }

}  // namespace

std::optional<CloudUser> RemoteCloudAuth::CurrentUser() const {
    auto s = connection_.session();
    if (!s) return std::nullopt;
    return s->user;
}

void RemoteCloudAuth::Post(CloudConnection& c, AuthResult result, const AuthCallback& onComplete) {
    c.mainThread().Post([result = std::move(result), onComplete] {
        if (onComplete) onComplete(result);
    });
}

void RemoteCloudAuth::FinishSignIn(CloudConnection& c, const HttpReply& reply, const AuthCallback& onComplete) {
    // Integer division accepts the whole 2xx range: 201 / 100 is 2, while 404 / 100 is 4.
    if (reply.status / 100 != 2) return Post(c, Faulted(CloudConnection::Reason(reply)), onComplete);
    if (!c.TakeSession(reply.body)) return Post(c, Faulted("The cloud server's answer was not a sign-in"), onComplete);
    Post(c, AuthResult{CloudTaskStatus::Completed, {}, c.session()->user}, onComplete);
}

void RemoteCloudAuth::FinishUserChange(CloudConnection& c, const HttpReply& reply, const AuthCallback& onComplete) {
    if (reply.status != 200) return Post(c, Faulted(CloudConnection::Reason(reply)), onComplete);
    std::string error;
    auto j = JsonText::Parse(reply.body, JsonLimits{64 * 1024, 4}, error);
    auto s = c.session();
    // The session is looked up again because SignOut may have cleared it while the request was
    // under way.
    if (!j || !j->is_object() || !s) return Post(c, Faulted("The cloud server's answer was not a user"), onComplete);
    // Fields the answer leaves out keep their present values. s is a copy, so the change counts
    // only once SetSession stores it.
    s->user.displayName = j->value("displayName", s->user.displayName);
    s->user.isAnonymous = j->value("anonymous", s->user.isAnonymous);
    c.SetSession(s);
    Post(c, AuthResult{CloudTaskStatus::Completed, {}, s->user}, onComplete);
}

void RemoteCloudAuth::SignInAnonymouslyAsync(AuthCallback onComplete) {
    connection_.Run([onComplete](CloudConnection& c) {
        if (auto s = c.session(); s && s->user.isAnonymous) {
            if (c.Refresh()) return Post(c, AuthResult{CloudTaskStatus::Completed, {}, c.session()->user}, onComplete);
            if (!c.Reachable()) return Post(c, Faulted("The cloud server cannot be reached"), onComplete);
            // Busy, not refused: the user is kept for the next try rather than replaced.
            if (c.session()) return Post(c, Faulted("The cloud server could not renew the session"), onComplete);
        }
        FinishSignIn(c, c.Send("POST", "/v1/auth/anonymous", "{}"), onComplete);
    });
}

void RemoteCloudAuth::SignInWithCredentialAsync(const GameServicesCredential& credential, AuthCallback onComplete) {
    // Built before Run, since the credential is a reference that may be gone when the work runs.
    const std::string body = nlohmann::ordered_json{{"code", credential.serverAuthCode}}.dump();
    connection_.Run([body, onComplete](CloudConnection& c) {
        FinishSignIn(c, c.Send("POST", "/v1/auth/credential", body), onComplete);
    });
}

void RemoteCloudAuth::LinkWithCredentialAsync(const GameServicesCredential& credential, AuthCallback onComplete) {
    const std::string body = nlohmann::ordered_json{{"code", credential.serverAuthCode}}.dump();
    connection_.Run([body, onComplete](CloudConnection& c) {
        if (!c.session()) return Post(c, Faulted("No user is signed in"), onComplete);
        FinishUserChange(c, c.Send("POST", "/v1/auth/link", body, true), onComplete);
    });
}

void RemoteCloudAuth::UnlinkAsync(const std::string& providerId, AuthCallback onComplete) {
    connection_.Run([onComplete](CloudConnection& c) {
        if (!c.session()) return Post(c, Faulted("No user is signed in"), onComplete);
        FinishUserChange(c, c.Send("POST", "/v1/auth/unlink", "{}", true), onComplete);
    });
}

void RemoteCloudAuth::SignOut() {
    // The token is taken first because the session is cleared next, ahead of the request.
    // CurrentUser then reports nobody at once, whether or not the server answers, and the request
    // carries the token itself.
    auto s = connection_.session();
    connection_.SetSession(std::nullopt);
    if (!s || s->idToken.empty()) return;
    connection_.Run([token = s->idToken](CloudConnection& c) {
        c.Send("POST", "/v1/auth/signout", "{}", false, {{"Authorization", "Bearer " + token}});
    });
}

}  // namespace lexiloop
