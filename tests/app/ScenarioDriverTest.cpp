#include "app/ScenarioDriver.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "support/QuietLog.h"
#include "support/ScopedTimeZone.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

using Json = nlohmann::ordered_json;

class ScenarioDriverTest : public ::testing::Test {
protected:
    ScenarioDriverTest() {
        HeadlessSession::Options options;
        options.dataDir = dir.path();
        options.assetsDir = LEXILOOP_SOURCE_ASSETS;
        options.clock = DateTime(2026, 12, 23, 13, 59, 0, DateTimeKind::Local);
        std::string error;
        auto session = HeadlessSession::Open(options, error);
        if (!session) throw std::runtime_error(error);
        driver = std::make_unique<ScenarioDriver>(std::move(session));
    }

    // Parsing is part of the check: an answer that is not valid JSON throws and fails the test.
    Json Send(const std::string& line) { return Json::parse(driver->Execute(line)); }
    // A refusal is recorded with the command and its answer, but the test goes on, so the returned
    // answer may be an error without the fields the caller reads.
    Json Ok(const std::string& line) {
        Json answer = Send(line);
        EXPECT_EQ(answer["ok"], true) << line << " -> " << answer.dump();
        return answer;
    }

    testing::ScopedTimeZone zone{"UTC"};
    testing::QuietLog quiet;
    testing::TempDir dir;
    std::unique_ptr<ScenarioDriver> driver;
};

TEST_F(ScenarioDriverTest, BadLinesAnswerAnErrorAndTheDriverGoesOn) {
    // The cases run from broken JSON, through missing, mistyped and out-of-range arguments, to
    // commands that need a started game. 2038-01-19T03:14:07 is the last second a signed 32-bit
    // timestamp holds, yet it is refused, because the accepted range ends with 2037.
    const char* lines[] = {
        "{not json",
        "[1,2]",
        "{\"no\":\"cmd\"}",
        "{\"cmd\":42}",
        "{\"cmd\":\"fly\"}",
        "{\"cmd\":\"advance\"}",
        "{\"cmd\":\"advance\",\"seconds\":-1}",
        "{\"cmd\":\"advance\",\"seconds\":\"soon\"}",
        "{\"cmd\":\"clock\",\"local\":\"yesterday\"}",
        "{\"cmd\":\"clock\",\"local\":\"9999-12-31T23:59:59\"}",
        "{\"cmd\":\"clock\",\"local\":\"2038-01-19T03:14:07\"}",
        "{\"cmd\":\"clock\",\"local\":\"0001-01-01T00:00:00\"}",
        "{\"cmd\":\"events\",\"since\":1.5}",
        "{\"cmd\":\"setPref\",\"key\":\"Sound\",\"value\":[1]}",
        "{\"cmd\":\"board\"}",  // nothing started yet
        "{\"cmd\":\"swipe\",\"letters\":\"CAT\"}",
        "{\"cmd\":\"tap\",\"target\":\"PlayButton\"}",
        "{\"cmd\":\"solve\"}",
        "{\"cmd\":\"wheel\"}",
        "{\"cmd\":\"setDocument\",\"document\":{}}",
        "{\"cmd\":\"resize\",\"width\":1280,\"height\":720}",  // a driver that draws nothing has no window
    };
    std::ostringstream script;
    // The second newline leaves a blank line after each command. Blank lines must get no answer,
    // or the index below would drift away from the command it names.
    for (const char* line : lines) script << line << "\n\n";
    script << "{\"cmd\":\"prefs\"}\n";
    std::istringstream in(script.str());
    std::ostringstream out;
    driver->Run(in, out);

    std::istringstream answers(out.str());
    std::string answer;
    std::size_t index = 0;
    while (std::getline(answers, answer)) {
        const Json parsed = Json::parse(answer);
        if (index < std::size(lines)) {
            EXPECT_EQ(parsed["ok"], false) << lines[index];
            EXPECT_TRUE(parsed["error"].is_string() && !parsed["error"].get<std::string>().empty()) << lines[index];
        } else {
            EXPECT_EQ(parsed["ok"], true) << answer;
        }
        ++index;
    }
    // The loop alone would pass if the driver stopped early. The 21 bad lines and the closing good
    // one must give 22 answers.
    EXPECT_EQ(index, std::size(lines) + 1);
}

TEST_F(ScenarioDriverTest, StartPlaysTheProgressLevelOfTheSavedGame) {
    EXPECT_EQ(Ok(R"({"cmd":"state"})")["state"], "None");
    Ok(R"({"cmd":"start"})");
    Json state = Ok(R"({"cmd":"state"})");
    EXPECT_EQ(state["state"], "Playing") << state.dump();
    EXPECT_EQ(state["level"]["mode"], "Progress");
    EXPECT_EQ(state["level"]["number"], 1);
    EXPECT_EQ(state["inventory"]["stored"]["Level"], 1);
    EXPECT_EQ(state["inventory"]["displayed"]["Level"], 1);
    // A second start is refused while the game is running.
    EXPECT_EQ(Send(R"({"cmd":"start"})")["ok"], false);

    Json board = Ok(R"({"cmd":"board"})");
    ASSERT_FALSE(board["words"].empty());
    for (const auto& word : board["words"]) EXPECT_EQ(word["found"], false) << word.dump();
    for (const auto& cell : board["cells"]) EXPECT_EQ(cell["state"], "Hidden") << cell.dump();

    // The player's document moves to the next level as if saved on another device.
    Json document = Ok(R"({"cmd":"document"})")["document"];
    ASSERT_TRUE(document.is_object()) << document.dump();
    bool hasLevel = false;
    for (auto& entry : document["inventory"]) {
        // Type 1 is the entry behind the stored Level, as the state answer below shows. Both
        // assignments belong to the if, joined by the comma.
        if (entry["type"] == 1) entry["amount"] = 7, hasLevel = true;
    }
    // The document may hold no level entry at all, so one is added instead of assuming it can be
    // edited.
    if (!hasLevel) document["inventory"].push_back({{"type", 1}, {"amount", 7}});
    Ok(Json{{"cmd", "setDocument"}, {"document", document}}.dump());
    // A player past level 1 starts on the home screen.
    Json after = Ok(R"({"cmd":"state"})");
    EXPECT_EQ(after["state"], "Intro");
    EXPECT_EQ(after["inventory"]["stored"]["Level"], 7);

    const Json saved = Ok(R"({"cmd":"document"})")["document"];
    Ok(R"({"cmd":"restart"})");
    // Compares whole documents, so a restart that lost or altered any field would fail here, not
    // just one that lost the level.
    EXPECT_EQ(Ok(R"({"cmd":"document"})")["document"], saved);
    EXPECT_EQ(Ok(R"({"cmd":"state"})")["inventory"]["stored"]["Level"], 7);
}

TEST_F(ScenarioDriverTest, InputGoesInThroughTheScreensAsAPlayersWould) {
    Ok(R"({"cmd":"start"})");
    ASSERT_EQ(Ok(R"({"cmd":"state"})")["state"], "Playing");
    const Json board = Ok(R"({"cmd":"board"})");
    // Two words are needed because one is swiped and the other typed.
    ASSERT_GE(board["words"].size(), 2u) << board.dump();
    const std::string first = board["words"][0]["word"];
    const std::string second = board["words"][1]["word"];

    // The wheel holds the level's letters, each slot once.
    const Json wheel = Ok(R"({"cmd":"wheel"})");
    std::string letters = wheel["letters"];
    for (char c : first) {
        const auto at = letters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        ASSERT_NE(at, std::string::npos) << first << " on " << wheel.dump();
        // Each matched letter is taken off, so a word that uses a letter twice needs two slots
        // holding it; without the erase, one slot would satisfy both.
        letters.erase(at, 1);
    }

    // Asks for the board again on each call, since an answer taken earlier does not change as
    // words are found. A word that is not on the board counts as not found.
    const auto found = [&](const std::string& word) {
        const Json now = Ok(R"({"cmd":"board"})");
        for (const auto& w : now["words"])
            if (w["word"] == word) return w["found"].get<bool>();
        return false;
    };
    // Input while the wheel is still coming in, or letters it does not have, are refused.
    for (const char* line : {R"({"cmd":"swipe","letters":"QQQ"})", R"({"cmd":"swipe","letters":""})",
                             R"({"cmd":"tap","target":"NoSuchButton"})", R"({"cmd":"tap","target":"playButton"})",
                             R"({"cmd":"tap","target":"WelcomeGiftPopup.claimButton"})",
                             R"({"cmd":"tapTile","x":-40,"y":0})", R"({"cmd":"tapTile","x":1.5,"y":0})"}) {
        // Target names are case-sensitive: "playButton" is pressed on the results screen further
        // down, while "PlayButton" belongs to the home screen. Neither can be pressed while a
        // level is being played.
        EXPECT_EQ(Send(line)["ok"], false) << line;
    }
    Ok(R"({"cmd":"advance","seconds":2})");
    std::string upper = first;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The swipe accepts the word as the board spells it but reports the selected letters in
    // capitals, hence the converted copy.
    EXPECT_EQ(Ok(Json{{"cmd", "swipe"}, {"letters", first}}.dump())["selected"], upper);
    EXPECT_TRUE(found(first));
    Ok(R"({"cmd":"advance","seconds":1})");
    Ok(Json{{"cmd", "type"}, {"text", second + "\n"}}.dump());
    EXPECT_TRUE(found(second));

    // The results screen's next button takes a tap once it has come in.
    const auto next = [&](int level) {
        // Eight seconds let the level's ending play out and the results come in; the three further
        // down do the same for the next level. The ASSERT leaves just this lambda, so callers wrap
        // it in ASSERT_NO_FATAL_FAILURE.
        Ok(R"({"cmd":"advance","seconds":8})");
        ASSERT_EQ(Ok(R"({"cmd":"state"})")["state"], "Results");
        Ok(R"({"cmd":"tap","target":"playButton"})");
        Ok(R"({"cmd":"advance","seconds":3})");
        const Json state = Ok(R"({"cmd":"state"})");
        EXPECT_EQ(state["state"], "Playing");
        EXPECT_EQ(state["level"]["number"], level);
    };
    Ok(R"({"cmd":"solve"})");  // whatever level 1 has beyond the two words
    ASSERT_NO_FATAL_FAILURE(next(2));

    // Level 2's hint tutorial holds the wheel until the hint button is pressed.
    Ok(R"({"cmd":"tap","target":"HintButton"})");
    const Json solved = Ok(R"({"cmd":"solve"})");
    // Nothing of level 2 has been played yet, so solving it must spell at least one word; an empty
    // list would mean the command did nothing.
    EXPECT_FALSE(solved["spelled"].empty());
    const Json solvedBoard = Ok(R"({"cmd":"board"})");
    for (const auto& w : solvedBoard["words"]) EXPECT_TRUE(w["found"].get<bool>()) << w.dump();
    ASSERT_NO_FATAL_FAILURE(next(3));

    // A tile takes a tap; the back key leaves the level for the home screen.
    const Json cell = Ok(R"({"cmd":"board"})")["cells"][0];
    // The coordinates are copied from the board's own cell, so the tap lands on a tile that exists
    // whatever the level's layout.
    Ok(Json{{"cmd", "tapTile"}, {"x", cell["x"]}, {"y", cell["y"]}}.dump());
    EXPECT_EQ(Ok(R"({"cmd":"back"})")["state"], "Intro");
    Ok(R"({"cmd":"advance","seconds":2})");
    // The shuffle button belongs to the level, so once home is showing it must no longer be
    // reachable.
    EXPECT_EQ(Send(R"({"cmd":"tap","target":"ShuffleButton"})")["ok"], false);
    // On the home screen the back key asks before quitting; a popup's button is named through it.
    Ok(R"({"cmd":"back"})");
    Ok(R"({"cmd":"advance","seconds":1})");
    ASSERT_EQ(Ok(R"({"cmd":"state"})")["popups"], Json::array({"QuitConfirmationUI"}));
    EXPECT_EQ(Send(R"({"cmd":"tap","target":"PlayButton"})")["ok"], false) << "under the popup";
    Ok(R"({"cmd":"tap","target":"QuitConfirmationUI.NoButton"})");
    Ok(R"({"cmd":"advance","seconds":1})");
    EXPECT_EQ(Ok(R"({"cmd":"state"})")["popups"], Json::array());
    Ok(R"({"cmd":"tap","target":"PlayButton"})");
    Ok(R"({"cmd":"advance","seconds":3})");
    EXPECT_EQ(Ok(R"({"cmd":"state"})")["state"], "Playing");
}

TEST_F(ScenarioDriverTest, StartLevelOpensARepeatLevelWhoseResultsPayNothing) {
    for (const char* line : {R"({"cmd":"startLevel","mode":"Repeat","number":3})",  // nothing started yet
                             R"({"cmd":"start"})", R"({"cmd":"startLevel","mode":"Sideways","number":3})",
                             R"({"cmd":"startLevel","mode":"Repeat","number":0})",
                             R"({"cmd":"startLevel","mode":"Repeat","number":2.5})",
                             R"({"cmd":"startLevel","mode":"Repeat","number":999999})"}) {
        // Start is the one line expected to succeed, and its place matters: the first startLevel
        // is refused because nothing is running, the later ones for an unknown mode, a zero, a
        // fraction and a number past the last level.
        EXPECT_EQ(Send(line)["ok"], std::string(line) == R"({"cmd":"start"})") << line;
    }
    // The refused level left the one being played as it was.
    EXPECT_EQ(Ok(R"({"cmd":"state"})")["level"]["number"], 1);

    Ok(R"({"cmd":"startLevel","mode":"Repeat","number":3})");
    Ok(R"({"cmd":"advance","seconds":2})");
    const Json before = Ok(R"({"cmd":"state"})");
    EXPECT_EQ(before["state"], "Playing");
    EXPECT_EQ(before["level"]["mode"], "Repeat");
    EXPECT_EQ(before["level"]["number"], 3);
    Ok(R"({"cmd":"solve"})");
    Ok(R"({"cmd":"advance","seconds":6})");
    const Json results = Ok(R"({"cmd":"state"})");
    EXPECT_EQ(results["state"], "Results");
    // Solving level 3 must leave both the coins and the stored level as they were before it was
    // played.
    EXPECT_EQ(results["inventory"]["stored"]["Coin"], before["inventory"]["stored"]["Coin"]);
    EXPECT_EQ(results["inventory"]["stored"]["Level"], before["inventory"]["stored"]["Level"]);
    Ok(R"({"cmd":"tap","target":"returnButton"})");
    Ok(R"({"cmd":"advance","seconds":2})");
    EXPECT_EQ(Ok(R"({"cmd":"state"})")["state"], "Intro");
}

TEST_F(ScenarioDriverTest, ClockAdvanceEventsAndPrefsAnswerTheGamesOwnRecords) {
    EXPECT_EQ(Ok(R"({"cmd":"clock","local":"2026-12-23T13:59:00"})")["local"], "2026-12-23T13:59:00");
    // Advancing game time moves the wall clock with it: 13:59:00 plus 90 seconds is 14:00:30.
    EXPECT_EQ(Ok(R"({"cmd":"advance","seconds":90})")["local"], "2026-12-23T14:00:30");
    // Past what a 32-bit stored timestamp can carry: refused, and the clock stays where it was.
    EXPECT_EQ(Send(R"({"cmd":"clock","local":"9999-12-31T23:59:59"})")["error"],
              "\"local\" must be from 1970-01-15T00:00:00 to 2037-12-31T23:59:59");
    // Advancing by zero reads the clock without moving it, which shows that the refused command
    // changed nothing.
    EXPECT_EQ(Ok(R"({"cmd":"advance","seconds":0})")["local"], "2026-12-23T14:00:30");

    Ok(R"({"cmd":"start"})");
    Json all = Ok(R"({"cmd":"events"})");
    ASSERT_FALSE(all["events"].empty());
    // "next" is the position to read on from. It equals the number of events so far, and passing
    // it back as "since" gives an empty list because nothing has happened in between.
    const auto next = all["next"].get<std::size_t>();
    EXPECT_EQ(next, all["events"].size());
    bool levelStart = false;
    for (const auto& e : all["events"]) levelStart |= e["name"] == "ProgressLevelStart";
    EXPECT_TRUE(levelStart) << all.dump();
    EXPECT_TRUE(Ok(R"({"cmd":"events","since":)" + std::to_string(next) + "}")["events"].empty());

    Ok(R"({"cmd":"setPref","key":"Sound","value":0})");
    Ok(R"({"cmd":"setPref","key":"UserId","value":"someone"})");
    Json prefs = Ok(R"({"cmd":"prefs"})")["prefs"];
    // A number and a text are set, and each must come back with its own type.
    EXPECT_EQ(prefs["Sound"], 0);
    EXPECT_EQ(prefs["UserId"], "someone");
    EXPECT_TRUE(Ok(R"({"cmd":"notifications"})")["notifications"].is_array());
}

}  // namespace
}  // namespace lexiloop

namespace lexiloop {
namespace {

TEST(ScenarioDriverMain, AnswersAScriptFileAndRefusesOneThatCannotBeRead) {
    testing::TempDir dir;
    testing::QuietLog quiet;
    std::ofstream(dir / "script.jsonl") << "{\"cmd\":\"state\"}\nnonsense\n";
    CommandLineOptions options;
    options.dataDir = dir / "profile";
    options.assetsDir = LEXILOOP_SOURCE_ASSETS;
    options.script = (dir / "script.jsonl").string();
    std::istringstream none;
    std::ostringstream out, err;
    EXPECT_EQ(ScenarioDriver::Main(options, none, out, err), 0) << err.str();
    EXPECT_EQ(out.str().substr(0, 12), "{\"ok\":true,\"");
    EXPECT_NE(out.str().find("\n{\"ok\":false,\"error\":"), std::string::npos) << out.str();

    options.script = (dir / "missing.jsonl").string();
    std::ostringstream out2, err2;
    EXPECT_EQ(ScenarioDriver::Main(options, none, out2, err2), 1);
    EXPECT_NE(err2.str().find("missing.jsonl"), std::string::npos);
    EXPECT_TRUE(out2.str().empty());
}


TEST(ScenarioDriverMain, ScreenshotsAreDrawnOffScreenAtTheWindowSize) {
    testing::TempDir dir;
    testing::QuietLog quiet;
    const std::string shot = (dir / "shot.png").string();
    std::ofstream(dir / "script.jsonl") << "{\"cmd\":\"start\"}\n"
                                        << Json{{"cmd", "screenshot"}, {"path", shot}}.dump() << "\n"
                                        << Json{{"cmd", "screenshot"}, {"path", (dir / "no" / "x.png").string()}}.dump()
                                        << "\n";
    CommandLineOptions options;
    options.dataDir = dir / "profile";
    options.assetsDir = LEXILOOP_SOURCE_ASSETS;
    options.script = (dir / "script.jsonl").string();
    options.windowWidth = 216;
    options.windowHeight = 384;
    std::istringstream none;
    std::ostringstream out, err;
    ASSERT_EQ(ScenarioDriver::Main(options, none, out, err), 0) << err.str();

    std::istringstream answers(out.str());
    std::string line;
    std::vector<Json> parsed;
    while (std::getline(answers, line)) parsed.push_back(Json::parse(line));
    ASSERT_EQ(parsed.size(), 3u) << out.str();
    EXPECT_EQ(parsed[1]["ok"], true) << parsed[1].dump();
    EXPECT_EQ(parsed[1]["width"], 216);
    EXPECT_EQ(parsed[1]["height"], 384);
    EXPECT_EQ(parsed[2]["ok"], false) << "a folder that does not exist";

    // The PNG header carries the size: width and height big-endian from byte 16.
    std::ifstream png(shot, std::ios::binary);
    std::vector<unsigned char> head(24);
    ASSERT_TRUE(png.read(reinterpret_cast<char*>(head.data()), 24));
    EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
    const auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    EXPECT_EQ(be32(16), 216);
    EXPECT_EQ(be32(20), 384);
}

}  // namespace
}  // namespace lexiloop
