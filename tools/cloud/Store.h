#pragma once
// What the server keeps: users, game-services accounts, one-time codes, sessions with their
// refresh tokens, the per-user nodes and the sign-in attempt counters. Every operation is one
// transaction, so several server processes can share one database. Secrets arrive here only as
// hashes. Implementations are safe to call from several threads at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace lexiloop::cloud {

struct UserRecord {
    std::string uid;
    std::string displayName;
    bool anonymous = true;
};

struct AccountRecord {
    std::string accountId;
    std::string name;
    std::string passwordHash;
};

struct NodeRecord {
    std::string json;
    std::int64_t version = 0;
};

enum class SessionKind { Cloud, Games };

struct SessionRecord {
    std::string sid;
    SessionKind kind = SessionKind::Cloud;
    std::string subject;  // the uid of a cloud session, the account id of a games session
};

enum class LinkOutcome { Linked, BadCode, HeldByOtherUser, UserHasOtherAccount, AlreadyLinked, NoUser };

// A refresh token that matched nothing, matched the current one, was the one just replaced
// shown again within the grace while its successor is unused (`retried`: the answer was lost on
// the way, so the same successor is answered again), or was an old one shown again (the session
// is then revoked: somebody holds a copy).
struct RotateResult {
    std::optional<SessionRecord> session;
    bool replayed = false;
    bool retried = false;
};

class Store {
public:
    virtual ~Store() = default;

    virtual void CreateUser(const UserRecord& user, std::int64_t now) = 0;
    virtual std::optional<UserRecord> FindUser(const std::string& uid) = 0;

    // False when the name (compared without case) is taken.
    virtual bool CreateAccount(const AccountRecord& account, std::int64_t now) = 0;
    virtual std::optional<AccountRecord> FindAccountByName(const std::string& name) = 0;
    virtual std::optional<AccountRecord> FindAccountById(const std::string& accountId) = 0;

    // A code issued by the game-services session `sid`: it dies with that session.
    virtual void PutCode(const std::string& codeHash, const std::string& accountId, const std::string& sid,
                         std::int64_t expiresAt) = 0;
    // Redeems a live code: the user bound to its account, made (named after the account) as
    // `newUid` when there is none. Absent when the code is unknown, used or expired.
    virtual std::optional<UserRecord> SignInWithCode(const std::string& codeHash, std::int64_t now,
                                                     const std::string& newUid) = 0;
    // Binds the code's account to `uid`; the code is spent only when the link is made.
    virtual LinkOutcome LinkWithCode(const std::string& codeHash, std::int64_t now, const std::string& uid) = 0;
    virtual std::optional<UserRecord> Unlink(const std::string& uid) = 0;

    virtual void CreateSession(const SessionRecord& session, const std::string& refreshHash, std::int64_t now,
                               std::int64_t expiresAt) = 0;
    // Replaces the session's refresh token `refreshHash` by `newHash`. The token replaced last,
    // shown again within `graceSeconds` while `newHash` is still the session's, is a retry.
    virtual RotateResult RotateRefresh(const std::string& refreshHash, const std::string& newHash, std::int64_t now,
                                       std::int64_t expiresAt, std::int64_t graceSeconds) = 0;
    virtual bool SessionActive(const std::string& sid, const std::string& subject) = 0;
    // Ends the session and the one-time codes it issued.
    virtual void RevokeSession(const std::string& sid) = 0;

    virtual std::optional<NodeRecord> GetNode(const std::string& uid) = 0;
    // The new version, or absent when `expectedVersion` is given and differs (0: must not exist).
    virtual std::optional<std::int64_t> PutNode(const std::string& uid, const std::string& json,
                                                std::optional<std::int64_t> expectedVersion, std::int64_t now) = 0;

    // Counts one attempt under `key` in the window starting at `windowStart`; the count so far.
    virtual int CountAttempt(const std::string& key, std::int64_t windowStart) = 0;
    // The attempts counted under `key` in that window (0 when its count is of another window).
    virtual int Attempts(const std::string& key, std::int64_t windowStart) = 0;
    // Forgets the counts of every window that started before `before`.
    virtual void PruneAttempts(std::int64_t before) = 0;

    // True when the database answers.
    virtual bool Ping() = 0;

    virtual int SchemaVersion() = 0;
};

// "sqlite:PATH" or "postgresql://…" / "postgres://…". Throws std::runtime_error with a one-line
// reason (never the URL's password) when it cannot open or migrate.
std::unique_ptr<Store> OpenStore(const std::string& url);

}  // namespace lexiloop::cloud
