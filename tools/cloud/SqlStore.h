#pragma once
// The Store over a small pool of SQL connections (SQLite or PostgreSQL): the same statements,
// the same migrations, each operation one transaction, retried when another writer got there
// first.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "SqlConnection.h"
#include "Store.h"

namespace lexiloop::cloud {

class SqlStore : public Store {
public:
    // Brings the schema up to date on the first connection; throws on failure. With `readers`
    // (SQLite: one writer at a time) single reads go to those and every write to `connections`.
    explicit SqlStore(std::vector<std::unique_ptr<SqlConnection>> connections,
                      std::vector<std::unique_ptr<SqlConnection>> readers = {});

    void CreateUser(const UserRecord& user, std::int64_t now) override;
    std::optional<UserRecord> FindUser(const std::string& uid) override;
    bool CreateAccount(const AccountRecord& account, std::int64_t now) override;
    std::optional<AccountRecord> FindAccountByName(const std::string& name) override;
    std::optional<AccountRecord> FindAccountById(const std::string& accountId) override;
    void PutCode(const std::string& codeHash, const std::string& accountId, const std::string& sid,
                 std::int64_t expiresAt) override;
    std::optional<UserRecord> SignInWithCode(const std::string& codeHash, std::int64_t now,
                                             const std::string& newUid) override;
    LinkOutcome LinkWithCode(const std::string& codeHash, std::int64_t now, const std::string& uid) override;
    std::optional<UserRecord> Unlink(const std::string& uid) override;
    void CreateSession(const SessionRecord& session, const std::string& refreshHash, std::int64_t now,
                       std::int64_t expiresAt) override;
    RotateResult RotateRefresh(const std::string& refreshHash, const std::string& newHash, std::int64_t now,
                               std::int64_t expiresAt, std::int64_t graceSeconds) override;
    bool SessionActive(const std::string& sid, const std::string& subject) override;
    void RevokeSession(const std::string& sid) override;
    std::optional<NodeRecord> GetNode(const std::string& uid) override;
    std::optional<std::int64_t> PutNode(const std::string& uid, const std::string& json,
                                        std::optional<std::int64_t> expectedVersion, std::int64_t now) override;
    int CountAttempt(const std::string& key, std::int64_t windowStart) override;
    int Attempts(const std::string& key, std::int64_t windowStart) override;
    void PruneAttempts(std::int64_t before) override;
    bool Ping() override;
    int SchemaVersion() override;

private:
    class Lease;
    // Runs `work` on a pooled connection inside a transaction, again when it hits a retryable
    // error; `write` false runs it without one (a single read).
    template <class F>
    auto Transact(bool write, F&& work) -> decltype(work(std::declval<SqlConnection&>()));
    void Migrate(SqlConnection& c);

    struct Pool {
        std::mutex mutex;
        std::condition_variable available;
        std::vector<std::unique_ptr<SqlConnection>> idle;
    };
    Pool writers_;
    Pool readers_;
    // Whether reads have connections of their own (SQLite) or share the writers' (PostgreSQL).
    // Fixed at construction: the pools' idle lists change under their locks on every request.
    bool hasReaders_ = false;
};

}  // namespace lexiloop::cloud
