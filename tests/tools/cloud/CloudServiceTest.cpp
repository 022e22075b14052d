// The server's routes against each database it supports: SQLite always, PostgreSQL when
// LEXILOOP_TEST_POSTGRES is set (CI runs them under pg_virtualenv).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "CloudService.h"
#include "PostgresConnection.h"
#include "support/CloudServer.h"
#include "support/TempDir.h"

namespace lexiloop::cloud {
namespace {

using Json = nlohmann::json;
using lexiloop::testing::TempDir;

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
            c->Exec("DROP SCHEMA public CASCADE", {});
            c->Exec("CREATE SCHEMA public", {});
            url_ = "postgresql://";
        } else {
            url_ = "sqlite:" + (dir_ / "cloud.db").string();
        }
        Reopen();
    }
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

    TempDir dir_;
    std::string url_;
    SigningKey key_ = [] {
        SigningKey k{};
        k.fill(7);
        return k;
    }();
    ServiceConfig config_ = lexiloop::testing::TestServiceConfig();
    std::int64_t now_ = 1'800'000'000;
    std::string address_ = "10.0.0.1";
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
    EXPECT_EQ(Call("PUT", Node(uid), Json{{"v", 0}}, token, "\"1\"").status, 412) << "If-Match on a missing node";
    Response first = Call("PUT", Node(uid), Json{{"v", 1}}, token, "", "*");
    ASSERT_EQ(first.status, 200);
    const std::string etag1 = first.headers["ETag"];
    EXPECT_EQ(Call("PUT", Node(uid), Json{{"v", 2}}, token, "", "*").status, 412) << "If-None-Match * on a stored node";

    Response second = Call("PUT", Node(uid), Json{{"v", 2}}, token, etag1);
    ASSERT_EQ(second.status, 200);
    EXPECT_NE(second.headers["ETag"], etag1);
    EXPECT_EQ(Call("PUT", Node(uid), Json{{"v", 3}}, token, etag1).status, 412) << "stale ETag";

    Response read = Call("GET", Node(uid), Json::object(), token);
    EXPECT_EQ(Body(read), (Json{{"v", 2}}));
    EXPECT_EQ(read.headers["ETag"], second.headers["ETag"]);
    EXPECT_EQ(Call("GET", Node(uid), Json::object(), token, "", second.headers["ETag"]).status, 304);

    // Plain writes replace the whole node; the last one wins.
    ASSERT_EQ(Call("PUT", Node(uid), Json{{"v", 4}}, token).status, 200);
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

TEST_P(CloudServiceTest, PasswordAttemptsAndSignInsAreRateLimited) {
    config_.passwordAttemptsPerName = 3;
    config_.signInsPerAddressPerMinute = 6;
    Reopen();
    Games("ann");
    address_ = "10.0.0.2";
    for (const char* name : {"ann", "ANN"})
        EXPECT_EQ(Call("POST", "/v1/games/signin", {{"name", name}, {"password", "guess number"}}).status, 401);
    EXPECT_EQ(Call("POST", "/v1/games/signin", {{"name", "ann"}, {"password", "correct horse"}}).status, 429)
        << "even the right password waits once the name's attempts are used up";
    EXPECT_LT(Call("POST", "/v1/games/signin", {{"name", "bob"}, {"password", "correct horse"}}).status, 300)
        << "another name is not held up";
    now_ += 600;
    EXPECT_EQ(Call("POST", "/v1/games/signin", {{"name", "ann"}, {"password", "correct horse"}}).status, 200);

    address_ = "10.0.0.3";
    now_ += 60 - now_ % 60;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Call("POST", "/v1/auth/anonymous").status, 201);
    EXPECT_EQ(Call("POST", "/v1/auth/anonymous").status, 429);
    address_ = "10.0.0.4";
    EXPECT_EQ(Call("POST", "/v1/auth/anonymous").status, 201);
}

TEST_P(CloudServiceTest, DataSurvivesARestartAndTheSchemaIsMigratedOnce) {
    Json ann = Anonymous();
    ASSERT_EQ(Call("PUT", Node(ann["uid"]), Json{{"level", 12}}, ann["idToken"]).status, 200);
    Reopen();
    EXPECT_EQ(store_->SchemaVersion(), 2);
    EXPECT_EQ(Body(Call("GET", Node(ann["uid"]), Json::object(), ann["idToken"])), (Json{{"level", 12}}));
}

INSTANTIATE_TEST_SUITE_P(Store, CloudServiceTest, ::testing::ValuesIn(Backends()),
                         [](const auto& info) { return info.param; });

// SQLite's file is the whole database: no password, token or code is in it as written.
TEST(CloudServerSecrets, TheDatabaseKeepsOnlyHashesOfSecrets) {
    Crypto::Init();
    TempDir dir;
    const auto path = dir / "cloud.db";
    std::vector<std::string> secrets{"correct horse"};
    {
        auto store = OpenStore("sqlite:" + path.string());
        SigningKey key{};
        CloudService service(*store, key, lexiloop::testing::TestServiceConfig(), [] { return 1'800'000'000; });
        auto call = [&](const std::string& p, const Json& b) {
            return Json::parse(service.Handle(Request{"POST", p, b.dump(), "10.0.0.1", "", "", ""}).body);
        };
        Json games = call("/v1/games/signin", {{"name", "ann"}, {"password", "correct horse"}});
        Json anon = call("/v1/auth/anonymous", Json::object());
        Json fresh = call("/v1/games/signin", {{"name", "ann"}, {"password", "correct horse"}});
        secrets.insert(secrets.end(), {games["serverAuthCode"], games["gamesToken"], anon["refreshToken"],
                                       fresh["serverAuthCode"], fresh["gamesToken"]});
    }
    std::string bytes;
    for (const char* suffix : {"", "-wal"}) {
        std::ifstream in(path.string() + suffix, std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_NE(bytes.find("$argon2id$"), std::string::npos);
    for (const auto& s : secrets) EXPECT_EQ(bytes.find(s), std::string::npos) << "found a secret in the database";
}

}  // namespace
}  // namespace lexiloop::cloud
