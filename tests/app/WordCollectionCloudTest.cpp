// The word collection follows the player's account to a second profile on one lexiloop-cloud
// server, beside the saved game, and nothing either profile found is lost on the way.
#include <gtest/gtest.h>

#include "support/CloudServer.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::CloudServer;
using testing::DrivenGame;
using Json = DrivenGame::Json;

void ConnectAccount(DrivenGame& g, const std::string& name, const std::string& password) {
    ASSERT_TRUE(g.Tap("SettingsButton")) << g.lastError;
    g.Advance(0.5);
    ASSERT_TRUE(g.Tap("SettingsUI.googlePlaySignInButton")) << g.lastError;
    g.Advance(0.5);
    ASSERT_TRUE(g.Tap("CloudSignInPopup.nameField")) << g.lastError;
    g.Ok({{"cmd", "type"}, {"text", std::string(12, '\b') + name}});
    ASSERT_TRUE(g.Tap("CloudSignInPopup.passwordField")) << g.lastError;
    g.Ok({{"cmd", "type"}, {"text", password}});
    ASSERT_TRUE(g.Tap("CloudSignInPopup.signInButton")) << g.lastError;
    g.Advance(1);
}

std::vector<std::string> Collected(DrivenGame& g) {
    std::vector<std::string> words;
    const Json answer = g.Ok({{"cmd", "collection"}});
    for (const Json& w : answer["words"]) words.push_back(w["word"]);
    return words;
}

// The collection screen, opened from the home screen; the cloud's words come in while it is up.
void OpenCollection(DrivenGame& g) {
    ASSERT_TRUE(g.Tap("StatsButton")) << g.lastError;
    g.Advance(0.5);
    ASSERT_TRUE(g.Tap("StatsUI.collectionButton")) << g.lastError;
    g.Advance(2);
}

void Spell(DrivenGame& g, const char* word) {
    g.Ok({{"cmd", "swipe"}, {"letters", word}});
    g.Advance(1.5);
}

TEST(WordCollectionCloud, TheCollectionFollowsTheAccountAndMergesBothProfilesWords) {
    CloudServer server;
    // A plays level 1 (WAS, SAW) and connects the account "ann".
    DrivenGame a(std::nullopt, 0, std::nullopt, false, server.Url());
    a.Ok({{"cmd", "start"}});
    a.Advance(3);
    for (const char* word : {"WAS", "SAW"}) Spell(a, word);
    a.Advance(5);
    ASSERT_EQ(a.State()["state"], "Results");
    ASSERT_TRUE(a.Tap("playButton")) << a.lastError;
    a.Advance(3);
    a.Ok({{"cmd", "back"}});
    a.Advance(2);
    ConnectAccount(a, "ann", "ann-secret");

    // B finds a word of its own in level 8, then connects the same account: the collections merge.
    DrivenGame b(std::nullopt, 0, std::nullopt, false, server.Url());
    b.Ok({{"cmd", "start"}});
    b.SetLevel(8);
    b.EditDocument([](Json& d) { d["tutorialData"]["hint"] = true; });
    ASSERT_TRUE(b.Tap("PlayButton")) << b.lastError;
    b.Advance(3);
    Spell(b, "EAT");
    b.Ok({{"cmd", "back"}});
    b.Advance(2);
    ConnectAccount(b, "ann", "ann-secret");
    EXPECT_EQ(Collected(b), std::vector<std::string>{"eat"}) << "nothing is read before it is needed";
    OpenCollection(b);
    EXPECT_EQ(Collected(b), (std::vector<std::string>{"eat", "was", "saw"}));
    const Json shown = b.Ok({{"cmd", "collection"}})["shownRows"];
    EXPECT_EQ(shown.size(), 3u) << "the open screen shows the words that came in";

    // A, back later, sees B's word too.
    a.Ok({{"cmd", "restart"}});
    a.Advance(2);
    OpenCollection(a);
    EXPECT_EQ(Collected(a), (std::vector<std::string>{"was", "saw", "eat"}));
}

}  // namespace
}  // namespace lexiloop
