#pragma once
// The server's routes as plain calls, without sockets: the HTTP layer hands each request here
// and writes back what comes out, and tests call it directly. Nothing it logs or answers
// carries a password, a token or a code.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Crypto.h"
#include "LogThrottle.h"
#include "Store.h"

namespace lexiloop::cloud {

struct ServiceConfig {
    std::size_t maxDocumentBytes = 1024 * 1024;
    std::int64_t idTokenSeconds = 3600;
    std::int64_t refreshTokenSeconds = 180LL * 24 * 3600;
    std::int64_t codeSeconds = 300;
    // A refresh token shown again this soon after it was replaced, while its successor is still
    // unused, gets the same answer (the first one was lost on the way); later, or once the
    // successor was used, it is a replay and ends the session.
    std::int64_t refreshGraceSeconds = 60;
    // Sign-ins of any kind from one address per minute, and wrong passwords for one player name
    // from one address per ten minutes; 0 switches a limit off. Past that many wrong passwords on
    // a name from all addresses together, each further sign-in to it waits a little longer
    // (passwordDelayStepMs more per wrong password, at most passwordDelayMaxMs): slowed, never
    // locked, so the owner's right password still works from their own address.
    int signInsPerAddressPerMinute = 60;
    int passwordAttemptsPerName = 10;
    int passwordDelayStepMs = 200;
    int passwordDelayMaxMs = 2000;
    // Argon2id cost of a password hash (libsodium's interactive level by default).
    unsigned long long passwordOpsLimit = 2;
    std::size_t passwordMemLimit = 64 * 1024 * 1024;
};

struct Request {
    std::string method;
    std::string path;
    std::string body;
    std::string remoteAddress;
    std::string authorization;
    std::string ifMatch;
    std::string ifNoneMatch;
};

struct Response {
    int status = 200;
    std::string body;
    std::map<std::string, std::string> headers;
};

class CloudService {
public:
    // `now` gives Unix seconds; tests move it to expire tokens and codes.
    CloudService(Store& store, const SigningKey& key, ServiceConfig config, std::function<std::int64_t()> now);

    Response Handle(const Request& request);
    std::size_t MaxBodyBytes() const { return config_.maxDocumentBytes + 4096; }
    // True for the requests that hash a password (Argon2id: tens of milliseconds and 64 MiB
    // each), which the HTTP side runs apart from the rest.
    static bool HashesPassword(const Request& request);
    // How long a password sign-in waits before its hash: its name's slow-down.
    std::chrono::milliseconds PasswordDelay(const Request& request);

private:
    Response Anonymous(const Request& r);
    Response Refresh(const Request& r);
    Response SignInWithCredential(const Request& r);
    Response Link(const Request& r);
    Response Unlink(const Request& r);
    Response SignOut(const Request& r);
    Response GamesSignIn(const Request& r);
    Response GamesResume(const Request& r);
    Response GamesSignOut(const Request& r);
    // The node of `uid` stored under `key`: the saved game under the uid itself, the word
    // collection under "wordlist/<uid>". Only `uid`'s token reads or writes either.
    Response GetNode(const Request& r, const std::string& uid, const std::string& key);
    Response PutNode(const Request& r, const std::string& uid, const std::string& key);

    // A new session for `user` with its first ID and refresh tokens.
    Response SignedIn(const UserRecord& user, int status = 200);
    Response GamesSignedIn(const AccountRecord& account, const std::string& sid, const std::string& gamesToken,
                           bool created);
    std::optional<IdClaims> Bearer(const Request& r);
    // True when `key` is still under `limit` attempts in its window.
    bool Allow(const std::string& key, int limit, std::int64_t windowSeconds);
    // Drops the attempt counters of windows that have ended, about once a minute.
    void PruneAttempts();

    Store& store_;
    TokenSigner signer_;
    ServiceConfig config_;
    std::function<std::int64_t()> now_;
    LogThrottle failures_;
    std::atomic<std::int64_t> lastPrune_{0};
};

}  // namespace lexiloop::cloud
