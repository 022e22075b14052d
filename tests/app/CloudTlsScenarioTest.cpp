// The game on an HTTPS lexiloop-cloud server with a certificate of its own, as a self-hosting
// family runs one: trusted through --cloud-ca, refused without it.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "support/ChildProcess.h"
#include "support/DrivenGame.h"
#include "support/TempDir.h"
#include "support/TestCertificate.h"

namespace lexiloop {
namespace {

using testing::ChildProcess;
using testing::DrivenGame;

TEST(CloudTlsScenario, TheGameSavesOverHttpsWithTheServersOwnCertificate) {
    testing::TempDir dir;
    const auto certificate = testing::TestCertificate::Make(dir.path());
    ChildProcess server(LEXILOOP_CLOUD_SERVER,
                        {"--listen", "127.0.0.1:0", "--database", "sqlite:" + (dir / "cloud.db").string(), "--cert",
                         certificate.cert.string(), "--key", certificate.key.string()});
    const std::string line = server.WaitForLine("listening on");
    ASSERT_NE(line.find("https://"), std::string::npos) << server.Err();
    const std::string url = line.substr(line.find("https://"), line.find(" (") - line.find("https://"));

    // Trusted through the certificate: signed in by the server, and the save goes out to it.
    DrivenGame a(std::nullopt, 0, std::nullopt, false, url, true, false, certificate.cert.string());
    a.Ok({{"cmd", "start"}});
    ASSERT_TRUE(a.driver->session().game().cloudConnection->session()) << "signed in over HTTPS";
    a.SetLevel(9);
    Game& game = a.driver->session().game();
    EXPECT_EQ(game.remoteCloudDatabase->PendingPushes(), 0);
    EXPECT_TRUE(game.cloudConnection->Reachable());

    // Without it the server is not trusted: the game plays on its own and sends nothing.
    DrivenGame b(std::nullopt, 0, std::nullopt, false, url);
    b.Ok({{"cmd", "start"}});
    Game& untrusting = b.driver->session().game();
    EXPECT_FALSE(untrusting.cloudConnection->session());
    EXPECT_FALSE(untrusting.cloudConnection->Reachable());
    b.Ok({{"cmd", "solve"}});
    b.Advance(3);
    EXPECT_EQ(b.Stored("Level"), 2);
    EXPECT_EQ(untrusting.remoteCloudDatabase->PendingPushes(), 1) << "kept for a server it can trust";
}

}  // namespace
}  // namespace lexiloop
