#pragma once
// The server's secrets: random tokens (stored only as hashes), Argon2id password hashes, and
// ID tokens signed with a key that is generated on first start and kept in a private file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace lexiloop::cloud {

class Crypto {
public:
    // Throws when libsodium cannot start.
    static void Init();
    // `bytes` of the system's random source, URL-safe base64 without padding.
    static std::string RandomToken(std::size_t bytes = 32);
    // Hex SHA-256: what the database keeps of a token or a code.
    static std::string HashToken(const std::string& token);
    static std::string HashPassword(const std::string& password, unsigned long long opsLimit, std::size_t memLimit);
    static bool VerifyPassword(const std::string& hash, const std::string& password);
};

using SigningKey = std::array<std::uint8_t, 32>;

// Reads the key at `path`, or makes a new one there (mode 0600, never replacing a file). Refuses
// a file that others may read or that is not a key.
SigningKey LoadOrCreateSigningKey(const std::filesystem::path& path);

// What an ID token says: whose it is, which session issued it, until when (Unix seconds).
struct IdClaims {
    std::string uid;
    std::string sid;
    std::int64_t expiresAt = 0;
};

class TokenSigner {
public:
    explicit TokenSigner(const SigningKey& key) : key_(key) {}
    std::string Issue(const IdClaims& claims) const;
    // The claims of a token this key signed that has not expired at `now`; absent otherwise.
    std::optional<IdClaims> Verify(const std::string& token, std::int64_t now) const;
    // The refresh token that replaces `token`: the same every time for one token, so a retried
    // refresh whose answer was lost can be given that answer again, yet nobody without the key
    // can work it out, and the database still keeps only its hash.
    std::string NextRefreshToken(const std::string& token) const;

private:
    std::string Mac(const std::string& payload) const;
    SigningKey key_;
};

}  // namespace lexiloop::cloud
