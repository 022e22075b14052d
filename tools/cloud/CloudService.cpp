#include "CloudService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>

#include "Log.h"
#include "platform/json/JsonText.h"

namespace lexiloop::cloud {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMinPassword = 8;
constexpr std::size_t kMaxPassword = 128;
constexpr std::size_t kMaxName = 32;
constexpr JsonLimits kRequestLimits{16 * 1024, 4};
constexpr const char* kNodePrefix = "/v1/nodes/userlist/";
// A player's word collection, beside the saved game; stored as the node "wordlist/<uid>", which
// no uid can clash with (uids hold no '/').
constexpr const char* kWordsPrefix = "/v1/nodes/wordlist/";
constexpr std::int64_t kPasswordWindow = 600;  // the longest counting window, in seconds
constexpr std::int64_t kFailureLogInterval = 10;

Response Error(int status, const std::string& message) {
    return Response{status, Json{{"error", message}}.dump(), {}};
}

Response Ok(const Json& body, int status = 200) { return Response{status, body.dump(), {}}; }

bool ValidName(const std::string& name) {
    if (name.size() < 3 || name.size() > kMaxName) return false;
    // The unsigned type matters: isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    }
    return true;
}

// A string member of a small JSON request body; absent when the body or the member is not one.
std::optional<std::string> Member(const std::string& body, const char* name) {
    std::string error;
    // An empty body is read as {}, so it ends at the missing member like a body that lacks the
    // name.
    auto json = JsonText::Parse(body.empty() ? "{}" : body, kRequestLimits, error);
    if (!json || !json->is_object()) return std::nullopt;
    auto it = json->find(name);
    // A number or null under this name counts as absent, so get cannot throw on a wrong type.
    if (it == json->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Names are one account whatever their case, so their attempts count together too.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Characters of valid UTF-8 text (the JSON reader has checked it is valid).
std::size_t Characters(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

std::string GuessKey(const std::string& name, const std::string& address) {
    return "guess:" + Lower(name) + "|" + address;
}

std::string FailKey(const std::string& name) { return "fail:" + Lower(name); }

// HTTP wants the quotes as part of the tag: version 7 becomes "7", four headers and one JSON reply
// long before any comparison strips them.
std::string Etag(std::int64_t version) {
    std::string tag(1, '"');
    tag += std::to_string(version);
    tag += '"';
    return tag;
}

// Reads back what Etag makes: "7" with its quotes gives 7. A bare 7, a weak W/"7" and "7x" give
// nothing.
std::optional<std::int64_t> ParseEtag(const std::string& text) {
    if (text.size() < 3 || text.front() != '"' || text.back() != '"') return std::nullopt;
    std::int64_t v = 0;
    const char* b = text.data() + 1;
    const char* e = text.data() + text.size() - 1;
    auto [p, ec] = std::from_chars(b, e, v);
    // Digits must fill the whole space between the quotes. Zero is refused because PutNode uses 0
    // for a node that must not exist yet.
    if (ec != std::errc() || p != e || v <= 0) return std::nullopt;
    return v;
}

}  // namespace

CloudService::CloudService(Store& store, const SigningKey& key, ServiceConfig config,
                           std::function<std::int64_t()> now)
    : store_(store),
      signer_(key),
      config_(config),
      now_(std::move(now)),
      failures_(kFailureLogInterval, now_, [](const std::string& line) { Log(line); }) {}

bool CloudService::HashesPassword(const Request& r) { return r.method == "POST" && r.path == "/v1/games/signin"; }

std::chrono::milliseconds CloudService::PasswordDelay(const Request& r) {
    if (config_.passwordAttemptsPerName <= 0 || !HashesPassword(r)) return std::chrono::milliseconds(0);
    auto name = Member(r.body, "name");
    if (!name || !ValidName(*name)) return std::chrono::milliseconds(0);
    try {
        const std::int64_t now = now_();
        const int failures = store_.Attempts(FailKey(*name), now - now % kPasswordWindow);
        const int over = failures - config_.passwordAttemptsPerName;
        if (over <= 0) return std::chrono::milliseconds(0);
        const std::int64_t ms = std::min<std::int64_t>(config_.passwordDelayMaxMs,
                                                       std::int64_t{config_.passwordDelayStepMs} * over);
        return std::chrono::milliseconds(ms);
    } catch (const std::exception&) {
        return std::chrono::milliseconds(0);  // the sign-in itself meets the failure and answers it
    }
}

Response CloudService::Handle(const Request& r) {
    try {
        const std::string& p = r.path;
        if (r.method == "GET" && p == "/v1/health") {
            if (store_.Ping()) return Ok(Json{{"ok", true}, {"database", "ok"}});
            return Ok(Json{{"ok", false}, {"database", "unavailable"}}, 503);
        }
        for (const char* prefix : {kNodePrefix, kWordsPrefix}) {
            if (p.rfind(prefix, 0) != 0) continue;
            const std::string uid = p.substr(std::char_traits<char>::length(prefix));
            if (uid.empty() || uid.find('/') != std::string::npos) return Error(404, "No such node");
            const std::string key = prefix == kNodePrefix ? uid : "wordlist/" + uid;
            if (r.method == "GET") return GetNode(r, uid, key);
            if (r.method == "PUT") return PutNode(r, uid, key);
            return Error(405, "Nodes are read with GET and replaced with PUT");
        }
        if (r.method != "POST") return Error(404, "No such route");
        if (p == "/v1/auth/anonymous") return Anonymous(r);
        if (p == "/v1/auth/refresh") return Refresh(r);
        if (p == "/v1/auth/credential") return SignInWithCredential(r);
        if (p == "/v1/auth/link") return Link(r);
        if (p == "/v1/auth/unlink") return Unlink(r);
        if (p == "/v1/auth/signout") return SignOut(r);
        if (p == "/v1/games/signin") return GamesSignIn(r);
        if (p == "/v1/games/resume") return GamesResume(r);
        if (p == "/v1/games/signout") return GamesSignOut(r);
        return Error(404, "No such route");
    } catch (const std::exception& e) {
        failures_.Log("request " + r.method + " " + r.path.substr(0, 64) + " failed: " + e.what());
        Response out = Error(503, "The server could not complete the request");
        out.headers["Retry-After"] = "1";
        return out;
    }
}

bool CloudService::Allow(const std::string& key, int limit, std::int64_t windowSeconds) {
    if (limit <= 0) return true;
    const std::int64_t now = now_();
    PruneAttempts();
    return store_.CountAttempt(key, now - now % windowSeconds) <= limit;
}

void CloudService::PruneAttempts() {
    const std::int64_t now = now_();
    std::int64_t last = lastPrune_.load();
    if (now - last < 60 || !lastPrune_.compare_exchange_strong(last, now)) return;
    store_.PruneAttempts(now - kPasswordWindow);
}

// The session is stored before the ID token is issued, because Bearer accepts a token only while
// the session named by its sid is active.
Response CloudService::SignedIn(const UserRecord& user, int status) {
    const std::int64_t now = now_();
    const std::string sid = Crypto::RandomToken(18);
    const std::string refresh = Crypto::RandomToken();
    store_.CreateSession(SessionRecord{sid, SessionKind::Cloud, user.uid}, Crypto::HashToken(refresh), now,
                         now + config_.refreshTokenSeconds);
    const std::string id = signer_.Issue(IdClaims{user.uid, sid, now + config_.idTokenSeconds});
    return Ok(Json{{"uid", user.uid},
                   {"displayName", user.displayName},
                   {"anonymous", user.anonymous},
                   {"idToken", id},
                   {"expiresIn", config_.idTokenSeconds},
                   {"refreshToken", refresh}},
              status);
}

// A good signature is not enough: the session must still be active too, so signing out ends an ID
// token before its expiry time.
std::optional<IdClaims> CloudService::Bearer(const Request& r) {
    static constexpr std::string_view kScheme = "Bearer ";
    if (r.authorization.size() <= kScheme.size() || r.authorization.compare(0, kScheme.size(), kScheme) != 0)
        return std::nullopt;
    auto claims = signer_.Verify(r.authorization.substr(kScheme.size()), now_());
    // Verify comes first, so the store is asked only about claims that this server signed.
    if (!claims || !store_.SessionActive(claims->sid, claims->uid)) return std::nullopt;
    return claims;
}

Response CloudService::Anonymous(const Request& r) {
    // Anonymous, credential and games sign-ins build the same key, so they share one count per
    // address.
    if (!Allow("address:" + r.remoteAddress, config_.signInsPerAddressPerMinute, 60))
        return Error(429, "Too many sign-ins from this address; try again in a minute");
    // 21 random bytes become a 28-character uid. The user starts without a display name.
    UserRecord user{Crypto::RandomToken(21), "", true};
    store_.CreateUser(user, now_());
    return SignedIn(user, 201);
}

Response CloudService::Refresh(const Request& r) {
    auto token = Member(r.body, "refreshToken");
    if (!token || token->empty()) return Error(400, "Expected {\"refreshToken\": ...}");
    const std::int64_t now = now_();
    const std::string next = signer_.NextRefreshToken(*token);
    RotateResult rotated = store_.RotateRefresh(Crypto::HashToken(*token), Crypto::HashToken(next), now,
                                                now + config_.refreshTokenSeconds, config_.refreshGraceSeconds);
    if (rotated.replayed) Log("a refresh token was used twice; its session is revoked");
    if (!rotated.session || rotated.session->kind != SessionKind::Cloud)
        return Error(401, "The refresh token is not valid");
    auto user = store_.FindUser(rotated.session->subject);
    if (!user) return Error(401, "The refresh token is not valid");
    const std::string id = signer_.Issue(IdClaims{user->uid, rotated.session->sid, now + config_.idTokenSeconds});
    return Ok(Json{{"uid", user->uid},
                   {"displayName", user->displayName},
                   {"anonymous", user->anonymous},
                   {"idToken", id},
                   {"expiresIn", config_.idTokenSeconds},
                   {"refreshToken", next}});
}

Response CloudService::SignInWithCredential(const Request& r) {
    if (!Allow("address:" + r.remoteAddress, config_.signInsPerAddressPerMinute, 60))
        return Error(429, "Too many sign-ins from this address; try again in a minute");
    auto code = Member(r.body, "code");
    if (!code || code->empty()) return Error(400, "Expected {\"code\": ...}");
    auto user = store_.SignInWithCode(Crypto::HashToken(*code), now_(), Crypto::RandomToken(21));
    if (!user) return Error(401, "The server auth code is not valid, was used already or has expired");
    // The code has replaced the password: this route sees no name or password, and what follows is
    // the same session start as for an anonymous user.
    return SignedIn(*user);
}

Response CloudService::Link(const Request& r) {
    auto claims = Bearer(r);
    if (!claims) return Error(401, "The ID token is not valid or has expired");
    auto code = Member(r.body, "code");
    if (!code || code->empty()) return Error(400, "Expected {\"code\": ...}");
    // Only Linked leaves the switch. A missing user gets the same answer as a bad ID token, since
    // the token then names nobody.
    switch (store_.LinkWithCode(Crypto::HashToken(*code), now_(), claims->uid)) {
    case LinkOutcome::Linked: break;
    case LinkOutcome::BadCode: return Error(401, "The server auth code is not valid, was used already or has expired");
    case LinkOutcome::HeldByOtherUser: return Error(409, "This credential is already associated with a different user account");
    case LinkOutcome::AlreadyLinked: return Error(409, "The account is already linked to this user");
    case LinkOutcome::UserHasOtherAccount: return Error(409, "The user is already linked to another game-services account");
    case LinkOutcome::NoUser: return Error(401, "The ID token is not valid or has expired");
    }
    // The claims carry just the uid, so the name and the anonymous flag are read again after
    // linking.
    auto user = store_.FindUser(claims->uid);
    if (!user) return Error(401, "The ID token is not valid or has expired");
    return Ok(Json{{"uid", user->uid}, {"displayName", user->displayName}, {"anonymous", user->anonymous}});
}

Response CloudService::Unlink(const Request& r) {
    auto claims = Bearer(r);
    if (!claims) return Error(401, "The ID token is not valid or has expired");
    auto user = store_.Unlink(claims->uid);
    if (!user) return Error(409, "The user is not linked to a game-services account");
    return Ok(Json{{"uid", user->uid}, {"displayName", user->displayName}, {"anonymous", user->anonymous}});
}

Response CloudService::SignOut(const Request& r) {
    auto claims = Bearer(r);
    if (!claims) return Error(401, "The ID token is not valid or has expired");
    // Revokes by sid and not by uid: it is this session that ends, and its ID token stops passing
    // Bearer at once.
    store_.RevokeSession(claims->sid);
    return Ok(Json{{"ok", true}});
}

Response CloudService::GamesSignedIn(const AccountRecord& account, const std::string& sid,
                                     const std::string& gamesToken, bool created) {
    const std::string code = Crypto::RandomToken();
    store_.PutCode(Crypto::HashToken(code), account.accountId, sid, now_() + config_.codeSeconds);
    return Ok(Json{{"playerId", account.accountId},
                   {"name", account.name},
                   {"created", created},
                   {"serverAuthCode", code},
                   {"gamesToken", gamesToken}},
              created ? 201 : 200);
}

Response CloudService::GamesSignIn(const Request& r) {
    auto name = Member(r.body, "name");
    auto password = Member(r.body, "password");
    if (!name || !password) return Error(400, "Expected {\"name\": ..., \"password\": ...}");
    if (!ValidName(*name)) return Error(400, "A player name is 3 to 32 letters, digits, - or _");
    const std::size_t length = Characters(*password);
    if (length < kMinPassword || length > kMaxPassword) return Error(400, "A password is 8 to 128 characters");
    if (password->find('\0') != std::string::npos) return Error(400, "A password may not hold a NUL character");
    const std::int64_t at = now_();
    const std::int64_t window = at - at % kPasswordWindow;
    const bool guessedOut = config_.passwordAttemptsPerName > 0 &&
                            store_.Attempts(GuessKey(*name, r.remoteAddress), window) >= config_.passwordAttemptsPerName;
    if (guessedOut || !Allow("address:" + r.remoteAddress, config_.signInsPerAddressPerMinute, 60)) {
        Response out = Error(429, "Too many sign-in attempts; try again later");
        out.headers["Retry-After"] = guessedOut ? std::to_string(window + kPasswordWindow - at) : "60";
        return out;
    }
    auto account = store_.FindAccountByName(*name);
    bool created = false;
    if (!account) {
        // A new name makes the account: the game has one dialog for both.
        AccountRecord fresh;
        fresh.accountId = "p";
        fresh.accountId += Crypto::RandomToken(18);
        fresh.name = *name;
        fresh.passwordHash = Crypto::HashPassword(*password, config_.passwordOpsLimit, config_.passwordMemLimit);
        if (store_.CreateAccount(fresh, now_())) {
            account = fresh;
            created = true;
        } else {
            account = store_.FindAccountByName(*name);  // made meanwhile by another sign-in
            if (!account) return Error(503, "The server could not complete the request");
        }
    }
    if (!created && !Crypto::VerifyPassword(account->passwordHash, *password)) {
        if (config_.passwordAttemptsPerName > 0) {
            store_.CountAttempt(GuessKey(*name, r.remoteAddress), window);
            store_.CountAttempt(FailKey(*name), window);
        }
        return Error(401, "Wrong player name or password");
    }
    const std::int64_t now = now_();
    const std::string sid = Crypto::RandomToken(18);
    const std::string gamesToken = Crypto::RandomToken();
    store_.CreateSession(SessionRecord{sid, SessionKind::Games, account->accountId}, Crypto::HashToken(gamesToken),
                         now, now + config_.refreshTokenSeconds);
    return GamesSignedIn(*account, sid, gamesToken, created);
}

Response CloudService::GamesResume(const Request& r) {
    auto token = Member(r.body, "gamesToken");
    if (!token || token->empty()) return Error(400, "Expected {\"gamesToken\": ...}");
    const std::int64_t now = now_();
    const std::string next = signer_.NextRefreshToken(*token);
    RotateResult rotated = store_.RotateRefresh(Crypto::HashToken(*token), Crypto::HashToken(next), now,
                                                now + config_.refreshTokenSeconds, config_.refreshGraceSeconds);
    if (rotated.replayed) Log("a game-services token was used twice; its session is revoked");
    if (!rotated.session || rotated.session->kind != SessionKind::Games)
        return Error(401, "The game-services session is not valid");
    auto account = store_.FindAccountById(rotated.session->subject);
    if (!account) return Error(401, "The game-services session is not valid");
    return GamesSignedIn(*account, rotated.session->sid, next, false);
}

Response CloudService::GamesSignOut(const Request& r) {
    auto token = Member(r.body, "gamesToken");
    if (!token || token->empty()) return Error(400, "Expected {\"gamesToken\": ...}");
    const std::int64_t now = now_();
    // Rotating to a token nobody holds, then dropping the session, ends it for every copy.
    RotateResult rotated = store_.RotateRefresh(Crypto::HashToken(*token), Crypto::HashToken(Crypto::RandomToken()),
                                                now, now + config_.refreshTokenSeconds, 0);
    if (rotated.session) store_.RevokeSession(rotated.session->sid);
    return Ok(Json{{"ok", true}});
}

Response CloudService::GetNode(const Request& r, const std::string& uid, const std::string& key) {
    auto claims = Bearer(r);
    if (!claims) return Error(401, "The ID token is not valid or has expired");
    if (claims->uid != uid) return Error(403, "This token may not read that node");
    auto node = store_.GetNode(key);
    if (!node) return Error(404, "No such node");
    Response out{200, node->json, {{"ETag", Etag(node->version)}}};
    if (!r.ifNoneMatch.empty() && r.ifNoneMatch == Etag(node->version)) {
        out.status = 304;
        out.body.clear();
    }
    return out;
}

Response CloudService::PutNode(const Request& r, const std::string& uid, const std::string& key) {
    auto claims = Bearer(r);
    if (!claims) return Error(401, "The ID token is not valid or has expired");
    if (claims->uid != uid) return Error(403, "This token may not write that node");
    if (r.body.size() > config_.maxDocumentBytes)
        return Error(413, "A document may hold at most " + std::to_string(config_.maxDocumentBytes) + " bytes");
    std::string error;
    // A saved game is one JSON object; a byte-order mark in front is refused, not stored for
    // every reader to trip on.
    if (r.body.rfind("\xEF\xBB\xBF", 0) == 0) return Error(400, "The document is not a JSON object");
    auto document = JsonText::Parse(r.body, JsonLimits{config_.maxDocumentBytes, JsonText::MAX_DEPTH}, error);
    if (!document) return Error(400, "The document is not valid JSON");
    if (!document->is_object()) return Error(400, "The document is not a JSON object");
    std::optional<std::int64_t> expected;
    if (!r.ifMatch.empty()) {
        expected = ParseEtag(r.ifMatch);
        if (!expected) return Error(412, "The node has changed");
    } else if (r.ifNoneMatch == "*") {
        expected = 0;
    }
    auto version = store_.PutNode(key, r.body, expected, now_());
    if (!version) return Error(412, "The node has changed");
    return Response{200, Json{{"etag", Etag(*version)}}.dump(), {{"ETag", Etag(*version)}}};
}

}  // namespace lexiloop::cloud
