/*
 * Keeps users, account links and the current session in database tables, and answers the
 * asynchronous requests through callbacks posted to the main-thread queue. The database work is
 * done inside the call itself; only the callback waits. Each of these methods first takes an
 * outcome queued by FailNext, otherwise does its writes in one transaction, and hands the result
 * to Finish. The session is the single row with slot 0, so signing in replaces whoever was there,
 * and CurrentUser follows that row to the user.
 */
#include "platform/cloud/LocalCloudAuth.h"

#include <exception>

#include "platform/cloud/SecureRandom.h"

namespace lexiloop {

LocalCloudAuth::LocalCloudAuth(Database& database, MainThreadQueue& mainThread, LocalGameServices& gameServices)
    : db_(database), mainThread_(mainThread), gameServices_(gameServices) {}

std::optional<CloudUser> LocalCloudAuth::LoadUser(const std::string& userId) const {
    Statement st = db_.Query("SELECT user_id, display_name, anonymous FROM cloud_users WHERE user_id = ?", userId);
    if (!st.Step()) return std::nullopt;
    return CloudUser{st.GetText(0), st.GetText(1), st.GetInt(2) != 0};
}

// Gives nothing both when no session row is stored and when the row names a user that cloud_users
// does not hold.
std::optional<CloudUser> LocalCloudAuth::CurrentUser() const {
    Statement st = db_.Query("SELECT user_id FROM cloud_session WHERE slot = 0");
    if (!st.Step()) return std::nullopt;
    return LoadUser(st.GetText(0));
}

// Outcomes queue up per operation and are used in the order given: two calls for Link make the
// next two links end that way. The stored result carries no user, whatever the status.
void LocalCloudAuth::FailNext(Operation operation, CloudTaskStatus status, std::string error) {
    injected_[operation].push_back(AuthResult{status, std::move(error), std::nullopt});
}

std::optional<AuthResult> LocalCloudAuth::TakeInjected(Operation operation) {
    auto it = injected_.find(operation);
    // The deque stays in the map after its last outcome is taken, so an empty one has to count as
    // nothing injected.
    if (it == injected_.end() || it->second.empty()) return std::nullopt;
    AuthResult result = std::move(it->second.front());
    it->second.pop_front();
    return result;
}

// Posting even when the result is already known keeps the callback from running inside the call
// that asked for it.
void LocalCloudAuth::Finish(AuthResult result, AuthCallback onComplete) {
    mainThread_.Post([result = std::move(result), onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(result);
    });
}

AuthResult LocalCloudAuth::Faulted(const std::string& error) const {
    return AuthResult{CloudTaskStatus::Faulted, error, std::nullopt};
}

// Points the session at a user who must already have a row, and returns a faulted result
// otherwise. It opens no transaction of its own; SignInWithCredentialAsync calls it inside one and
// commits afterwards.
AuthResult LocalCloudAuth::SignInAs(const std::string& userId) {
    auto user = LoadUser(userId);
    if (!user) return Faulted("No such user");
    if (!db_.Run("INSERT OR REPLACE INTO cloud_session (slot, user_id) VALUES (0, ?)", userId))
        return Faulted("Could not store the session: " + db_.LastError());
    return AuthResult{CloudTaskStatus::Completed, {}, user};
}

// A current user who is not anonymous is not reused here: a new anonymous user takes over the
// session.
void LocalCloudAuth::SignInAnonymouslyAsync(AuthCallback onComplete) {
    if (auto injected = TakeInjected(Operation::SignInAnonymously)) return Finish(std::move(*injected), std::move(onComplete));
    // An anonymous user already signed in stays that user: signing in again at every start must
    // not strand the saved game under a forgotten id.
    if (auto current = CurrentUser(); current && current->isAnonymous) {
        return Finish(AuthResult{CloudTaskStatus::Completed, {}, current}, std::move(onComplete));
    }
    AuthResult result;
    try {
        const std::string userId = SecureRandom::Alphanumeric(USER_ID_LENGTH);
        Database::Transaction tx(db_);
        if (tx.IsActive() &&
            db_.Run("INSERT INTO cloud_users (user_id, display_name, anonymous) VALUES (?, '', 1)", userId) &&
            db_.Run("INSERT OR REPLACE INTO cloud_session (slot, user_id) VALUES (0, ?)", userId) && tx.Commit()) {
            result = AuthResult{CloudTaskStatus::Completed, {}, CloudUser{userId, "", true}};
        } else {
            result = Faulted("Could not create the user: " + db_.LastError());
        }
    } catch (const std::exception& e) {
        // An exception becomes a faulted result, so the caller still gets its callback.
        result = Faulted(e.what());
    }
    Finish(std::move(result), std::move(onComplete));
}

// Finds the user through cloud_links by provider and account, which is how the same account leads
// to the same user each time. Only an unknown account makes a user and a link, and both are
// committed together with the session.
void LocalCloudAuth::SignInWithCredentialAsync(const GameServicesCredential& credential, AuthCallback onComplete) {
    if (auto injected = TakeInjected(Operation::SignInWithCredential))
        return Finish(std::move(*injected), std::move(onComplete));
    auto account = gameServices_.RedeemServerAuthCode(credential.serverAuthCode);
    if (!account) return Finish(Faulted("The game-services credential is not valid"), std::move(onComplete));
    AuthResult result;
    try {
        Database::Transaction tx(db_);
        if (!tx.IsActive()) throw std::runtime_error(db_.LastError());
        std::string userId;
        Statement st = db_.Query("SELECT user_id FROM cloud_links WHERE provider = ? AND account_id = ?",
                                 GameServicesCredential::PROVIDER_ID, account->playerId);
        if (st.Step()) {
            userId = st.GetText(0);
        } else {
            userId = SecureRandom::Alphanumeric(USER_ID_LENGTH);
            if (!db_.Run("INSERT INTO cloud_users (user_id, display_name, anonymous) VALUES (?, ?, 0)", userId, account->name) ||
                !db_.Run("INSERT INTO cloud_links (provider, account_id, user_id) VALUES (?, ?, ?)",
                         GameServicesCredential::PROVIDER_ID, account->playerId, userId))
                throw std::runtime_error(db_.LastError());
        }
        // Releases the lookup so that no read is left open on the connection during the session
        // write and the commit.
        st = Statement();
        result = SignInAs(userId);
        // A faulted SignInAs skips the commit, and a failed commit overrides the completed result.
        if (result.status == CloudTaskStatus::Completed && !tx.Commit()) result = Faulted(db_.LastError());
    } catch (const std::exception& e) {
        result = Faulted(std::string("Could not sign in: ") + e.what());
    }
    Finish(std::move(result), std::move(onComplete));
}

// Keeps the user id and turns an anonymous user into a named one, so data stored under that id
// stays theirs. With nobody signed in it stops before the code is redeemed.
void LocalCloudAuth::LinkWithCredentialAsync(const GameServicesCredential& credential, AuthCallback onComplete) {
    if (auto injected = TakeInjected(Operation::Link)) return Finish(std::move(*injected), std::move(onComplete));
    auto user = CurrentUser();
    if (!user) return Finish(Faulted("No user is signed in"), std::move(onComplete));
    auto account = gameServices_.RedeemServerAuthCode(credential.serverAuthCode);
    if (!account) return Finish(Faulted("The game-services credential is not valid"), std::move(onComplete));
    AuthResult result;
    Database::Transaction tx(db_);
    Statement holder = db_.Query("SELECT user_id FROM cloud_links WHERE provider = ? AND account_id = ?",
                                 GameServicesCredential::PROVIDER_ID, account->playerId);
    Statement own = db_.Query("SELECT account_id FROM cloud_links WHERE provider = ? AND user_id = ?",
                              GameServicesCredential::PROVIDER_ID, user->userId);
    if (!tx.IsActive()) {
        result = Faulted(db_.LastError());
    } else if (holder.Step()) {
        // An account can be linked to one user only. The holder is compared with the current user
        // just to choose the message; both cases fault.
        result = Faulted(holder.GetText(0) == user->userId
                             ? "The account is already linked to this user"
                             : "This credential is already associated with a different user account");
    } else if (own.Step()) {
        // The reverse rule: a user holds at most one account per provider, so a different one
        // needs an unlink first.
        result = Faulted("The user is already linked to another game-services account");
    } else {
        holder = Statement();
        own = Statement();
        if (db_.Run("INSERT INTO cloud_links (provider, account_id, user_id) VALUES (?, ?, ?)",
                    GameServicesCredential::PROVIDER_ID, account->playerId, user->userId) &&
            db_.Run("UPDATE cloud_users SET display_name = ?, anonymous = 0 WHERE user_id = ?", account->name, user->userId) &&
            tx.Commit()) {
            result = AuthResult{CloudTaskStatus::Completed, {}, LoadUser(user->userId)};
        } else {
            result = Faulted("Could not link: " + db_.LastError());
        }
    }
    Finish(std::move(result), std::move(onComplete));
}

void LocalCloudAuth::UnlinkAsync(const std::string& providerId, AuthCallback onComplete) {
    if (auto injected = TakeInjected(Operation::Unlink)) return Finish(std::move(*injected), std::move(onComplete));
    auto user = CurrentUser();
    if (!user) return Finish(Faulted("No user is signed in"), std::move(onComplete));
    AuthResult result;
    Database::Transaction tx(db_);
    Statement linked = db_.Query("SELECT account_id FROM cloud_links WHERE provider = ? AND user_id = ?", providerId,
                                 user->userId);
    if (!tx.IsActive()) {
        result = Faulted(db_.LastError());
    } else if (!linked.Step()) {
        result = Faulted("The user is not linked to " + providerId);
    } else {
        linked = Statement();
        // The delete must come first, because the update looks at the links that remain. With a
        // single link NOT EXISTS gives 1 and the user turns anonymous again; with another provider
        // still linked it gives 0.
        if (db_.Run("DELETE FROM cloud_links WHERE provider = ? AND user_id = ?", providerId, user->userId) &&
            db_.Run("UPDATE cloud_users SET anonymous = "
                    "(NOT EXISTS (SELECT 1 FROM cloud_links WHERE user_id = ?)) WHERE user_id = ?",
                    user->userId, user->userId) &&
            tx.Commit()) {
            result = AuthResult{CloudTaskStatus::Completed, {}, LoadUser(user->userId)};
        } else {
            result = Faulted("Could not unlink: " + db_.LastError());
        }
    }
    Finish(std::move(result), std::move(onComplete));
}

// Removes only the session row. Users and links stay, so a later credential sign-in finds its user
// again.
void LocalCloudAuth::SignOut() { db_.Run("DELETE FROM cloud_session WHERE slot = 0"); }

}  // namespace lexiloop
