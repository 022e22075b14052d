// The lexiloop-cloud program itself: its command line, its files and what it writes to its log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/cloud/HttpClient.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

using Json = nlohmann::json;
using testing::ChildProcess;
using testing::TempDir;

// Gives only the permission bits, as the mask drops the file type. The struct starts zeroed, so a
// path that stat cannot read gives 0, and a check against 0600 also shows that the file exists.
int Mode(const std::filesystem::path& p) {
    struct stat st {};
    stat(p.c_str(), &st);
    return static_cast<int>(st.st_mode & 0777);
}

TEST(CloudServerBinary, CommandLineErrorsAreOneLineWithTheirExitCode) {
    TempDir dir;
    {
        ChildProcess help(LEXILOOP_CLOUD_SERVER, {"--help"});
        EXPECT_EQ(help.Wait(), 0);
    }
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{"--bogus"}, 2, "lexiloop-cloud: The following argument was not expected: --bogus"},
        {{"--listen", "nowhere"}, 2, "expected HOST:PORT"},
        {{"--threads", "1024"}, 2, "--threads: Value 1024 not in range"},
        {{"--trusted-proxy", "proxy.example"}, 2, "expected an IP address"},
        {{"--database", "mysql://x", "--signing-key", (dir / "k").string()}, 1, "lexiloop-cloud: unknown database kind"},
        {{"--database", "sqlite:" + (dir / "no/such/dir/db").string(), "--signing-key", (dir / "k").string()}, 1,
         "lexiloop-cloud: cannot open"},
    };
    for (const Case& c : cases) {
        ChildProcess p(LEXILOOP_CLOUD_SERVER, c.args);
        EXPECT_EQ(p.Wait(), c.code) << c.says;
        const std::string first = p.Err().substr(0, p.Err().find('\n'));
        EXPECT_NE(first.find(c.says), std::string::npos) << p.Err();
    }
}

TEST(CloudServerBinary, ServesOverHttpKeepsItsFilesPrivateAndLogsNoSecret) {
    TempDir dir;
    const auto db = dir / "cloud.db";
    std::vector<std::string> secrets{"correct horse"};
    {
        ChildProcess server(LEXILOOP_CLOUD_SERVER, {"--listen", "127.0.0.1:0", "--database", "sqlite:" + db.string()});
        const std::string line = server.WaitForLine("listening on");
        ASSERT_FALSE(line.empty()) << server.Err();
        const std::string url = line.substr(line.find("http://"), line.find(" (") - line.find("http://"));
        {
            // A second server cannot take the same port (and so half its connections).
            const std::string port = url.substr(url.rfind(':') + 1);
            ChildProcess second(LEXILOOP_CLOUD_SERVER, {"--listen", "127.0.0.1:" + port, "--database",
                                                        "sqlite:" + (dir / "other.db").string()});
            EXPECT_EQ(second.Wait(), 1);
            EXPECT_NE(second.Err().find("cannot listen"), std::string::npos) << second.Err();
        }
        auto owned = std::make_unique<HttpClient>(url);
        HttpClient& client = *owned;
        HttpReply games = client.Send("POST", "/v1/games/signin", R"({"name":"ann","password":"correct horse"})");
        ASSERT_EQ(games.status, 201) << games.body;
        const Json g = Json::parse(games.body);
        HttpReply user = client.Send("POST", "/v1/auth/credential", Json{{"code", g["serverAuthCode"]}}.dump());
        ASSERT_EQ(user.status, 200);
        const Json u = Json::parse(user.body);
        // A replayed refresh token (shown again after its successor was used) is logged, without
        // the token.
        const std::string refresh = Json{{"refreshToken", u["refreshToken"]}}.dump();
        HttpReply renewed = client.Send("POST", "/v1/auth/refresh", refresh);
        ASSERT_EQ(renewed.status, 200);
        const std::string successor = Json::parse(renewed.body)["refreshToken"];
        EXPECT_EQ(client.Send("POST", "/v1/auth/refresh", Json{{"refreshToken", successor}}.dump()).status, 200);
        EXPECT_EQ(client.Send("POST", "/v1/auth/refresh", refresh).status, 401);
        EXPECT_EQ(client.Send("POST", "/v1/games/signin", R"({"name":"ann","password":"wrong guess"})").status, 401);
        secrets.insert(secrets.end(),
                       {g["serverAuthCode"], g["gamesToken"], u["idToken"], u["refreshToken"], successor, "wrong guess"});
        owned.reset();  // a kept-alive connection would hold the stop back
        server.Signal(SIGTERM);
        EXPECT_EQ(server.Wait(), 0) << server.Err();
        EXPECT_NE(server.Err().find("refresh token was used twice"), std::string::npos) << server.Err();
        for (const auto& s : secrets) EXPECT_EQ(server.Err().find(s), std::string::npos) << "a secret in the log";
    }
    EXPECT_EQ(Mode(db), 0600);
    EXPECT_EQ(Mode(db.string() + ".key"), 0600) << "the signing key is made private on first start";

    // A key others may read is refused rather than trusted.
    chmod((db.string() + ".key").c_str(), 0644);
    ChildProcess again(LEXILOOP_CLOUD_SERVER, {"--listen", "127.0.0.1:0", "--database", "sqlite:" + db.string()});
    EXPECT_EQ(again.Wait(), 1);
    EXPECT_NE(again.Err().find("may be read by others"), std::string::npos) << again.Err();
}

}  // namespace
}  // namespace lexiloop
