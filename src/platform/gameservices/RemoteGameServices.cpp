/*
 * Signs a player in over HTTP and keeps the resulting session in the preferences. An interactive
 * sign-in sends the credentials set beforehand and a silent one sends the stored games token; both
 * requests go through CloudConnection::Run and end in Finish. Finish judges the reply, then posts
 * one task to the main-thread queue that updates the members and the stored session before it
 * calls the completion. Activate has to come before Authenticate.
 */
#include "platform/gameservices/RemoteGameServices.h"

#include <utility>

#include "platform/Log.h"
#include "platform/json/JsonText.h"

namespace lexiloop {

namespace {

using Json = nlohmann::ordered_json;

// A session saved under another server URL counts as no session, so its token is not sent to the
// server now configured.
std::optional<Json> Stored(CloudConnection& c) {
    std::string error;
    auto j = JsonText::Parse(c.preferences().GetString(CloudConnection::GAMES_SESSION_KEY, ""), JsonLimits{4096, 2}, error);
    if (!j || !j->is_object() || j->value("server", "") != c.url() || j->value("gamesToken", "").empty())
        return std::nullopt;
    return j;
}

void Post(CloudConnection& c, std::function<void()> work) { c.mainThread().Post(std::move(work)); }

}  // namespace

void RemoteGameServices::Authenticate(bool silent, std::function<void(SignInStatus)> onComplete) {
    // Early exits are posted too, so the completion arrives through the main-thread queue on each
    // path, not from inside Authenticate.
    auto done = [this, onComplete](SignInStatus status) {
        Post(connection_, [onComplete, status] {
            if (onComplete) onComplete(status);
        });
    };
    if (!active_) {
        Log::Error("[RemoteGameServices] Sign-in before the platform was activated");
        return done(SignInStatus::InternalError);
    }
    if (silent) {
        auto stored = Stored(connection_);
        if (!stored) return done(SignInStatus::Canceled);
        const std::string body = Json{{"gamesToken", (*stored)["gamesToken"]}}.dump();
        connection_.Run([this, body, onComplete](CloudConnection& c) {
            Finish(c.Send("POST", "/v1/games/resume", body), true, onComplete);
        });
        return;
    }
    // The exchange empties next_ before the check, so a second interactive sign-in without new
    // credentials ends as Canceled. A sign-in refused for lack of activation returned earlier and
    // left them in place.
    std::optional<Credentials> credentials = std::exchange(next_, std::nullopt);
    if (!credentials || credentials->name.empty()) return done(SignInStatus::Canceled);
    const std::string body = Json{{"name", credentials->name}, {"password", credentials->password}}.dump();
    connection_.Run([this, body, onComplete](CloudConnection& c) {
        Finish(c.Send("POST", "/v1/games/signin", body), false, onComplete);
    });
}

void RemoteGameServices::Finish(const HttpReply& reply, bool silent, std::function<void(SignInStatus)> onComplete) {
    std::string error;
    // Integer division accepts the whole 2xx range: 204 / 100 is 2, while 401 / 100 is 4 and
    // leaves the body unparsed.
    auto j = reply.status / 100 == 2 ? JsonText::Parse(reply.body, JsonLimits{64 * 1024, 4}, error) : std::nullopt;
    std::optional<GameServicesAccount> account;
    std::string code, token;
    if (j && j->is_object()) {
        account = GameServicesAccount{j->value("name", ""), j->value("playerId", "")};
        code = j->value("serverAuthCode", "");
        token = j->value("gamesToken", "");
    }
    // A 200 reply that lacks the player id, the auth code or the token still counts as a failure;
    // an empty name does not.
    const bool ok = account && !account->playerId.empty() && !code.empty() && !token.empty();
    const std::string reason = ok ? std::string() : CloudConnection::Reason(reply);
    const std::string forPlayer = ok ? std::string() : CloudConnection::PlayerReason(reply);
    // A refused stored session is over; an unreachable server leaves it for the next start.
    const bool forget = silent && reply.status == 401;
    const std::string stored =
        ok ? Json{{"server", connection_.url()}, {"gamesToken", token}, {"name", account->name}}.dump() : std::string();
    // The members are written in this task and not on the worker, which is why the getters need no
    // lock. A failure leaves current_ and code_ as they were.
    Post(connection_, [this, ok, account, code, stored, reason, forPlayer, silent, forget, onComplete] {
        IPreferences& prefs = connection_.preferences();
        if (ok) {
            current_ = account;
            code_ = code;
            lastError_.clear();
            prefs.SetString(CloudConnection::GAMES_SESSION_KEY, stored);
        } else {
            if (forget) prefs.DeleteKey(CloudConnection::GAMES_SESSION_KEY);
            // A failed silent sign-in leaves the earlier message alone, as the player did not ask
            // for that attempt.
            if (!silent) lastError_ = forPlayer;
            Log::Warning("[RemoteGameServices] " + std::string(silent ? "Silent" : "Interactive") +
                         " sign-in failed: " + reason);
        }
        // Runs last, so the callback can already read LocalUser and the auth code. A 401 gives
        // Canceled for a resume but InternalError for an interactive sign-in, where forget is
        // false.
        if (onComplete)
            onComplete(ok ? SignInStatus::Success : forget ? SignInStatus::Canceled : SignInStatus::InternalError);
    });
}

std::string RemoteGameServices::GetServerAuthCode() {
    if (!current_ || !config_.requestServerAuthCode) return {};
    return code_;
}

void RemoteGameServices::SignOut() {
    current_.reset();
    code_.clear();
    // The token must be read before the key is deleted, since the server request below needs it.
    // The player is signed out locally whatever the server answers.
    auto stored = Stored(connection_);
    connection_.preferences().DeleteKey(CloudConnection::GAMES_SESSION_KEY);
    if (!stored) return;
    const std::string body = Json{{"gamesToken", (*stored)["gamesToken"]}}.dump();
    connection_.Run([body](CloudConnection& c) { c.Send("POST", "/v1/games/signout", body); });
}

}  // namespace lexiloop
