#include "Crypto.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace lexiloop::cloud {

namespace {

std::string Base64(const unsigned char* data, std::size_t size) {
    // The encoded length includes a closing NUL: 18 bytes need 24 characters plus 1, and the last
    // is cut off below.
    std::string out(sodium_base64_encoded_len(size, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), data, size, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    out.resize(out.size() - 1);  // the terminating NUL
    return out;
}

std::optional<std::string> Unbase64(const std::string& text) {
    // Decoded data is shorter than its Base64 text, so the text's size is room enough.
    std::string out(text.size(), '\0');
    std::size_t size = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                          &size, nullptr, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
        return std::nullopt;
    out.resize(size);
    return out;
}

}  // namespace

void Crypto::Init() {
    // sodium_init returns 1 when it has run already, so repeated calls are fine.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

// The URL-safe alphabet has no dot, which lets TokenSigner join uids and sids with dots.
std::string Crypto::RandomToken(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return Base64(buffer.data(), buffer.size());
}

// Unsalted on purpose of lookup: the same token gives the same 64 hex digits, so a store can find
// it by hash. This suits long random tokens, not passwords.
std::string Crypto::HashToken(const std::string& token) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(token.data()), token.size());
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

// The result holds the salt and the cost settings, so VerifyPassword needs nothing else and old
// hashes still verify after the limits change.
std::string Crypto::HashPassword(const std::string& password, unsigned long long opsLimit, std::size_t memLimit) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), opsLimit, memLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory hashing a password");
    return out;
}

bool Crypto::VerifyPassword(const std::string& hash, const std::string& password) {
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

SigningKey LoadOrCreateSigningKey(const std::filesystem::path& path) {
    SigningKey key{};
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Only a missing file leads to a new key; other errors, such as denied access, throw further
    // down.
    if (fd < 0 && errno == ENOENT) {
        randombytes_buf(key.data(), key.size());
        const std::string text = Base64(key.data(), key.size()) + "\n";
        // O_EXCL lets one of two servers starting together create the file; the other gets EEXIST
        // and reads that key.
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // The key must be on disk before it signs anything, or a crash could leave issued
            // tokens that no later run can verify.
            const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
            close(fd);
            if (!ok) throw std::runtime_error("cannot write the signing key " + path.string());
            return key;
        }
        if (errno != EEXIST) throw std::runtime_error("cannot create the signing key " + path.string());
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);  // another server made it first
    }
    if (fd < 0) throw std::runtime_error("cannot read the signing key " + path.string());
    struct stat st {};
    char buffer[128];
    // Asks the open descriptor, so the mode belongs to the very file being read.
    const ssize_t got = fstat(fd, &st) == 0 ? read(fd, buffer, sizeof buffer) : -1;
    close(fd);
    if (got < 0) throw std::runtime_error("cannot read the signing key " + path.string());
    // One group or other bit is enough to refuse: 0640 fails, 0600 passes.
    if (st.st_mode & (S_IRWXG | S_IRWXO))
        throw std::runtime_error("the signing key " + path.string() + " may be read by others; chmod 600 it");
    std::string text(buffer, static_cast<std::size_t>(got));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const auto raw = Unbase64(text);
    if (!raw || raw->size() != key.size()) throw std::runtime_error("the signing key " + path.string() + " is not a key");
    std::copy(raw->begin(), raw->end(), key.begin());
    return key;
}

std::string TokenSigner::Mac(const std::string& payload) const {
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256(mac, reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), key_.data());
    return Base64(mac, sizeof mac);
}

std::string TokenSigner::Issue(const IdClaims& claims) const {
    const std::string payload = "v1." + claims.uid + "." + claims.sid + "." + std::to_string(claims.expiresAt);
    return payload + "." + Mac(payload);
}

std::string TokenSigner::NextRefreshToken(const std::string& token) const { return Mac("refresh." + token); }

std::optional<IdClaims> TokenSigner::Verify(const std::string& token, std::int64_t now) const {
    if (token.size() > 512) return std::nullopt;
    // The MAC holds no dot, so the last dot is where the signed part ends.
    const auto last = token.rfind('.');
    if (last == std::string::npos) return std::nullopt;
    const std::string payload = token.substr(0, last);
    const std::string mac = Mac(payload);
    const std::string given = token.substr(last + 1);
    // sodium_memcmp takes the same time wherever the bytes differ; it needs equal lengths, hence
    // the size check before it.
    if (given.size() != mac.size() || sodium_memcmp(given.data(), mac.data(), mac.size()) != 0) return std::nullopt;
    // Signed by us, so the fields are ours: v1.<uid>.<sid>.<expires>
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Splits at each dot; v1.abc.def.1000 gives four parts, the last one added before the loop
    // ends.
    while (true) {
        const auto dot = payload.find('.', start);
        parts.push_back(payload.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (parts.size() != 4 || parts[0] != "v1") return std::nullopt;
    IdClaims claims{parts[1], parts[2], 0};
    const auto& e = parts[3];
    if (std::from_chars(e.data(), e.data() + e.size(), claims.expiresAt).ec != std::errc()) return std::nullopt;
    // The expiry second itself is too late: a token that expires at 1000 is refused at 1000.
    if (claims.expiresAt <= now) return std::nullopt;
    return claims;
}

}  // namespace lexiloop::cloud
