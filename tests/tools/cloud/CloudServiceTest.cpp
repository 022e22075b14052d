// The server's routes against each database it supports: SQLite always, PostgreSQL when
// LEXILOOP_TEST_POSTGRES is set (CI runs them under pg_virtualenv).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "CloudService.h"
#include "PostgresConnection.h"
#include "SqliteConnection.h"
#include "support/CloudServer.h"
#include "support/TempDir.h"

namespace lexiloop::cloud {
namespace {

using Json = nlohmann::json;
using lexiloop::testing::TempDir;

// The names go both to SetUp, which picks the database by them, and into the test names. Setting
// LEXILOOP_TEST_POSTGRES to any value is enough; what it holds is not read.
std::vector<std::string> Backends() {
    std::vector<std::string> b{"sqlite"};
    if (std::getenv("LEXILOOP_TEST_POSTGRES")) b.push_back("postgresql");
    return b;
}

class CloudServiceTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        Crypto::Init();
        if (GetParam() == "postgresql") {
            // pg_virtualenv's PG* variables say where; each test starts on an empty schema.
            auto c = OpenPostgres("postgresql://");
            // The server keeps its tables from one test to the next, unlike the SQLite file in its
            // own temporary folder. This happens in SetUp and not in Reopen, so a restart within a
            // test still finds its data.
            c->Exec("DROP SCHEMA public CASCADE", {});
            c->Exec("CREATE SCHEMA public", {});
            url_ = "postgresql://";
        } else {
            url_ = "sqlite:" + (dir_ / "cloud.db").string();
        }
        Reopen();
    }
    // Acts as a server restart on the same database, and is needed after a change to config_. The
    // service refers to the store, so it goes first, and the old store is closed before the new
    // one opens. The clock is a lambda over this fixture, so changes to now_ count at once,
    // without a Reopen.
    void Reopen() {
        service_.reset();
        store_.reset();
        store_ = OpenStore(url_);
        service_ = std::make_unique<CloudService>(*store_, key_, config_, [this] { return now_; });
    }

    Response Call(const std::string& method, const std::string& path, const Json& body = Json::object(),
                  const std::string& token = {}, const std::string& ifMatch = {}, const std::string& ifNoneMatch = {}) {
        Request r{method, path, body.is_string() ? body.get<std::string>() : body.dump(), address_,
                  token.empty() ? "" : "Bearer " + token, ifMatch, ifNoneMatch};
        return service_->Handle(r);
    }
    static Json Body(const Response& r) { return Json::parse(r.body); }
    Json Anonymous() {
        Response r = Call("POST", "/v1/auth/anonymous");
        EXPECT_EQ(r.status, 201) << r.body;
        return Body(r);
    }
    // A game-services sign-in of `name`: its one-time code (and the rest of the answer).
    Json Games(const std::string& name, const std::string& password = "correct horse") {
        Response r = Call("POST", "/v1/games/signin", {{"name", name}, {"password", password}});
        EXPECT_LT(r.status, 300) << r.body;
        return Body(r);
    }
    static std::string Node(const std::string& uid) { return "/v1/nodes/userlist/" + uid; }
    int AttemptRows() {
        auto c = GetParam() == "postgresql" ? OpenPostgres("postgresql://") : OpenSqlite((dir_ / "cloud.db").string());
        return std::stoi(c->Exec("SELECT COUNT(*) FROM sign_in_attempts", {})[0][0]);
    }

    TempDir dir_;
    std::string url_;
    // The same key for the whole test, so tokens signed before a Reopen still verify after it.
    SigningKey key_ = [] {
        SigningKey k{};
        k.fill(7);
        return k;
    }();
    ServiceConfig config_ = lexiloop::testing::TestServiceConfig();
    std::int64_t now_ = 1'800'000'000;
    std::string address_ = "10.0.0.1";
    // Declared before service_, so it is destroyed after the service that refers to it.
    std::unique_ptr<Store> store_;
    std::unique_ptr<CloudService> service_;
};

TEST_P(CloudServiceTest, ANodeIsReadAndWrittenOnlyWithALiveTokenOfItsOwnUser) {
    Json ann = Anonymous();
    Json bob = Anonymous();
    const std::string uid = ann["uid"];
    ASSERT_EQ(Call("PUT", Node(uid), Json{{"level", 40}}, ann["idToken"]).status, 200);

    std::string forged = ann["idToken"];
    forged[forged.size() - 3] = forged[forged.size() - 3] == 'A' ? 'B' : 'A';
    std::string otherUid = ann["idToken"];  // a signed token whose uid was swapped for bob's
    otherUid.replace(otherUid.find(uid), uid.size(), bob["uid"].get<std::string>());

    // A refresh token shown again after its successor was used is a replay and ends the
    // session, so its ID tokens stop working too.
    Json carol = Anonymous();
    Response renewed = Call("POST", "/v1/auth/refresh", {{"refreshToken", carol["refreshToken"]}});
    ASSERT_EQ(renewed.status, 200);
    ASSERT_EQ(Call("POST", "/v1/auth/refresh", {{"refreshToken", Body(renewed)["refreshToken"]}}).status, 200);
    ASSERT_EQ(Call("POST", "/v1/auth/refresh", {{"refreshToken", carol["refreshToken"]}}).status, 401);
    ASSERT_EQ(Call("PUT", Node(carol["uid"]), Json{{"level", 1}}, carol["idToken"]).status, 401);

    struct Case {
        const char* what;
        std::string token;
        std::string uid;
        std::int64_t advance;
        int status;
    } cases[] = {
        {"no token", "", uid, 0, 401},
        {"forged signature", forged, uid, 0, 401},
        {"uid swapped inside a signed token", otherUid, uid, 0, 401},
        {"another user's token", bob["idToken"], uid, 0, 403},
        {"token of a replayed session", carol["idToken"], carol["uid"], 0, 401},
        {"garbage", "v1.x.y.z.w", uid, 0, 401},
        {"expired", ann["idToken"], uid, 3600, 401},
    };
    for (const Case& c : cases) {
        now_ += c.advance;
        EXPECT_EQ(Call("GET", Node(c.uid), Json::object(), c.token).status, c.status) << c.what;
        EXPECT_EQ(Call("PUT", Node(c.uid), Json{{"level", 99}}, c.token).status, c.status) << c.what;
        now_ -= c.advance;
    }
    Response read = Call("GET", Node(uid), Json::object(), ann["idToken"]);
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(Body(read), (Json{{"level", 40}})) << "no refused write landed";

    // After the hour a refreshed token works again, for the same user.
    now_ += 3600;
    Response refreshed = Call("POST", "/v1/auth/refresh", {{"refreshToken", ann["refreshToken"]}});
    ASSERT_EQ(refreshed.status, 200);
    EXPECT_EQ(Body(refreshed)["uid"], uid);
    EXPECT_EQ(Call("GET", Node(uid), Json::object(), Body(refreshed)["idToken"]).status, 200);
}

TEST_P(CloudServiceTest, TheWordCollectionIsANodeOfItsOwnBesideTheSavedGame) {
    Json ann = Anonymous();
    Json bob = Anonymous();
    const std::string uid = ann["uid"];
    const std::string words = "/v1/nodes/wordlist/" + uid;
    EXPECT_EQ(Call("GET", words, Json::object(), ann["idToken"]).status, 404) << "none written yet";
    ASSERT_EQ(Call("PUT", Node(uid), Json{{"level", 7}}, ann["idToken"]).status, 200);
    ASSERT_EQ(Call("PUT", words, Json{{"words", Json::array({Json::array({"eat", 1, 5, 0})})}}, ann["idToken"]).status,
              200);
    EXPECT_EQ(Body(Call("GET", Node(uid), Json::object(), ann["idToken"])), (Json{{"level", 7}}))
        << "the saved game is untouched";
    EXPECT_EQ(Body(Call("GET", words, Json::object(), ann["idToken"]))["words"][0][0], "eat");
    EXPECT_EQ(Call("GET", words, Json::object(), bob["idToken"]).status, 403);
    EXPECT_EQ(Call("PUT", words, Json::object(), bob["idToken"]).status, 403);
    EXPECT_EQ(Call("GET", words, Json::object(), "").status, 401);
    EXPECT_EQ(Call("GET", words + "/deeper", Json::object(), ann["idToken"]).status, 404);
    EXPECT_EQ(Call("GET", Node("wordlist"), Json::object(), ann["idToken"]).status, 403)
        << "no uid reaches another player's collection through the saved-game route";
}

TEST_P(CloudServiceTest, NodesCarryAnEtagAndHonourConditionalWrites) {
    Json ann = Anonymous();
    const std::string uid = ann["uid"], token = ann["idToken"];
    EXPECT_EQ(Call("GET", Node(uid), Json::object(), token).status, 404) << "nothing stored yet";
    // An ETag value includes its double quotes, so they are part of the string sent.
    EXPECT_EQ(Call("PUT", Node(uid), Json{{"v", 0}}, token, "\"1\"").status, 412) << "If-Match on a missing node";
    // If-None-Match with * means "only if nothing is stored yet". The first such write succeeds,
    // and the same condition fails below once the node exists.
    Response first = Call("PUT", Node(uid), Json{{"v", 1}}, token, "", "*");
    ASSERT_EQ(first.status, 200);
    const std::string etag1 = first.headers["ETag"];
    EXPECT_EQ(Call("PUT", Node(uid), Json{{"v", 2}}, token, "", "*").status, 412) << "If-None-Match * on a stored node";

    // The tag matches what is stored, so the write goes through and the node gets a new tag.
    // Sending etag1 again then fails, which keeps a device with an old copy from overwriting a
    // newer one.
    Response second = Call("PUT", Node(uid), Json{{"v", 2}}, token, etag1);
    ASSERT_EQ(second.status, 200);
    EXPECT_NE(second.headers["ETag"], etag1);
    EXPECT_EQ(Call("PUT", Node(uid), Json{{"v", 3}}, token, etag1).status, 412) << "stale ETag";

    Response read = Call("GET", Node(uid), Json::object(), token);
    EXPECT_EQ(Body(read), (Json{{"v", 2}}));
    // The tag a write returns is the one a later read gives, so a client can go on writing
    // conditionally without reading back first.
    EXPECT_EQ(read.headers["ETag"], second.headers["ETag"]);
    // On a read, If-None-Match with the current tag gives 304, as the caller already has this
    // content.
    EXPECT_EQ(Call("GET", Node(uid), Json::object(), token, "", second.headers["ETag"]).status, 304);

    // Plain writes replace the whole node; the last one wins.
    ASSERT_EQ(Call("PUT", Node(uid), Json{{"v", 4}}, token).status, 200);
    // This body lacks "v", so a server that merged fields would return both "v" and "w" below.
    ASSERT_EQ(Call("PUT", Node(uid), Json{{"w", 5}}, token).status, 200);
    EXPECT_EQ(Body(Call("GET", Node(uid), Json::object(), token)), (Json{{"w", 5}}));
}

TEST_P(CloudServiceTest, OnlyValidJsonWithinTheSizeCapIsStored) {
    config_.maxDocumentBytes = 2048;
    Reopen();
    Json ann = Anonymous();
    const std::string uid = ann["uid"], token = ann["idToken"];
    ASSERT_EQ(Call("PUT", Node(uid), Json{{"kept", true}}, token).status, 200);
    const std::string big = "{\"pad\":\"" + std::string(2100, 'x') + "\"}";
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    struct Case {
        const char* what;
        std::string body;
        int status;
    } cases[] = {
        {"cut off", "{\"level\": 4", 400}, {"not JSON", "level=4", 400}, {"empty", "", 400},
        {"nested past the limit", deep, 400}, {"over the cap", big, 413},
        {"a bare number", "5", 400}, {"an array", "[{\"kept\":false}]", 400}, {"a string", "\"x\"", 400},
        {"null", "null", 400}, {"an object behind a byte-order mark", "\xEF\xBB\xBF{\"kept\":false}", 400},
    };
    for (const Case& c : cases) EXPECT_EQ(Call("PUT", Node(uid), Json(c.body), token).status, c.status) << c.what;
    EXPECT_EQ(Body(Call("GET", Node(uid), Json::object(), token)), (Json{{"kept", true}}));
    EXPECT_EQ(Call("GET", "/v1/nodes/userlist/" + uid + "/deeper", Json::object(), token).status, 404);
    EXPECT_EQ(Call("GET", "/v1/nodes/other/" + uid, Json::object(), token).status, 404);
}

TEST_P(CloudServiceTest, AGameServicesAccountFollowsItsPlayerAcrossDevices) {
    // Device 1: anonymous, then connects "ann" (new): the link keeps the uid.
    Json device1 = Anonymous();
    Json code1 = Games("ann");
    EXPECT_TRUE(code1["created"].get<bool>());
    Response linked = Call("POST", "/v1/auth/link", {{"code", code1["serverAuthCode"]}}, device1["idToken"]);
    ASSERT_EQ(linked.status, 200) << linked.body;
    EXPECT_EQ(Body(linked)["uid"], device1["uid"]);
    EXPECT_FALSE(Body(linked)["anonymous"].get<bool>());
    EXPECT_EQ(Call("POST", "/v1/auth/credential", {{"code", code1["serverAuthCode"]}}).status, 401)
        << "a code works once";

    // Device 2: anonymous too; linking "ann" is refused (another user holds it) and leaves the
    // code for the credential sign-in that follows, which gives device 1's user.
    Json device2 = Anonymous();
    Json code2 = Games("ann");
    EXPECT_FALSE(code2["created"].get<bool>());
    EXPECT_EQ(Call("POST", "/v1/auth/link", {{"code", code2["serverAuthCode"]}}, device2["idToken"]).status, 409);
    Response signedIn = Call("POST", "/v1/auth/credential", {{"code", code2["serverAuthCode"]}});
    ASSERT_EQ(signedIn.status, 200) << signedIn.body;
    EXPECT_EQ(Body(signedIn)["uid"], device1["uid"]);
    EXPECT_EQ(Body(signedIn)["displayName"], "ann");

    // Silent sign-in on device 2 later: the games token gives a fresh code and is spent once its
    // successor is used; shown again after that, it ends the session and every code it issued.
    Response resumed = Call("POST", "/v1/games/resume", {{"gamesToken", code2["gamesToken"]}});
    ASSERT_EQ(resumed.status, 200);
    Response again = Call("POST", "/v1/auth/credential", {{"code", Body(resumed)["serverAuthCode"]}});
    EXPECT_EQ(Body(again)["uid"], device1["uid"]);
    Response next = Call("POST", "/v1/games/resume", {{"gamesToken", Body(resumed)["gamesToken"]}});
    ASSERT_EQ(next.status, 200);
    EXPECT_EQ(Call("POST", "/v1/games/resume", {{"gamesToken", code2["gamesToken"]}}).status, 401);
    EXPECT_EQ(Call("POST", "/v1/games/resume", {{"gamesToken", Body(next)["gamesToken"]}}).status, 401)
        << "the replay revoked the whole session";
    EXPECT_EQ(Call("POST", "/v1/auth/credential", {{"code", Body(next)["serverAuthCode"]}}).status, 401)
        << "a code issued before the replay dies with its session";

    // A code left unused past five minutes is refused.
    Json late = Games("ann");
    now_ += 301;
    EXPECT_EQ(Call("POST", "/v1/auth/credential", {{"code", late["serverAuthCode"]}}).status, 401);

    // Unlinking makes device 1's user anonymous again; "ann" then signs in as a new user.
    ASSERT_EQ(Call("POST", "/v1/auth/unlink", Json::object(), device1["idToken"]).status, 200);
    Response fresh = Call("POST", "/v1/auth/credential", {{"code", Games("ann")["serverAuthCode"]}});
    ASSERT_EQ(fresh.status, 200);
    EXPECT_NE(Body(fresh)["uid"], device1["uid"]);

    Response wrong = Call("POST", "/v1/games/signin", {{"name", "ANN"}, {"password", "wrong password"}});
    EXPECT_EQ(wrong.status, 401) << "names are one account whatever their case";
    EXPECT_EQ(wrong.body.find("wrong password"), std::string::npos);
}

// The answer to a refresh can be lost (the client gave up while the server was busy): the same
// token shown again soon, while its successor is unused, gets the same answer, not a revocation.
TEST_P(CloudServiceTest, ARetriedRefreshWithinTheGraceGetsTheSameAnswer) {
    struct Case {
        const char* what;
        std::int64_t retryAfter;
        bool successorUsed;
        bool sameAnswer;
    } cases[] = {
        {"retried at once", 0, false, true},
        {"retried at the end of the grace", 60, false, true},
        {"retried past the grace", 61, false, false},
        {"retried after the successor was used", 1, true, false},
    };
    for (const Case& c : cases) {
        Json ann = Anonymous();
        const Json old{{"refreshToken", ann["refreshToken"]}};
        Response first = Call("POST", "/v1/auth/refresh", old);
        ASSERT_EQ(first.status, 200) << c.what;
        std::string current = Body(first)["refreshToken"];
        if (c.successorUsed) {
            Response used = Call("POST", "/v1/auth/refresh", {{"refreshToken", current}});
            ASSERT_EQ(used.status, 200) << c.what;
            current = Body(used)["refreshToken"];
        }
        now_ += c.retryAfter;
        Response retry = Call("POST", "/v1/auth/refresh", old);
        if (c.sameAnswer) {
            ASSERT_EQ(retry.status, 200) << c.what;
            EXPECT_EQ(Body(retry)["uid"], ann["uid"]) << c.what;
            EXPECT_EQ(Body(retry)["refreshToken"], Body(first)["refreshToken"]) << c.what;
            EXPECT_EQ(Call("GET", Node(ann["uid"]), Json::object(), Body(retry)["idToken"]).status, 404)
                << c.what << ": its ID token works (no node yet)";
        } else {
            EXPECT_EQ(retry.status, 401) << c.what;
        }
        // The session lives on after a retry and ends after a replay.
        EXPECT_EQ(Call("POST", "/v1/auth/refresh", {{"refreshToken", current}}).status, c.sameAnswer ? 200 : 401)
            << c.what;
    }
}

TEST_P(CloudServiceTest, GuessesAreLimitedPerNameAndAddressAndTheOwnerStillSignsIn) {
    config_.passwordAttemptsPerName = 3;
    config_.signInsPerAddressPerMinute = 0;
    Reopen();
    Games("ann");
    auto signIn = [&](const std::string& address, const char* name, const char* password) {
        address_ = address;
        return Call("POST", "/v1/games/signin", {{"name", name}, {"password", password}});
    };
    auto delay = [&](const char* name) {
        return service_->PasswordDelay(Request{"POST", "/v1/games/signin", Json{{"name", name}, {"password", "x"}}.dump(),
                                               address_, "", "", ""});
    };
    for (const char* name : {"ann", "ANN", "ann"}) EXPECT_EQ(signIn("10.0.0.2", name, "guess number").status, 401);
    Response held = signIn("10.0.0.2", "ann", "correct horse");
    EXPECT_EQ(held.status, 429) << "the guessing address waits, whatever it tries";
    EXPECT_FALSE(held.headers["Retry-After"].empty());
    EXPECT_EQ(signIn("10.0.0.2", "bob", "correct horse").status, 201) << "that address may still use another name";
    EXPECT_EQ(signIn("10.0.0.9", "ann", "correct horse").status, 200) << "the owner is not locked out";
    EXPECT_EQ(delay("ann").count(), 0) << "no slow-down while the guesses are within one address's limit";

    // Guesses spread over many addresses slow the name down, a step per wrong password up to
    // the cap; the owner's right password still works, and other names are not slowed.
    for (int a = 10; a < 20; ++a) EXPECT_EQ(signIn("10.0.1." + std::to_string(a), "ann", "guess number").status, 401);
    EXPECT_EQ(delay("ann"), std::chrono::milliseconds(std::min(config_.passwordDelayMaxMs, 10 * config_.passwordDelayStepMs)));
    for (int a = 20; a < 40; ++a) signIn("10.0.1." + std::to_string(a), "ann", "guess number");
    EXPECT_EQ(delay("ann"), std::chrono::milliseconds(config_.passwordDelayMaxMs));
    EXPECT_EQ(delay("bob").count(), 0);
    EXPECT_EQ(signIn("10.0.0.9", "ann", "correct horse").status, 200);

    // The next window starts afresh.
    now_ += 600;
    EXPECT_EQ(signIn("10.0.0.2", "ann", "correct horse").status, 200);
    EXPECT_EQ(delay("ann").count(), 0);
}

TEST_P(CloudServiceTest, SignInsPerAddressAreLimitedAndOldCountersArePruned) {
    config_.signInsPerAddressPerMinute = 6;
    Reopen();
    address_ = "10.0.0.3";
    now_ += 60 - now_ % 60;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Call("POST", "/v1/auth/anonymous").status, 201);
    EXPECT_EQ(Call("POST", "/v1/auth/anonymous").status, 429);
    address_ = "10.0.0.4";
    EXPECT_EQ(Call("POST", "/v1/auth/anonymous").status, 201);

    // Each address leaves a counter; once their windows are over they go.
    for (int a = 0; a < 50; ++a) {
        address_ = "10.0.2." + std::to_string(a);
        Call("POST", "/v1/auth/anonymous");
    }
    EXPECT_GE(AttemptRows(), 50);
    now_ += 3600;
    address_ = "10.0.0.5";
    EXPECT_EQ(Call("POST", "/v1/auth/anonymous").status, 201);
    EXPECT_EQ(AttemptRows(), 1) << "only the new window's counter is left";
}

TEST_P(CloudServiceTest, PasswordsAreCountedInCharactersAndMayNotHoldNul) {
    std::string accents;
    for (int i = 0; i < 7; ++i) accents += "\u00e9";  // 7 characters, 14 bytes
    std::string long128;
    for (int i = 0; i < 128; ++i) long128 += "\u00e9";  // 128 characters, 256 bytes
    struct Case {
        const char* what;
        std::string password;  // JSON string contents
        int status;
    } cases[] = {
        {"7 two-byte characters", accents, 400},
        {"128 two-byte characters", long128, 201},
        {"129 characters", long128 + "a", 400},
        {"a NUL inside", "correct\u0000horse", 400},
        {"8 plain characters", "abcdefgh", 201},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string body = R"({"name":"user)" + std::to_string(n++) + R"(","password":")" + c.password + "\"}";
        EXPECT_EQ(Call("POST", "/v1/games/signin", Json(body)).status, c.status) << c.what;
    }
}

TEST_P(CloudServiceTest, BrokenDatabaseConnectionsAreReopened) {
    if (GetParam() != "postgresql") GTEST_SKIP() << "a SQLite file has no connection to lose";
    Json ann = Anonymous();
    ASSERT_EQ(Call("PUT", Node(ann["uid"]), Json{{"level", 5}}, ann["idToken"]).status, 200);
    // What a restart of the database does to every pooled connection.
    auto admin = OpenPostgres("postgresql://");
    admin->Exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid <> pg_backend_pid() "
                "AND datname = current_database()", {});
    EXPECT_EQ(Call("GET", "/v1/health").status, 200);
    for (int i = 0; i < 20; ++i) {
        Response read = Call("GET", Node(ann["uid"]), Json::object(), ann["idToken"]);
        ASSERT_EQ(read.status, 200) << "request " << i << ": " << read.body;
        EXPECT_EQ(Call("PUT", Node(ann["uid"]), Json{{"level", 6 + i}}, ann["idToken"]).status, 200) << i;
    }
}

TEST_P(CloudServiceTest, DataSurvivesARestartAndTheSchemaIsMigratedOnce) {
    Json ann = Anonymous();
    ASSERT_EQ(Call("PUT", Node(ann["uid"]), Json{{"level", 12}}, ann["idToken"]).status, 200);
    Reopen();
    EXPECT_EQ(store_->SchemaVersion(), 2);
    EXPECT_EQ(Body(Call("GET", Node(ann["uid"]), Json::object(), ann["idToken"])), (Json{{"level", 12}}));
}

// The last argument names each run after its database. GoogleTest allows only letters, digits and
// underscores there, so new names in Backends must keep to that.
INSTANTIATE_TEST_SUITE_P(Store, CloudServiceTest, ::testing::ValuesIn(Backends()),
                         [](const auto& info) { return info.param; });

// SQLite's file is the whole database: no password, token or code is in it as written.
TEST(CloudServerSecrets, TheDatabaseKeepsOnlyHashesOfSecrets) {
    Crypto::Init();
    TempDir dir;
    const auto path = dir / "cloud.db";
    std::vector<std::string> secrets{"correct horse"};
    {
        // The store and the service live in this inner block, so the database is closed before its
        // bytes are read.
        auto store = OpenStore("sqlite:" + path.string());
        SigningKey key{};
        CloudService service(*store, key, lexiloop::testing::TestServiceConfig(), [] { return 1'800'000'000; });
        auto call = [&](const std::string& p, const Json& b) {
            return Json::parse(service.Handle(Request{"POST", p, b.dump(), "10.0.0.1", "", "", ""}).body);
        };
        Json games = call("/v1/games/signin", {{"name", "ann"}, {"password", "correct horse"}});
        Json anon = call("/v1/auth/anonymous", Json::object());
        Json fresh = call("/v1/games/signin", {{"name", "ann"}, {"password", "correct horse"}});
        // Both sign-ins of "ann" are covered, the one that creates the account and the one that
        // finds it, since each hands out its own code and token.
        secrets.insert(secrets.end(), {games["serverAuthCode"], games["gamesToken"], anon["refreshToken"],
                                       fresh["serverAuthCode"], fresh["gamesToken"]});
    }
    std::string bytes;
    // "-wal" is SQLite's write-ahead log, where recent writes can stay before they reach the main
    // file. If it is gone after closing, the stream yields nothing and adds no bytes.
    for (const char* suffix : {"", "-wal"}) {
        std::ifstream in(path.string() + suffix, std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), {});
    }
    // The stored password hash starts with this text. Finding it shows that real data was read;
    // without this check, an empty or wrong file would pass the search below.
    ASSERT_NE(bytes.find("$argon2id$"), std::string::npos);
    for (const auto& s : secrets) EXPECT_EQ(bytes.find(s), std::string::npos) << "found a secret in the database";
}

// A database that has gone away: every call fails.
class UnreachableStore : public Store {
public:
    [[noreturn]] static void Fail() { throw std::runtime_error("cannot connect to PostgreSQL: connection refused"); }
    void CreateUser(const UserRecord&, std::int64_t) override { Fail(); }
    std::optional<UserRecord> FindUser(const std::string&) override { Fail(); }
    bool CreateAccount(const AccountRecord&, std::int64_t) override { Fail(); }
    std::optional<AccountRecord> FindAccountByName(const std::string&) override { Fail(); }
    std::optional<AccountRecord> FindAccountById(const std::string&) override { Fail(); }
    void PutCode(const std::string&, const std::string&, const std::string&, std::int64_t) override { Fail(); }
    std::optional<UserRecord> SignInWithCode(const std::string&, std::int64_t, const std::string&) override { Fail(); }
    LinkOutcome LinkWithCode(const std::string&, std::int64_t, const std::string&) override { Fail(); }
    std::optional<UserRecord> Unlink(const std::string&) override { Fail(); }
    void CreateSession(const SessionRecord&, const std::string&, std::int64_t, std::int64_t) override { Fail(); }
    RotateResult RotateRefresh(const std::string&, const std::string&, std::int64_t, std::int64_t, std::int64_t) override {
        Fail();
    }
    bool SessionActive(const std::string&, const std::string&) override { Fail(); }
    void RevokeSession(const std::string&) override { Fail(); }
    std::optional<NodeRecord> GetNode(const std::string&) override { Fail(); }
    std::optional<std::int64_t> PutNode(const std::string&, const std::string&, std::optional<std::int64_t>,
                                        std::int64_t) override { Fail(); }
    int CountAttempt(const std::string&, std::int64_t) override { Fail(); }
    int Attempts(const std::string&, std::int64_t) override { Fail(); }
    void PruneAttempts(std::int64_t) override { Fail(); }
    bool Ping() override { return false; }
    int SchemaVersion() override { Fail(); }
};

TEST(CloudServerOutage, HealthReportsTheDatabaseAndFailuresAreLoggedOncePerInterval) {
    Crypto::Init();
    UnreachableStore store;
    std::int64_t now = 1'800'000'000;
    CloudService service(store, SigningKey{}, lexiloop::testing::TestServiceConfig(), [&] { return now; });
    auto call = [&](const char* method, const char* path) {
        return service.Handle(Request{method, path, "{}", "10.0.0.1", "Bearer v1.a.b.c.d", "", ""});
    };
    Response health = call("GET", "/v1/health");
    EXPECT_EQ(health.status, 503);
    EXPECT_EQ(Json::parse(health.body)["database"], "unavailable");

    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 200; ++i) {
        Response r = call("POST", "/v1/auth/anonymous");
        EXPECT_EQ(r.status, 503);
        EXPECT_EQ(r.headers["Retry-After"], "1");
    }
    now += 10;
    call("POST", "/v1/auth/anonymous");
    const std::string log = ::testing::internal::GetCapturedStderr();
    std::vector<std::string> lines;
    for (std::size_t at = 0, next; at < log.size(); at = next + 1) {
        next = log.find('\n', at);
        if (next == std::string::npos) next = log.size();
        lines.push_back(log.substr(at, next - at));
    }
    ASSERT_EQ(lines.size(), 2u) << log;
    EXPECT_NE(lines[0].find("connection refused"), std::string::npos);
    EXPECT_NE(lines[1].find("199 more"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace lexiloop::cloud
